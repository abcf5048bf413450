/*
 * Tests how SceneryDocument loads scenery text written into a temporary folder, with a
 * ScriptedInteraction as the interface that each load receives. The first test follows one
 * document through a load, a second load of the same file and a clear, checking the index, the
 * extents, the view rectangle, the revision and the statistics flag. The second test checks that a
 * load of an absent file leaves all of these as they were. The third checks how included files are
 * recorded, both those read and those missed, once each under differing spellings.
 */
#include <gtest/gtest.h>

#include "app/SceneryDocument.h"
#include "tests/model/SceneryText.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedInteraction.h"

namespace ktv {
namespace {

// Two parallel tracks 100 m long, 500 m apart.
const std::string kTwoTracks =
    test::Straight("a", {0, 0, 0}, {100, 0, 0}) + test::Straight("b", {0, 0, 500}, {100, 0, 500});

TEST(SceneryDocument, EveryLoadRebuildsTheIndexAndResetsTheView) {
  test::TempFolder folder;
  const auto path = folder.write("a.scn", kTwoTracks);
  test::ScriptedInteraction ui;
  SceneryDocument doc;
  EXPECT_FALSE(doc.loaded());
  EXPECT_EQ(doc.index(), nullptr);

  doc.view().rect = {1, 2, 3, 4};
  bool indexReadyForThePaint = false;
  // The callback runs inside the load, so the flag shows whether the index had already been built
  // at that moment, ready for a paint.
  doc.load(path, ui, [&] { indexReadyForThePaint = doc.index() != nullptr; });
  EXPECT_TRUE(indexReadyForThePaint);
  EXPECT_TRUE(doc.loaded());
  EXPECT_TRUE(doc.statisticsStale);
  // The tracks span x 0..100 and z 0..500: map X -100..0 and Y -500..0, widened by 2 % (the
  // far sides by 2 % of the already widened width).
  const SceneryExtents whole{-102.0f, -510.0f, 2.04f, 10.2f};
  EXPECT_EQ(doc.scenery().extents, whole);
  EXPECT_EQ(doc.view().rect, whole);
  ASSERT_NE(doc.index(), nullptr);
  EXPECT_EQ(doc.scenery().tracks.size(), 2u);
  EXPECT_EQ(doc.index()->segmentCount(SegmentKind::Track), 2u);
  // Kept so the second load of the very same file can be shown to raise the revision even though
  // nothing in it changed.
  const std::uint64_t first = doc.revision();

  // Cleared by hand so the following load has to set it again on its own.
  doc.statisticsStale = false;
  doc.load(path, ui);
  EXPECT_GT(doc.revision(), first);
  EXPECT_TRUE(doc.statisticsStale);
  EXPECT_NE(doc.index(), nullptr);

  doc.clear();
  EXPECT_EQ(doc.index(), nullptr);
  EXPECT_EQ(doc.scenery().tracks.size(), 0u);
}

TEST(SceneryDocument, AMissingFileChangesNothing) {
  test::TempFolder folder;
  const auto path = folder.write("a.scn", kTwoTracks);
  test::ScriptedInteraction ui;
  SceneryDocument doc;
  doc.load(path, ui);
  const std::uint64_t revision = doc.revision();
  const std::size_t tracks = doc.scenery().tracks.size();
  bool painted = false;
  // The paint callback must stay uncalled, and the index, revision and tracks of the earlier load
  // must all survive.
  const LoadOutcome outcome = doc.load(folder.path() / "brak.scn", ui, [&] { painted = true; });
  EXPECT_EQ(outcome.status, LoadOutcome::Status::FileMissing);
  EXPECT_FALSE(painted);
  EXPECT_EQ(doc.revision(), revision);
  EXPECT_EQ(doc.scenery().tracks.size(), tracks);
  EXPECT_NE(doc.index(), nullptr);
}

TEST(SceneryDocument, KeepsEachFileReadOrMissedOnceHoweverItIsSpelled) {
  test::TempFolder folder;
  folder.write("tory/a.scn", "include ..\\b.scn\ninclude brak.scn\n");
  folder.write("b.scn", "");
  folder.write("c/.keep", "");
  // The same files under several spellings, and a missing one looked for twice from one folder.
  const auto main = folder.write("main.scn",
                                 "include tory\\a.scn\ninclude c\\..\\tory\\a.scn\n"
                                 "include TORY\\..\\b.scn\ninclude b.scn\ninclude brak.scn\n"
                                 "include c\\brak.scn\n");
  test::ScriptedInteraction ui;
  SceneryDocument doc;
  doc.load(main, ui);
  std::vector<std::filesystem::path> read;
  for (const SceneryDocument::SourceFile& file : doc.sourceFiles()) {
    read.push_back(file.path);
    EXPECT_TRUE(file.written.has_value()) << file.path;
  }
  const auto& p = folder.path();
  // Read once each in the order first reached: tory\a.scn brings in a.scn and then b.scn; the
  // later spellings c\..\tory\a.scn, TORY\..\b.scn and b.scn add nothing.
  EXPECT_EQ(read, (std::vector<std::filesystem::path>{main, p / "tory/a.scn", p / "b.scn"}));
  std::vector<std::pair<std::filesystem::path, std::string>> missing;
  for (const SceneryDocument::MissingFile& file : doc.missingFiles()) {
    missing.emplace_back(file.folder, file.name);
  }
  // Each missed file keeps the folder it was looked for from and its name as written, so brak.scn
  // missed from tory and from the top folder are two entries, while c\brak.scn is a third.
  EXPECT_EQ(missing, (std::vector<std::pair<std::filesystem::path, std::string>>{
                         {p / "tory", "brak.scn"}, {p, "brak.scn"}, {p, "c\\brak.scn"}}));
}

}  // namespace
}  // namespace ktv
