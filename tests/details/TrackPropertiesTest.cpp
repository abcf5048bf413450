/*
 * Checks the text fields that ComputeTrackProperties builds for one named track of a scenery made
 * in the test. Each test fills the track list through readingOrder() and, for the trainset tests,
 * the trainset list. It then compares the result's strings, with their decimal comma, unit and
 * per-mille sign, and its trainset counts with fixed expectations.
 */
#include <gtest/gtest.h>

#include "DetailFixtures.h"
#include "details/TrackProperties.h"

namespace ktv {
namespace {

using test::MakeTrainset;
using test::Segment;
using test::TrackNamed;

// Gathers an endpoint's five cells into one vector, so a whole row is checked by one EXPECT_EQ and
// a mismatch prints every cell.
std::vector<QString> Row(const EndPointCells& c) {
  return {c.x, c.y, c.vx, c.vy, c.h};
}
// Builds an expected row from UTF-8 literals, so text beyond ASCII compares as the same QString.
std::vector<QString> Row(const char* x, const char* y, const char* vx, const char* vy,
                         const char* h) {
  return {QString::fromUtf8(x), QString::fromUtf8(y), QString::fromUtf8(vx), QString::fromUtf8(vy),
          QString::fromUtf8(h)};
}

TEST(TrackProperties, PlainStraightTrack) {
  Scenery scenery;
  scenery.tracks.readingOrder().push_back(Segment(scenery, "t1", 10.5, -2, 10.5, 98, 1, 2, 80));
  const TrackProperties p = ComputeTrackProperties(scenery, "t1", 3);
  EXPECT_EQ(p.name, QStringLiteral("t1"));
  EXPECT_EQ(p.speed, QStringLiteral("80 km/h"));
  // Coordinates print with a decimal comma and no trailing zeros, and vx and vy are 0 on a
  // straight track. The last cell is the end's height.
  EXPECT_EQ(Row(p.p1), Row("10,5", "-2", "0", "0", "1"));
  EXPECT_EQ(Row(p.p2), Row("10,5", "98", "0", "0", "2"));
  EXPECT_EQ(p.l12, QStringLiteral("100,00m"));  // 100.005 with the height difference
  // A 1 m rise over 100 m gives 10 per mille, printed to one decimal.
  EXPECT_EQ(p.kat12, QStringLiteral("10,0‰"));
  EXPECT_FALSE(p.switchBranch);
  // Without a switch branch, every p3 cell and l13 stay empty strings.
  EXPECT_EQ(Row(p.p3), Row("", "", "", "", ""));
  EXPECT_TRUE(p.l13.isEmpty());
  EXPECT_FALSE(p.trainset);
  EXPECT_EQ(p.locomotives + p.cars, 0);
}

TEST(TrackProperties, SwitchShowsTheSecondSegmentOfTheListAsP3) {
  Scenery scenery;
  static const CurveControls kCurve{1.5, 0, -3, 0.25};
  TrackSegment curved = Segment(scenery, "zw", 0, 0, 30, 0);
  curved.controls = &kCurve;
  // Read in this order, the list runs: the curve, the straight branch, the far piece.
  scenery.tracks.readingOrder().push_back(Segment(scenery, "zw", 0, 0, 99, 99));
  scenery.tracks.readingOrder().push_back(Segment(scenery, "zw", 0, 0, 30, 5));
  scenery.tracks.readingOrder().push_back(curved);
  const TrackProperties p = ComputeTrackProperties(scenery, "zw", 3);
  // p1 and p2 come from the curve, whose four control values appear as vx and vy in the start and
  // end rows.
  EXPECT_EQ(Row(p.p1), Row("0", "0", "1,5", "0", "0"));
  EXPECT_EQ(Row(p.p2), Row("30", "0", "-3", "0,25", "0"));
  EXPECT_TRUE(p.switchBranch);
  // The straight branch to (30, 5) shows as p3. Its length is sqrt(30² + 5²) = 30.41 m, and with
  // both heights 0 its gradient is 0,0‰.
  EXPECT_EQ(Row(p.p3), Row("30", "5", "0", "0", "0"));
  EXPECT_EQ(p.l13, QStringLiteral("30,41m"));
  EXPECT_EQ(p.kat13, QStringLiteral("0,0‰"));
  // Names are compared exactly.
  EXPECT_TRUE(ComputeTrackProperties(scenery, "ZW", 3).p1.x.isEmpty());
  EXPECT_TRUE(ComputeTrackProperties(scenery, "", 3).p1.x.isEmpty());
}

// Pairs a name with a kind for the case table below.
Vehicle V(const char* name, VehicleKind kind) {
  return {name, kind};
}

TEST(TrackProperties, TrainsetTreeCountsAndRootPicture) {
  using K = VehicleKind;
  // Each row gives a trainset's vehicles and the counts and root picture index expected for it.
  const struct {
    std::initializer_list<Vehicle> vehicles;
    int locomotives, cars, drivableLocomotives, drivableCars, rootPicture;
  } cases[] = {
      {{V("ep07", K::VehicleOccupied), V("a", K::CarUnoccupied), V("b", K::CarUnoccupied)},
       1,
       2,
       1,
       0,
       1},
      {{V("a", K::CarUnoccupied), V("b", K::CarUnoccupied)}, 0, 2, 0, 0, 2},
      {{V("a", K::CarUnoccupied), V("b", K::CarOccupied)}, 0, 2, 0, 1, 3},
      {{V("sm42", K::VehicleUnoccupied)}, 1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Scenery scenery;
    scenery.tracks.readingOrder().push_back(Segment(scenery, "t", 0, 0, 10, 0));
    scenery.trainsets.push_back(MakeTrainset("sklad", TrackNamed(scenery, "t"), c.vehicles));
    const TrackProperties p = ComputeTrackProperties(scenery, "t", 3);
    ASSERT_TRUE(p.trainset);
    EXPECT_EQ(p.trainsetName, QStringLiteral("sklad"));
    EXPECT_EQ(p.locomotives, c.locomotives);
    EXPECT_EQ(p.cars, c.cars);
    EXPECT_EQ(p.drivableLocomotives, c.drivableLocomotives);
    EXPECT_EQ(p.drivableCars, c.drivableCars);
    EXPECT_EQ(p.rootPicture, c.rootPicture);
    // The tree reads as the file: the first vehicle read first.
    ASSERT_EQ(p.vehicles.size(), c.vehicles.size());
    EXPECT_EQ(p.vehicles.front().name, QString::fromStdString(c.vehicles.begin()->name));
    // A vehicle's picture index is its kind's enum value.
    EXPECT_EQ(p.vehicles.front().picture, static_cast<int>(c.vehicles.begin()->kind));
  }
}

TEST(TrackProperties, OnlyTheFirstTrainsetOfTheListIsShown) {
  Scenery scenery;
  scenery.tracks.readingOrder().push_back(Segment(scenery, "t", 0, 0, 10, 0));
  scenery.trainsets.push_back(MakeTrainset("first_read", TrackNamed(scenery, "t")));
  scenery.trainsets.push_back(MakeTrainset("last_read", TrackNamed(scenery, "t")));
  // The trainset with no track never shows. Of the two on "t", the one pushed last is expected, so
  // it is the first of the list.
  scenery.trainsets.push_back(MakeTrainset("lost", nullptr));
  EXPECT_EQ(ComputeTrackProperties(scenery, "t", 3).trainsetName, QStringLiteral("last_read"));
}

}  // namespace
}  // namespace ktv
