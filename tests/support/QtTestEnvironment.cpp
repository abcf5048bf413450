// Linked into the test programs of the Qt layers: a GUI application for the whole run (cursors,
// pixmaps and the desktop services need one; window tests, built with KTV_TEST_WIDGETS, get a
// QApplication because widgets need that), and the user's own folders moved into a temporary
// folder before any test runs, so that no test can touch the real settings, file types or desktop
// entries even when it forgets to point them elsewhere itself.
#include <gtest/gtest.h>

#include <QGuiApplication>
#ifdef KTV_TEST_WIDGETS
#include <QApplication>
#endif
#include <QString>
#include <memory>

#include "tests/support/Fixtures.h"

namespace ktv::test {
namespace {

class QtTestEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<TempFolder>();
    const QString root = QString::fromStdString(folder_->path().string());
    qputenv("KTV_SETTINGS_FILE", (root + "/config/VelkarSoft/settings.ini").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", (root + "/config-dirs").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (root + "/data-dirs").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KTV_TEST_WIDGETS
    app_ = std::make_unique<QApplication>(argc_, argv_);
#else
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
#endif
  }
  void TearDown() override {
    app_.reset();
    folder_.reset();
  }

 private:
  int argc_ = 1;
  char name_[16] = "ktv-tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<TempFolder> folder_;
  std::unique_ptr<QGuiApplication> app_;
};

const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtTestEnvironment);

}  // namespace
}  // namespace ktv::test
