/*
 * Tests the pure helpers behind the scenery properties histograms. SpreadHistogram turns per-class
 * track lengths into picture bins: the class index times the factor gives a centre bin in the
 * range 0 to 350, and the length spreads to both sides, halving with each bin. The tests also
 * cover how the statistics sort segments into gradient and speed classes, and how the slider's
 * maximum and position give a scale in metres. The last tests cover the grid steps, labels and
 * rows, and the bar tops, which are computed against that scale.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "DetailFixtures.h"
#include "details/Histogram.h"
#include "model/SceneryStatistics.h"

namespace ktv {
namespace {

// The weight halves on each side, 4, 2, 1, 0.5. Rounded half to even, 0.5 gives 0, so that weight
// is still added and is the last one.
TEST(Histogram, ClassSpreadsOverItsCentreHalvingUntilAWeightRoundsToZero) {
  std::array<double, 161> speed{};
  speed[16] = 4;  // centre 16 × 350 / 160 = 35
  const HistogramBins h = SpreadHistogram(speed, kSpeedClassFactor);
  EXPECT_EQ(h.bins[35], 4);
  EXPECT_EQ(h.bins[34], 2);
  EXPECT_EQ(h.bins[36], 2);
  EXPECT_EQ(h.bins[33], 1);
  EXPECT_EQ(h.bins[32], 0.5);  // rounds to 0 (half to even): added, and the last
  EXPECT_EQ(h.bins[38], 0.5);
  EXPECT_EQ(h.bins[31], 0);
  EXPECT_EQ(h.bins[39], 0);
  EXPECT_EQ(h.peak, 4);
  EXPECT_EQ(h.second, 1);
}

// Speed class 80 has its centre at 80 × 350 / 160 = 175, and class 160 at 350.
TEST(Histogram, CentresOfTheClassesAndTheTwoLargestCentres) {
  std::array<double, 161> speed{};
  speed[0] = 100;
  speed[80] = 300;   // centre 175
  speed[160] = 200;  // centre 350, the fast end
  const HistogramBins h = SpreadHistogram(speed, kSpeedClassFactor);
  EXPECT_NEAR(h.bins[0], 100, 1e-9);
  EXPECT_NEAR(h.bins[175], 300, 1e-9);
  EXPECT_NEAR(h.bins[350], 200, 1e-9);
  // The 200 at bin 350 halves to 100 at bin 349. Nothing is written past bin 350.
  EXPECT_NEAR(h.bins[349], 100, 1e-9);  // only one side at the end
  EXPECT_EQ(h.peak, 300);
  EXPECT_EQ(h.second, 200);

  // Gradient classes have a factor of 7. Class 50 lands on bin 350, and class 1 on bin 7. The 8
  // there halves to 0.5 at bin 3, and bin 2 stays empty.
  std::array<double, 51> gradient{};
  gradient[50] = 64;
  gradient[1] = 8;  // centre 7
  const HistogramBins g = SpreadHistogram(gradient, kGradientClassFactor);
  EXPECT_EQ(g.bins[350], 64);
  EXPECT_EQ(g.bins[7], 8);
  EXPECT_EQ(g.bins[3], 0.5);
  EXPECT_EQ(g.bins[2], 0);

  // A length that is not finite ends the spread at the picture's edges instead of never.
  std::array<double, 51> odd{};
  // Infinity never halves to a weight that rounds to zero, so only the bin range stops the spread.
  odd[25] = std::numeric_limits<double>::infinity();
  EXPECT_EQ(SpreadHistogram(odd, kGradientClassFactor).bins[0],
            std::numeric_limits<double>::infinity());
}

TEST(Histogram, GradientClassesOfTheStatistics) {
  // 0.5 per mille rounds to the even 0; 50 and far beyond share the last class.
  Scenery scenery;
  // The segment rises 0.5 m over 1000 m, which is 0.5‰. The other two rise 5 m and 90 m over 100
  // m, which are 50‰ and 900‰.
  scenery.tracks.readingOrder().push_back(test::Segment(scenery, "", 0, 0, 1000, 0, 0, 0.5));
  scenery.tracks.readingOrder().push_back(test::Segment(scenery, "", 0, 0, 100, 0, 0, 5));
  scenery.tracks.readingOrder().push_back(test::Segment(scenery, "", 0, 0, 100, 0, 0, 90));
  const SceneryStatistics st = ComputeSceneryStatistics(scenery, 3);
  EXPECT_NEAR(st.gradientLengths[0], 1000, 0.01);
  // Each class gets the segment's length with its rise: √(100² + 5²) = 100.125 and √(100² + 90²) =
  // 134.536.
  EXPECT_NEAR(st.gradientLengths[50], 100.125 + 134.536, 0.01);
  EXPECT_EQ(st.gradientLengths[1], 0);
}

// A segment at 200 km/h goes into the last class, 160, but it keeps its own speed for the mean.
TEST(Histogram, SpeedsAboveTheLastClassCountWithTheirValueInTheMean) {
  Scenery scenery;
  scenery.tracks.readingOrder().push_back(test::Segment(scenery, "", 0, 0, 100, 0, 0, 0, 200));
  scenery.tracks.readingOrder().push_back(test::Segment(scenery, "", 0, 0, 100, 0, 0, 0, 100));
  const SceneryStatistics st = ComputeSceneryStatistics(scenery, 3);
  // The mean is weighted by length: (200 × 100 + 100 × 100) / 200 = 150.
  EXPECT_EQ(st.meanSpeedKmh, 150);
  EXPECT_NEAR(st.speedLengths[160], 100, 1e-9);
}

TEST(Histogram, SliderIsResetOnlyByANewPeak) {
  HistogramBins h;
  h.peak = 3000.4;
  h.second = 200.6;
  // From the design-time 1/1: maximum round(peak), scale round(second) + 11.
  const HistogramSlider first = AdjustHistogramSlider({1, 1}, h);
  EXPECT_EQ(first.maximum, 3000);
  EXPECT_EQ(first.position, 3000 - 201 - 10);
  // The scale is the maximum minus the position plus 1: 3000 − 2789 + 1 = 212.
  EXPECT_EQ(HistogramScale(first), 212);
  // The same peak again keeps the position the user chose.
  const HistogramSlider moved = AdjustHistogramSlider({3000, 17}, h);
  EXPECT_EQ(moved.position, 17);
  // A second bar close to the peak would put the position above the top: it stays at 1.
  h.second = 2999;
  EXPECT_EQ(AdjustHistogramSlider({1, 1}, h).position, 1);
}

// By the table, the step is the smallest value in the 1, 2, 5 series times a power of ten for
// which scale / step is at most 10. For example, 11 / 1 > 10 gives 2, and 51 / 5 > 10 gives 10.
TEST(Histogram, GridStepsAndLabels) {
  const struct {
    int scale;
    int step;
  } steps[] = {{1, 1},          {10, 1},        {11, 2},       {50, 5},       {51, 10},
               {100, 10},       {101, 20},      {500, 50},     {1000, 100},   {2000, 200},
               {5000, 500},     {10000, 1000},  {20000, 2000}, {50000, 5000}, {100000, 10000},
               {200000, 20000}, {200001, 50000}};
  for (const auto& s : steps) EXPECT_EQ(HistogramGridStep(s.scale), s.step) << s.scale;

  const struct {
    int scale;
    std::vector<const char*> labels;
    int lastRow;
  } grids[] = {
      {60, {"0m", "10m", "20m", "30m", "40m", "50m", "60m"}, 0},
      {150, {"0m", "20m", "40m", "60m", "80m", "100m", "120m", "140m", "160m"}, -14},
      {1500,
       {"0,0 km", "0,2 km", "0,4 km", "0,6 km", "0,8 km", "1,0 km", "1,2 km", "1,4 km", "1,6 km"},
       -14},
      {6000, {"0km", "1km", "2km", "3km", "4km", "5km", "6km"}, 0},
  };
  // At scale 150 the step is 20, so the grid lines run from 0 to 160 and the last one lies above
  // the scale.
  for (const auto& g : grids) {
    const int step = HistogramGridStep(g.scale);
    ASSERT_EQ(HistogramGridLineCount(g.scale), static_cast<int>(g.labels.size())) << g.scale;
    for (std::size_t d = 0; d < g.labels.size(); ++d) {
      EXPECT_EQ(HistogramGridLabel(step, static_cast<int>(d)), QString::fromUtf8(g.labels[d]));
    }
    EXPECT_EQ(HistogramGridRow(209, g.scale, step, 0), 209);
    EXPECT_EQ(HistogramGridRow(209, g.scale, step, static_cast<int>(g.labels.size()) - 1),
              g.lastRow)
        << g.scale;
  }
}

TEST(Histogram, BarTopRunsOverThePictureWhenLongerThanTheScale) {
  // The top is 209 − round(100 / 200 × 209), and 104.5 rounds half to even.
  EXPECT_EQ(HistogramBarTop(209, 100, 200), 209 - 104);  // 104.5 rounds to 104
  EXPECT_EQ(HistogramBarTop(209, 0, 200), 209);
  EXPECT_EQ(HistogramBarTop(209, 200, 200), 0);
  EXPECT_LT(HistogramBarTop(209, 201, 200), 0);
  EXPECT_LT(HistogramBarTop(209, std::numeric_limits<double>::infinity(), 1), 0);
}

}  // namespace
}  // namespace ktv
