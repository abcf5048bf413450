#include <gtest/gtest.h>

#include <limits>

#include "RenderTestSupport.h"
#include "render/MapView.h"

namespace ktv {
namespace {

TEST(FitViewToPicture, WidensTheViewToThePictureAspect) {
  // 400 x 300 pixels for 1000 x 1000 metres: 0.4 >= 0.3, so the height decides the scale and
  // the view grows sideways to 4000/3 metres, around the same centre.
  SceneryExtents view{0, 0, 1000, 1000};
  EXPECT_DOUBLE_EQ(FitViewToPicture(view, 400, 300), 0.3);
  EXPECT_FLOAT_EQ(view.maxX - view.minX, 4000.0f / 3);
  EXPECT_FLOAT_EQ((view.minX + view.maxX) / 2, 500);
  EXPECT_EQ(view.minY, 0);
  EXPECT_EQ(view.maxY, 1000);

  // Portrait: the width decides and the view grows vertically.
  SceneryExtents tall{100, 200, 300, 400};
  EXPECT_DOUBLE_EQ(FitViewToPicture(tall, 100, 300), 0.5);
  EXPECT_EQ(tall.minX, 100);
  EXPECT_EQ(tall.maxX, 300);
  EXPECT_FLOAT_EQ(tall.minY, 0);
  EXPECT_FLOAT_EQ(tall.maxY, 600);
}

TEST(MapTransform, RoundsHalvesToEvenAndInverts) {
  const MapTransform t(SceneryExtents{10, 20, 0, 0}, 0.5);
  EXPECT_EQ(t.column(15), 2);  // 2.5 -> 2
  EXPECT_EQ(t.column(17), 4);  // 3.5 -> 4
  EXPECT_EQ(t.row(25), 2);
  EXPECT_EQ(t.row(-1e12), -500000000010);  // far ends of long segments stay exact
  const MapPoint p = t.toMap(4, 6);
  EXPECT_DOUBLE_EQ(p.X, 18);
  EXPECT_DOUBLE_EQ(p.Y, 32);
}

TEST(CenterView, KeepsTheSize) {
  SceneryExtents view{0, 0, 100, 50};
  CenterView(view, {1000, -1000});
  EXPECT_EQ(view.minX, 950);
  EXPECT_EQ(view.maxX, 1050);
  EXPECT_EQ(view.minY, -1025);
  EXPECT_EQ(view.maxY, -975);
}

TEST(LimitZoomOut, ResetsOnlyAxesOverhangingOnBothSides) {
  const SceneryExtents extents{0, 0, 100, 100};
  struct Case {
    SceneryExtents view, expected;
  };
  const Case cases[] = {
      // Wider and higher on both sides: back to the extents.
      {{-10, -10, 110, 110}, {0, 0, 100, 100}},
      // Wider on both sides, smaller in Y: only X is reset.
      {{-10, 20, 110, 60}, {0, 20, 100, 60}},
      // Twice as wide but overhanging on the left only: unchanged.
      {{-150, 0, 50, 50}, {-150, 0, 50, 50}},
      // Smaller in both: unchanged, even when off the scenery.
      {{500, 500, 550, 550}, {500, 500, 550, 550}},
  };
  for (const Case& c : cases) {
    SceneryExtents view = c.view;
    LimitZoomOut(view, extents);
    EXPECT_EQ(view, c.expected);
  }
}

TEST(DrawableExtents, GivesAFlatAxisTheSizeOfTheOtherOne) {
  struct Case {
    const char* what;
    SceneryExtents extents, expected;
  };
  const Case cases[] = {
      // A 100 m line running north-south, widened by 2 %: 104.04 m high, and as wide around it.
      {"north-south line", {-5, -102, -5, 2.04f}, {-57.02f, -102, 47.02f, 2.04f}},
      {"east-west line", {10, 7, 114.04f, 7}, {10, -45.02f, 114.04f, 59.02f}},
      // One point: the smallest view the zoom tool goes to, both ways.
      {"point", {300, -40, 300, -40}, {270, -70, 330, -10}},
      // Area on both axes: left as it is, however thin.
      {"normal", {-1.5f, 2.25f, 1000.125f, 2.2500002f}, {-1.5f, 2.25f, 1000.125f, 2.2500002f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DrawableExtents(c.extents), c.expected);
  }
}

TEST(DrawableExtents, FarOutThePointStillGetsAnArea) {
  // Single precision cannot put 30 m between floats a few hundred million metres out: the ends
  // move to the next floats instead, so the view keeps a width and a height.
  const float far = 1e12f;
  const SceneryExtents view = DrawableExtents({far, -far, far, -far});
  EXPECT_LT(view.minX, far);
  EXPECT_GT(view.maxX, far);
  EXPECT_LT(view.minY, -far);
  EXPECT_GT(view.maxY, -far);
  // At the end of the float range the view stays finite.
  const float top = std::numeric_limits<float>::max();
  const SceneryExtents edge = DrawableExtents({top, 0, top, 100});
  EXPECT_LT(edge.minX, edge.maxX);
  EXPECT_EQ(edge.maxX, top);
}

TEST(WholeSceneryView, LeavesASceneryWithNothingToShowWithoutArea) {
  test::HandMadeScenery empty;
  empty.area(0, 0, 0, 0);
  EXPECT_EQ(WholeSceneryView(empty.scenery), (SceneryExtents{0, 0, 0, 0}));

  test::HandMadeScenery point;
  point.track({0, 0}, {0, 0}).area(0, 0, 0, 0);
  EXPECT_EQ(WholeSceneryView(point.scenery), (SceneryExtents{-30, -30, 30, 30}));
}

}  // namespace
}  // namespace ktv
