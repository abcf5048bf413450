#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/RampColor.h"

namespace ktv {
namespace {

// Four colours with distinct channels, so every channel's blend shows.
const ColorRamp kRamp{qRgb(200, 0, 40), qRgb(10, 200, 0), qRgb(250, 0, 100), qRgb(0, 60, 255)};
constexpr QRgb kFlat = qRgb(1, 2, 3);

TEST(RampColor, FlatRangeGivesTheFlatColour) {
  EXPECT_EQ(RampColor(kRamp, kFlat, 160, 160, 160), kFlat);
  EXPECT_EQ(RampColor(kRamp, kFlat, -5, -5, 100), kFlat);
}

TEST(RampColor, ColoursSitAtTheEndsAndThirds) {
  // third = 90 * 0.3333333333333 rounds to 30.0f in single precision: exact hits at 30 and 60.
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 90, 0), kRamp[0]);
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 90, 30), kRamp[1]);
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 90, 60), kRamp[2]);
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 90, 90), kRamp[3]);
}

TEST(RampColor, BlendFactorAndChannelsRoundHalvesToEven) {
  // 45 lies half way from 30 to 60: f = 127.5, which rounds to 128.
  // R = round((127 * 10 + 128 * 250) / 255) = round(130.47), G = round(99.6), B = round(50.2).
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 90, 45), qRgb(130, 100, 50));
  // 31: f = 8.5, which rounds down to 8; with 9 the green channel would be 193.
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 90, 31), qRgb(18, 194, 3));
  // Lowest band: 15 of 0..90 is half way to the first third (f = 127.5 -> 128).
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 90, 15),
            qRgb(BlendChannel(200, 10, 128), BlendChannel(0, 200, 128), BlendChannel(40, 0, 128)));
  // Highest band: 75, f = 127.5 -> 128.
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 90, 75),
            qRgb(BlendChannel(250, 0, 128), BlendChannel(0, 60, 128), BlendChannel(100, 255, 128)));
}

TEST(RampColor, ChannelFormulaScalesTheIntegerSumByOne255th) {
  EXPECT_EQ(BlendChannel(0, 255, 0), 0);
  EXPECT_EQ(BlendChannel(0, 255, 255), 255);
  EXPECT_EQ(BlendChannel(255, 0, 128), 127);  // 127 * 255 / 255
  EXPECT_EQ(BlendChannel(3, 4, 128), 4);      // 893 / 255 = 3.502
}

TEST(RampColor, ValuesOutsideTheRangeTakeTheNearerEnd) {
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 50, -1), kRamp[0]);
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 50, 51), kRamp[3]);
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 50, 1000), kRamp[3]);
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 50, std::numeric_limits<float>::infinity()), kRamp[3]);
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 50, std::nanf("")), kRamp[0]);
}

TEST(RampColor, ThirdsAreComputedInSinglePrecision) {
  // 100 * 0.3333333333333 is 33.333333333333 in double and 33.333332f in single precision; the
  // single value is the exact hit of the second colour.
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 100, 33.333332f), kRamp[1]);
  EXPECT_EQ(RampColor(kRamp, kFlat, 0, 100, 66.666664f), kRamp[2]);
}

TEST(RampColor, ScaleGivesTheColoursOfEveryValue) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float min, max;
  } ranges[] = {{0, 90}, {0, 100}, {-20, 35}, {40, 160}, {7, 7}, {0, 1e-6f}};
  for (const auto& r : ranges) {
    const RampScale scale(kRamp, kFlat, r.min, r.max);
    std::vector<float> values = {r.min, r.max, r.min - 1, r.max + 1, inf, -inf, std::nanf("")};
    for (int i = 0; i <= 3000; ++i) values.push_back(r.min + (r.max - r.min) * (i / 3000.0f));
    for (const float v : values) {
      EXPECT_EQ(scale(v), RampColor(kRamp, kFlat, r.min, r.max, v))
          << v << " in " << r.min << ".." << r.max;
    }
  }
}

}  // namespace
}  // namespace ktv
