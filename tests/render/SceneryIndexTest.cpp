/*
 * Checks the scenery index against walking whole segment lists, using seeded random scenery so
 * every run sees the same pieces. For many view boxes, the index's candidates, after the same
 * visibility test, must give exactly the segments a full walk gives, in list order. A whole map
 * paint with the index must trace the same segments and give the same picture as one without it.
 * An index reports only the revision it was built for. A paint handed an index after the lists
 * grew must still draw what a plain walk draws.
 */
#include <gtest/gtest.h>

#include <random>

#include "RenderTestSupport.h"
#include "model/Geometry.h"
#include "render/PaintMap.h"
#include "render/SceneryIndex.h"

namespace ktv {
namespace {

using test::HandMadeScenery;

// Short straight pieces, long ones, curves whose bulge leaves the box of their end points, and a
// very few far away; all four kinds.
HandMadeScenery RandomScenery(unsigned seed, int count) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> place(0, 10000), step(-60, 60), bulge(-400, 400);
  // Twenty values: 0..11 (12 of 20) make short straight pieces, 12..14 long ones, and 15..19
  // curves or, rarely, stray pieces.
  std::uniform_int_distribution<int> pick(0, 19);
  HandMadeScenery h;
  for (int i = 0; i < count; ++i) {
    HandMadeScenery::Piece p;
    p.kind = static_cast<SegmentKind>(pick(random) % kSegmentKindCount);
    p.a = {place(random), place(random)};
    const int shape = pick(random);
    if (shape < 12) {
      p.b = {p.a.X + step(random), p.a.Y + step(random)};
    } else if (shape < 15) {
      p.b = {place(random), place(random)};  // long
    } else if (i % 500 != 0) {
      p.b = {p.a.X + step(random), p.a.Y + step(random)};
      p.controls = CurveControls{bulge(random), bulge(random), bulge(random), bulge(random)};
    } else {
      // A stray piece ten thousand kilometres away, and one reaching out there.
      p.a = {1e7 + place(random), -1e7};
      // On multiples of 1000 the stray stays out there as a tiny piece; otherwise it reaches back
      // from far away to a point inside the area.
      p.b = i % 1000 == 0 ? MapPoint{p.a.X + 5, p.a.Y + 5} : MapPoint{place(random), place(random)};
    }
    h.add(p);
  }
  // Everything on one vertical line in one list: an index without width.
  for (int i = 0; i < 50; ++i) {
    h.add({.kind = SegmentKind::Traction, .a = {5000, 100.0 * i}, .b = {5000, 100.0 * i + 80}});
  }
  h.area(0, 0, 10000, 10000);
  return h;
}

// The reference answer: every segment of the list that IsVisible accepts for the box from a to b
// at `steps`, in list order.
std::vector<const TrackSegment*> WalkAll(const SegmentList& list, FloatPoint a, FloatPoint b,
                                         std::uint16_t steps) {
  std::vector<const TrackSegment*> visible;
  for (const TrackSegment& s : list) {
    if (IsVisible(s, a, b, steps)) visible.push_back(&s);
  }
  return visible;
}

TEST(SceneryIndex, CandidatesGiveExactlyTheVisibleSegmentsInListOrder) {
  const HandMadeScenery h = RandomScenery(7, 20000);
  const SceneryIndex index(h.scenery);

  std::mt19937 random(11);
  std::uniform_real_distribution<float> corner(-500, 10500), size(1, 3000);
  int indexed = 0;
  for (int v = 0; v < 300; ++v) {
    const float x = corner(random), y = corner(random);
    // Every third view is at most 150 wide (3000 / 20), so small boxes are tried as often as large
    // ones.
    const float w = v % 3 == 0 ? size(random) / 20 : size(random);
    const FloatPoint a{x, y}, b{x + w, y + w * 0.6f};
    for (int k = 0; k < kSegmentKindCount; ++k) {
      const auto kind = static_cast<SegmentKind>(k);
      const SegmentList& list = h.scenery.list(kind);
      for (const std::uint16_t steps : {2, 3, 15}) {
        std::vector<std::uint32_t> candidates;
        // An index may decline a kind and box; those cases are skipped and not counted.
        if (!index.candidates(kind, a, b, candidates)) continue;
        ++indexed;
        std::vector<const TrackSegment*> fromIndex;
        for (const std::uint32_t i : candidates) {
          // Candidate numbers are positions in readingOrder, so they pick the segment the full
          // walk would reach there.
          const TrackSegment& s = list.readingOrder()[i];
          if (IsVisible(s, a, b, steps)) fromIndex.push_back(&s);
        }
        // Comparing pointers checks both which segments and their order.
        ASSERT_EQ(fromIndex, WalkAll(list, a, b, steps)) << "view " << v << " kind " << k;
      }
    }
  }
  // Guards against an index that declines nearly everything and so passes the comparison
  // trivially.
  EXPECT_GT(indexed, 1000);  // the index did the work for most views
}

TEST(SceneryIndex, PaintsTheSamePictureAsTheWholeWalk) {
  HandMadeScenery h = RandomScenery(3, 8000);
  h.scenery.ranges = {0, 160, 0, 0, 0, 0};
  auto& tracks = h.scenery.tracks.readingOrder();
  // Speeds cycle through 13 values from 40 to 160: segment 12 gets 40 + 12 * 10 = 160, segment 13
  // wraps back to 40.
  for (std::size_t i = 0; i < tracks.size(); ++i)
    tracks[i].speed = static_cast<std::uint8_t>(40 + i % 13 * 10);
  const SceneryIndex index(h.scenery);
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  context.options.paintTraction = true;
  context.options.paintSpeedLimit = true;
  // A view inside the area, the whole area, and one that crosses its far corner.
  const SceneryExtents views[] = {
      {4000, 4000, 4300, 4200}, {0, 0, 10000, 10000}, {9990, 9990, 10100, 10100}};
  for (const SceneryExtents& v : views) {
    PaintTrace walked, indexed;
    QImage a = test::FilledPicture(300, 200, 0), b = a;
    SceneryExtents viewA = v, viewB = v;
    // With no index the paint walks the lists, giving the reference trace and picture.
    context.index = nullptr;
    context.trace = &walked;
    PaintMap(a, viewA, PaintRequest::Screen(), context);
    context.index = &index;
    context.trace = &indexed;
    PaintMap(b, viewB, PaintRequest::Screen(), context);
    // Same segments in the same order first, then equal pixels.
    ASSERT_EQ(walked.segments.size(), indexed.segments.size());
    for (std::size_t i = 0; i < walked.segments.size(); ++i) {
      ASSERT_EQ(walked.segments[i].segment, indexed.segments[i].segment) << i;
    }
    EXPECT_EQ(a, b);
  }
}

TEST(SceneryIndex, KnowsTheRevisionItWasBuiltForAndAStaleOneIsNotWalked) {
  HandMadeScenery h = RandomScenery(5, 2000);
  SceneryIndex index(h.scenery, 7);
  EXPECT_TRUE(index.builtFor(7));
  EXPECT_FALSE(index.builtFor(8));
  // A default-built index claims no revision, not even 0.
  EXPECT_FALSE(SceneryIndex().builtFor(0));

  // An index handed to a paint after its lists changed size is not used: the paint walks the
  // lists and draws what they hold now.
  h.track({1, 1}, {9000, 9000});
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  PaintTrace walked, stale;
  SceneryExtents viewA = h.scenery.extents, viewB = viewA;
  QImage a = test::FilledPicture(200, 200, 0), b = a;
  context.trace = &walked;
  PaintMap(a, viewA, PaintRequest::Screen(), context);
  context.index = &index;
  context.trace = &stale;
  PaintMap(b, viewB, PaintRequest::Screen(), context);
  EXPECT_EQ(walked.segments.size(), stale.segments.size());
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace ktv
