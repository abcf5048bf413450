// The editors window: the nine slots in its list and fields, the plain-text editor proposal, the
// Edit verb of editor 1, and real starts of a program standing in for an editor.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/FileAssociation.h"
#include "platform/KeyValueStore.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnvironment.h"
#include "tools/EditSourceUnit.h"

namespace ktv {
namespace {

using test::Q;

QStringList ListEntries(const QComboBox* list) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  return entries;
}

// The Edit verb as the desktop's store holds it.
std::optional<QString> EditVerb() {
  return OpenStore(StoreRoot::Classes)
      ->value(QString::fromUtf16(kSceneryFileClass) + "\\shell\\edit", QString());
}

class EditSourceFormTest : public testing::Test {
 protected:
  EditSourceFormTest() : editor_(folder_, "bin/editor") {
    // Own settings and desktop folders, and the recording program as the plain-text editor.
    env_.set("KTV_SETTINGS_FILE", Q(folder_.path() / "config/settings.ini"));
    env_.set("XDG_DATA_HOME", Q(folder_.path() / "data"));
    env_.set("XDG_CONFIG_HOME", Q(folder_.path() / "config"));
    env_.set("VISUAL", editor_.path());
  }

  // Leaves the field with the focus, as a click elsewhere would.
  void leave(QLineEdit* edit) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
  }

  test::TempFolder folder_;
  test::ScopedEnvironment env_;
  test::RecordingProgram editor_;
  TEditSourceForm form_{"/opt/ktv/ktv"};
};

TEST_F(EditSourceFormTest, TheListFollowsTheSlotsAndTheNameEnablesTheFields) {
  form_.setSlot(0, {"Kate", "/usr/bin/kate", "-n %f"});
  form_.AddEditorListItems(3);
  form_.setSlot(2, {"Vi", "/usr/bin/vi", ""});
  form_.setSlot(5, {"Hidden", "/usr/bin/x", ""});  // beyond the offered slots
  EXPECT_EQ(ListEntries(form_.list()), QStringList({"1. Kate", "2. (!Niezdefiniowany)", "3. Vi"}));
  EXPECT_EQ(form_.list()->maxVisibleItems(), 10);
  EXPECT_EQ(form_.windowTitle(), "Edytuj źródła...");
  EXPECT_FALSE(form_.exeEdit()->isEnabled());  // nothing selected yet

  form_.selectSlot(0);
  EXPECT_EQ(form_.nameEdit()->text(), "Kate");
  EXPECT_EQ(form_.exeEdit()->text(), "/usr/bin/kate");
  EXPECT_EQ(form_.paramEdit()->text(), "-n %f");
  EXPECT_TRUE(form_.exeEdit()->isEnabled());

  form_.list()->setCurrentIndex(1);  // an undefined slot: its fields wait for a name
  EXPECT_EQ(form_.nameEdit()->text(), "");
  for (QWidget* w :
       {static_cast<QWidget*>(form_.exeEdit()), static_cast<QWidget*>(form_.paramEdit()),
        static_cast<QWidget*>(form_.findChild<QToolButton*>("BrowseButton"))}) {
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  }
  // Typing a name renames the entry at once and enables the fields; leaving a field stores it.
  QTest::keyClicks(form_.nameEdit(), "Mousepad");
  EXPECT_EQ(form_.list()->itemText(1), "2. Mousepad");
  EXPECT_EQ(form_.list()->currentIndex(), 1);
  EXPECT_TRUE(form_.exeEdit()->isEnabled());
  EXPECT_EQ(form_.slot(1).name, "");
  form_.exeEdit()->setText("/usr/bin/mousepad");
  leave(form_.exeEdit());
  EXPECT_EQ(form_.slot(1), (EditorSlot{"Mousepad", "/usr/bin/mousepad", ""}));

  // Clearing the name marks the slot undefined again.
  form_.nameEdit()->clear();
  EXPECT_EQ(form_.list()->itemText(1), "2. (!Niezdefiniowany)");
  EXPECT_FALSE(form_.paramEdit()->isEnabled());
}

TEST_F(EditSourceFormTest, AnUnconfiguredEditorOneIsOfferedThePlainTextEditorAndRegistered) {
  form_.AddEditorListItems(9);
  form_.selectSlot(0);
  form_.show();
  EXPECT_EQ(form_.list()->itemText(0), "1. Notatnik");
  EXPECT_EQ(form_.slot(0), (EditorSlot{"Notatnik", editor_.path(), "%f"}));
  EXPECT_EQ(EditVerb(), "Edytuj w Notatnik");
  form_.hide();

  // Renaming editor 1 registers the verb again under its new name.
  form_.nameEdit()->setText("Mój edytor");
  leave(form_.nameEdit());
  EXPECT_EQ(EditVerb(), "Edytuj w Mój edytor");
}

TEST_F(EditSourceFormTest, AConfiguredEditorOneIsShownAsItIs) {
  form_.setSlot(0, {"Kate", "/usr/bin/kate", "-n %f"});
  form_.setSlot(1, {"", "", ""});
  form_.AddEditorListItems(9);
  form_.selectSlot(0);
  form_.show();
  EXPECT_EQ(form_.list()->itemText(0), "1. Kate");
  EXPECT_EQ(form_.exeEdit()->text(), "/usr/bin/kate");
  // Another slot without a program is not filled in.
  form_.list()->setCurrentIndex(1);
  form_.hide();
  form_.show();
  EXPECT_EQ(form_.nameEdit()->text(), "");
  // A program that does not exist registers no verb.
  EXPECT_EQ(EditVerb(), std::nullopt);
}

TEST_F(EditSourceFormTest, TheNotepadEntryAndThePlaceholderEntryFillTheFields) {
  form_.AddEditorListItems(9);
  form_.selectSlot(4);
  form_.exeMenu()->actions().value(0)->trigger();
  EXPECT_EQ(form_.exeMenu()->actions().value(0)->text(), "Notatnik");
  EXPECT_EQ(form_.list()->itemText(4), "5. Notatnik");
  EXPECT_EQ(form_.exeEdit()->text(), editor_.path());
  EXPECT_EQ(form_.paramEdit()->text(), "%f");
  EXPECT_EQ(form_.slot(4).name, "");  // taken when a field is left

  QAction* placeholder = form_.paramMenu()->actions().value(0);
  EXPECT_EQ(placeholder->text(), "Nazwa pliku (%f)");
  form_.paramEdit()->setText("-n  -x");
  form_.paramEdit()->setCursorPosition(3);
  placeholder->trigger();
  EXPECT_EQ(form_.paramEdit()->text(), "-n %f -x");
  form_.paramEdit()->setSelection(0, 2);
  placeholder->trigger();
  EXPECT_EQ(form_.paramEdit()->text(), "%f %f -x");
  form_.accept();  // closing leaves the fields too
  EXPECT_EQ(form_.slot(4), (EditorSlot{"Notatnik", editor_.path(), "%f %f -x"}));
}

TEST_F(EditSourceFormTest, StartsTheSelectedEditorOnTheSceneryFile) {
  form_.setSlot(0, {"Zapis", editor_.path(), "-n %f --line %f"});
  form_.AddEditorListItems(9);
  form_.selectSlot(0);
  const QString scenery = QStringLiteral("/home/u/Scenerie \"Łódź\"/a b.scn");
  form_.setSceneryFile(scenery);
  EXPECT_FALSE(form_.editButton()->isEnabled());
  form_.setSceneryLoaded(true);
  EXPECT_TRUE(form_.editButton()->isEnabled());
  EXPECT_EQ(form_.editButton()->text(), "Edytuj scenerię");
  QTest::mouseClick(form_.editButton(), Qt::LeftButton);
  // The path is one argument each time, blanks, quotes and Polish letters included.
  EXPECT_EQ(editor_.waitForRecord(),
            QDir::currentPath() + "\n-n\n" + scenery + "\n--line\n" + scenery + "\n");
}

TEST_F(EditSourceFormTest, AnEmptyTemplateGivesTheBarePath) {
  form_.setSlot(2, {"", editor_.path(), ""});  // no name: still started from the window
  form_.AddEditorListItems(9);
  form_.setSceneryFile("/srv/td.scn");
  form_.StartEditor(2);
  EXPECT_EQ(editor_.waitForRecord(), QDir::currentPath() + "\n/srv/td.scn\n");
  form_.StartEditor(-1);  // nothing selected: nothing happens
}

TEST_F(EditSourceFormTest, AMissingEditorIsAskedForAndCancellingStartsNothing) {
  form_.setSlot(0, {"Zapis", Q(folder_.path() / "gone"), "%f"});
  form_.AddEditorListItems(9);
  form_.selectSlot(0);
  form_.setSceneryFile("/srv/td.scn");
  QString title;
  test::AnswerNextModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    dialog->reject();
  });
  form_.StartEditor(0);
  EXPECT_EQ(title, "Wybierz edytor tekstowy...");
  EXPECT_FALSE(editor_.started());
  EXPECT_EQ(EditVerb(), std::nullopt);

  // The program chosen becomes the slot's, shows in its field, registers the verb and starts.
  test::AnswerNextModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(editor_.path());
    static_cast<QDialog*>(dialog)->accept();
  });
  form_.StartEditor(0);
  EXPECT_EQ(editor_.waitForRecord(), QDir::currentPath() + "\n/srv/td.scn\n");
  EXPECT_EQ(form_.slot(0).exe, editor_.path());
  EXPECT_EQ(form_.exeEdit()->text(), editor_.path());
  EXPECT_EQ(EditVerb(), "Edytuj w Zapis");
}

}  // namespace
}  // namespace ktv
