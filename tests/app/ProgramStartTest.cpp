// Start-up that fails: an error escaping the main window's creation or its second start-up step
// closes the splash window, shows in the general error box and ends the program, leaving the
// user's settings as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <stdexcept>

#include "app/MainUnit.h"
#include "app/ProgramStart.h"
#include "app/SettingsStore.h"
#include "app/SplashScreenUnit.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScopedEnvironment.h"

namespace ktv {
namespace {

template <typename W>
bool AnyVisible() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<W*>(w) && w->isVisible()) return true;
  }
  return false;
}

TEST(RunViewer, AnErrorDuringStartupClosesTheSplashAndShowsInTheGeneralErrorBox) {
  struct Case {
    const char* when;
    std::function<std::unique_ptr<SettingsStore>()> settings;
  };
  const Case cases[] = {
      {"creating the main window",
       []() -> std::unique_ptr<SettingsStore> {
         throw std::runtime_error("Ustawienia nie do odczytania");
       }},
      // The main window is shown before its second step, which reads the settings again.
      {"in the second start-up step",
       []() -> std::unique_ptr<SettingsStore> {
         if (AnyVisible<TForm1>()) throw std::runtime_error("Ustawienia nie do odczytania");
         return std::make_unique<SettingsStore>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    test::TempFolder folder;
    test::ScopedEnvironment env;
    const std::filesystem::path settingsFile = folder.path() / "settings.ini";
    env.set("KTV_SETTINGS_FILE", test::Q(settingsFile));
    MainWindowEnvironment environment = DefaultEnvironment();
    environment.settings = c.settings;

    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool splashShown = true, mainWindowShown = true;
    test::AnswerNextModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      text = box->text();
      icon = box->icon();
      splashShown = AnyVisible<TSplashScreenForm>();
      mainWindowShown = AnyVisible<TForm1>();
      box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(RunViewer(*qApp, {}, environment), 1);
    EXPECT_EQ(text, "Ustawienia nie do odczytania");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_FALSE(splashShown);
    EXPECT_FALSE(mainWindowShown);
    // Nothing half-read was written back.
    EXPECT_FALSE(std::filesystem::exists(settingsFile));
  }
}

}  // namespace
}  // namespace ktv
