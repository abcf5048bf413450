#pragma once

#include <QImage>
#include <QString>

namespace ktv {

// The length the scale bar shows at `scale` pixels per metre: the first of 1, 2, 5, 10, 20, 50 ...
// 50000 metres that is at least 50 pixels long. Below 0.001 pixels per metre the same 1-2-5
// series goes on (100 km, 200 km, 500 km, ...), so the bar always stays 50 to 125 pixels long.
// The scale must be positive and finite.
double ScaleBarMetres(double scale);

// "500m", "2km": metres below 1000, whole kilometres (rounded down) from 1000 on; from
// kLongestPlainKilometres * 1000 metres on, which no real scenery reaches, the kilometres as a
// digit and a power of ten ("1e4km", "5e25km") instead of a long row of digits.
inline constexpr double kLongestPlainKilometres = 10000;
QString ScaleBarLabel(double metres);

// The scale-bar picture: (L + 50) x 16 pixels with L = round(n * scale), wider where the label
// needs more than the 28 pixels after the bar, pale yellow, with the bar, nine ticks and the
// label. `maxWidth` cuts the picture to the part that can show on the
// map (the rest would be clipped when blended); pass a negative value for the whole picture.
QImage MakeScaleBar(double scale, int maxWidth = -1);

}  // namespace ktv
