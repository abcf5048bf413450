// Positions for scenery authors: file coordinates, typed numbers, the hit test, the tooltip and
// the clipboard text.
#include <gtest/gtest.h>

#include "app/Pointing.h"
#include "model/Geometry.h"
#include "model/SceneryLoad.h"
#include "render/SceneryIndex.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedInteraction.h"

namespace ktv {
namespace {

TEST(Pointing, FileCoordinatesUndoTheMirroring) {
  EXPECT_EQ(CoordinatesText({-123.454, 67.891}), "x: 123,45  z: -67,89");
  EXPECT_EQ(CoordinatesText({0.001, -0.001}), "x: 0,00  z: 0,00");  // no "-0,00"
  // From ten million metres on, seven digits: a single float holds no more, and a position of
  // 1e30 written out would run over the status bar.
  EXPECT_EQ(CoordinatesText({-9999999.5, 0}), "x: 9999999,50  z: 0,00");
  EXPECT_EQ(CoordinatesText({-12345678.9, 1e30}), "x: 1,234568e+07  z: -1e+30");
  const MapPoint back = MapCoordinates(FileCoordinates({5, -7}));
  EXPECT_EQ(back.X, 5);
  EXPECT_EQ(back.Y, -7);
  EXPECT_EQ(PositionClipboardText({-1250.5, 80.25}, 12.5), "1250.50 12.50 -80.25");
}

TEST(Pointing, TypedNumbersTakeACommaOrAPoint) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {{"1250,5", 1250.5},     {" -80.25 ", -80.25},    {"12", 12.0},
                        {"", std::nullopt},     {"1,2,3", std::nullopt}, {"abc", std::nullopt},
                        {"1e400", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseAuthorNumber(c.text), c.value) << c.text;
}

// Three tracks read from a file (so names and trainsets are real): a straight one along x, a
// curve, and a second straight one crossing the first where the first is 2 m away.
class HitTestTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto path = folder_.write(
        "a.scn",
        "node -1 0 prosty track normal 100 1.435 0.25 20 25 0 flat vis\n"
        "rail.bmp 4 grass.bmp 0.2 0.5 1.1\n"
        "0 10 0 0\n0 0 0\n0 0 0\n-100 20 0 0\n0\nvelocity 80\nendtrack\n"
        "node -1 0 luk track normal 100 1.435 0.25 20 25 0 flat vis\n"
        "rail.bmp 4 grass.bmp 0.2 0.5 1.1\n"
        "0 0 50 0\n0 0 40\n0 0 40\n-100 0 50 0\n0\nendtrack\n"
        "node -1 0 poprzeczny track normal 100 1.435 0.25 20 25 0 flat vis\n"
        "rail.bmp 4 grass.bmp 0.2 0.5 1.1\n"
        "-60 0 -30 0\n0 0 0\n0 0 0\n-60 0 30 0\n0\nendtrack\n"
        "FirstInit\ntrainset osobowy prosty 0 40\n"
        "node -1 0 v dynamic PKP/EU07 EU07 EU07 0 headdriver 0 0 enddynamic\nendtrainset\n");
    test::ScriptedInteraction ui;
    LoadScenery(scenery_, path, WorkSettings::For(WorkMode::Author, 7), ui);
    index_.build(scenery_);
  }

  test::TempFolder folder_;
  Scenery scenery_;
  SceneryIndex index_;
};

TEST_F(HitTestTest, FindsTheNearestLineWithinTheTolerance) {
  const std::uint16_t steps = 300;
  // 1 m beside the straight track (map Y = -z = 0, X = -x): 30 m along it.
  auto hit = HitTest(scenery_, &index_, {30, 1}, 3, {}, steps);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->segment->name(), "prosty");
  EXPECT_NEAR(hit->distance, 1, 1e-9);
  EXPECT_NEAR(hit->parameter, 0.3, 1e-9);
  EXPECT_NEAR(HeightAt(*hit), 13, 1e-9);  // heights 10 to 20
  EXPECT_FALSE(HitTest(scenery_, &index_, {30, 4}, 3, {}, steps));

  // The curve bulges away from its chord (at Y = -50): its middle is found by its samples, and
  // the chord's middle is not on it.
  const TrackSegment* curve = nullptr;
  for (const TrackSegment& s : scenery_.tracks) {
    if (s.name() == "luk") curve = &s;
  }
  ASSERT_NE(curve, nullptr);
  const MapPoint middle = PointAt(*curve, 0.5);
  ASSERT_GT(std::abs(middle.Y + 50), 10);
  hit = HitTest(scenery_, &index_, {middle.X, middle.Y + 1}, 2, {}, steps);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->segment->name(), "luk");
  EXPECT_FALSE(HitTest(scenery_, &index_, {50, -50}, 2, {}, steps));

  // At the crossing both are as near: the one drawn later wins - the list runs newest first, so
  // the oldest, read first, is drawn last - with and without the index.
  const auto withIndex = HitTest(scenery_, &index_, {60, 0}, 1, {}, steps);
  const auto walked = HitTest(scenery_, nullptr, {60, 0}, 1, {}, steps);
  ASSERT_TRUE(withIndex && walked);
  EXPECT_EQ(withIndex->segment, walked->segment);
  EXPECT_EQ(withIndex->segment->name(), "prosty");

  // Hidden layers are not hit.
  EXPECT_FALSE(HitTest(scenery_, &index_, {30, 1}, 3, {.track = false}, steps));
}

TEST_F(HitTestTest, TheTooltipNamesTheTrackItsSpeedLengthGradientAndTrain) {
  const auto hit = HitTest(scenery_, &index_, {30, 1}, 3, {}, 300);
  ASSERT_TRUE(hit);
  EXPECT_EQ(HitDescription(*hit, scenery_, 300),
            "Tor prosty\nPrędkość: 80 km/h\nDługość: 100,50 m\nPochylenie: 100,0‰\n"
            "Skład: osobowy");
}

}  // namespace
}  // namespace ktv
