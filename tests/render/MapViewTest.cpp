#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ktv
