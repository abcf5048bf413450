/*
 * Tests the about dialog through its widgets. The first test checks the dialog's fixed look:
 * title, size, version text, icon size and pointing-hand cursors. The second swaps in a recording
 * document opener, so clicks on the two link labels are captured as text rather than opened. The
 * third clicks the icon and checks, from inside the modal loop, that the splash form comes up as
 * an ordinary dialog with the wait cursor. It also checks that the cursor is restored afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include "app/AboutUnit.h"
#include "app/SplashScreenUnit.h"
#include "platform/Shell.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/QtPrinting.h"

namespace ktv {
namespace {

TEST(TAboutForm, ShowsNameVersionAndCloses) {
  TAboutForm about;
  EXPECT_EQ(about.windowTitle(), "O programie...");
  EXPECT_EQ(about.size(), QSize(298, 213));
  EXPECT_EQ(about.Label7->text(), "0.9.16.120 PreFEx");
  EXPECT_EQ(about.Image1->pixmap().size(), QSize(48, 48));
  EXPECT_EQ(about.Image1->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(about.Label9->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(about.Label15->cursor().shape(), Qt::PointingHandCursor);

  // The answer is armed before exec() blocks; the click then arrives from inside the modal loop,
  // which is what lets exec() return Accepted.
  test::AnswerNextModal([&about](QWidget*) { QTest::mouseClick(about.OKButton, Qt::LeftButton); });
  EXPECT_EQ(about.exec(), QDialog::Accepted);
}

TEST(TAboutForm, LinksOpenAMailWithASubjectAndTheWebPage) {
  TAboutForm about;
  QStringList opened;
  // Every target the form opens lands in `opened` in click order, so the checks below read the
  // mail link first and the web link second.
  about.setDocumentOpener([&opened](const QString& target) {
    opened << target;
    return true;
  });
  about.show();
  QTest::mouseClick(about.Label9, Qt::LeftButton);
  QTest::mouseClick(about.Label15, Qt::LeftButton);
  // A click that starts on the link and is released elsewhere is no click.
  QTest::mousePress(about.Label15, Qt::LeftButton);
  // Releasing at (-5, -5) ends outside the label, so this press adds nothing and exactly two
  // targets are expected.
  QTest::mouseRelease(about.Label15, Qt::LeftButton, {}, QPoint(-5, -5));

  ASSERT_EQ(opened.size(), 2);
  const QUrl mail = DocumentUrl(opened[0]);
  EXPECT_EQ(mail.scheme(), "mailto");
  EXPECT_TRUE(mail.path().contains(u'@'));
  EXPECT_FALSE(QUrlQuery(mail).queryItemValue("subject").isEmpty());
  const QUrl web = DocumentUrl(opened[1]);
  EXPECT_TRUE(web.scheme().startsWith("http"));
  EXPECT_FALSE(web.host().isEmpty());
}

TEST(TAboutForm, IconShowsTheSplashAsADialogWithTheHourglass) {
  TAboutForm about;
  about.show();
  bool answered = false;
  test::AnswerNextModal([&answered](QWidget* modal) {
    auto* splash = qobject_cast<TSplashScreenForm*>(modal);
    ASSERT_NE(splash, nullptr);
    answered = true;
    EXPECT_FALSE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash->Label1->text(), "");
    EXPECT_EQ(splash->Label7->text(), "0.9 PreFEx");
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QTest::keyClick(splash, Qt::Key_Escape);
  });
  QTest::mouseClick(about.Image1, Qt::LeftButton);
  EXPECT_TRUE(answered);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(about.isVisible());
}

}  // namespace
}  // namespace ktv
