// The simulator window as the user meets it: the trainset tree of the loaded scenery, the choice
// of vehicle, the parameter template and real starts of a program standing in for the simulator.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/SceneryDocument.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScriptedInteraction.h"
#include "tools/RunUnit.h"

namespace ktv {
namespace {

using test::Q;

// Flattens the two-level tree into one line per item: each root as its caption, " #" and its
// Qt::UserRole data as text, then each child indented by two blanks in the same form. Deeper
// levels are not visited, so the expected lists below hold exactly these two levels, e.g. "
// EN57-1001s #3".
QStringList TreeLines(const QTreeWidget* tree) {
  QStringList lines;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* root = tree->topLevelItem(i);
    lines << root->text(0) + " #" + root->data(0, Qt::UserRole).toString();
    for (int j = 0; j < root->childCount(); ++j) {
      lines << "  " + root->child(j)->text(0) + " #" +
                   root->child(j)->data(0, Qt::UserRole).toString();
    }
  }
  return lines;
}

// Returns the first action whose caption matches exactly, or nullptr when none does; the callers
// trigger the result without a check, so each caption they pass must match a menu entry character
// for character.
QAction* MenuEntry(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

// The example scenery copied into a simulator's folder tree, with the recording program as the
// simulator: <folder>/sim/ra07 and <folder>/sim/scenery/przyklad.scn.
class RunSimFormTest : public testing::Test {
 protected:
  // Members start in declaration order, so folder_ exists before simulator_ is placed at sim/ra07
  // inside it. The example files are then copied recursively into sim/scenery, which puts the
  // scenery inside the simulator's folder, as %r needs.
  RunSimFormTest() : simulator_(folder_, "sim/ra07") {
    std::filesystem::create_directories(folder_.path() / "sim/scenery");
    std::filesystem::copy(test::ExamplePath(""), folder_.path() / "sim/scenery",
                          std::filesystem::copy_options::recursive);
    scenery_ = Q(folder_.path() / "sim/scenery/przyklad.scn");
  }

  // The work settings are set before the document loads, so the load sees the requested mode. Only
  // afterwards is the scenery path handed to the form; the tree it shows is compared after show(),
  // since it is built at the next opening.
  void load(bool author = false) {
    doc_.work() = WorkSettings::For(author ? WorkMode::Author : WorkMode::User, 2);
    test::ScriptedInteraction ui;
    doc_.load(scenery_.toStdString(), ui);
    form_.setSceneryFile(scenery_);
  }

  // A child of -1 picks the trainset row itself. setCurrentItem with its default flags also
  // selects the item, unlike the NoUpdate call in the first test, so the form reacts as to a
  // user's choice.
  void select(int root, int child = -1) {
    QTreeWidgetItem* item = form_.tree()->topLevelItem(root);
    if (child >= 0) item = item->child(child);
    form_.tree()->setCurrentItem(item);
  }

  test::TempFolder folder_;
  test::RecordingProgram simulator_;
  QString scenery_;
  // doc_ is declared before form_, so it is fully built when form_ takes it by reference.
  SceneryDocument doc_;
  TRunSimForm form_{doc_};
};

TEST_F(RunSimFormTest, ShowsTheTrainsetsOfEachLoadAndEnablesTheRunForOccupiedChoices) {
  load();
  form_.show();
  const QStringList userMode = {
      "ghostview #4",     "osobowy (1+2) #1",
      "  EN57-1001ra #1", "  EN57-1001s #3",
      "  EN57-1001rb #2", "towarowy (2+1) #1",
      "  ST44-1 #1",      "  ST44-2 #0",
      "  412W-1 #2",      "lokomotywa_na_bocznicy (1+0) #1",
      "  SM42-1 #1",
  };
  // The number after # is each item's user-role data; the children of a trainset follow its row in
  // the order they are listed in the scenery.
  EXPECT_EQ(TreeLines(form_.tree()), userMode);
  EXPECT_TRUE(form_.statusText().startsWith("Tworzenie struktury składów: "))
      << form_.statusText().toStdString();
  // Focus marks a current row, but nothing is chosen until the user selects it.
  form_.tree()->setFocus();
  // NoUpdate moves the current item without selecting it, so the run button must stay disabled.
  form_.tree()->setCurrentItem(form_.tree()->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
  EXPECT_FALSE(form_.runButton()->isEnabled());

  struct Case {
    int root, child;
    const char* status;
    bool enabled;
  };
  // Each case changes the selection from the previous one, so the form handles a fresh selection
  // every time. Choosing a trainset row shows its occupied vehicle: root 2 shows ST44-1, not the
  // unoccupied ST44-2 of the case before it.
  const Case cases[] = {
      {0, -1, "Pociąg: ghostview; Pojazd: ghostview", true},
      {2, 1, "Pociąg: towarowy; Pojazd: ST44-2", false},  // an unoccupied locomotive
      {2, -1, "Pociąg: towarowy; Pojazd: ST44-1", true},
      {1, 2, "Pociąg: osobowy; Pojazd: EN57-1001rb", false},
      {1, 1, "Pociąg: osobowy; Pojazd: EN57-1001s", true},
  };
  for (const Case& c : cases) {
    select(c.root, c.child);
    EXPECT_EQ(form_.statusText(), QString::fromUtf8(c.status));
    EXPECT_EQ(form_.runButton()->isEnabled(), c.enabled) << c.status;
  }
  // Hiding before the second load lets the following show() count as the next opening, which
  // rebuilds the tree.
  form_.hide();

  // The next load in the author work mode: the tree is built again at the next opening, with
  // the tracks (and the one that was not found).
  load(true);
  form_.show();
  // The pattern keeps only the lines that do not begin with a blank, i.e. the root rows.
  const QStringList roots = {TreeLines(form_.tree()).filter(QRegularExpression("^[^ ]"))};
  EXPECT_EQ(roots, QStringList({"ghostview #4", "osobowy na tor_peronowy_1 (1+2) #1",
                                "towarowy na mijanka (2+1) #1",
                                "lokomotywa_na_bocznicy(!ERROR) (1+0) #1"}));
}

TEST_F(RunSimFormTest, StartsTheSimulatorInItsFolderWithTheExpandedTemplate) {
  load();
  form_.show();
  form_.setSimulatorFile(simulator_.path());
  form_.setParameterTemplate("-s %r%s -v %v -p %p");
  select(1);  // the trainset drives its occupied vehicle
  QTest::mouseClick(form_.runButton(), Qt::LeftButton);
  // The record holds the working folder on its first line and then each argument on its own line.
  // So the simulator ran in sim, %r%s gave scenery/przyklad.scn and %p the scenery folder with a
  // trailing slash.
  const auto record = simulator_.waitForRecord();
  ASSERT_TRUE(record.has_value());
  const QString folder = Q(folder_.path() / "sim");
  EXPECT_EQ(*record,
            folder + "\n-s\nscenery/przyklad.scn\n-v\nEN57-1001ra\n-p\n" + folder + "/scenery/\n");
  const QString params = "-s scenery/przyklad.scn -v EN57-1001ra -p " + folder + "/scenery/";
  // The status line joins the program path and the expanded parameters with single blanks.
  EXPECT_EQ(form_.statusText(), "Uruchomiono: " + simulator_.path() + " " + params);
  EXPECT_TRUE(form_.isVisible());  // the window stays open
}

// Folders with blanks, quotes and Polish letters: every path put in for a placeholder reaches the
// simulator as one argument, whether the template quotes it or not.
TEST_F(RunSimFormTest, APathWithBlanksQuotesAndPolishLettersStaysOneArgument) {
  // A local RecordingProgram and scenery replace the fixture's ones; scenery_ is reassigned before
  // load() so the form gets this path.
  const std::filesystem::path sim = folder_.path() / "Gry Łódź" / "sym \"1\"";
  test::RecordingProgram simulator(folder_, "Gry Łódź/sym \"1\"/ra07");
  std::filesystem::create_directories(sim / "scenerie nowe");
  std::filesystem::copy(test::ExamplePath(""), sim / "scenerie nowe",
                        std::filesystem::copy_options::recursive);
  scenery_ = Q(sim / "scenerie nowe" / "przyklad.scn");
  load();
  form_.show();
  form_.setSimulatorFile(simulator.path());
  form_.setParameterTemplate("-s %r%s -p %p -f \"%p%s\" -v %v");
  select(0);
  form_.BitBtn1Click();
  const QString folder = Q(sim);
  const QString sceneryFolder = folder + "/scenerie nowe/";
  EXPECT_EQ(simulator.waitForRecord(), folder + "\n-s\nscenerie nowe/przyklad.scn\n-p\n" +
                                           sceneryFolder + "\n-f\n" + sceneryFolder +
                                           "przyklad.scn\n-v\nghostview\n");
  // The status shows the command line a Windows simulator would get: those arguments quoted.
  QString quotedFolder = sceneryFolder;
  // Inside a quoted argument each quote of the path is escaped with a backslash.
  quotedFolder.replace("\"", "\\\"");
  EXPECT_EQ(form_.statusText(), "Uruchomiono: " + simulator.path() +
                                    " -s \"scenerie nowe/przyklad.scn\" -p \"" + quotedFolder +
                                    "\" -f \"" + quotedFolder + "przyklad.scn\" -v ghostview");
}

TEST_F(RunSimFormTest, ADoubleClickOnGhostviewStartsTheFreeCamera) {
  load();
  form_.show();
  form_.setSimulatorFile(simulator_.path());
  form_.setParameterTemplate("");  // no parameters at all
  select(0);
  QTreeWidgetItem* ghostview = form_.tree()->topLevelItem(0);
  // Emitting the signal stands in for the user's double click. With an empty template the
  // simulator gets no arguments, so the record is only the working folder.
  emit form_.tree()->itemDoubleClicked(ghostview, 0);
  EXPECT_EQ(simulator_.waitForRecord(), Q(folder_.path() / "sim") + "\n");

  // The second program shows that a simulator file changed after a start is the one used for the
  // next start.
  test::RecordingProgram second(folder_, "sim/second");
  form_.setSimulatorFile(second.path());
  form_.setParameterTemplate("%v");
  form_.BitBtn1Click();
  EXPECT_EQ(second.waitForRecord(), Q(folder_.path() / "sim") + "\nghostview\n");
}

TEST_F(RunSimFormTest, ASceneryOutsideTheSimulatorFolderCannotBeRelativeAndNothingStarts) {
  // The program lies in other/ while the scenery is in sim/scenery, so no relative path exists
  // from one to the other.
  test::RecordingProgram elsewhere(folder_, "other/ra07");
  load();
  form_.show();
  form_.setSimulatorFile(elsewhere.path());
  form_.setParameterTemplate("-s %r%s -v %v");
  select(0);
  QString message;
  // The handler has to be registered before the click, because the message box opens modally
  // inside BitBtn1Click.
  test::AnswerNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    message = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  form_.BitBtn1Click();
  const QString sceneryFolder = Q(folder_.path() / "sim/scenery") + "/";
  // The box shows the carriage returns of the text as line breaks.
  EXPECT_EQ(message, "Nie można utworzyć relatywnej ścieżki dostępu do pliku " + scenery_ + "\n" +
                         Q(folder_.path() / "other") + "/\n-s " + sceneryFolder +
                         "przyklad.scn -v %v");
  // After the error box nothing is started.
  EXPECT_FALSE(elsewhere.started());
}

TEST_F(RunSimFormTest, AMissingSimulatorIsAskedForAndCancellingStopsQuietly) {
  load();
  form_.show();
  // No file exists at this path, so the click asks for the program in a file dialog.
  form_.setSimulatorFile(Q(folder_.path() / "nowhere/ra07.exe"));
  select(0);
  QString title;
  test::AnswerNextModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    dialog->reject();
  });
  form_.BitBtn1Click();
  EXPECT_EQ(title, "Wskaż plik programu symulatora");
  // Rejecting the dialog leaves the status as it was set at the start of the attempt, with no
  // further message.
  EXPECT_EQ(form_.statusText(), "Uruchamiam symulator...");

  // Choosing the program in the dialog starts it.
  test::AnswerNextModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(simulator_.path());
    static_cast<QDialog*>(dialog)->accept();
  });
  // %s alone expands to the bare file name, giving the single argument przyklad.scn.
  form_.setParameterTemplate("%s");
  form_.BitBtn1Click();
  EXPECT_EQ(simulator_.waitForRecord(), Q(folder_.path() / "sim") + "\nprzyklad.scn\n");
  // The program chosen in the dialog is kept as the form's simulator file.
  EXPECT_EQ(form_.simulatorFile(), simulator_.path());
}

TEST_F(RunSimFormTest, TheContextMenuReplacesTheTemplateOrInsertsAtTheSelection) {
  QLineEdit* edit = form_.parameterEdit();
  QMenu* menu = form_.parameterMenu();
  QStringList entries;
  for (QAction* a : menu->actions()) entries << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(
      entries,
      QStringList({"Wstaw domyślne parametry", "Wstaw domyślne parametry (wersje sprzed 06.2003)",
                   "-", "Pełna ścieżka dostępu pliku scenerii (%p)",
                   "Relatywna ścieżka dostępu pliku scenerii (%r)", "Nazwa pliku scenerii (%s)",
                   "-", "Nazwa lokomotywy do prowadzenia (%v)"}));
  // The field starts with the default template.
  EXPECT_EQ(edit->text(), "-s %s -v %v");

  edit->setText("abc");
  edit->setSelection(0, 3);
  // A whole-template entry replaces the entire text, here the selected "abc".
  MenuEntry(menu, "Wstaw domyślne parametry (wersje sprzed 06.2003)")->trigger();
  EXPECT_EQ(edit->text(), "-s %r%s -v %v");
  // Characters 3 to 6 are "%r%s", so the single placeholder replaces both.
  edit->setSelection(3, 4);  // "%r%s"
  MenuEntry(menu, "Nazwa pliku scenerii (%s)")->trigger();
  EXPECT_EQ(edit->text(), "-s %s -v %v");
  // Moving the caret clears the selection, so %p is inserted before %s instead of replacing
  // anything.
  edit->setCursorPosition(3);
  MenuEntry(menu, "Pełna ścieżka dostępu pliku scenerii (%p)")->trigger();
  EXPECT_EQ(edit->text(), "-s %p%s -v %v");
  // With no selection the default entry still replaces the whole text, not just the caret
  // position.
  MenuEntry(menu, "Wstaw domyślne parametry")->trigger();
  EXPECT_EQ(edit->text(), "-s %s -v %v");
}

TEST_F(RunSimFormTest, ResizingKeepsTheRowsAtTheBottom) {
  form_.show();
  form_.resize(500, 600);
  QCoreApplication::processEvents();
  // The run button's left edge lies 96 pixels in from the right edge, as in RunSimFormLayout, and
  // a QRect's right() is left plus width minus one.
  EXPECT_EQ(form_.runButton()->geometry().right(), 500 - 96 + 88);
  // The tree is 69 pixels shorter than the height, the same difference RunSimLayoutTest shows for
  // 333 and 264.
  EXPECT_EQ(form_.tree()->height(), 600 + 27 - 96);
  EXPECT_EQ(form_.windowTitle(), "Wybierz skład");
  EXPECT_EQ(form_.minimumSize(), QSize(292, 73));
}

}  // namespace
}  // namespace ktv
