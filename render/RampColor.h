#pragma once

#include <QRgb>
#include <array>

#include "ColorScheme.h"

namespace ktv {

// The colour of `value` on a four-colour ramp spread over min..max: the colours sit at min, one
// third, two thirds and max, and blend linearly between. Single precision, as the legend and the
// map must agree to the last bit. A flat range (max = min) gives `flat`; values outside the range
// (and NaN, which has no place on it) take the colour of the nearer end, NaN the lowest.
QRgb RampColor(const ColorRamp& ramp, QRgb flat, float min, float max, float value);

// The same colours for many values of one range, as a paint needs them for every segment: the
// 256 blends of each pair of neighbouring colours are worked out once.
class RampScale {
 public:
  RampScale(const ColorRamp& ramp, QRgb flat, float min, float max);
  QRgb operator()(float value) const;

 private:
  ColorRamp ramp_;
  QRgb flat_;
  bool isFlat_;
  float min_ = 0, a_ = 0, b_ = 0, max_ = 0;  // the colours' places
  std::array<std::array<QRgb, 256>, 3> blends_{};
};

// One channel of the blend: round(((255 - f) * from + f * to) / 255), halves to even.
int BlendChannel(int from, int to, int f);

}  // namespace ktv
