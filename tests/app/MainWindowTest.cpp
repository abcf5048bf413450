// The main window as a user meets it: its menus and buttons, loading, the command line, keys and
// closing with the settings written. Message boxes are answered by the tests.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>

#include "app/MainUnit.h"
#include "app/MapArea.h"
#include "app/Pointing.h"
#include "app/WorkModeUnit.h"
#include "details/SceneryProperytyUnit.h"
#include "details/ShowTrack.h"
#include "details/TrackList.h"
#include "platform/KeyValueFile.h"
#include "tests/model/SceneryText.h"
#include "tests/support/FifoTrap.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/QtPaths.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnvironment.h"
#include "tools/EditSourceUnit.h"
#include "tools/RunUnit.h"

namespace ktv {
namespace {

using test::Q;

QString ExamplePath() {
  return Q(test::ExamplePath("przyklad.scn"));
}

// Every test gets its own settings file.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override { env_.set("KTV_SETTINGS_FILE", settingsFile()); }
  QString settingsFile() const { return Q(folder_.path() / "settings.ini"); }
  QString settingsText() const {
    return QString::fromStdString(test::ReadFileBytes(folder_.path() / "settings.ini"));
  }

  // Answers the next message box with `button`, keeping its text; another modal window shown
  // first (the one whose button brings the box) is waited out.
  void answerMessage(QMessageBox::StandardButton button) { answerMessages({button}); }
  // The next boxes in turn, each with its button.
  void answerMessages(QList<QMessageBox::StandardButton> buttons) {
    if (buttons.isEmpty()) return;
    test::AnswerNextModal([this, buttons](QWidget* w) mutable {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) {
        answerMessages(buttons);
        return;
      }
      messages_ << box->text();
      titles_ << box->windowTitle();
      const QMessageBox::StandardButton button = buttons.takeFirst();
      answerMessages(buttons);  // armed before the click, which may bring the next box
      box->button(button)->click();
    });
  }

  test::TempFolder folder_;
  test::ScopedEnvironment env_;
  QStringList messages_;
  QStringList titles_;
};

// What the menus show at start: caption, shortcut, enabled, checked; "-" for a separator.
QStringList MenuLines(const QMenu* menu, const QString& indent = {}) {
  QStringList lines;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      lines << indent + "-";
      continue;
    }
    if (!a->isVisible()) continue;
    QString line = indent + a->text().replace('\t', " | ");
    if (!a->isEnabled()) line += " [off]";
    if (a->isChecked()) line += " [x]";
    lines << line;
    if (a->menu()) lines << MenuLines(a->menu(), indent + "  ");
  }
  return lines;
}

TEST_F(MainWindowTest, StartsEmptyWithItsMenusButtonsAndCaption) {
  TForm1 form;
  form.FinishStartup();
  EXPECT_EQ(form.windowTitle(), "Tarvo Track Viewer");
  EXPECT_GE(form.minimumWidth(), 415);
  EXPECT_GE(form.minimumHeight(), 440);

  // No help file beside the test program: "Pomoc" is off.
  const QStringList expected = {
      "Ładuj plik scenerii... | Ctrl+O",
      "Ostatnio otwarte",
      "-",
      "Edytuj źródła... | Ctrl+Alt+E",
      "-",
      "Zapisz obraz scenerii do pliku... | Ctrl+S [off]",
      "Drukuj obraz scenerii... | Ctrl+P [off]",
      "Podgląd wydruku | Alt+P [off]",
      "-",
      "Uruchom symulator... | F9 [off]",
      "-",
      "Właściwości... [off]",
      "-",
      "Zamknij | F10",
      "Łapa | Ctrl+1 [off]",
      "Lupa | Ctrl+2 [off]",
      "Linijka | Ctrl+3 [off]",
      "-",
      "Idź do punktu... | Ctrl+G [off]",
      "Legenda",
      "  Pokaż | Ctrl+L [x]",
      "  Rysuj na mapie | Ctrl+Alt+L",
      "Miniaturka",
      "  Pokaż | Ctrl+M [x]",
      "  Rysuj na mapie | Ctrl+Alt+M",
      "Lista nazwanych torów [off]",
      "  Pokaż",
      "  Animowane powiększenie",
      "Rysuj półprzezroczyste [x]",
      "Rysuj",
      "  Tory | Ctrl+T [x]",
      "  Trakcję | Ctrl+V",
      "  Drogi | Ctrl+D [x]",
      "  Rzeki | Ctrl+R [x]",
      "  -",
      "  Ograniczenia",
      "  Wzniesienia",
      "Typ mapy",
      "  Prędkość szlakowa [x]",
      "  Hipsometryczna",
      "  Wzniesieniowa",
      "  Zwykła",
      "Kolory...",
      "-",
      "Tryb pracy...",
      "Przeładowuj po zmianie plików",
      "Pomoc | F1 [off]",
      "-",
      "O programie...",
  };
  QStringList shown;
  QStringList titles;
  for (const TopMenu m :
       {TopMenu::File, TopMenu::Tools, TopMenu::Windows, TopMenu::Options, TopMenu::Help}) {
    titles << form.topMenu(m)->title();
    shown << MenuLines(form.topMenu(m));
  }
  EXPECT_EQ(titles, QStringList({"Plik", "Narzędzia", "Okna", "Opcje", "Pomoc"}));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(form.action(Command::LegendMenu)->statusTip(), "Legenda");
  EXPECT_EQ(form.action(Command::TrackListMenu)->statusTip(), "Lista torów");

  struct Button {
    Command command;
    const char* hint;
    bool enabled;
  };
  const Button buttons[] = {
      {Command::OpenButton, "", true},
      {Command::EditSourceButton, "Edytuj źródła (Ctrl+E)", false},
      {Command::RepaintButton, "Przerysuj scenerię", false},
      {Command::SaveButton, "Zapisz obraz scenerii do pliku (Ctrl+S)", false},
      {Command::PrintButton, "Drukuj obraz scenerii (Ctrl+P); Podgląd wydruku (Alt+P)", false},
      {Command::RunSimButton, "Uruchom symulator z bierzącą scenerią", false},
      {Command::HandButton, "Łapa (Ctrl+1)", false},
      {Command::ZoomButton, "Lupa (Ctrl+2)", false},
      {Command::RulerButton, "Linijka (Ctrl+3)", false},
      {Command::LegendButton, "Legenda", true},
      {Command::MiniMapButton, "Miniaturka", true},
      {Command::TrackListButton, "Lista torów", false},
  };
  for (const Button& b : buttons) {
    QToolButton* button = form.button(b.command);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint)) << b.hint;
    EXPECT_EQ(button->isEnabled(), b.enabled) << b.hint;
    EXPECT_FALSE(button->icon().isNull()) << b.hint;
  }
  // The window buttons are marked while their window's "Pokaż" is checked.
  EXPECT_TRUE(form.button(Command::LegendButton)->isChecked());
  EXPECT_FALSE(form.button(Command::TrackListButton)->isChecked());

  // Nothing to repaint yet: the picture is the background.
  EXPECT_EQ(form.picture().pixel(5, 5), form.colors().Background);
}

TEST_F(MainWindowTest, TheFirstLoadEnablesTheCommandsAndLaterLoadsKeepTheTool) {
  TForm1 form;
  form.FinishStartup();
  const QString path = ExamplePath();
  ASSERT_TRUE(form.Load(path));

  EXPECT_EQ(form.windowTitle(), path + " - Tarvo Track Viewer");
  EXPECT_TRUE(QRegularExpression(R"(^Wczyt\.\+Optymaliz\.\+Rys\.: \d+:\d\d\.\d\d\d$)")
                  .match(form.statusText())
                  .hasMatch())
      << form.statusText().toStdString();
  for (const Command c : {Command::SavePicture, Command::Print, Command::PrintPreview,
                          Command::RunSim, Command::SceneryProperties, Command::HandTool,
                          Command::RepaintButton, Command::EditSourceButton}) {
    EXPECT_TRUE(form.action(c)->isEnabled()) << static_cast<int>(c);
  }
  EXPECT_TRUE(form.action(Command::ZoomTool)->isChecked());
  EXPECT_TRUE(form.button(Command::ZoomButton)->isChecked());
  EXPECT_EQ(form.recentFiles().slot(0).path, path);
  EXPECT_EQ(form.recentFiles().slot(0).caption, "przyklad.scn");
  EXPECT_GT(form.document().view().scale, 0);

  // The map is drawn: some pixel differs from the background.
  const QImage& picture = form.picture();
  bool drawn = false;
  for (int y = 0; y < picture.height() && !drawn; y += 2) {
    for (int x = 0; x < picture.width() && !drawn; x += 2) {
      drawn = picture.pixel(x, y) != form.colors().Background;
    }
  }
  EXPECT_TRUE(drawn);

  form.runCommand(Command::HandButton);
  form.Load(path);
  EXPECT_TRUE(form.action(Command::HandTool)->isChecked());
}

TEST_F(MainWindowTest, AMissingFileIsReportedAndChangesNothing) {
  TForm1 form;
  form.FinishStartup();
  ASSERT_TRUE(form.Load(ExamplePath()));
  const QString caption = form.windowTitle();
  const QImage before = form.picture();
  const QString missing = Q(folder_.path() / "nie ma.scn");

  answerMessage(QMessageBox::Ok);
  EXPECT_FALSE(form.Load(missing));
  EXPECT_EQ(messages_, QStringList{"Plik o nazwie " + missing + " nie istnieje!"});
  EXPECT_EQ(titles_, QStringList{"Error"});
  EXPECT_EQ(form.windowTitle(), caption);
  EXPECT_EQ(form.recentFiles().slot(0).path, ExamplePath());
  EXPECT_EQ(form.picture(), before);

  // A folder is no scenery file either.
  answerMessage(QMessageBox::Ok);
  EXPECT_FALSE(form.Load(Q(folder_.path())));
  EXPECT_EQ(messages_.size(), 2);
}

TEST_F(MainWindowTest, AConversionErrorIsReportedOnceThePartlyReadMapIsShown) {
  TForm1 form;
  form.FinishStartup();
  const QString path = Q(test::FixturePath("render/broken_number.scn"));
  QString captionWhenReported;
  test::AnswerNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    messages_ << box->text();
    captionWhenReported = form.windowTitle();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_TRUE(form.Load(path));
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains("1x0")) << messages_[0].toStdString();
  EXPECT_EQ(captionWhenReported, path + " - Tarvo Track Viewer");
  EXPECT_EQ(form.document().scenery().tracks.size(), 1u);
  EXPECT_TRUE(form.action(Command::RepaintButton)->isEnabled());
}

TEST_F(MainWindowTest, AFileWhoseReadFailsIsReportedLikeOneThatCannotBeOpened) {
  // The system's file opens and tells a size of 0, but reading it fails (EIO).
  const std::filesystem::path memory = "/proc/self/mem";
  if (!std::filesystem::exists(memory)) GTEST_SKIP() << "no " << memory;
  std::filesystem::create_symlink(memory, folder_.path() / "mem.scn");
  const QString main = Q(
      folder_.write("main.scn", test::Straight("a", {0, 0, 0}, {100, 0, 0}) + "include mem.scn\n"));
  TForm1 form;
  form.FinishStartup();
  answerMessage(QMessageBox::Ok);
  EXPECT_TRUE(form.Load(Q(memory)));
  answerMessage(QMessageBox::Ok);
  EXPECT_TRUE(form.Load(main));
  EXPECT_EQ(messages_,
            QStringList({"Nie można odczytać pliku /proc/self/mem",
                         "Nie można odczytać pliku " + Q(folder_.path() / "mem.scn")}));
  EXPECT_EQ(titles_, QStringList({"Error", "Error"}));
  // What came before the file that failed is shown.
  EXPECT_EQ(form.document().scenery().tracks.size(), 1u);
}

TEST_F(MainWindowTest, AnEmptySceneryDroppedOnTheWindowLeavesNoOldMapBehind) {
  TForm1 form;
  form.FinishStartup();
  form.Load(ExamplePath());
  const QString empty = Q(folder_.write("pusta.scn", "// nic\n"));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(empty)});
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(&form, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(&form, &drop);
  EXPECT_EQ(form.windowTitle(), empty + " - Tarvo Track Viewer");
  const QImage& picture = form.picture();
  for (int y = 0; y < picture.height(); y += 7) {
    for (int x = 0; x < picture.width(); x += 7) {
      ASSERT_EQ(picture.pixel(x, y), form.colors().Background) << x << "," << y;
    }
  }
}

TEST_F(MainWindowTest, ADoubleClickOnANamedTrackSelectsItInTheShownTrackList) {
  folder_.write("settings.ini", "[KTV]\nOwnerMode=1\n");
  TForm1 form;
  form.resize(700, 600);
  form.show();
  form.FinishStartup();
  answerMessages({QMessageBox::No});  // the example's trainset without its track
  form.Load(ExamplePath());
  form.runCommand(Command::TrackListButton);
  ASSERT_TRUE(form.trackListForm()->isVisible());

  // A pixel on a drawn track that has a name.
  MapArea* area = form.mapArea();
  const QImage& picture = form.picture();
  std::optional<QPoint> onTrack;
  std::string name;
  for (int y = 40; y < picture.height() - 40 && !onTrack; y += 3) {
    for (int x = 40; x < picture.width() - 40 && !onTrack; ++x) {
      if (picture.pixel(x, y) == form.colors().Background) continue;
      const MapPoint p = PixelToMap(form.document().view(), {x, y});
      const auto hit = HitTest(form.document().scenery(), form.document().index(), p,
                               1 / form.document().view().scale, {true, false, false, false},
                               form.document().work().curveSteps);
      if (hit && !hit->segment->name().empty()) {
        onTrack = QPoint(x, y);
        name = std::string(hit->segment->name());
      }
    }
  }
  ASSERT_TRUE(onTrack);
  const qreal ratio = area->devicePixelRatioF();
  const QPoint logical(qRound(onTrack->x() / ratio), qRound(onTrack->y() / ratio));
  // As the system delivers a double click: a click, then the double click in place of the second
  // press. The first click has zoomed in; the track is still the one clicked.
  QTest::mouseClick(area, Qt::LeftButton, {}, logical);
  QTest::mouseDClick(area, Qt::LeftButton, {}, logical);
  EXPECT_EQ(form.trackListForm()->SelectedTrackName(), name);
}

TEST_F(MainWindowTest, CloseWritesTheSettingsAndTheNextStartReadsThem) {
  {
    TForm1 form;
    form.FinishStartup();
    form.Load(ExamplePath());
    form.runCommand(Command::MapTypeElevation);
    form.action(Command::PaintTraction)->trigger();  // checks it and repaints
    form.resize(600, 500);
    form.close();
    EXPECT_FALSE(form.closeFailure());
  }
  const QString written = settingsText();
  EXPECT_TRUE(written.contains("MFX2=600")) << written.toStdString();
  EXPECT_TRUE(written.contains("MapType=3"));

  TForm1 again;
  again.FinishStartup();
  EXPECT_TRUE(again.action(Command::MapTypeElevation)->isChecked());
  EXPECT_TRUE(again.action(Command::PaintTraction)->isChecked());
  EXPECT_EQ(again.recentFiles().slot(0).path, ExamplePath());
  EXPECT_EQ(again.size(), QSize(600, 500));
}

TEST_F(MainWindowTest, ASettingsFileThatCannotBeWrittenIsReportedAtClose) {
  // The settings live in a folder that is a file: nothing can be made there.
  const auto blocker = folder_.write("blocker", "x");
  env_.set("KTV_SETTINGS_FILE", Q(blocker / "settings.ini"));
  // The file type kept beside the settings cannot be registered either: that is reported at
  // start, and start-up goes on.
  answerMessage(QMessageBox::Ok);
  TForm1 form;
  form.FinishStartup();
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].startsWith("Failed to create key")) << messages_[0].toStdString();
  answerMessage(QMessageBox::Ok);
  form.close();
  ASSERT_TRUE(form.closeFailure().has_value());
  EXPECT_EQ(messages_.size(), 2);
  EXPECT_EQ(messages_.value(1), *form.closeFailure());
}

TEST_F(MainWindowTest, ADamagedSettingsFileIsToldOfOnceAndTheRestOfItKept) {
  folder_.write("settings.ini", "[KTV]\nMapType=3\nthis line is no setting\n");
  answerMessage(QMessageBox::Ok);
  TForm1 form;
  form.FinishStartup();
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(titles_[0], "Warning");
  EXPECT_TRUE(messages_[0].contains(settingsFile())) << messages_[0].toStdString();
  EXPECT_TRUE(form.action(Command::MapTypeElevation)->isChecked());
}

TEST_F(MainWindowTest, ASettingsFileThatCannotBeReadIsToldOfAtStartAndTheRunGoesOn) {
  // A pipe in the file's place would stop the start for good if it were opened to be read.
  test::FifoTrap pipe(folder_.path() / "settings.ini");
  answerMessage(QMessageBox::Ok);
  {
    TForm1 form;
    form.FinishStartup();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_EQ(titles_[0], "Warning");
    EXPECT_TRUE(messages_[0].startsWith("Nie udało się odczytać pliku ustawień " + settingsFile() +
                                        " (to nie jest zwykły plik)"))
        << messages_[0].toStdString();
    EXPECT_TRUE(form.action(Command::MapTypeVelocity)->isChecked());  // the default
    answerMessage(QMessageBox::Ok);  // the close tells that nothing was written
    form.close();
  }
  EXPECT_EQ(messages_.size(), 2);
  EXPECT_EQ(pipe.stop(), 0) << "the settings pipe was opened";
}

// An empty file, a binary or a file of another kind loads as an empty map; the status bar says
// that nothing was found, so that the empty map is not taken for a fault of the drawing.
TEST_F(MainWindowTest, ASceneryWithNothingToDrawSaysSo) {
  TForm1 form;
  form.FinishStartup();
  const std::string binary(
      "\x7f"
      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
      20);
  for (const std::string& bytes : {std::string(), binary, std::string("atmo 1 2 3 endatmo\n")}) {
    form.Load(Q(folder_.write("nothing.scn", bytes)));
    EXPECT_TRUE(form.statusText().startsWith("Nic do narysowania. Wczyt.+Optymaliz.+Rys.: "))
        << form.statusText().toStdString();
  }
  form.Load(ExamplePath());
  EXPECT_TRUE(form.statusText().startsWith("Wczyt.+Optymaliz.+Rys.: "))
      << form.statusText().toStdString();
}

TEST_F(MainWindowTest, TheCommandLineOpensEditsOrLoadsABareName) {
  {
    TForm1 form;
    form.FinishStartup({StartupCommand::Action::Open, ExamplePath()});
    EXPECT_EQ(form.windowTitle(), ExamplePath() + " - Tarvo Track Viewer");
  }
  {
    // "/e": editor 1 gets the file, nothing is loaded and the window closes with its settings.
    const test::RecordingProgram editor(folder_, "editor.sh");
    folder_.write("settings.ini", "[KTV\\Editors]\nName0=Zapis\nExe0=" +
                                      editor.path().toStdString() + "\nParam0=-n %f\n");
    TForm1 form;
    form.show();
    form.FinishStartup({StartupCommand::Action::Edit, "C:\\Scenerie\\a b.scn"});
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.document().loaded());
    // The path is one argument, its blank and all.
    EXPECT_EQ(editor.waitForRecord(), QDir::currentPath() + "\n-n\nC:\\Scenerie\\a b.scn\n");
    EXPECT_TRUE(settingsText().contains("MFX1="));
  }
}

TEST_F(MainWindowTest, TheLaunchersTakeTheirSettingsAndGiveThemBackAtClose) {
  folder_.write("settings.ini",
                "[KTV]\nEditors=3\nSimFile=/opt/sim/ra07\nRunSimParam=-s %r%s\n"
                "[KTV\\Bounds]\nRSX1=40\nRSY1=50\nRSX2=400\nRSY2=300\n"
                "[KTV\\Editors]\nName0=Kate\nExe0=/usr/bin/kate\nParam0=-n %f\n"
                "Name2=Vi\nExe2=/usr/bin/vi\nName5=Unread\nExe5=/usr/bin/x\n");
  {
    TForm1 form;
    form.FinishStartup();
    // The list offers three editors; the menu always nine, those without a name disabled. The
    // slots beyond the three keep what they hold.
    EXPECT_EQ(form.editSourceForm()->list()->count(), 3);
    EXPECT_EQ(form.editSourceForm()->nameEdit()->text(), "Kate");
    QStringList entries;
    for (QAction* a : form.editorsMenu()->actions()) {
      if (a->isSeparator()) continue;
      entries << a->text().replace('\t', " | ") + (a->isEnabled() ? "" : " [off]") +
                     (a->statusTip().isEmpty() ? "" : " (" + a->statusTip() + ")");
    }
    EXPECT_EQ(entries,
              QStringList({"1. Kate | Ctrl+E (/usr/bin/kate -n %f)", "2. (!Niezdefiniowany) [off]",
                           "3. Vi (/usr/bin/vi )", "4. (!Niezdefiniowany) [off]",
                           "5. (!Niezdefiniowany) [off]", "6. Unread (/usr/bin/x )",
                           "7. (!Niezdefiniowany) [off]", "8. (!Niezdefiniowany) [off]",
                           "9. (!Niezdefiniowany) [off]", "Ustawienia... | Ctrl+Alt+E"}));
    EXPECT_EQ(form.runSimForm()->simulatorFile(), "/opt/sim/ra07");
    EXPECT_EQ(form.runSimForm()->parameterTemplate(), "-s %r%s");
    EXPECT_EQ(form.runSimForm()->pos(), QPoint(40, 50));
    EXPECT_EQ(form.runSimForm()->size(), QSize(400, 300));

    // Ctrl+Alt+E: the editors window; naming editor 2 there shows in the menu once it closes.
    test::AnswerNextModal([&](QWidget* w) {
      auto* editors = qobject_cast<TEditSourceForm*>(w);
      ASSERT_NE(editors, nullptr);
      editors->list()->setCurrentIndex(1);
      editors->nameEdit()->setText("Mousepad");
      editors->accept();
    });
    QTest::keyRelease(&form, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(form.editorsMenu()->actions().value(1)->text(), "2. Mousepad");
    EXPECT_TRUE(form.editorsMenu()->actions().value(1)->isEnabled());
    form.runSimForm()->setParameterTemplate("-v %v");
    form.close();
  }
  const QString written = settingsText();
  for (const char* line :
       {"Name1=Mousepad", "Name0=Kate", "Param0=-n %f", "Name5=Unread\n", "Exe5=/usr/bin/x\n",
        "RunSimParam=-v %v", "SimFile=/opt/sim/ra07", "RSX1=40", "RSY2=300"}) {
    EXPECT_TRUE(written.contains(QString::fromUtf8(line))) << line;
  }
}

TEST_F(MainWindowTest, EveryLoadHandsItsPathToTheLaunchers) {
  const test::RecordingProgram editor(folder_, "editor.sh");
  folder_.write("settings.ini", "[KTV\\Editors]\nName0=Zapis\nExe0=" + editor.path().toStdString() +
                                    "\nParam0=--file=%f\n");
  TForm1 form;
  form.show();
  form.FinishStartup();
  EXPECT_FALSE(form.editSourceForm()->editButton()->isEnabled());
  ASSERT_TRUE(form.Load(ExamplePath()));
  EXPECT_TRUE(form.editSourceForm()->editButton()->isEnabled());
  EXPECT_EQ(form.editSourceForm()->sceneryFile(), ExamplePath());

  // Ctrl+E opens the scenery in editor 1.
  QTest::keyRelease(&form, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(editor.waitForRecord(), QDir::currentPath() + "\n--file=" + ExamplePath() + "\n");

  // F9: the simulator window with the trainsets of the scenery.
  int trainsets = -1;
  test::AnswerNextModal([&](QWidget* w) {
    auto* sim = qobject_cast<TRunSimForm*>(w);
    ASSERT_NE(sim, nullptr);
    trainsets = sim->tree()->topLevelItemCount();
    sim->reject();
  });
  QTest::keyRelease(&form, Qt::Key_F9);
  EXPECT_EQ(trainsets, 4);  // ghostview and the three trainsets
}

TEST_F(MainWindowTest, KeysRunTheirCommandsOnRelease) {
  TForm1 form;
  form.show();
  form.FinishStartup();
  // Before a load Ctrl+S has nothing to save: no dialog may open (the test would hang otherwise).
  QTest::keyRelease(&form, Qt::Key_S, Qt::ControlModifier);

  form.Load(ExamplePath());
  const bool tracks = form.action(Command::PaintTrack)->isChecked();
  QTest::keyRelease(&form, Qt::Key_T, Qt::ControlModifier);
  EXPECT_NE(form.action(Command::PaintTrack)->isChecked(), tracks);
  // Ctrl+Shift+T is no command.
  QTest::keyRelease(&form, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_NE(form.action(Command::PaintTrack)->isChecked(), tracks);
  // Ctrl let go a moment before the letter still counts as Ctrl and the letter.
  QTest::keyPress(&form, Qt::Key_T, Qt::ControlModifier);
  QTest::keyRelease(&form, Qt::Key_T, Qt::NoModifier);
  EXPECT_EQ(form.action(Command::PaintTrack)->isChecked(), tracks);
  // A Cyrillic layout gives Cyrillic letters: Ctrl+Е on the T key is still Ctrl+T. The native
  // codes are those of the T key (X11 key code, Windows virtual key).
  QKeyEvent cyrillicT(QEvent::KeyRelease, 0x0415, Qt::ControlModifier, 28, 'T', 0);
  QCoreApplication::sendEvent(&form, &cyrillicT);
  EXPECT_NE(form.action(Command::PaintTrack)->isChecked(), tracks);
  // A made-up event without native codes stays the letter it says it is: no command.
  QKeyEvent unplaced(QEvent::KeyRelease, 0x0415, Qt::ControlModifier);
  QCoreApplication::sendEvent(&form, &unplaced);
  EXPECT_NE(form.action(Command::PaintTrack)->isChecked(), tracks);
  QTest::keyRelease(&form, Qt::Key_1, Qt::ControlModifier);
  EXPECT_TRUE(form.action(Command::HandTool)->isChecked());
  QTest::keyRelease(&form, Qt::Key_L, Qt::ControlModifier);
  EXPECT_FALSE(form.action(Command::ShowLegend)->isChecked());
  EXPECT_FALSE(form.action(Command::LegendOnMap)->isEnabled());
  QTest::keyRelease(&form, Qt::Key_F10, Qt::NoModifier);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(MainWindowTest, LayersAndMapTypesRepaint) {
  TForm1 form;
  form.resize(600, 500);
  form.show();
  form.FinishStartup();
  form.Load(ExamplePath());
  const QImage speed = form.picture();
  form.runCommand(Command::MapTypeNormal);
  EXPECT_TRUE(form.action(Command::MapTypeNormal)->isChecked());
  EXPECT_NE(form.picture(), speed);
  // Choosing the type already shown keeps it and does nothing else.
  const QImage normal = form.picture();
  form.action(Command::MapTypeNormal)->trigger();
  EXPECT_TRUE(form.action(Command::MapTypeNormal)->isChecked());
  EXPECT_EQ(form.picture(), normal);

  form.action(Command::PaintTrack)->trigger();
  form.action(Command::PaintRoad)->trigger();
  form.action(Command::PaintRiver)->trigger();
  // Nothing but the background and the scale bar in its corner.
  EXPECT_EQ(form.picture().pixel(form.picture().width() / 2, form.picture().height() / 2),
            form.colors().Background);
}

TEST_F(MainWindowTest, TheWorkModeWindowOffersToReloadAndSwitchesTheTrackList) {
  TForm1 form;
  form.FinishStartup();
  EXPECT_FALSE(form.action(Command::TrackListMenu)->isEnabled());
  form.Load(ExamplePath());
  const std::uint64_t revision = form.document().revision();

  test::AnswerNextModal([&](QWidget* w) {
    auto* window = qobject_cast<TWorkModeForm*>(w);
    ASSERT_NE(window, nullptr);
    window->OwnerMode->click();
    // After OK: the reload question, then the author mode's question about the trainset whose
    // track the example leaves out.
    answerMessages({QMessageBox::Yes, QMessageBox::No});
    window->BitBtn1->click();
  });
  form.runCommand(Command::WorkMode);
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_EQ(messages_[0], "Czy przeładować scenerię teraz?");
  EXPECT_EQ(titles_[0], "Confirm");
  EXPECT_TRUE(messages_[1].startsWith("Nie odnaleziono toru bocznica_zniesiona"))
      << messages_[1].toStdString();
  EXPECT_GT(form.document().revision(), revision);
  EXPECT_TRUE(form.document().work().authorMode());
  EXPECT_EQ(form.document().work().curveSteps, 100);  // the slider stays at 2: author mode's 100
  EXPECT_TRUE(form.action(Command::TrackListMenu)->isEnabled());
  EXPECT_TRUE(form.button(Command::TrackListButton)->isEnabled());
}

TEST_F(MainWindowTest, TheNamedTrackListFollowsTheMenuTheLoadsAndTheMap) {
  TForm1 form;
  form.FinishStartup();
  test::AnswerNextModal([](QWidget* w) {
    auto* window = qobject_cast<TWorkModeForm*>(w);
    ASSERT_NE(window, nullptr);
    window->OwnerMode->click();
    window->BitBtn1->click();
  });
  form.runCommand(Command::WorkMode);
  answerMessage(QMessageBox::No);  // the trainset whose track the example leaves out
  ASSERT_TRUE(form.Load(ExamplePath()));

  TTrackListForm* list = form.trackListForm();
  EXPECT_FALSE(list->isVisible());
  form.runCommand(Command::TrackListButton);
  ASSERT_TRUE(list->isVisible());
  EXPECT_TRUE(form.action(Command::ShowTrackList)->isChecked());
  EXPECT_TRUE(form.button(Command::TrackListButton)->defaultAction()->isChecked());
  const QStringList entries = list->shownEntries();
  ASSERT_TRUE(entries.contains("tor_peronowy_1 - osobowy"));

  // "Animowane powiększenie" and the list's button mirror each other.
  form.action(Command::AnimateZoom)->trigger();
  EXPECT_TRUE(list->animateZoomButton()->isChecked());
  list->animateZoomButton()->click();
  EXPECT_FALSE(form.action(Command::AnimateZoom)->isChecked());

  // Picking an entry with "Pokazuj tor na mapie" down takes the map to the track.
  list->showOnMapButton()->click();
  list->listView()->setCurrentIndex(
      list->listView()->model()->index(entries.indexOf("tor_peronowy_1 - osobowy"), 0));
  const auto target = FindShowTrackTarget(form.document().scenery().tracks, "tor_peronowy_1");
  ASSERT_TRUE(target);
  const SceneryExtents& view = form.document().view().rect;
  EXPECT_NEAR((view.minX + view.maxX) / 2, target->centre.X, 0.5);
  EXPECT_NEAR((view.minY + view.maxY) / 2, target->centre.Y, 0.5);
  EXPECT_GE(std::min(view.maxX - view.minX, view.maxY - view.minY), 199.f);
  EXPECT_EQ(form.statusText().left(10), QStringLiteral("Rysowanie:"));
  EXPECT_FALSE(form.document().trackListBusy);

  // A load while the list is shown builds it afresh, with nothing selected.
  answerMessage(QMessageBox::No);
  ASSERT_TRUE(form.Load(ExamplePath()));
  EXPECT_EQ(list->shownEntries(), entries);
  EXPECT_EQ(list->SelectedTrackName(), "");

  // The list's own close box turns "Pokaż" and the button off.
  list->close();
  EXPECT_FALSE(form.action(Command::ShowTrackList)->isChecked());
  EXPECT_FALSE(form.button(Command::TrackListButton)->defaultAction()->isChecked());
}

TEST_F(MainWindowTest, ScenePropertiesAreComputedAtTheFirstOpeningAfterALoad) {
  TForm1 form;
  form.FinishStartup();
  ASSERT_TRUE(form.Load(ExamplePath()));
  QString trackCount;
  const auto openAndRead = [&] {
    test::AnswerNextModal([&](QWidget* w) {
      auto* dialog = qobject_cast<TSceneryProperytyForm*>(w);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Właściwości scenerii"));
      trackCount = dialog->label("TrackCount")->text();
      dialog->accept();
    });
    form.runCommand(Command::SceneryProperties);
  };
  openAndRead();
  EXPECT_EQ(trackCount, QString::number(form.document().scenery().tracks.size()));
  EXPECT_EQ(form.sceneryProperytyForm()->computations(), 1);
  openAndRead();
  EXPECT_EQ(form.sceneryProperytyForm()->computations(), 1);
  ASSERT_TRUE(form.Load(ExamplePath()));
  openAndRead();
  EXPECT_EQ(form.sceneryProperytyForm()->computations(), 2);
}

}  // namespace
}  // namespace ktv
