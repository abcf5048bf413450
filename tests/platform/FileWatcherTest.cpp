#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FileWatcher.h"
#include "tests/support/Fixtures.h"

namespace ktv {
namespace {

namespace fs = std::filesystem;

// What a watcher told, in order.
struct Told {
  std::vector<fs::path> files, folders;
  void clear() {
    files.clear();
    folders.clear();
  }
};

// Runs the event loop until `done` holds or `ms` have passed; returns whether it holds.
template <typename Done>
bool WaitFor(Done done, int ms = 5000) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  return true;
}

// Lets notices that would come arrive, for checks that nothing came.
void Settle() {
  WaitFor([] { return false; }, 300);
}

bool Has(const std::vector<fs::path>& told, const fs::path& path) {
  return std::find(told.begin(), told.end(), path) != told.end();
}

void Append(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::app | std::ios::binary) << text;
}

class FileWatcherTest : public testing::TestWithParam<FileWatcher::Backend> {
 protected:
  FileWatcher::Handlers handlers() {
    return {[this](const fs::path& p) { told_.files.push_back(p); },
            [this](const fs::path& p) { told_.folders.push_back(p); }};
  }
  test::TempFolder folder_;
  Told told_;
};

TEST_P(FileWatcherTest, TellsWritesReplacementsAndDeletionsAndFollowsTheWatchedSet) {
  const fs::path a = folder_.write("a.scn", "a");
  const fs::path b = folder_.write("b.scn", "b");
  const fs::path sub = folder_.path() / "tory";
  fs::create_directory(sub);
  FileWatcher watcher(handlers(), GetParam());
  watcher.watch({a, b}, {sub});
  EXPECT_EQ(watcher.toldCount(), 3u);
  EXPECT_EQ(watcher.polledCount(), 0u);

  Append(a, "more");
  ASSERT_TRUE(WaitFor([&] { return Has(told_.files, a); }));
  EXPECT_FALSE(Has(told_.files, b));

  // Saved as editors save: a new file renamed over the old one. Told, and the new file is the
  // one watched from then on.
  told_.clear();
  folder_.write("b.new", "b2");
  fs::rename(folder_.path() / "b.new", b);
  ASSERT_TRUE(WaitFor([&] { return Has(told_.files, b); }));
  Settle();
  told_.clear();
  Append(b, "more");
  ASSERT_TRUE(WaitFor([&] { return Has(told_.files, b); }));

  // A file made in a watched folder.
  folder_.write("tory/nowy.scn", "");
  ASSERT_TRUE(WaitFor([&] { return Has(told_.folders, sub); }));

  // Deleted: told; made again, watched by polling until the system takes it back.
  told_.clear();
  fs::remove(a);
  ASSERT_TRUE(WaitFor([&] { return Has(told_.files, a); }));
  Settle();
  EXPECT_EQ(watcher.polledCount(), 1u);
  told_.clear();
  folder_.write("a.scn", "back");
  ASSERT_TRUE(WaitFor([&] { return Has(told_.files, a); }));
  EXPECT_EQ(watcher.polledCount(), 0u);
  told_.clear();
  Append(a, "more");
  ASSERT_TRUE(WaitFor([&] { return Has(told_.files, a); }));

  // What is no longer asked for is no longer told; what stays is still told.
  watcher.watch({b}, {});
  EXPECT_EQ(watcher.toldCount(), 1u);
  told_.clear();
  Append(a, "x");
  folder_.write("tory/inny.scn", "");
  Append(b, "x");
  ASSERT_TRUE(WaitFor([&] { return Has(told_.files, b); }));
  Settle();
  EXPECT_FALSE(Has(told_.files, a));
  EXPECT_TRUE(told_.folders.empty());
}

TEST_P(FileWatcherTest, APathTheSystemCannotWatchIsPolled) {
  // Not there yet: no notice can be asked for it, so it is looked at once a second.
  const fs::path later = folder_.path() / "później.scn";
  FileWatcher watcher(handlers(), GetParam());
  watcher.watch({later}, {});
  EXPECT_EQ(watcher.polledCount(), 1u);
  folder_.write("później.scn", "");
  ASSERT_TRUE(WaitFor([&] { return Has(told_.files, later); }));
  EXPECT_EQ(watcher.polledCount(), 0u);
  watcher.watch({}, {});
  EXPECT_EQ(watcher.toldCount() + watcher.polledCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Backends, FileWatcherTest,
                         testing::Values(FileWatcher::Backend::System, FileWatcher::Backend::Qt),
                         [](const auto& info) {
                           return info.param == FileWatcher::Backend::System ? "System" : "Qt";
                         });

}  // namespace
}  // namespace ktv
