#include "RampColor.h"

#include <algorithm>
#include <cmath>

#include "model/Numbers.h"

namespace ktv {

int BlendChannel(int from, int to, int f) {
  // The integer products scaled by 1/255 in double precision, not divided: the rounding of
  // halves depends on it.
  const int sum = (255 - f) * from + f * to;
  return static_cast<int>(RoundHalfEven(sum * 0.00392156862745098));
}

namespace {

QRgb Blend(QRgb from, QRgb to, double f) {
  const int k = static_cast<int>(std::clamp(RoundHalfEven(f), 0.0, 255.0));
  return qRgb(BlendChannel(qRed(from), qRed(to), k), BlendChannel(qGreen(from), qGreen(to), k),
              BlendChannel(qBlue(from), qBlue(to), k));
}

}  // namespace

QRgb RampColor(const ColorRamp& c, QRgb flat, float min, float max, float v) {
  if (static_cast<double>(max) - min == 0) return flat;
  // Every stored intermediate is a single float; the expressions are evaluated wider.
  const float third = static_cast<float>((static_cast<double>(max) - min) * 0.3333333333333);
  const float a = static_cast<float>(static_cast<double>(min) + third);
  const float b = static_cast<float>(static_cast<double>(min) + 2.0 * third);
  if (v == min) return c[0];
  if (v == a) return c[1];
  if (v == b) return c[2];
  if (v == max) return c[3];
  if (std::isnan(v) || v < min) return c[0];
  if (v > max) return c[3];
  if (v < a)
    return Blend(c[0], c[1], (static_cast<double>(v) - min) * 255 / (static_cast<double>(a) - min));
  if (v > b)
    return Blend(c[2], c[3], (static_cast<double>(v) - b) * 255 / (static_cast<double>(max) - b));
  return Blend(c[1], c[2], (static_cast<double>(v) - a) * 255 / (static_cast<double>(b) - a));
}

}  // namespace ktv
