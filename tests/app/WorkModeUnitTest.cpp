/*
 * Checks the work-mode dialog: its help text, the controls and captions it starts with, how the
 * Default button picks a slider position from the checked mode, how out-of-range stored positions
 * are clamped, and what OK, Cancel and Help do. Tests that run the dialog modally first register a
 * callback with test::AnswerNextModal. That callback acts on the window once it is shown and then
 * closes it, so exec() or the click that opened the window can return. The help text is split on
 * carriage returns, matching how the message box shows them as line breaks.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "app/WorkModeUnit.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/QtPrinting.h"

namespace ktv {
namespace {

// The help text is one string whose lines are separated by '\r' only, with no '\n' and no trailing
// '\r'. Splitting it on '\r' gives exactly these 22 entries, including the empty ones that make
// blank lines.
TEST(WorkModeHelpText, IsTheTwentyTwoLinesJoinedByCarriageReturns) {
  const QStringList expected = {
      "WYBÓR TRYBU:",
      "==============",
      "* Tryb użytkownika:",
      "  ~~~~~~~~~~~~~~~~~~~~",
      "  + Szybkość działania",
      "  - Niedokładne obliczenia",
      "  - Brak listy nazwanych torów",
      "",
      "* Tryb autorski:",
      "  ~~~~~~~~~~~~~~~~~~~~",
      "  + Dokładne obliczenia",
      "  + Lista nazwanych torów",
      "  - Mała wydajność",
      "",
      "",
      "DOKŁADNOŚĆ:",
      "===============",
      "Określa, jaka dokładnośc ma być stosowana przy rysowaniu (nie odgrywa to roli na kształt "
      "lini) i obliczeniach.",
      "Przesuwając suwak w lewo zmniejsza się dokładność, ale wzrasta wydajność. Przesuwając suwak "
      "w prawo mamy większą dokładność, ale program wolniej pracuje.",
      "",
      "Uwaga: Dwa ostatnie położenia suwaka w Trybie Użytkownika odpowadają dwóm pierwszym "
      "położeniom w Trybie Autorskim. Pozostałe pozycje są mniej dokładne (tryb użytkownika) lub "
      "bardziej dokładne (tryb autorski). Tak więc jeśli np. zależy Ci na liście nazwanych torów, "
      "a nie potrzebujesz dużych dokładności wybierz Tryb Autorski i przesuń suwak maksymalnie w "
      "lewo.",
      "Pamiętaj, że taka konfiguracja i tak będzie wolniejsza od analogicznego ustawianie w Trybie "
      "Użytkownika (przedostatnia pozycja suwaka z prawej).",
  };
  const QString text = WorkModeHelpText();
  EXPECT_FALSE(text.contains(u'\n'));
  EXPECT_FALSE(text.endsWith(u'\r'));
  const QStringList lines = text.split(u'\r');
  EXPECT_EQ(lines, expected);
  // The rule lines are checked by exact length: 14 '=' under the first heading, 15 under the
  // second, and two spaces then 20 '~' under each mode heading. A rule that only looks alike still
  // fails.
  EXPECT_EQ(lines.value(1), QString(14, u'='));
  EXPECT_EQ(lines.value(16), QString(15, u'='));
  EXPECT_EQ(lines.value(3), "  " + QString(20, u'~'));
  EXPECT_EQ(lines.value(9), "  " + QString(20, u'~'));
}

// Collects the text of every QLabel below the window, at any depth, so captions can be checked
// without knowing which label holds them.
QStringList LabelTexts(const QWidget& window) {
  QStringList texts;
  for (const QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

// A fresh form is in user mode with the slider at 2 on a 1 to 10 scale, and curveSteps() already
// gives 3 before any OK.
TEST(TWorkModeForm, StartsInTheUserModeAtPositionTwoWithItsCaptions) {
  TWorkModeForm form;
  EXPECT_EQ(form.windowTitle(), "Tryb pracy");
  EXPECT_TRUE(form.UserMode->isChecked());
  EXPECT_FALSE(form.OwnerMode->isChecked());
  EXPECT_EQ(form.TrackBar1->value(), 2);
  EXPECT_EQ(form.TrackBar1->minimum(), 1);
  EXPECT_EQ(form.TrackBar1->maximum(), 10);
  EXPECT_EQ(form.TrackBar1->tickPosition(), QSlider::NoTicks);
  EXPECT_EQ(form.curveSteps(), 3);

  EXPECT_EQ(form.UserMode->text(), "Użytkownika");
  EXPECT_EQ(form.OwnerMode->text(), "Autorski");
  EXPECT_EQ(form.MultiLineButton1->text(), "Domyślnie");
  EXPECT_EQ(form.BitBtn1->text(), "&OK");
  EXPECT_EQ(form.BitBtn2->text(), "Anuluj");
  EXPECT_EQ(form.BitBtn3->text(), "&Pomoc");
  EXPECT_TRUE(form.BitBtn1->isDefault());
  const QStringList labels = LabelTexts(form);
  EXPECT_TRUE(labels.contains("Dokładność:")) << labels.join('|').toStdString();
  // The scale caption is a single label holding both end words with exactly 28 spaces between
  // them.
  EXPECT_TRUE(labels.contains("Szybko" + QString(28, u' ') + "Precyzyjnie"));

  EXPECT_EQ(form.MultiLineButton1->toolTip(),
            "Domyślne ustawienie suwaka dokłasności w zależnosci od trybu pracy");
  EXPECT_EQ(form.BitBtn3->toolTip(), "Pomoc na temat powyższych funkcji");
  EXPECT_TRUE(form.UserMode->toolTip().startsWith("Tryb użytkownika przeznaczony jest dla tych"));
  EXPECT_TRUE(
      form.OwnerMode->toolTip().endsWith("ktrym zależy na pełnej funkcjonalności programu"));
  EXPECT_TRUE(form.TrackBar1->toolTip().startsWith("Dokładność określa, z jaką precyzją maja"));
  // Every label carries the slider's tooltip, so each caption explains the accuracy setting on
  // hover.
  for (const QLabel* label : form.findChildren<QLabel*>())
    EXPECT_EQ(label->toolTip(), form.TrackBar1->toolTip());
}

// The Default button reads the mode that is checked when it is pressed: author mode gives 7 and
// user mode gives 2, whatever position was set before.
TEST(TWorkModeForm, DefaultPositionFollowsTheCheckedMode) {
  TWorkModeForm form;
  form.show();
  form.setAccuracy(4);
  QTest::mouseClick(form.OwnerMode, Qt::LeftButton);
  QTest::mouseClick(form.MultiLineButton1, Qt::LeftButton);
  EXPECT_EQ(form.accuracy(), 7);
  QTest::mouseClick(form.UserMode, Qt::LeftButton);
  QTest::mouseClick(form.MultiLineButton1, Qt::LeftButton);
  EXPECT_EQ(form.accuracy(), 2);
}

// setAccuracy clamps to the slider's 1 to 10 range, so 0 becomes 1 and 11 becomes 10.
TEST(TWorkModeForm, StoredPositionsOutsideTheSliderGoToTheNearerEnd) {
  TWorkModeForm form;
  form.setAccuracy(0);
  EXPECT_EQ(form.accuracy(), 1);
  form.setAccuracy(11);
  EXPECT_EQ(form.accuracy(), 10);
}

// The curve step count is computed on OK: author mode with the slider at its leftmost position 1
// gives 50 steps.
TEST(TWorkModeForm, OkComputesCurveSteps) {
  TWorkModeForm form;
  test::AnswerNextModal([&form](QWidget* modal) {
    EXPECT_EQ(modal, &form);
    QTest::mouseClick(form.OwnerMode, Qt::LeftButton);
    form.TrackBar1->setValue(1);
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
  });
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_EQ(form.workMode(), WorkMode::Author);
  EXPECT_EQ(form.curveSteps(), 50);
}

// Cancel keeps the mode and slider position the user changed, but curveSteps keeps its last
// computed value. User mode at 5 gives 10, and after switching to author mode and pressing Right
// to reach 6 it is still 10. workSettings() reports the same pair.
TEST(TWorkModeForm, CancelKeepsTheChoicesButNotCurveSteps) {
  TWorkModeForm form;
  form.setWorkMode(WorkMode::User);
  form.setAccuracy(5);
  form.computeCurveSteps();
  ASSERT_EQ(form.curveSteps(), 10);

  test::AnswerNextModal([&form](QWidget*) {
    QTest::mouseClick(form.OwnerMode, Qt::LeftButton);
    QTest::keyClick(form.TrackBar1, Qt::Key_Right);
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
  });
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  EXPECT_EQ(form.workMode(), WorkMode::Author);
  EXPECT_EQ(form.accuracy(), 6);
  EXPECT_EQ(form.curveSteps(), 10);
  EXPECT_EQ(form.workSettings().mode, WorkMode::Author);
  EXPECT_EQ(form.workSettings().curveSteps, 10);

  // Shown again, the window has what the user left in it; closing it is a Cancel too.
  test::AnswerNextModal([&form](QWidget*) {
    EXPECT_TRUE(form.OwnerMode->isChecked());
    EXPECT_EQ(form.TrackBar1->value(), 6);
    form.close();
  });
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  EXPECT_EQ(form.curveSteps(), 10);
}

// Help opens a modal QMessageBox titled "Information" with only an OK button. The callback records
// its text and clicks OK so that the click on BitBtn3 returns.
TEST(TWorkModeForm, HelpShowsTheHelpTextAsInformation) {
  TWorkModeForm form;
  form.show();
  QString shownText;
  test::AnswerNextModal([&shownText](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Information");
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    shownText = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
  // The carriage returns are shown as line breaks.
  EXPECT_EQ(shownText.split(u'\n'), WorkModeHelpText().split(u'\r'));
}

}  // namespace
}  // namespace ktv
