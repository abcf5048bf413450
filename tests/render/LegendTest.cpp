/*
 * Checks the legend and colour-preview images pixel by pixel. DrawLegend draws a 100 by 90 image
 * for a map type, with a bar across columns 10 to 90 that runs through the type's ramp as
 * RampColor gives it. Below the bar come black ticks, then samples of the traction, river and road
 * colours; the normal type gets no bar. DrawColorPreview draws the scheme's track, road and river
 * over the background, plus rows running through the ramps. Expected bar colours come from
 * RampColor itself, so these tests fix positions and sizes rather than exact ramp values.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "render/ColorPreview.h"
#include "render/LegendPicture.h"
#include "render/RampColor.h"

namespace ktv {
namespace {

using test::PixelAt;

constexpr QRgb kBlack = qRgb(0, 0, 0);

// The labels add the step (max - min) / 3, cut toward zero, once and then twice: 140 / 3 = 46
// gives 66 and 112, and for -10..10 a step of 6 gives -4 and 2. The maximum is kept exact.
TEST(Legend, LabelsUseIntegerThirds) {
  struct Case {
    int min, max;
    LegendLabels expected;
  };
  const Case cases[] = {
      {20, 160, {20, 66, 112, 160}},
      {200, 260, {200, 220, 240, 260}},
      {0, 10, {0, 3, 6, 10}},
      {-10, 10, {-10, -4, 2, 10}},
  };
  for (const Case& c : cases) {
    const LegendLabels l = LegendLabelsFor(c.min, c.max);
    EXPECT_EQ(
        std::tuple(l.minimum, l.first, l.second, l.maximum),
        std::tuple(c.expected.minimum, c.expected.first, c.expected.second, c.expected.maximum));
  }
}

TEST(Legend, BarShowsTheWholeRampOfTheMapType) {
  ColorScheme colors;
  colors.Speed1 = qRgb(255, 0, 0);
  colors.Hipsometric1 = qRgb(0, 0, 200);
  colors.Elevation1 = qRgb(0, 90, 0);
  const SceneryRanges ranges{20, 160, 200, 260, 0, 50};
  const struct {
    MapType type;
    ColorRamp ramp;
  } cases[] = {{MapType::Velocity, SpeedRamp(colors)},
               {MapType::Hipsometric, HipsometricRamp(colors)},
               {MapType::Elevation, ElevationRamp(colors)}};
  for (const auto& c : cases) {
    const QImage legend = DrawLegend(c.type, ranges, colors);
    ASSERT_EQ(legend.size(), QSize(100, 90));
    // Each column from 10 to 90 must equal RampColor over the bar's ends, with the track colour
    // passed for a flat range.
    for (int x = 10; x <= 90; ++x) {
      // Row 17 holds only the bar: the title is above it, the ticks below.
      EXPECT_EQ(PixelAt(legend, x, 17), RampColor(c.ramp, colors.Track, 10, 90, x)) << x;
    }
    // The bar's ends show the ramp's first and last colours, and columns 9 and 91 are background,
    // so the bar is exactly 81 columns wide.
    EXPECT_EQ(PixelAt(legend, 10, 16), c.ramp[0]);
    EXPECT_EQ(PixelAt(legend, 90, 16), c.ramp[3]);
    EXPECT_EQ(PixelAt(legend, 9, 17), kPaleYellow);
    EXPECT_EQ(PixelAt(legend, 91, 17), kPaleYellow);
  }
}

// With minimum equal to maximum, rows 16 to 18 are all drawn in the track colour, while row 14
// above them stays background.
TEST(Legend, FlatRangeGivesATrackColouredBar) {
  ColorScheme colors;
  colors.Track = qRgb(40, 50, 60);
  const QImage legend = DrawLegend(MapType::Velocity, {160, 160, 0, 0, 0, 0}, colors);
  for (const int y : {16, 17, 18}) EXPECT_EQ(PixelAt(legend, 50, y), colors.Track) << y;
  EXPECT_EQ(PixelAt(legend, 50, 14), kPaleYellow);
}

TEST(Legend, TicksForEveryTypeAndTheSamples) {
  ColorScheme colors;
  colors.Traction = qRgb(1, 2, 3);
  colors.River = qRgb(4, 5, 6);
  colors.Road = qRgb(7, 8, 9);
  for (const MapType type :
       {MapType::Velocity, MapType::Hipsometric, MapType::Elevation, MapType::Normal}) {
    SCOPED_TRACE(static_cast<int>(type));
    const QImage legend = DrawLegend(type, {20, 160, 200, 260, 0, 50}, colors);
    // Thirteen tick columns spread about 6.7 apart across the bar; even-indexed ticks reach row
    // 21, and odd ones stop at row 20.
    const int columns[] = {10, 17, 23, 30, 37, 43, 50, 57, 63, 70, 77, 83, 90};
    for (int i = 0; i < 13; ++i) {
      const int x = columns[i];
      EXPECT_EQ(PixelAt(legend, x, 19), kBlack) << x;
      EXPECT_EQ(PixelAt(legend, x, 20), kBlack) << x;
      if (i % 2 == 0) {
        EXPECT_EQ(PixelAt(legend, x, 21), kBlack) << x;  // 40, 60, ... 160
      }
    }
    EXPECT_EQ(PixelAt(legend, 17, 21), kPaleYellow);  // 50: a short tick
    EXPECT_EQ(PixelAt(legend, 18, 20), kPaleYellow);
    // Row 50 of the traction sample is coloured in pairs of columns with a background gap at
    // column 14. The river and road samples each fill columns 12 to 21, checked at their corners
    // on rows 60 to 69 and 75 to 84.
    for (const int x : {12, 13, 16, 17, 20, 21}) EXPECT_EQ(PixelAt(legend, x, 50), colors.Traction);
    EXPECT_EQ(PixelAt(legend, 14, 50), kPaleYellow);
    EXPECT_EQ(PixelAt(legend, 12, 60), colors.River);
    EXPECT_EQ(PixelAt(legend, 21, 69), colors.River);
    EXPECT_EQ(PixelAt(legend, 22, 69), kPaleYellow);
    EXPECT_EQ(PixelAt(legend, 12, 75), colors.Road);
    EXPECT_EQ(PixelAt(legend, 21, 84), colors.Road);
  }
  // The normal map type has no bar.
  const QImage normal = DrawLegend(MapType::Normal, {20, 160, 200, 260, 0, 50}, colors);
  EXPECT_EQ(PixelAt(normal, 50, 17), kPaleYellow);
  EXPECT_EQ(PixelAt(normal, 15, 16), kPaleYellow);
}

// The preview is 241 by 184. Each check samples a point lying only inside the swatch it names.
TEST(ColorPreview, DrawsTheSwatches) {
  ColorScheme swatches;
  swatches.Background = qRgb(11, 22, 33);
  swatches.Track = qRgb(44, 55, 66);
  swatches.Road = qRgb(77, 88, 99);
  swatches.River = qRgb(1, 100, 200);
  const QImage preview = DrawColorPreview(swatches);
  ASSERT_EQ(preview.size(), QSize(241, 184));
  EXPECT_EQ(PixelAt(preview, 235, 180), swatches.Background);
  EXPECT_EQ(PixelAt(preview, 100, 18), swatches.Track);  // 5 wide along row 20
  EXPECT_EQ(PixelAt(preview, 100, 22), swatches.Track);
  EXPECT_EQ(PixelAt(preview, 100, 25), swatches.Background);
  // The road from (50, 10) to (186, 174), 17 wide.
  EXPECT_EQ(PixelAt(preview, 158, 140), swatches.Road);
  // The river, 52 wide, near its end: the Bezier's point at t = 0.9 is (55.7, 156.7).
  EXPECT_EQ(PixelAt(preview, 56, 157), swatches.River);
  // The ramps: columns 10 .. 226 run through each ramp.
  for (const int x : {10, 60, 118, 200, 226}) {
    // Rows 50 and 110 run through the speed and elevation ramps between columns 10 and 226.
    EXPECT_EQ(PixelAt(preview, x, 50), RampColor(SpeedRamp(swatches), swatches.Track, 10, 226, x));
    EXPECT_EQ(PixelAt(preview, x, 110),
              RampColor(ElevationRamp(swatches), swatches.Track, 10, 226, x));
  }
}

}  // namespace
}  // namespace ktv
