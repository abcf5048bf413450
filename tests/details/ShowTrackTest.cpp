#include <gtest/gtest.h>

#include "DetailFixtures.h"
#include "details/ShowTrack.h"

namespace ktv {
namespace {

using test::Segment;

TEST(ShowTrack, TargetIsTheFirstSegmentOfTheNameInTheList) {
  Scenery scenery;
  scenery.tracks.readingOrder().push_back(Segment(scenery, "t", 0, 0, 10, 20));
  scenery.tracks.readingOrder().push_back(Segment(scenery, "x", 0, 0, 1, 1));
  scenery.tracks.readingOrder().push_back(Segment(scenery, "t", 100, 50, 60, 40));  // read last
  const auto target = FindShowTrackTarget(scenery.tracks, "t");
  ASSERT_TRUE(target);
  EXPECT_DOUBLE_EQ(target->centre.X, 80);
  EXPECT_DOUBLE_EQ(target->centre.Y, 45);
  EXPECT_DOUBLE_EQ(target->dx, 40);
  EXPECT_DOUBLE_EQ(target->dy, 10);
  EXPECT_FALSE(FindShowTrackTarget(scenery.tracks, "T"));
  EXPECT_FALSE(FindShowTrackTarget(scenery.tracks, ""));
}

TEST(ShowTrack, FinalViewHasTwoPercentAtEachEndAndTwoHundredMetresAtLeast) {
  const struct {
    ShowTrackTarget target;
    SceneryExtents view;
  } cases[] = {
      {{{50, 50}, 3, 4}, {-50, -50, 150, 150}},         // very short: 200 m × 200 m
      {{{0, 0}, 1000, 0}, {-520, -100, 520, 100}},      // long straight along X
      {{{10, 20}, 500, 1500}, {-250, -760, 270, 800}},  // both ways past the floor
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FinalTrackView(c.target), c.view) << c.target.dx << " " << c.target.dy;
  }
}

int AnimationSteps(SceneryExtents view, const ShowTrackTarget& target) {
  int steps = 0;
  const MapPoint c = target.centre;
  const auto centre = [&] {
    const float w = view.maxX - view.minX, h = view.maxY - view.minY;
    view = {static_cast<float>(c.X - w / 2), static_cast<float>(c.Y - h / 2),
            static_cast<float>(c.X + w / 2), static_cast<float>(c.Y + h / 2)};
  };
  centre();
  while (AnimatedZoomGoesOn(view, target)) {
    ++steps;
    centre();
    ShrinkForAnimatedZoom(view);
  }
  return steps;
}

TEST(ShowTrack, AnimationShrinksToNineSixteenthsUntilTheTrackOrTheFloor) {
  SceneryExtents view{0, 0, 1600, 1600};
  ShrinkForAnimatedZoom(view);
  EXPECT_FLOAT_EQ(view.maxX - view.minX, 900);
  EXPECT_FLOAT_EQ(view.maxY - view.minY, 900);

  const SceneryExtents whole{0, 0, 12800, 12800};
  // 12800 → 7200 → 4050 → 2278 → 1281 → 721 → 405 → 228 → 128: eight steps to the floor.
  EXPECT_EQ(AnimationSteps(whole, {{6400, 6400}, 5, 5}), 8);
  // A track 3000 m long stops it once half the view is no longer wider: 12800, 7200.
  EXPECT_EQ(AnimationSteps(whole, {{6400, 6400}, 3000, 0}), 2);
  // A view already at the floor one way does not animate.
  EXPECT_EQ(AnimationSteps({0, 0, 12800, 150}, {{6400, 75}, 5, 5}), 0);
}

}  // namespace
}  // namespace ktv
