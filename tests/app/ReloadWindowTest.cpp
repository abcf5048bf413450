// "Przeładowuj po zmianie plików" on the real main window, with the files changed as other
// programs change them: deleted and written again, or written while a reload runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/MainUnit.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScopedEnvironment.h"

namespace ktv {
namespace {

namespace fs = std::filesystem;

// A track far from the example's, so that it shows as one more track after merging.
std::string FarTrack(int i) {
  const std::string x = std::to_string(5000 + 200 * i);
  return "\r\nnode -1 0 nowy" + std::to_string(i) +
         " track normal 100 1.435 0.25 20 25 0 flat vis\r\nrail.bmp 4 grass.bmp 0.2 0.5 1.1\r\n" +
         x + " 0 5000 0\r\n0 0 0\r\n0 0 0\r\n" + x + " 0 5100 0\r\n0\r\nendtrack\r\n";
}

void Append(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::app | std::ios::binary) << text;
}

// Tracks go before the example's "FirstInit", after which nodes are no longer read.
void Prepend(const fs::path& path, const std::string& text) {
  const std::string old = test::ReadFileBytes(path);
  std::ofstream(path, std::ios::binary) << text << old;
}

// Answers every message box while it lives: notes its text, lets `during` act while it is open
// (the load that asked is still running), and clicks `button` (OK where the box has no such).
class BoxAnswerer {
 public:
  explicit BoxAnswerer(QMessageBox::StandardButton button) : button_(button) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start(10);
  }
  std::function<void(int)> during;  // with the number of the box, from 0
  QStringList texts;

 private:
  void look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    const int number = static_cast<int>(texts.size());
    texts << box->text();
    if (during) during(number);
    QAbstractButton* button = box->button(button_);
    (button != nullptr ? button : box->button(QMessageBox::Ok))->click();
  }

  QMessageBox::StandardButton button_;
  QTimer timer_;
};

class ReloadWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    env_.set("KTV_SETTINGS_FILE", QString::fromStdString((folder_.path() / "s.ini").string()));
    fs::copy(test::ExamplePath("."), scenery_, fs::copy_options::recursive);
    form_ = std::make_unique<TForm1>();
    form_->FinishStartup();
  }
  void loadWithReloadOnChange() {
    ASSERT_TRUE(form_->Load(QString::fromStdString(main_.string())));
    form_->action(Command::ReloadOnChange)->trigger();
    ASSERT_TRUE(form_->action(Command::ReloadOnChange)->isChecked());
  }
  std::size_t tracks() const { return form_->document().scenery().tracks.size(); }
  std::uint64_t revision() const { return form_->document().revision(); }
  bool waitForRevisionAfter(std::uint64_t revision, int ms = 5000) {
    return QTest::qWaitFor([&] { return this->revision() > revision; }, ms);
  }
  bool claimsAReload() const {
    return form_->statusText().startsWith("Przeładowano po zmianie pliku.");
  }

  test::TempFolder folder_;
  test::ScopedEnvironment env_;
  const fs::path scenery_ = folder_.path() / "kopia";
  const fs::path main_ = scenery_ / "przyklad.scn";
  std::unique_ptr<TForm1> form_;
};

TEST_F(ReloadWindowTest, TheSceneryFileDeletedIsAwaitedAndReloadedWhenItIsBack) {
  loadWithReloadOnChange();
  const std::size_t before = tracks();
  const std::string text = test::ReadFileBytes(main_);

  // Gone: the reload finds no file, says so, and claims nothing.
  BoxAnswerer answerer(QMessageBox::Ok);
  const std::uint64_t loaded = revision();
  fs::remove(main_);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.texts.isEmpty(); }, 5000));
  EXPECT_EQ(answerer.texts, QStringList{"Plik o nazwie " + QString::fromStdString(main_.string()) +
                                        " nie istnieje!"});
  QTest::qWait(100);
  EXPECT_EQ(revision(), loaded);
  EXPECT_FALSE(claimsAReload()) << form_->statusText().toStdString();

  // Back, with one more track: reloaded, and said so.
  { std::ofstream(main_, std::ios::binary) << FarTrack(1) << text; }
  ASSERT_TRUE(waitForRevisionAfter(loaded));
  EXPECT_EQ(tracks(), before + 1);
  EXPECT_TRUE(claimsAReload()) << form_->statusText().toStdString();

  // And it goes on reloading after every change.
  const std::uint64_t back = revision();
  Prepend(main_, FarTrack(2));
  ASSERT_TRUE(waitForRevisionAfter(back));
  EXPECT_EQ(tracks(), before + 2);
  EXPECT_EQ(answerer.texts.size(), 1);
}

TEST_F(ReloadWindowTest, AnIncludedFileDeletedAndWrittenAgainComesBack) {
  loadWithReloadOnChange();
  const std::size_t before = tracks();
  const fs::path station = scenery_ / "tory" / "stacja.scn";
  const fs::path kept = folder_.path() / "stacja.scn";
  fs::copy_file(station, kept);

  const std::uint64_t loaded = revision();
  fs::remove(station);
  ASSERT_TRUE(waitForRevisionAfter(loaded));
  const std::size_t without = tracks();
  EXPECT_LT(without, before);

  const std::uint64_t gone = revision();
  fs::copy_file(kept, station);
  ASSERT_TRUE(waitForRevisionAfter(gone));
  EXPECT_EQ(tracks(), before);
  EXPECT_TRUE(claimsAReload());

  // With nothing changing, nothing reloads (the loads themselves change no file).
  const std::uint64_t settled = revision();
  QTest::qWait(1500);
  EXPECT_EQ(revision(), settled);
}

TEST_F(ReloadWindowTest, AChangeWrittenWhileAReloadRunsIsReloadedAfterIt) {
  // A line of too few words makes every load ask: the reload is held at its question while
  // another program adds a track to a file it has read already.
  std::string text = test::ReadFileBytes(main_);
  const std::string includes = "include Otoczenie.SCN\r\n";
  ASSERT_NE(text.find(includes), std::string::npos);
  text.insert(text.find(includes) + includes.size(), "node 1 2\r\n");
  std::ofstream(main_, std::ios::binary) << text;
  BoxAnswerer answerer(QMessageBox::Ignore);
  loadWithReloadOnChange();
  ASSERT_EQ(answerer.texts.size(), 1);
  const std::size_t before = tracks();
  answerer.during = [&](int box) {
    if (box == 1) Prepend(scenery_ / "tory" / "stacja.scn", FarTrack(1));
  };

  const std::uint64_t loaded = revision();
  Append(main_, "// zmiana\r\n");
  ASSERT_TRUE(waitForRevisionAfter(loaded));
  EXPECT_EQ(tracks(), before);  // the reload had read the file before the track came
  const std::uint64_t first = revision();
  ASSERT_TRUE(waitForRevisionAfter(first));
  EXPECT_EQ(tracks(), before + 1);
  EXPECT_EQ(answerer.texts.size(), 3);
}

}  // namespace
}  // namespace ktv
