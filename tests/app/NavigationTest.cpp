// The navigation rules: edge zones, the zoom tool's clicks, the wheel, the cursor and the ruler.
#include <gtest/gtest.h>

#include "app/Navigation.h"

namespace ktv {
namespace {

// Shared by all tests: a 400 x 300 pixel picture and scenery extents ten times as large on each
// axis, 4000 m x 3000 m.
constexpr QSize kPicture{400, 300};
constexpr SceneryExtents kExtents{0, 0, 4000, 3000};

// The scale is in pixels per metre: {1000, 1000, 1400, 1300} is 400 m wide and gives 1, while {0,
// 0, 60, 45} gives about 6.67.
MapView ViewOf(SceneryExtents rect) {
  // 400 x 300 pixels showing `rect`, whose aspect the tests keep at 4:3.
  return {rect, 400.0f / (rect.maxX - rect.minX)};
}

// The cases pin the zone's bounds: x = 29 pans and x = 30 does not, x = 370 pans and x = 369 does
// not, with the same split on y. A corner pans on both axes. With the 400 m x 300 m view a quarter
// is 100 m across and 75 m down, so a press at (0, 0) turns the view into {900, 925, 1300, 1225}.
TEST(Navigation, EdgeZonesPanByAQuarterWhateverTheToolAndButton) {
  struct Case {
    QPoint pixel;
    float dx, dy;  // in quarters of the view
  };
  const Case cases[] = {
      {{29, 150}, -1, 0}, {{30, 150}, 0, 0},  {{370, 150}, 1, 0}, {{369, 150}, 0, 0},
      {{200, 29}, 0, -1}, {{200, 270}, 0, 1}, {{0, 0}, -1, -1},   {{399, 299}, 1, 1},
      {{5, 295}, -1, 1},  {{395, 5}, 1, -1},
  };
  for (const Tool tool : {Tool::Hand, Tool::Zoom, Tool::Ruler, Tool::None}) {
    for (const Case& c : cases) {
      MapView view = ViewOf({1000, 1000, 1400, 1300});
      const PressOutcome out = MousePress(view, kExtents, tool, MouseButton::Right, {.right = true},
                                          c.pixel, kPicture, kEdgeZone);
      // Inner pixels still go through MousePress, but their outcome depends on the tool and is
      // checked in other tests.
      if (c.dx == 0 && c.dy == 0) continue;  // the inner area: the tool's business
      // Packs the pixel into one number for the failure message, e.g. (395, 5) gives 395005.
      SCOPED_TRACE(c.pixel.x() * 1000 + c.pixel.y());
      EXPECT_TRUE(out.repaint);
      EXPECT_FALSE(out.recordDrag);
      EXPECT_EQ(view.rect.minX, 1000 + c.dx * 100);
      EXPECT_EQ(view.rect.maxX, 1400 + c.dx * 100);
      EXPECT_EQ(view.rect.minY, 1000 + c.dy * 75);
      EXPECT_EQ(view.rect.maxY, 1300 + c.dy * 75);
    }
  }
}

// Left halves the size around the click: 200 m x 150 m centred on (1300, 1100). Right and
// Shift+left double it to 800 m x 600 m around the same point. Ctrl+left keeps 400 m x 300 m and
// only moves its centre to the click. Middle and both Alt cases show the whole extents, and of
// these only Alt+right still moves the pointer to the centre.
TEST(Navigation, ZoomToolClicks) {
  // The view is 400 m x 300 m at one pixel a metre; (300, 100) is the map point (1300, 1100).
  const SceneryExtents start{1000, 1000, 1400, 1300};
  struct Case {
    const char* what;
    MouseButton button;
    ShiftState state;
    SceneryExtents expected;
    bool pointerToCentre;
  };
  const Case cases[] = {
      {"left zooms in around the click",
       MouseButton::Left,
       ShiftState::Left(),
       {1200, 1025, 1400, 1175},
       true},
      {"ctrl+left only centres",
       MouseButton::Left,
       {.left = true, .ctrl = true},
       {1100, 950, 1500, 1250},
       true},
      {"right zooms out around the click",
       MouseButton::Right,
       {.right = true},
       {900, 800, 1700, 1400},
       true},
      {"shift+left zooms out",
       MouseButton::Left,
       ShiftState::ShiftLeft(),
       {900, 800, 1700, 1400},
       true},
      {"middle shows all", MouseButton::Middle, {.middle = true}, kExtents, false},
      {"alt+left shows all without centring", MouseButton::Left, ShiftState::AltLeft(), kExtents,
       false},
      {"alt+right shows all", MouseButton::Right, ShiftState::AltRight(), kExtents, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapView view = ViewOf(start);
    const PressOutcome out =
        MousePress(view, kExtents, Tool::Zoom, c.button, c.state, {300, 100}, kPicture, kEdgeZone);
    EXPECT_EQ(view.rect, c.expected);
    EXPECT_EQ(out.pointerToCentre, c.pointerToCentre);
    EXPECT_TRUE(out.repaint);
  }
}

TEST(Navigation, ZoomLimits) {
  // 60 metres wide: a plain click only centres.
  MapView narrow = ViewOf({0, 0, 60, 45});
  MousePress(narrow, kExtents, Tool::Zoom, MouseButton::Left, ShiftState::Left(), {200, 150},
             kPicture, kEdgeZone);
  EXPECT_FLOAT_EQ(narrow.rect.maxX - narrow.rect.minX, 60);

  // Half as wide as the scenery and as high: zooming out shows everything.
  MapView half = ViewOf({1000, 0, 3000, 3000});
  // 0.1 pixels per metre is the 400-pixel picture over the 4000 m of the extents. Doubling the
  // 2000 m x 3000 m view would pass the extents, so the view becomes the extents and the old
  // picture is to be cleared.
  half.scale = 0.1f;
  const PressOutcome out = MousePress(half, kExtents, Tool::Zoom, MouseButton::Right,
                                      {.right = true}, {200, 150}, kPicture, kEdgeZone);
  EXPECT_EQ(half.rect, kExtents);
  EXPECT_TRUE(out.clearPicture);

  // Zooming out of a quarter of the scenery doubles it and stops short of the extents.
  MapView quarter = ViewOf({1000, 750, 2000, 1500});
  quarter.scale = 0.4f;
  MousePress(quarter, kExtents, Tool::Zoom, MouseButton::Right, {.right = true}, {200, 150},
             kPicture, kEdgeZone);
  // {1000, 750, 2000, 1500} doubled around its centre (1500, 1125) is 2000 m x 1500 m, still
  // inside the extents, so it is kept as computed.
  EXPECT_EQ(quarter.rect, (SceneryExtents{500, 375, 2500, 1875}));
}

TEST(Navigation, HandAndRulerRecordADragAndRepaintNothing) {
  for (const Tool tool : {Tool::Hand, Tool::Ruler}) {
    MapView view = ViewOf({1000, 1000, 1400, 1300});
    // A press with either tool only records where the drag starts; the hand alone also grabs the
    // cursor.
    const PressOutcome out = MousePress(view, kExtents, tool, MouseButton::Left, ShiftState::Left(),
                                        {200, 150}, kPicture, kEdgeZone);
    EXPECT_TRUE(out.recordDrag);
    EXPECT_EQ(out.grabCursor, tool == Tool::Hand);
    EXPECT_FALSE(out.repaint);
    EXPECT_EQ(view.rect, (SceneryExtents{1000, 1000, 1400, 1300}));
  }
}

// WheelToPress turns a wheel turn into a left or right press at a pixel. Plain turns press the top
// edge for 120 and the bottom edge for -120 and also for 0; Shift uses the left and right edges
// instead. Ctrl presses the centre, zooming in for 120 and zooming out, as Shift+left, for -120.
// Alt, or Shift and Ctrl together, give no press.
TEST(Navigation, WheelTurnsIntoPresses) {
  struct Case {
    bool shift, ctrl, alt;
    int delta;
    std::optional<QPoint> pixel;
    MouseButton button;
    ShiftState state;
  };
  const Case cases[] = {
      {false, false, false, 120, QPoint(200, 1), MouseButton::Left, ShiftState::Left()},
      {false, false, false, -120, QPoint(200, 299), MouseButton::Left, ShiftState::Left()},
      {false, false, false, 0, QPoint(200, 299), MouseButton::Left, ShiftState::Left()},
      {true, false, false, -120, QPoint(1, 150), MouseButton::Left, ShiftState::Left()},
      {true, false, false, 120, QPoint(399, 150), MouseButton::Left, ShiftState::Left()},
      {false, true, false, -120, QPoint(200, 150), MouseButton::Right, ShiftState::ShiftLeft()},
      {false, true, false, 120, QPoint(200, 150), MouseButton::Left, ShiftState::Left()},
      {false, false, true, 120, std::nullopt, MouseButton::Left, {}},
      {true, true, false, 120, std::nullopt, MouseButton::Left, {}},
  };
  for (const Case& c : cases) {
    const auto press = WheelToPress(c.shift, c.ctrl, c.alt, c.delta, kPicture);
    ASSERT_EQ(press.has_value(), c.pixel.has_value());
    if (!press) continue;
    EXPECT_EQ(press->pixel, *c.pixel);
    EXPECT_EQ(press->button, c.button);
    EXPECT_EQ(press->state, c.state);
  }
}

// The edge cases mix tools, so the slot at an edge follows only the position. Inside, the slot
// depends on the tool, and for the zoom tool Ctrl and a view only 60 m wide give the same slot.
TEST(Navigation, CursorByPositionAndTool) {
  const SceneryExtents wide{0, 0, 400, 300}, narrow{0, 0, 60, 45};
  struct Case {
    QPoint pixel;
    Tool tool;
    ShiftState state;
    SceneryExtents view;
    int slot;
  };
  const Case cases[] = {
      {{5, 5}, Tool::Zoom, {}, wide, 10},
      {{5, 150}, Tool::Zoom, {}, wide, 6},
      {{5, 295}, Tool::Zoom, {}, wide, 11},
      {{200, 5}, Tool::Hand, {}, wide, 8},
      {{200, 295}, Tool::Hand, {}, wide, 9},
      {{395, 5}, Tool::Ruler, {}, wide, 12},
      {{395, 150}, Tool::None, {}, wide, 7},
      {{395, 295}, Tool::Zoom, {}, wide, 13},
      {{200, 150}, Tool::Zoom, {}, wide, 1},
      {{200, 150}, Tool::Zoom, ShiftState::Ctrl(), wide, 5},
      {{200, 150}, Tool::Zoom, {}, narrow, 5},
      {{200, 150}, Tool::Hand, {}, wide, 3},
      {{200, 150}, Tool::Ruler, {}, wide, kCrossCursor},
      {{200, 150}, Tool::None, {}, wide, kArrowCursor},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CursorSlotAt(c.pixel, kPicture, kEdgeZone, c.tool, c.state, c.view), c.slot)
        << c.pixel.x() << "," << c.pixel.y();
  }
}

// Unit and precision are chosen on the unrounded value: under 10 m one decimal, under 1000 m whole
// metres, then kilometres with one decimal under 10 km and whole above. So 9.96 becomes 10,0 m and
// 999.6 becomes 1000 m. Decimals use a comma, and thousands of kilometres are split with a
// no-break space.
TEST(Navigation, RulerDistances) {
  const QString nb(QChar(0x00A0));
  struct Case {
    double metres;
    QString text;
  };
  const Case cases[] = {
      {1500, "1,5 km"}, {250.4, "250 m"}, {5.24, "5,2 m"},   {12345, "12 km"},
      {0, "0,0 m"},     {9.96, "10,0 m"}, {999.6, "1000 m"}, {1234567, "1" + nb + "235 km"},
      {10000, "10 km"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDistance(c.metres), c.text) << c.metres;
  EXPECT_EQ(RulerMessage(1500), "Odległość między wybranymi punktami wynosi ok. 1,5 km");
}

}  // namespace
}  // namespace ktv
