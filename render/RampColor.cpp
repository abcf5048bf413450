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

QRgb Blend(QRgb from, QRgb to, int k) {
  return qRgb(BlendChannel(qRed(from), qRed(to), k), BlendChannel(qGreen(from), qGreen(to), k),
              BlendChannel(qBlue(from), qBlue(to), k));
}

struct Stops {
  float min, a, b, max;
};

// The places of the four colours on a range that is not flat.
Stops StopsOf(float min, float max) {
  // Every stored intermediate is a single float; the expressions are evaluated wider.
  const float third = static_cast<float>((static_cast<double>(max) - min) * 0.3333333333333);
  return {min, static_cast<float>(static_cast<double>(min) + third),
          static_cast<float>(static_cast<double>(min) + 2.0 * third), max};
}

// Where a value falls: a colour it takes whole (`color` >= 0), or the band between colours band
// and band + 1 with the blend factor.
struct Place {
  int color = -1;
  int band = 0;
  int factor = 0;
};

int Factor(double f) {
  return static_cast<int>(std::clamp(RoundHalfEven(f), 0.0, 255.0));
}

Place PlaceOf(const Stops& s, float v) {
  if (v == s.min) return {0};
  if (v == s.a) return {1};
  if (v == s.b) return {2};
  if (v == s.max) return {3};
  if (std::isnan(v) || v < s.min) return {0};
  if (v > s.max) return {3};
  if (v < s.a) {
    return {-1, 0,
            Factor((static_cast<double>(v) - s.min) * 255 / (static_cast<double>(s.a) - s.min))};
  }
  if (v > s.b) {
    return {-1, 2,
            Factor((static_cast<double>(v) - s.b) * 255 / (static_cast<double>(s.max) - s.b))};
  }
  return {-1, 1, Factor((static_cast<double>(v) - s.a) * 255 / (static_cast<double>(s.b) - s.a))};
}

bool Flat(float min, float max) {
  return static_cast<double>(max) - min == 0;
}

}  // namespace

QRgb RampColor(const ColorRamp& c, QRgb flat, float min, float max, float v) {
  if (Flat(min, max)) return flat;
  const Place place = PlaceOf(StopsOf(min, max), v);
  if (place.color >= 0) return c[place.color];
  return Blend(c[place.band], c[place.band + 1], place.factor);
}

RampScale::RampScale(const ColorRamp& ramp, QRgb flat, float min, float max)
    : ramp_(ramp), flat_(flat), isFlat_(Flat(min, max)) {
  if (isFlat_) return;
  const Stops s = StopsOf(min, max);
  min_ = s.min, a_ = s.a, b_ = s.b, max_ = s.max;
  for (int band = 0; band < 3; ++band) {
    for (int k = 0; k < 256; ++k) blends_[band][k] = Blend(ramp[band], ramp[band + 1], k);
  }
}

QRgb RampScale::operator()(float value) const {
  if (isFlat_) return flat_;
  const Place place = PlaceOf({min_, a_, b_, max_}, value);
  if (place.color >= 0) return ramp_[place.color];
  return blends_[place.band][place.factor];
}

}  // namespace ktv
