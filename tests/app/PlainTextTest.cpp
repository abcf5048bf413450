// Names, words and paths from a scenery file show as they are written on every surface of the
// windows: nothing is taken for markup, and no file named in such a text is opened. The hostile
// texts name a pipe that counts its readers: a surface that took `<img src=...>` for a picture
// would open it (and, with a real pipe, wait for good).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <functional>

#include "app/AboutUnit.h"
#include "app/MainUnit.h"
#include "app/MapArea.h"
#include "app/MessageBoxes.h"
#include "app/Navigation.h"
#include "app/PlainText.h"
#include "app/Pointing.h"
#include "app/SceneryDocument.h"
#include "details/ProperytyUnit.h"
#include "details/SceneryProperytyUnit.h"
#include "model/TextCodec.h"
#include "render/PicSize.h"
#include "tests/model/SceneryText.h"
#include "tests/support/FifoTrap.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ShownText.h"

namespace ktv {
namespace {

using test::Q;
using test::Shown;
using test::ShownToolTip;

QString FromCp1250(std::string_view bytes) {
  return QString::fromStdString(Cp1250ToUtf8(bytes));
}

// The label of a message box that holds its text.
QLabel* MessageLabel(QMessageBox& box) {
  return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// A surface shows `text` and returns what it shows once laid out and drawn. A tooltip breaks
// long lines of its own.
struct Surface {
  const char* name;
  std::function<QString(const QString& text)> show;
  bool breaksLines = false;
};

void PrintTo(const Surface& surface, std::ostream* out) {
  *out << surface.name;
}

QString ShowBox(std::unique_ptr<QMessageBox> box) {
  box->show();
  box->grab();
  const QString shown = Shown(MessageLabel(*box));
  box->close();
  return shown;
}

QString ShowToolTipOf(QWidget& widget) {
  widget.show();
  const QPoint at(5, 5);
  QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
  QApplication::sendEvent(&widget, &help);
  QLabel* tip = ShownToolTip();
  if (tip == nullptr) return QStringLiteral("(no tooltip)");
  tip->grab();
  const QString shown = Shown(tip);
  QToolTip::hideText();
  return shown;
}

const Surface kSurfaces[] = {
    {"error box",
     [](const QString& text) {
       return ShowBox(MakeMessageBox(nullptr, MessageKind::Error, text, QMessageBox::Ok));
     }},
    {"general error box",
     [](const QString& text) { return ShowBox(MakeApplicationErrorBox(nullptr, text)); }},
    {"input box prompt",
     [](const QString& text) {
       QString shown = QStringLiteral("(no input box)");
       test::AnswerNextModal([&shown](QWidget* box) {
         box->grab();
         if (auto* prompt = box->findChild<QLabel*>(QStringLiteral("InputBoxPrompt")))
           shown = Shown(prompt);
         QTest::keyClick(box, Qt::Key_Escape);
       });
       InputBox(nullptr, QStringLiteral("Przypisanie do toru"), text, QStringLiteral("tor"));
       return shown;
     }},
    {"tooltip shown for a place",
     [](const QString& text) {
       ShowPlainToolTip(QPoint(40, 40), text, nullptr);
       QLabel* tip = ShownToolTip();
       if (tip == nullptr) return QStringLiteral("(no tooltip)");
       tip->grab();
       const QString shown = Shown(tip);
       QToolTip::hideText();
       return shown;
     },
     true},
    {"a widget's own tooltip",
     [](const QString& text) {
       InstallPlainToolTips(*qApp);
       QWidget widget;
       widget.resize(50, 50);
       widget.setToolTip(text);
       return ShowToolTipOf(widget);
     },
     true},
    {"a tool button's tooltip from its action",
     [](const QString& text) {
       InstallPlainToolTips(*qApp);
       QToolButton button;
       QAction action(text);
       action.setToolTip(text);
       button.setDefaultAction(&action);
       return ShowToolTipOf(button);
     },
     true},
};

class PlainTextSurface : public testing::TestWithParam<Surface> {};

TEST_P(PlainTextSurface, ShowsMarkupAndEntitiesAsWrittenAndOpensNothing) {
  test::TempFolder folder;
  test::FifoTrap pipe(folder.path() / "pipe");
  const QString picture = Q(pipe.path());
  const QString texts[] = {
      // A tab or a no-break space stands for the blank inside a tag.
      QStringLiteral("<img\tsrc=") + picture + QStringLiteral(">"),
      QStringLiteral("<img\u00a0src=") + picture + QStringLiteral(">"),
      QStringLiteral("Nie odnaleziono toru <b>tor</b> &amp; <img src=\"") + picture +
          QStringLiteral("\">\rCzy chcesz sam przypisac pociąg do toru?"),
      QStringLiteral("<h1>a\tb</h1><table><tr><td>&lt;</td></tr></table>"),
  };
  for (const QString& text : texts) {
    QString expected = text;
    expected.replace(u'\r', u'\n');
    QString shown = GetParam().show(text);
    if (GetParam().breaksLines) {
      expected.remove(u'\n');
      shown.remove(u'\n');
    }
    EXPECT_EQ(shown, expected) << GetParam().name;
  }
  EXPECT_EQ(pipe.stop(), 0) << GetParam().name << " opened the file named in a text";
}

INSTANTIATE_TEST_SUITE_P(Surfaces, PlainTextSurface, testing::ValuesIn(kSurfaces),
                         [](const testing::TestParamInfo<Surface>& info) {
                           QString name = QString::fromLatin1(info.param.name);
                           name.remove(u' ').remove(u'\'');
                           return name.toStdString();
                         });

TEST(PlainToolTip, ALongNameIsBrokenToFitAndKeepsEveryCharacter) {
  const QFont font = QToolTip::font();
  const int limit = 300;
  const QString name(255, u'x');
  const QString text = QStringLiteral("Tor ") + name + QStringLiteral("\nPrędkość: 100 km/h");
  const QStringList lines = ToolTipLines(text, font, limit);
  ASSERT_GT(lines.size(), 3);
  EXPECT_EQ(lines.join(QString()), QString(text).remove(u'\n'));
  EXPECT_EQ(lines.last(), QStringLiteral("Prędkość: 100 km/h"));
  const QFontMetrics metrics(font);
  for (const QString& line : lines)
    EXPECT_LE(metrics.horizontalAdvance(line), limit) << line.toStdString();

  // On the screen: no wider than the screen, and every character shown.
  ShowPlainToolTip(QPoint(10, 10), text, nullptr);
  QLabel* tip = ShownToolTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_LT(tip->width(), tip->screen()->availableGeometry().width() * 2 / 3);
  EXPECT_EQ(Shown(tip).remove(u'\n'), QString(text).remove(u'\n'));
  QToolTip::hideText();
}

TEST(PlainToolTip, BlanksAndEmptyLinesStayAsTheyAre) {
  const QString text = QStringLiteral("  a  \tb\n\nc ");
  ShowPlainToolTip(QPoint(10, 10), text, nullptr);
  QLabel* tip = ShownToolTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(Shown(tip), text);
  QToolTip::hideText();
}

// Menus and captions have markup of their own: an ampersand marks a shortcut letter, a tab the
// shortcut column, "[*]" the place of the modified mark.
TEST(PlainText, MenuEntriesAndCaptionsShowTheirText) {
  QMenu menu;
  QAction* entry = menu.addAction(PlainMenuText(QStringLiteral("R&D <b>&amp;\t[*].scn")));
  // iconText() is the caption without its shortcut marks, as the menu draws it.
  EXPECT_EQ(entry->iconText(), QStringLiteral("R&D <b>&amp; [*].scn"));

  QWidget window;
  window.setWindowTitle(PlainWindowTitle(QStringLiteral("C:\\[*]\\a[*][*]b.scn - Tarvo")));
  window.show();
  ASSERT_NE(window.windowHandle(), nullptr);
  EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("C:\\[*]\\a[*][*]b.scn - Tarvo"));
}

// A whole hostile scenery: one whose names, words and file name are markup, loaded in
// the author work mode; the error box, the caption, the recent file, the status bar, the map's
// tooltip and both properties windows show them as written.
class WindowTextTest : public testing::Test {
 protected:
  void SetUp() override {
    env_.set("KTV_SETTINGS_FILE", Q(folder_.path() / "settings.ini"));
    folder_.write("settings.ini", "[KTV]\nOwnerMode=1\n");
  }

  test::TempFolder folder_;
  test::ScopedEnvironment env_;
};

TEST_F(WindowTextTest, NamesWordsAndPathsShowAsWrittenAndNothingIsOpened) {
  test::FifoTrap pipe(folder_.path() / "pipe");
  const std::string picture = pipe.path().string();
  const std::string trackName = "<img\tsrc=" + picture + "><b>tor</b>&amp;";
  const std::string trainsetName = "<img\xa0src=" + picture + ">&lt;";
  const std::string fileName = "<b>[*]&amp;\tR&D.scn";
  const QString path =
      Q(folder_.write(fileName, test::Straight(trackName, {0, 0, 0}, {150, 0, 200}, "100") +
                                    "FirstInit\ntrainset " + trainsetName + " " + trackName +
                                    " 0 40\nendtrainset\n"));
  // A word that does not convert ends the reading with a box that quotes it.
  const std::string badWord = "<img\tsrc=" + picture + ">";
  const QString broken =
      Q(folder_.write("x.scn",
                      "node -1 0 a track normal 100 1.435 0.25 20 25 0 flat vis\n"
                      "r.bmp 4 g.bmp 0.2 0.5 1.1\n0 " +
                          badWord + " 0 0\n0 0 0\n0 0 0\n0 0 100 0\n0\nendtrack\n"));

  TForm1 form;
  form.resize(600, 500);
  form.show();
  form.FinishStartup();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  QString errorShown;
  test::AnswerNextModal([&errorShown](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    box->grab();
    errorShown = Shown(MessageLabel(*box));
    box->button(QMessageBox::Ok)->click();
  });
  form.Load(broken);
  EXPECT_EQ(errorShown,
            QString::fromStdString("'" + badWord + "' is not a valid floating point value"));

  form.Load(path);
  // The caption and the recent file.
  EXPECT_EQ(form.windowHandle()->title(), path + QStringLiteral(" - Tarvo Track Viewer"));
  const QAction* recent = form.findChild<QAction*>(QStringLiteral("MRUList1"));
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(recent->iconText(), QStringLiteral("<b>[*]&amp; R&D.scn"));

  // The status bar.
  auto* status = form.findChild<QLabel*>(QStringLiteral("StatusBar1Text"));
  ASSERT_NE(status, nullptr);
  form.showStatus(QString::fromStdString(badWord));
  status->grab();
  EXPECT_EQ(Shown(status), QString::fromStdString(badWord));

  // The map's tooltip on the track.
  MapArea* area = form.mapArea();
  const QImage& map = form.picture();
  const SceneryDocument& doc = form.document();
  std::optional<QPoint> onTrack;
  for (int y = 10; y < map.height() - 10 && !onTrack; y += 2) {
    for (int x = 10; x < map.width() - 10 && !onTrack; ++x) {
      if (map.pixel(x, y) == form.colors().Background) continue;
      if (HitTest(doc.scenery(), doc.index(), PixelToMap(doc.view(), {x, y}), 1 / doc.view().scale,
                  {true, false, false, false}, doc.work().curveSteps))
        onTrack = QPoint(x, y);
    }
  }
  ASSERT_TRUE(onTrack);
  const qreal ratio = area->devicePixelRatioF();
  const QPoint logical(qRound(onTrack->x() / ratio), qRound(onTrack->y() / ratio));
  QHelpEvent help(QEvent::ToolTip, logical, area->mapToGlobal(logical));
  QApplication::sendEvent(area, &help);
  QLabel* tip = ShownToolTip();
  ASSERT_NE(tip, nullptr);
  tip->grab();
  // (Line breaks aside: the tooltip breaks the long name to fit.)
  const QString tipShown = Shown(tip).remove(u'\n');
  EXPECT_TRUE(tipShown.startsWith(QStringLiteral("Tor ") + FromCp1250(trackName)))
      << tipShown.toStdString();
  EXPECT_TRUE(tipShown.contains(QStringLiteral("Skład: ") + FromCp1250(trainsetName)))
      << tipShown.toStdString();
  QToolTip::hideText();

  // "Właściwości toru" and "Właściwości scenerii".
  TProperytyForm* track = form.properytyForm();
  track->ShowTrackProperties(trackName);
  track->show();
  track->grab();
  EXPECT_EQ(Shown(track->label("TrackNameText")), FromCp1250(trackName));
  EXPECT_EQ(Shown(track->label("SkladName")), FromCp1250(trainsetName));
  TSceneryProperytyForm* scenery = form.sceneryProperytyForm();
  scenery->show();
  scenery->grab();
  auto* file = scenery->findChild<QLabel*>(QStringLiteral("FileName"));
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(Shown(file).endsWith(QString::fromStdString(fileName))) << Shown(file).toStdString();
  track->close();
  scenery->close();

  EXPECT_EQ(pipe.stop(), 0) << "a text from the scenery opened the file it names";
}

// No label of any window guesses the format of its text: a future label that shows a name must
// not be able to forget it.
TEST_F(WindowTextTest, NoLabelOfTheWindowsGuessesItsTextFormat) {
  TForm1 form;
  form.FinishStartup();
  TAboutForm about;
  TPicSizeForm size(&form);
  QStringList guessing;
  for (QWidget* widget : QApplication::allWidgets()) {
    const auto* label = qobject_cast<QLabel*>(widget);
    if (label != nullptr && label->textFormat() == Qt::AutoText)
      guessing << label->objectName() + QStringLiteral(" \"") + label->text() + u'"' +
                      QStringLiteral(" in ") + label->window()->metaObject()->className();
  }
  EXPECT_TRUE(guessing.isEmpty()) << guessing.join(u'\n').toStdString();
}

}  // namespace
}  // namespace ktv
