/*
 * Checks the message boxes the application builds: each MessageKind gets a fixed title and icon
 * and a modal box, a Yes/No confirmation defaults to Yes with Escape answering No, AskConfirm
 * returns true only when Yes closes it, the uncaught-error box takes the application's display
 * name as its title, and an installed Polish translation renames the standard buttons. Tests that
 * open a box through a blocking call register a handler with test::AnswerNextModal first, because
 * the call does not return until that handler closes the box.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/MessageBoxes.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/QtPrinting.h"

namespace ktv {
namespace {

struct KindCase {
  MessageKind kind;
  const char* title;
  QMessageBox::Icon icon;
};

// Lets gtest print a case by its title; PrintToStringParamName then builds the test names from it,
// such as .../Error and .../Confirm.
void PrintTo(const KindCase& c, std::ostream* out) {
  *out << c.title;
}

class MessageBoxKind : public testing::TestWithParam<KindCase> {};

TEST_P(MessageBoxKind, HasTheStandardTitleAndIconOfItsKind) {
  const auto box = MakeMessageBox(nullptr, GetParam().kind, "Tekst", QMessageBox::Ok);
  EXPECT_EQ(box->windowTitle(), GetParam().title);
  EXPECT_EQ(box->icon(), GetParam().icon);
  EXPECT_EQ(box->text(), "Tekst");
  EXPECT_TRUE(box->isModal());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxKind,
    testing::Values(KindCase{MessageKind::Error, "Error", QMessageBox::Critical},
                    KindCase{MessageKind::Warning, "Warning", QMessageBox::Warning},
                    KindCase{MessageKind::Confirm, "Confirm", QMessageBox::Question},
                    KindCase{MessageKind::Information, "Information", QMessageBox::Information}),
    testing::PrintToStringParamName());

TEST(MessageBoxes, QuestionDefaultsToYesAndEscapeAnswersNo) {
  const auto box =
      MakeMessageBox(nullptr, MessageKind::Confirm, "?", QMessageBox::Yes | QMessageBox::No);
  // defaultButton() returns a QPushButton pointer and button() a QAbstractButton one; the cast
  // gives EXPECT_EQ two pointers of one type.
  EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
  EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
}

TEST(MessageBoxes, AskConfirmIsTrueOnlyForYes) {
  test::AnswerNextModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Confirm");
    EXPECT_EQ(box->text(), "Czy przeładować scenerię teraz?");
    box->button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(AskConfirm(nullptr, "Czy przeładować scenerię teraz?"));

  // Escape answers with the escape button, which the test above pins to No.
  test::AnswerNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_FALSE(AskConfirm(nullptr, "Czy przeładować scenerię teraz?"));

  test::AnswerNextModal(
      [](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click(); });
  EXPECT_FALSE(AskConfirm(nullptr, "Czy przeładować scenerię teraz?"));
}

TEST(MessageBoxes, UncaughtErrorsCarryTheApplicationsTitle) {
  const QString before = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName("Tarvo Track Viewer");
  const auto box = MakeApplicationErrorBox(nullptr, "Failed to create key .scn");
  // The name is put back before the checks, so the expected title shows it was taken into the box
  // when the box was made, not read later.
  QGuiApplication::setApplicationDisplayName(before);
  EXPECT_EQ(box->windowTitle(), "Tarvo Track Viewer");
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
  EXPECT_EQ(box->text(), "Failed to create key .scn");
}

// Drops the ampersand that marks a shortcut letter, so only the visible caption is compared.
QString Caption(QAbstractButton* button) {
  return button->text().remove(u'&');
}

TEST(MessageBoxes, StandardButtonsSpeakPolishOnceTheTranslationIsInstalled) {
  // Asserted so that the captions below are never compared against untranslated text.
  ASSERT_TRUE(InstallPolishTranslation(*qApp));
  const auto box = MakeMessageBox(nullptr, MessageKind::Confirm, "?",
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(Caption(box->button(QMessageBox::Yes)), "Tak");
  EXPECT_EQ(Caption(box->button(QMessageBox::No)), "Nie");
  EXPECT_EQ(Caption(box->button(QMessageBox::Cancel)), "Anuluj");
}

}  // namespace
}  // namespace ktv
