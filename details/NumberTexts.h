#pragma once

#include <QString>

namespace ktv {

// The number texts of the detail windows. They always use the decimal comma and, where the
// format groups thousands, a non-breaking space between the groups (the Polish separator).

// The general form of a double: the shortest text of at most 15 significant digits, no
// thousands separator; scientific ("1,5E-6", "1E20") only below 0.00001 or with more than 15
// integer digits. Not-a-number and infinities read "NAN", "INF" and "-INF".
QString GeneralNumberText(double value);

// `decimals` digits after the comma, thousands grouped when `grouped`, at least one integer
// digit; the value rounded to the nearest representable text.
QString FixedNumberText(double value, int decimals, bool grouped);

// Track properties: "12,50m" and "3,5‰".
QString TrackLengthText(double metres);
QString TrackGradientText(double perMille);
QString TrackSpeedText(int kmh);  // "80 km/h"

// Scenery properties: area "1 234 km2", memory "1,25 MB", lengths "1 234,5", means "87 km/h"
// and "3‰".
QString AreaText(double km2);
QString MemoryText(double megabytes);
QString TotalLengthText(double km);
QString MeanSpeedText(int kmh);
QString MeanGradientText(int perMille);

}  // namespace ktv
