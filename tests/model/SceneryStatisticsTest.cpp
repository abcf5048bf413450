/*
 * Checks that scenery statistics weight the mean speed and mean gradient by segment length. It
 * also checks that one segment with a coordinate or height that is not finite leaves both means
 * empty, while that segment still counts as a track.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/SceneryStatistics.h"

namespace ktv {
namespace {

// Builds a segment from a planar start and end, an end height h2 and a speed; every other field
// keeps its default.
TrackSegment Track(double x1, double y1, double x2, double y2, std::uint8_t speed, double h2 = 0) {
  TrackSegment s;
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  s.h2 = h2;
  s.speed = speed;
  return s;
}

TEST(SceneryStatistics, MeansAreWeightedByLength) {
  Scenery scenery;
  scenery.tracks.readingOrder().push_back(Track(0, 0, 100, 0, 100, 2));  // 20 per mille
  scenery.tracks.readingOrder().push_back(Track(0, 0, 0, 300, 60));
  const SceneryStatistics st = ComputeSceneryStatistics(scenery, 3);
  EXPECT_EQ(st.tracks.count, 2u);
  // The lengths are 100.02 (a run of 100 and a rise of 2) and 300. That makes the speed mean
  // (100·100.02 + 60·300) / 400.02 ≈ 70 and the gradient mean 20·100.02 / 400.02 ≈ 5.
  EXPECT_EQ(st.meanSpeedKmh, 70);
  EXPECT_EQ(st.meanGradientPermille, 5);
  EXPECT_NEAR(st.speedLengths[100], 100.02, 0.01);
  EXPECT_NEAR(st.gradientLengths[20], 100.02, 0.01);
}

TEST(SceneryStatistics, PositionsThatAreNotFiniteGiveNoMeans) {
  // A model made by other means than the reader may hold anything; nothing may turn a NaN or an
  // infinity into an integer.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The four odd segments are an infinite end, a NaN end, a span from −∞ to +∞ and an infinite end
  // height.
  for (const TrackSegment& odd : {Track(0, 0, inf, 0, 80), Track(0, 0, nan, 0, 80),
                                  Track(-inf, 0, inf, 0, 80), Track(0, 0, 1, 0, 80, inf)}) {
    Scenery scenery;
    // A finite segment sits beside the odd one, so any missing mean comes from the odd segment
    // alone.
    scenery.tracks.readingOrder().push_back(Track(0, 0, 100, 0, 100));
    scenery.tracks.readingOrder().push_back(odd);
    const SceneryStatistics st = ComputeSceneryStatistics(scenery, 3);
    EXPECT_EQ(st.tracks.count, 2u);
    EXPECT_FALSE(st.meanSpeedKmh.has_value());
    EXPECT_FALSE(st.meanGradientPermille.has_value());
  }
}

}  // namespace
}  // namespace ktv
