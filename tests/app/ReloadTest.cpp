// The reload on change as plain rules: when it reloads, and what it watches.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/Reload.h"
#include "app/WatchedSources.h"
#include "tests/support/Fixtures.h"

namespace ktv {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

TEST(ReloadSchedule, ReloadsOnceQuietAndOnceMoreForWhatChangedDuringALoad) {
  enum class Op { Change, LoadStart, LoadEnd, Clear, Look };
  struct Step {
    Op op;
    int at;                    // ms
    std::optional<int> dueAt;  // after the step
    bool due;                  // at `at`, after the step
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"nothing changed", {{Op::Look, 10000, std::nullopt, false}}},
      {"a quiet time after the change",
       {{Op::Change, 1000, 1500, false},
        {Op::Look, 1499, 1500, false},
        {Op::Look, 1500, 1500, true}}},
      {"a later write pushes it on",
       {{Op::Change, 1000, 1500, false},
        {Op::Change, 1400, 1900, false},
        {Op::Look, 1500, 1900, false},
        {Op::Look, 1900, 1900, true}}},
      {"a load takes in what changed before it",
       {{Op::Change, 1000, 1500, false},
        {Op::LoadStart, 1500, std::nullopt, false},
        {Op::LoadEnd, 3500, std::nullopt, false}}},
      {"a change during a load waits for its end, then reloads",
       {{Op::Change, 1000, 1500, false},
        {Op::LoadStart, 1500, std::nullopt, false},
        {Op::Change, 2700, 3200, false},
        {Op::Look, 3300, 3200, false},
        {Op::LoadEnd, 3500, 3200, true}}},
      {"after a short load, the change's own quiet time",
       {{Op::LoadStart, 0, std::nullopt, false},
        {Op::Change, 100, 600, false},
        {Op::LoadEnd, 200, 600, false},
        {Op::Look, 600, 600, true}}},
      {"turned off",
       {{Op::Change, 1000, 1500, false},
        {Op::Clear, 1200, std::nullopt, false},
        {Op::Look, 2000, std::nullopt, false}}},
  };
  for (const Case& c : cases) {
    ReloadSchedule schedule;
    for (const Step& step : c.steps) {
      const milliseconds at(step.at);
      switch (step.op) {
        case Op::Change:
          schedule.changed(at);
          break;
        case Op::LoadStart:
          schedule.loadStarted();
          break;
        case Op::LoadEnd:
          schedule.loadEnded();
          break;
        case Op::Clear:
          schedule.clear();
          break;
        case Op::Look:
          break;
      }
      const std::optional<milliseconds> dueAt =
          step.dueAt ? std::optional(milliseconds(*step.dueAt)) : std::nullopt;
      EXPECT_EQ(schedule.dueAt(), dueAt) << c.name << " at " << step.at;
      EXPECT_EQ(schedule.due(at), step.due) << c.name << " at " << step.at;
    }
  }
}

std::vector<fs::path> Sorted(std::vector<fs::path> paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

SceneryDocument::SourceFile ReadNow(const fs::path& path) {
  return {path, fs::last_write_time(path)};
}

TEST(WatchedSources, AChangeAfterTheLoadReadTheFilesCallsForOneMoreReload) {
  test::TempFolder folder;
  const fs::path main = folder.write("main.scn", "");
  const fs::path other = folder.write("inne.scn", "");
  const fs::file_time_type before = fs::last_write_time(main) - std::chrono::seconds(10);
  struct Case {
    const char* name;
    std::vector<SceneryDocument::SourceFile> read;
    std::vector<SceneryDocument::MissingFile> missing;
    bool loadRead;
    bool changed;
  };
  const Case cases[] = {
      {"as read", {ReadNow(main), ReadNow(other)}, {}, true, false},
      {"written since", {ReadNow(main), {other, before}}, {}, true, true},
      {"when read not known", {ReadNow(main), {other, std::nullopt}}, {}, true, false},
      {"gone since", {ReadNow(main), {folder.path() / "usunięty.scn", before}}, {}, true, true},
      {"a missing one there now", {ReadNow(main)}, {{folder.path(), "INNE.SCN"}}, true, true},
      {"still missing", {ReadNow(main)}, {{folder.path(), "brak.scn"}}, true, false},
      // A load that found the scenery's file missing read nothing: nothing to compare with.
      {"nothing read",
       {{main, before}, {folder.path() / "usunięty.scn", before}},
       {{folder.path(), "inne.scn"}},
       false,
       false},
  };
  for (const Case& c : cases) {
    WatchedSources sources;
    EXPECT_EQ(sources.reset(c.read, c.missing, c.loadRead), c.changed) << c.name;
  }
}

TEST(WatchedSources, AFileThatIsNotThereIsAwaitedInTheDeepestFolderOnItsWay) {
  test::TempFolder folder;
  const fs::path& p = folder.path();
  const fs::path main = folder.write("main.scn", "");
  const fs::path other = folder.write("inne.scn", "");
  WatchedSources sources;
  // An include line names tory\Nowy.scn, of a folder not made yet.
  EXPECT_FALSE(sources.reset({ReadNow(main), ReadNow(other)}, {{p, "tory\\Nowy.scn"}}, true));
  EXPECT_EQ(Sorted(sources.files()), Sorted({main, other}));
  EXPECT_EQ(sources.folders(), std::vector<fs::path>{p});

  // The folder is made (in another letter case): the file is awaited in it.
  fs::create_directory(p / "TORY");
  EXPECT_FALSE(sources.folderChanged(p));
  EXPECT_EQ(sources.folders(), std::vector<fs::path>{p / "TORY"});
  // A change in a folder nothing waits in changes nothing.
  EXPECT_FALSE(sources.folderChanged(p / "inny"));

  // The file comes: watched as a file from now on.
  const fs::path made = folder.write("TORY/nowy.scn", "");
  EXPECT_TRUE(sources.folderChanged(p / "TORY"));
  EXPECT_EQ(Sorted(sources.files()), Sorted({main, other, made}));
  EXPECT_TRUE(sources.folders().empty());

  // A watched file deleted is awaited in its folder; its folder deleted too, one higher up.
  fs::remove(made);
  EXPECT_TRUE(sources.fileChanged(made));
  EXPECT_FALSE(sources.fileChanged(made));  // told twice
  EXPECT_EQ(Sorted(sources.files()), Sorted({main, other}));
  EXPECT_EQ(sources.folders(), std::vector<fs::path>{p / "TORY"});
  fs::remove(p / "TORY");
  EXPECT_FALSE(sources.folderChanged(p / "TORY"));
  EXPECT_EQ(sources.folders(), std::vector<fs::path>{p});

  // A file that is written stays watched as it was.
  folder.write("inne.scn", "node");
  EXPECT_FALSE(sources.fileChanged(other));
  EXPECT_EQ(Sorted(sources.files()), Sorted({main, other}));

  // Back where it was, exactly as named.
  fs::create_directory(p / "TORY");
  EXPECT_FALSE(sources.folderChanged(p));
  folder.write("TORY/nowy.scn", "");
  EXPECT_TRUE(sources.folderChanged(p / "TORY"));
  EXPECT_TRUE(sources.folders().empty());
}

}  // namespace
}  // namespace ktv
