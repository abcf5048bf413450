/*
 * Exercises a whole scenery load. LoadScenery reads a file through a ScriptedInteraction that
 * records the status texts, then finishes the model: FinishRanges sets the speed, height and
 * gradient ranges, WidenExtents sets the map bounds and FormatElapsed builds the closing status
 * line. The helpers are first tested alone with worked values, then through loads of temporary
 * files built with the SceneryText helpers. The checks cover failed loads, which either leave the
 * previous model or finish what was read, and a second load of the same file, which must rebuild
 * an identical model.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/SceneryLoad.h"
#include "tests/model/SceneryText.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedInteraction.h"

namespace ktv {
namespace {

using test::P3;
using test::Straight;

// Minimums round down and maximums round up to a multiple of ten, then the gradient maximum is
// capped at 50. For example, 57 rounds to 60 and becomes 50, while a gradient minimum of 255 only
// rounds to 250. The extreme heights -32768 and 32767 stay as they are.
TEST(FinishRanges, RoundsOutwardToTensAndCapsTheGradient) {
  const struct {
    SceneryRanges raw, finished;
  } cases[] = {
      {{40, 120, 121, 179, 3, 12}, {40, 120, 120, 180, 0, 20}},
      {{41, 161, -5, -5, 12, 57}, {40, 170, -10, 0, 10, 50}},
      {{45, 160, 120, 180, 0, 50}, {40, 160, 120, 180, 0, 50}},
      {{0, 255, -32768, 32767, 255, 255}, {0, 260, -32768, 32767, 250, 50}},
      // Untouched sentinels become 0.
      {{32767, -32768, 32767, -32768, 32767, -32768}, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SceneryRanges r = c.raw;
    FinishRanges(r);
    // Only the first three raw fields are printed, enough to tell the failing case.
    EXPECT_EQ(r, c.finished) << c.raw.speedMin << " " << c.raw.speedMax << " " << c.raw.heightMin;
  }
}

TEST(WidenExtents, TwoPercentInSinglePrecisionInTheFixedOrder) {
  SceneryExtents e{0, 10, 100, 60};
  WidenExtents(e);
  EXPECT_EQ(e.minX, -2.0f);
  EXPECT_EQ(e.minY, 9.0f);
  EXPECT_EQ(e.maxX, static_cast<float>(100 + 102.0 * 0.02));  // with the new minX
  EXPECT_EQ(e.maxY, static_cast<float>(60 + 51.0 * 0.02));
}

// Although the width from -max to +max does not fit a float, both X ends stay at the largest float
// rather than becoming infinite. The Y ends widen normally, to -0.02 and 1 + 1.02*0.02 = 1.0204.
TEST(WidenExtents, StaysFiniteAtTheEndsOfTheFloatRange) {
  const float big = std::numeric_limits<float>::max();
  SceneryExtents e{-big, 0, big, 1};
  WidenExtents(e);
  EXPECT_EQ(e, (SceneryExtents{-big, -0.02f, big, 1.0204f}));
}

// The text is the prefix, then minutes, two-digit seconds and three-digit milliseconds: 61001 ms
// gives 1:01.001.
TEST(FormatElapsed, MinutesSecondsMilliseconds) {
  using std::chrono::milliseconds;
  EXPECT_EQ(FormatElapsed("Wczyt.+Optymaliz.+Rys.: ", milliseconds(3250)),
            "Wczyt.+Optymaliz.+Rys.: 0:03.250");
  EXPECT_EQ(FormatElapsed("x ", milliseconds(61001)), "x 1:01.001");
  EXPECT_EQ(FormatElapsed("x ", milliseconds(0)), "x 0:00.000");
}

// Keeps one model, one recorded interaction and the last outcome, so a test can load several files
// into the same model in turn.
struct Loaded {
  Scenery scenery;
  test::ScriptedInteraction ui;
  LoadOutcome outcome;
};

// Uses the mode's default accuracy, as the user's load does.
void Load(Loaded& l, const std::filesystem::path& path, WorkMode mode = WorkMode::User) {
  l.outcome = LoadScenery(l.scenery, path, WorkSettings::For(mode, DefaultAccuracy(mode)), l.ui);
}

// A missing path and a folder path both report FileMissing, with the path in the message. The
// previously loaded track and file name stay in place.
TEST(LoadScenery, MissingFileChangesNothing) {
  test::TempFolder folder;
  Loaded l;
  Load(l, folder.write("a.scn", Straight("a", {0, 0, 0}, {0, 0, 10})));
  const std::string before = l.scenery.fileName;
  Load(l, folder.path() / "brak.scn");
  EXPECT_EQ(l.outcome.status, LoadOutcome::Status::FileMissing);
  EXPECT_EQ(l.outcome.errorMessage,
            "Plik o nazwie " + (folder.path() / "brak.scn").string() + " nie istnieje!");
  EXPECT_EQ(l.scenery.tracks.size(), 1u);
  EXPECT_EQ(l.scenery.fileName, before);
  Load(l, folder.path());  // a folder is no scenery file either
  EXPECT_EQ(l.outcome.status, LoadOutcome::Status::FileMissing);
}

TEST(LoadScenery, RangesOfTheTypicalSceneries) {
  // Each track runs 1000 units along z, so its rise equals its gradient per mille: 121 to 133 is
  // 12, and 140 to 179 is 39.
  const auto track = [](double z, double h1, double h2, const char* v) {
    return Straight("t", {0, h1, z}, {0, h2, z + 1000}, v);
  };
  // A traction node brings speed 0, height 0 and gradient 0 into the ranges, which pulls every
  // minimum of the second case to 0.
  const std::string wire = test::TractionNode({9, 0, 0}, {9, 0, 10});
  // Worked: gradients 12 and 39 become 10 and 40, and heights 121..179 become 120..180. A file
  // without segments leaves the untouched sentinels, which finish as zeros.
  const struct {
    const char* what;
    std::string text;
    SceneryRanges expected;
  } cases[] = {
      {"speeds 40 to 120",
       track(0, 121, 133, "40") + track(5000, 140, 179, "120"),
       {40, 120, 120, 180, 10, 40}},
      {"with a traction wire",
       track(0, 121, 133, "40") + track(5000, 140, 179, "120") + wire,
       {0, 120, 0, 180, 0, 40}},
      {"steepest 57 per mille", track(0, 0, 57, "80"), {80, 80, 0, 60, 50, 50}},
      {"steepest 12 per mille", track(0, 0, 12, "80"), {80, 80, 0, 20, 10, 20}},
      {"no segments at all", "// nothing\n", {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    test::TempFolder folder;
    Loaded l;
    Load(l, folder.write("s.scn", c.text));
    EXPECT_EQ(l.scenery.ranges, c.expected) << c.what;
  }
}

TEST(LoadScenery, FinishesExtentsViewAndStatus) {
  test::TempFolder folder;
  Loaded l;
  // Stored points are mirrored (x negated, z becoming -y), so this track spans (0,0) to (100,50).
  // Widening gives minX -2, minY -1, maxX 100 + 102*0.02 = 102.04 and maxY 50 + 51*0.02 = 51.02.
  const auto path = folder.write("s.scn", Straight("a", {0, 0, 0}, {-100, 0, -50}));
  Load(l, path);
  EXPECT_EQ(l.outcome.status, LoadOutcome::Status::Loaded);
  EXPECT_EQ(l.scenery.extents, (SceneryExtents{-2, -1, 102.04f, 51.02f}));
  // The visible view starts as the whole widened extent.
  EXPECT_EQ(l.scenery.view, l.scenery.extents);
  EXPECT_EQ(l.scenery.fileName, path.string());
  // There must be exactly three status texts: the start, the file being loaded, and the elapsed
  // time, whose prefix is matched by rfind at position 0.
  ASSERT_EQ(l.ui.statusTexts.size(), 3u);
  EXPECT_EQ(l.ui.statusTexts[0], "Wczytywanie scenerii...");
  EXPECT_EQ(l.ui.statusTexts[1], "Ładowanie... " + path.string());
  EXPECT_EQ(l.ui.statusTexts[2].rfind("Wczyt.+Optymaliz.+Rys.: 0:", 0), 0u);
}

// Extents come only from tracks, roads and rivers. A file holding only traction resets them to
// empty instead of keeping those of the previous load.
TEST(LoadScenery, SceneryWithoutTrackRoadOrRiverDoesNotInheritTheExtents) {
  test::TempFolder folder;
  Loaded l;
  Load(l, folder.write("a.scn", Straight("a", {0, 0, 0}, {-100, 0, -50})));
  Load(l, folder.write("b.scn", test::TractionNode({0, 5, 0}, {0, 5, 50})));
  EXPECT_EQ(l.scenery.extents, SceneryExtents{});
  EXPECT_EQ(l.scenery.view, SceneryExtents{});
  EXPECT_EQ(l.scenery.traction.size(), 1u);
}

TEST(LoadScenery, ConversionErrorStillFinishesWhatWasRead) {
  test::TempFolder folder;
  Loaded l;
  // The decimal comma in "1,5" is a conversion error, which stops the read after track a.
  const auto path =
      folder.write("s.scn", Straight("a", {0, 0, 0}, {0, 0, 100}, "61") + "origin 1,5 0 0\n" +
                                Straight("b", {50, 0, 0}, {50, 0, 100}));
  bool painted = false;
  // The callback passed to LoadScenery must still run after the error, and ranges and extents must
  // still be finished.
  l.outcome = LoadScenery(l.scenery, path, WorkSettings{}, l.ui, [&] { painted = true; });
  EXPECT_EQ(l.outcome.status, LoadOutcome::Status::ReadingStopped);
  EXPECT_EQ(l.outcome.errorMessage, "'1,5' is not a valid floating point value");
  EXPECT_TRUE(painted);
  EXPECT_EQ(l.scenery.tracks.size(), 1u);
  // Speed 61 is the only speed read, and it rounds up to a maximum of 70.
  EXPECT_EQ(l.scenery.ranges.speedMax, 70);
  // Track a runs from y 0 to -100 at x 0, so minY = -100 - 100*0.02 = -102.
  EXPECT_EQ(l.scenery.view.minY, -102.0f);
  EXPECT_EQ(l.scenery.fileName, path.string());
}

// Loads the example file twice into the same model in author mode; the second load must replace
// the first, not add to it.
TEST(LoadScenery, LoadingTwiceGivesTheSameModel) {
  Loaded l;
  const auto path = test::ExamplePath("przyklad.scn");
  Load(l, path, WorkMode::Author);
  // Writes out every segment of each list, with a separator per list, and each trainset with its
  // track's name, so any difference in content or order shows.
  const auto snapshot = [](const Scenery& s) {
    std::string d;
    for (const SegmentList* list : {&s.tracks, &s.roads, &s.rivers, &s.traction}) {
      for (const TrackSegment& t : *list) {
        d += std::to_string(t.x1) + std::to_string(t.y1) + std::to_string(t.x2) +
             std::to_string(t.y2) + std::to_string(t.h1) + std::to_string(t.h2) +
             std::to_string(t.speed) + std::string(t.name()) + (t.curved() ? "c" : "s") + ";";
      }
      d += "|";
    }
    for (const Trainset& t : s.trainsets) {
      d += t.name + (t.track ? std::string(t.track->name()) : "-") +
           std::to_string(t.vehicles.size());
    }
    return d;
  };
  const std::string first = snapshot(l.scenery);
  const SceneryExtents extents = l.scenery.extents;
  const SceneryRanges ranges = l.scenery.ranges;
  Load(l, path, WorkMode::Author);
  EXPECT_EQ(snapshot(l.scenery), first);
  EXPECT_EQ(l.scenery.extents, extents);
  EXPECT_EQ(l.scenery.ranges, ranges);
  // Makes sure the example actually yielded segments to compare.
  EXPECT_GT(l.scenery.tracks.size(), 5u);
}

}  // namespace
}  // namespace ktv
