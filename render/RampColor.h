#pragma once

#include <QRgb>

#include "ColorScheme.h"

namespace ktv {

// The colour of `value` on a four-colour ramp spread over min..max: the colours sit at min, one
// third, two thirds and max, and blend linearly between. Single precision, as the legend and the
// map must agree to the last bit. A flat range (max = min) gives `flat`; values outside the range
// (and NaN, which has no place on it) take the colour of the nearer end, NaN the lowest.
QRgb RampColor(const ColorRamp& ramp, QRgb flat, float min, float max, float value);

// One channel of the blend: round(((255 - f) * from + f * to) / 255), halves to even.
int BlendChannel(int from, int to, int f);

}  // namespace ktv
