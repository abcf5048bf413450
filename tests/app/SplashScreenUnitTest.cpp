#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTest>

#include "app/SplashScreenUnit.h"
#include "tests/support/QtPrinting.h"

namespace ktv {
namespace {

// The cursor the application shows over every window, if it sets one.
std::optional<Qt::CursorShape> OverrideCursor() {
  if (const QCursor* cursor = QApplication::overrideCursor()) return cursor->shape();
  return std::nullopt;
}

TEST(SplashStageText, PutsTheSpacedOutWordBeforeTheStage) {
  EXPECT_EQ(SplashStageText("0% Czyt. konfig...."),
            "Ł A D O W A N I E . . .   0% Czyt. konfig....");
}

TEST(TSplashScreenForm, ShowsTheVersionAndEachStageOnItsPicture) {
  TSplashScreenForm splash;
  EXPECT_EQ(splash.size(), QSize(523, 350));
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(splash.Label7->text(), "0.9 PreFEx");
  EXPECT_EQ(splash.Label7->geometry(), QRect(100, 124, 201, 16));
  EXPECT_EQ(splash.Label1->geometry(), QRect(4, 332, 517, 17));
  EXPECT_EQ(splash.Label1->text(), "");

  splash.show();
  splash.ShowStage("0% Czyt. konfig....");
  EXPECT_EQ(splash.Label1->text(), "Ł A D O W A N I E . . .   0% Czyt. konfig....");
  splash.ShowStage("20% Legenda");
  EXPECT_EQ(splash.Label1->text(), "Ł A D O W A N I E . . .   20% Legenda");

  // Escape does not close the start-up splash; start-up does.
  QTest::keyClick(&splash, Qt::Key_Escape);
  EXPECT_TRUE(splash.isVisible());
}

TEST(TSplashScreenForm, HourglassShowsWhileItExistsAndGoesWhenClosed) {
  ASSERT_EQ(OverrideCursor(), std::nullopt);
  {
    TSplashScreenForm splash;
    splash.show();
    EXPECT_EQ(OverrideCursor(), Qt::WaitCursor);
    splash.close();
    EXPECT_EQ(OverrideCursor(), std::nullopt);
  }
  EXPECT_EQ(OverrideCursor(), std::nullopt);

  // Freed without being closed (start-up ended by an error): the cursor comes back all the same.
  { TSplashScreenForm splash; }
  EXPECT_EQ(OverrideCursor(), std::nullopt);
}

TEST(SplashPicture, IsDrawnAtTheWindowSize) {
  const QImage picture = SplashPicture();
  EXPECT_EQ(picture.size(), QSize(523, 350));
  // Not a blank picture: the map has many colours.
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 7) {
    for (int x = 0; x < picture.width(); x += 7) colours.insert(picture.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 50);
}

}  // namespace
}  // namespace ktv
