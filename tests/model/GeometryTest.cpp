/*
 * Tests the track geometry helpers. Segments are built by Straight and Curve, and their points are
 * checked along a line or a cubic Bezier curve. Lengths and gradients are computed from a given
 * number of samples, and visibility is tested against a rectangle. The tests also cover widening
 * of scenery extents and the four cases in which two segments join, ending with SegmentListBuilder
 * merging runs as pieces are added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/Geometry.h"
#include "model/SegmentListBuilder.h"

namespace ktv {
namespace {

// Heights default to 0 and the speed is always 100, so speed blocks a merge only where a case
// changes it.
TrackSegment Straight(double x1, double y1, double x2, double y2, double h1 = 0, double h2 = 0) {
  TrackSegment s;
  s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2, s.h1 = h1, s.h2 = h2, s.speed = 100;
  return s;
}

// The segment keeps a pointer to c, so c must outlive it. Each test keeps its controls in scope
// for that reason.
TrackSegment Curve(double x1, double y1, double x2, double y2, const CurveControls& c) {
  TrackSegment s = Straight(x1, y1, x2, y2);
  s.controls = &c;
  return s;
}

TEST(PointAt, FollowsTheLineOrTheBezierCurve) {
  const TrackSegment line = Straight(0, 0, 10, 20);
  EXPECT_DOUBLE_EQ(PointAt(line, 0.25).X, 2.5);
  EXPECT_DOUBLE_EQ(PointAt(line, 0.25).Y, 5);

  const CurveControls bulge{0, 30, 0, 30};
  const TrackSegment arc = Curve(0, 0, 40, 0, bulge);
  EXPECT_EQ(PointAt(arc, 0).X, 0);
  EXPECT_EQ(PointAt(arc, 1).X, 40);
  EXPECT_DOUBLE_EQ(PointAt(arc, 0.5).X, 20);
  // The midpoint is (P0 + 3·P1 + 3·P2 + P3) / 8. X = 20 comes out only when each control is an
  // offset from its own end, putting the second one at (40, 30).
  EXPECT_DOUBLE_EQ(PointAt(arc, 0.5).Y, 22.5);  // 3/4 of the control height at the middle
}

TEST(SegmentLength, StraightPlanarAndWithHeights) {
  const TrackSegment s = Straight(0, 0, 30, 40, 10, 10 + 120);
  // Passing true gives the planar 30-40-50 triangle. Passing false adds the 120 m rise: sqrt(50² +
  // 120²) = 130.
  EXPECT_EQ(SegmentLength(s, true, 3), 50);
  EXPECT_EQ(SegmentLength(s, false, 3), 130);
}

TEST(SegmentLength, CurveIsMeasuredAlongItsSampledPolyline) {
  // A quarter circle of radius 100 drawn as the usual Bezier approximation.
  const double k = 0.5522847498 * 100;
  // As offsets from the ends, the controls sit at (100, k) and (k, 100).
  const CurveControls c{0, k, k, 0};
  const TrackSegment quarter = Curve(100, 0, 0, 100, c);
  // With 2 steps only the two end points are sampled, so the length is the 141.42 m chord.
  EXPECT_DOUBLE_EQ(SegmentLength(quarter, true, 2), std::sqrt(2.0) * 100);  // N = 2: the chord
  const double arc = std::numbers::pi / 2 * 100;
  EXPECT_NEAR(SegmentLength(quarter, true, 5000), arc, 0.05);
  // On this curve, more samples give a longer polyline, closer to the 157.08 m arc.
  EXPECT_LT(SegmentLength(quarter, true, 3), SegmentLength(quarter, true, 50));
}

TEST(SegmentGradient, PerMilleInSinglePrecision) {
  // A 12 m drop over 1000 m gives +12, and the 1 m rise below is positive too, so the result
  // carries no sign of direction.
  EXPECT_EQ(SegmentGradient(Straight(0, 0, 1000, 0, 5, -7), 3), 12.0f);
  // The quotient is formed in double and only then narrowed to float.
  EXPECT_EQ(SegmentGradient(Straight(0, 0, 300, 0, 0, 1), 3), static_cast<float>(1.0 / 300 * 1000));
}

TEST(MeasureSegment, EqualsLengthAndGradientToTheLastBit) {
  const CurveControls c{30, 7, -12, 40};
  for (const TrackSegment& s :
       {Straight(0, 0, 1000, 0, 5, -7), Curve(3, -8, 120, 55, c), Straight(1, 1, 1, 1, 0, 2)}) {
    for (std::uint16_t steps : {2, 3, 100}) {
      const SegmentMeasures m = MeasureSegment(s, steps);
      EXPECT_EQ(m.length, SegmentLength(s, false, steps));
      const float gradient = SegmentGradient(s, steps);
      EXPECT_TRUE(m.gradient == gradient || (std::isnan(m.gradient) && std::isnan(gradient)));
    }
  }
}

TEST(IsVisible, EndPointsBordersSidesAndSampledCrossings) {
  // The rectangle runs from (0, 0) to (100, 100), and a point on its border counts as inside.
  const FloatPoint a{0, 0}, b{100, 100};
  const CurveControls bend{80, 0, 0, -80};
  const struct {
    const char* what;
    TrackSegment segment;
    std::uint16_t steps;
    bool visible;
  } cases[] = {
      {"end inside", Straight(50, 50, 500, 500), 2, true},
      {"end on the border", Straight(100, 30, 300, 30), 2, true},
      {"both left", Straight(-10, 10, -1, 90), 100, false},
      {"both below", Straight(10, 101, 90, 300), 100, false},
      {"straight crossing, ends outside", Straight(-50, 50, 150, 50), 2, false},
      {"straight crossing caught by samples", Straight(-50, 50, 150, 50), 3, true},
      {"curve bending in", Curve(-50, 50, 50, 150, bend), 3, true},
      {"curve bending in, not sampled", Curve(-50, 50, 50, 150, bend), 2, false},
      {"curve bending in, ends on one side", Curve(-50, 50, -10, 150, bend), 100, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsVisible(c.segment, a, b, c.steps), c.visible) << c.what;
}

TEST(TakeIntoExtents, FirstSegmentSetsThemLaterOnesExtend) {
  SceneryExtents e{};
  // While first is true, TakeIntoExtents sets the extents from the two points rather than widening
  // them.
  bool first = true;
  TakeIntoExtents(e, first, {5, -3}, {-2, 8});
  EXPECT_FALSE(first);
  EXPECT_EQ(e, (SceneryExtents{-2, -3, 5, 8}));
  // The extents are widened to the union of old and new: max x becomes 10 and min y becomes
  // -20.25.
  TakeIntoExtents(e, first, {10, 0}, {0, -20.25});
  EXPECT_EQ(e, (SceneryExtents{-2, -20.25f, 10, 8}));
}

TEST(FindMergeCase, TheFourCasesAndWhatBlocksThem) {
  // Along the X axis: A = 0, B = 10, C = 20 (equal spacing).
  const TrackSegment ab = Straight(0, 0, 10, 0), bc = Straight(10, 0, 20, 0);
  const TrackSegment ba = Straight(10, 0, 0, 0), cb = Straight(20, 0, 10, 0);
  // bd is 15 long against ab's 10, so no case can join them.
  const TrackSegment bd = Straight(10, 0, 25, 0);  // longer
  const CurveControls bend{0, 1, 0, 0};
  TrackSegment curvedBc = bc;
  curvedBc.controls = &bend;
  TrackSegment slowBc = bc;
  slowBc.speed = 40;
  TrackSegment steepBc = Straight(10, 0, 20, 0, 0, 1);
  TrackSegment namedBc = bc;
  namedBc.nameBytes = "x", namedBc.nameLength = 1;

  const struct {
    const char* what;
    const TrackSegment& s;  // the one just added
    const TrackSegment& q;  // the older one
    bool author;
    MergeCase expected;
  } cases[] = {
      {"S's end at Q's start", ab, bc, false, MergeCase::EndToStart},
      {"S's end at Q's end", ab, cb, false, MergeCase::EndToEnd},
      {"S's start at Q's start", ba, bc, false, MergeCase::StartToStart},
      {"S's start at Q's end", bc, ab, false, MergeCase::StartToEnd},
      {"reversed duplicate: the first case decides and fails", ab, ba, false, MergeCase::None},
      {"duplicate", ab, ab, false, MergeCase::None},
      {"different lengths", ab, bd, false, MergeCase::None},
      {"curve", ab, curvedBc, false, MergeCase::None},
      {"different speeds", ab, slowBc, false, MergeCase::None},
      {"heights ignored by the user mode", ab, steepBc, false, MergeCase::EndToStart},
      {"heights must change alike in the author mode", ab, steepBc, true, MergeCase::None},
      {"names ignored by the user mode", ab, namedBc, false, MergeCase::EndToStart},
      {"names must match in the author mode", ab, namedBc, true, MergeCase::None},
  };
  for (const auto& c : cases) EXPECT_EQ(FindMergeCase(c.s, c.q, c.author), c.expected) << c.what;
}

TEST(Merging, RunsOfEqualPiecesHalveAsTheyAreRead) {
  // Adds `pieces` 10 m pieces along X, left to right or right to left. It returns each stored
  // segment's ends in list order, head first.
  const auto endsOf = [](int pieces, bool reversed) {
    SegmentList list;
    SegmentListBuilder builder(list, false);
    for (int i = 0; i < pieces; ++i) {
      const int k = reversed ? pieces - 1 - i : i;
      builder.add(Straight(k * 10.0, 0, k * 10.0 + 10, 0));
    }
    builder.finish();
    std::vector<std::pair<double, double>> ends;
    for (const TrackSegment& s : list) ends.emplace_back(s.x1, s.x2);
    return ends;
  };
  using Ends = std::vector<std::pair<double, double>>;
  EXPECT_EQ(endsOf(2, false), (Ends{{0, 20}}));
  // With 3 pieces, pieces 1 and 2 merge into 0-20. Piece 3 is 10 long against 20, so it stays
  // apart.
  EXPECT_EQ(endsOf(3, false), (Ends{{20, 30}, {0, 20}}));  // head first: the third piece alone
  // With 4 pieces, the fourth merges with the third into 20-40. That segment now matches 0-20 in
  // length and merges again into one 0-40 segment.
  EXPECT_EQ(endsOf(4, false), (Ends{{0, 40}}));
  EXPECT_EQ(endsOf(4, true), (Ends{{0, 40}}));
  // A piece pointing the other way joins through the end-to-end case.
  SegmentList list;
  SegmentListBuilder builder(list, false);
  builder.add(Straight(0, 0, 10, 0));
  builder.add(Straight(20, 0, 10, 0));
  builder.finish();
  ASSERT_EQ(list.size(), 1u);
  // The merged segment runs from the new piece's start (20) to the older piece's start (0).
  EXPECT_EQ(list.head().x1, 20);
  EXPECT_EQ(list.head().x2, 0);
}

}  // namespace
}  // namespace ktv
