// The builder finds merge partners through hash tables; the rule itself is a walk over the whole
// list after every add. These tests keep that literal walk as the oracle and check that both give
// the same lists, in the same order, with the same fields.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/Geometry.h"
#include "model/SegmentListBuilder.h"
#include "tests/support/LiteralMerge.h"

namespace ktv {
namespace {

std::string Describe(const TrackSegment& s) {
  // Built from a string, not from "(" + ...: GCC 12's -Wrestrict takes a literal before a
  // temporary string for an overlapping copy in optimised builds.
  std::string d = "(";
  d += std::to_string(s.x1) + "," + std::to_string(s.y1) + ")->(" + std::to_string(s.x2) + "," +
       std::to_string(s.y2) + ") h " + std::to_string(s.h1) + ".." + std::to_string(s.h2) + " v" +
       std::to_string(s.speed) + " '" + std::string(s.name()) + "'";
  if (s.curved()) d += " curve";
  return d;
}

bool SameFields(const TrackSegment& a, const TrackSegment& b) {
  const auto same = [](double x, double y) { return x == y && std::signbit(x) == std::signbit(y); };
  if (!same(a.x1, b.x1) || !same(a.y1, b.y1) || !same(a.x2, b.x2) || !same(a.y2, b.y2) ||
      !same(a.h1, b.h1) || !same(a.h2, b.h2) || a.speed != b.speed || a.name() != b.name() ||
      a.curved() != b.curved()) {
    return false;
  }
  return !a.curved() || (a.controls->c1X == b.controls->c1X && a.controls->c1Y == b.controls->c1Y &&
                         a.controls->c2X == b.controls->c2X && a.controls->c2Y == b.controls->c2Y);
}

// Random inputs with many coincidences: a small grid of starting points, a few directions and
// lengths, runs read in order, reversed or scrambled, duplicates, reversed copies, curves, names,
// speeds and height changes drawn from small sets, and signed zeros.
class Scenario {
 public:
  explicit Scenario(unsigned seed) : random_(seed) {}

  std::vector<TrackSegment> make() {
    std::vector<TrackSegment> out;
    const int runs = 1 + pick(12);
    for (int r = 0; r < runs; ++r) {
      const double x0 = pick(4) * 2.0 - 4, y0 = pick(4) * 2.0 - 4;
      static constexpr double kDirs[][2] = {{1, 0}, {0, 1}, {-1, 0}, {1, 1}, {0.5, 0.25}};
      const auto& dir = kDirs[pick(5)];
      const double step = pick(3) == 0 ? 2.0 : 1.0;
      const double h0 = pick(2) * 1.5, rise = pick(3) * 0.5;
      const int pieces = 1 + pick(9);
      const auto speed = static_cast<std::uint8_t>(pick(4) == 0 ? 60 : 40);
      const char* name = kNames[pick(3)];
      std::vector<TrackSegment> run;
      for (int i = 0; i < pieces; ++i) {
        TrackSegment s;
        s.x1 = x0 + dir[0] * step * i, s.y1 = y0 + dir[1] * step * i;
        s.x2 = x0 + dir[0] * step * (i + 1), s.y2 = y0 + dir[1] * step * (i + 1);
        s.h1 = h0 + rise * i, s.h2 = h0 + rise * (i + 1);
        // Unequal lengths now and then: such pieces must not merge.
        if (pick(10) == 0) s.x2 += dir[0] * 0.5, s.y2 += dir[1] * 0.5;
        if (pick(8) == 0) s.x1 = s.x1 == 0 ? -0.0 : s.x1;
        if (pick(8) == 0) std::swap(s.x1, s.x2), std::swap(s.y1, s.y2), std::swap(s.h1, s.h2);
        s.speed = speed;
        s.nameBytes = name;
        s.nameLength = static_cast<std::uint8_t>(std::char_traits<char>::length(name));
        if (pick(12) == 0) s.controls = &controls_.emplace_back(CurveControls{0, 0.5, 0, -0.5});
        if (s.x1 == s.x2 && s.y1 == s.y2) continue;  // never stored
        run.push_back(s);
        if (pick(10) == 0) run.push_back(s);  // a duplicate
      }
      switch (pick(3)) {
        case 1:
          std::reverse(run.begin(), run.end());
          break;
        case 2:
          std::shuffle(run.begin(), run.end(), random_);
          break;
        default:
          break;
      }
      out.insert(out.end(), run.begin(), run.end());
    }
    if (pick(3) == 0) std::shuffle(out.begin(), out.end(), random_);
    return out;
  }

 private:
  static constexpr const char* kNames[] = {"", "a", "b"};
  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  std::mt19937 random_;
  std::deque<CurveControls> controls_;
};

TEST(MergeOracle, IndexedMergeGivesTheListsOfTheLiteralWalk) {
  int merges = 0;
  for (unsigned seed = 1; seed <= 1500; ++seed) {
    Scenario scenario(seed);
    const std::vector<TrackSegment> input = scenario.make();
    for (const bool authorMode : {false, true}) {
      std::vector<TrackSegment> expected;  // reading order: the head is at the back
      for (const TrackSegment& s : input) test::LiteralMergeAdd(expected, s, authorMode);

      SegmentList list;
      SegmentListBuilder builder(list, authorMode);
      for (const TrackSegment& s : input) builder.add(s);
      builder.finish();

      merges += static_cast<int>(input.size() - expected.size());
      ASSERT_EQ(list.size(), expected.size()) << "seed " << seed << " author " << authorMode;
      auto e = expected.rbegin();
      int position = 0;
      for (const TrackSegment& got : list) {
        ASSERT_TRUE(SameFields(got, *e))
            << "seed " << seed << " author " << authorMode << " position " << position << ": got "
            << Describe(got) << ", walk gives " << Describe(*e);
        ++e, ++position;
      }
    }
  }
  // The inputs must actually exercise merging, cascades included.
  EXPECT_GT(merges, 10000);
}

TEST(MergeOracle, RunsGrowingAtManyPlacesInTurnMergeAsTheWalkDoes) {
  // Each piece continues a run whose last piece came many segments before, so the partner is
  // always found in the index; merges keep replacing its keys thousands of times over. With
  // many places the index grows several times while keys keep leaving it.
  for (const auto& [pieces, places] : {std::pair{40, 150}, std::pair{4, 1500}}) {
    std::vector<TrackSegment> input;
    for (int piece = 0; piece < pieces; ++piece) {
      for (int place = 0; place < places; ++place) {
        TrackSegment s;
        s.x1 = place * 1000.0 + piece * 5.0, s.x2 = s.x1 + 5.0;
        s.y1 = s.y2 = place % 7;
        s.speed = static_cast<std::uint8_t>(40 + place % 3);
        input.push_back(s);
      }
    }
    std::vector<TrackSegment> expected;
    for (const TrackSegment& s : input) test::LiteralMergeAdd(expected, s, false);
    SegmentList list;
    SegmentListBuilder builder(list, false);
    for (const TrackSegment& s : input) builder.add(s);
    builder.finish();
    ASSERT_EQ(list.size(), expected.size()) << places << " places";
    auto e = expected.rbegin();
    for (const TrackSegment& got : list) ASSERT_TRUE(SameFields(got, *e++)) << Describe(got);
  }
}

TEST(MergeOracle, LongRunsInEveryOrderCollapseAsTheWalkDoes) {
  for (const int pieces : {2, 3, 4, 7, 8, 64, 100}) {
    for (const int shape : {0, 1, 2}) {
      std::vector<TrackSegment> input;
      for (int i = 0; i < pieces; ++i) {
        TrackSegment s;
        s.x1 = i * 25.0, s.x2 = (i + 1) * 25.0, s.speed = 100;
        input.push_back(s);
      }
      if (shape == 1) std::reverse(input.begin(), input.end());
      if (shape == 2) std::shuffle(input.begin(), input.end(), std::mt19937(pieces));
      std::vector<TrackSegment> expected;
      for (const TrackSegment& s : input) test::LiteralMergeAdd(expected, s, false);
      SegmentList list;
      SegmentListBuilder builder(list, false);
      for (const TrackSegment& s : input) builder.add(s);
      builder.finish();
      ASSERT_EQ(list.size(), expected.size()) << pieces << " pieces, shape " << shape;
      auto e = expected.rbegin();
      for (const TrackSegment& got : list) EXPECT_TRUE(SameFields(got, *e++));
    }
  }
}

TEST(MergeOracle, ThousandsOfSegmentsFromOnePointMergeAsTheWalkDoes) {
  // Keys crowd round the one point (the index then places them otherwise); pieces that continue
  // some of them still find them, among the newest and among the oldest.
  std::vector<TrackSegment> input;
  for (int i = 1; i <= 5000; ++i) {
    TrackSegment s;
    s.x2 = i, s.y2 = 1, s.speed = 60;
    input.push_back(s);
  }
  for (const int i : {1, 77, 2500, 4999, 5000}) {
    TrackSegment s;
    s.x1 = -i, s.y1 = -1, s.speed = 60;  // ends where the one from (0, 0) to (i, 1) starts
    input.push_back(s);
  }
  std::vector<TrackSegment> expected;
  for (const TrackSegment& s : input) test::LiteralMergeAdd(expected, s, false);
  SegmentList list;
  SegmentListBuilder builder(list, false);
  for (const TrackSegment& s : input) builder.add(s);
  builder.finish();
  ASSERT_EQ(expected.size(), 5000u);
  ASSERT_EQ(list.size(), expected.size());
  auto e = expected.rbegin();
  for (const TrackSegment& got : list) ASSERT_TRUE(SameFields(got, *e++)) << Describe(got);
}

TEST(SegmentListBuilder, ReferenceFollowsTheSegmentThatAbsorbedIt) {
  SegmentList list;
  SegmentListBuilder builder(list, true);
  const auto piece = [](double x) {
    TrackSegment s;
    s.x1 = x, s.x2 = x + 10, s.speed = 40, s.nameBytes = "t", s.nameLength = 1;
    return s;
  };
  const std::uint32_t first = builder.add(piece(0));
  EXPECT_EQ(builder.findNewestByName("t"), first);
  builder.keepReference(first);
  builder.add(piece(10));  // absorbs the first piece
  const std::uint32_t third = builder.add(piece(30));
  EXPECT_EQ(builder.findNewestByName("t"), third);
  EXPECT_EQ(builder.findNewestByName(""), SegmentListBuilder::kNone);
  const auto references = builder.finish();
  ASSERT_EQ(list.size(), 2u);
  const TrackSegment* track = references.at(first);
  EXPECT_EQ(track->x1, 0);
  EXPECT_EQ(track->x2, 20);
}

}  // namespace
}  // namespace ktv
