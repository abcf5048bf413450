// The tool windows on the main window: colours, legend, minimap, the picture size window, saving
// the picture and the print preview. Modal windows are answered by the tests.
#include <gtest/gtest.h>

#include <QAction>
#include <QColorDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/MainUnit.h"
#include "render/ColorsUnit.h"
#include "render/LegendaUnit.h"
#include "render/MiniMapUnit.h"
#include "render/PicSize.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScopedEnvironment.h"

namespace ktv {
namespace {

using test::Q;

class ToolWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    env_.set("KTV_SETTINGS_FILE", Q(folder_.path() / "settings.ini"));
    form_.show();
    form_.FinishStartup();
  }
  void load() { ASSERT_TRUE(form_.Load(Q(test::ExamplePath("przyklad.scn")))); }

  // Answers the next window of type W with `answer`; windows of other types shown first (the one
  // whose button brings it) are waited out.
  template <typename W>
  static void answer(std::function<void(W*)> answer) {
    test::AnswerNextModal([answer](QWidget* w) {
      if (auto* window = qobject_cast<W*>(w)) {
        answer(window);
      } else {
        ToolWindowsTest::answer<W>(answer);
      }
    });
  }
  // Saves with the name and filter given in the save dialog, answering the size window with its
  // defaults; `more` answers what the dialog asks on the way (the overwrite question).
  void saveAs(const std::filesystem::path& name, const QString& filter,
              std::function<void()> more = {}) {
    answer<QFileDialog>([=](QFileDialog* d) {
      d->selectNameFilter(filter);
      d->selectFile(Q(name));
      if (more) more();
      answer<TPicSizeForm>([](TPicSizeForm* size) { size->BitBtn1->click(); });
      static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, as its Save button
    });
    form_.runCommand(Command::SaveButton);
  }
  // Picks `color` in the colour dialog that a press on a swatch brings.
  static void pickColor(QColor color) {
    answer<QColorDialog>([color](QColorDialog* d) {
      d->setCurrentColor(color);
      static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, as its Save button
    });
  }

  test::TempFolder folder_;
  test::ScopedEnvironment env_;
  TForm1 form_;
};

TEST_F(ToolWindowsTest, TheColourWindowChangesTheSchemeOnlyWithOk) {
  const QColor magenta(255, 0, 255);
  // A swatch other than the background answers a press.
  answer<TColorsForm>([magenta](TColorsForm* w) {
    EXPECT_EQ(w->windowTitle(), "Wybierz kolory");
    pickColor(magenta);
    QTest::mousePress(w->swatch(&ColorScheme::Track), Qt::LeftButton);
    EXPECT_EQ(w->swatch(&ColorScheme::Track)->color(), magenta.rgb());
    w->BitBtn1->click();
  });
  form_.runCommand(Command::Colors);
  EXPECT_EQ(form_.colors().Track, magenta.rgb());

  // "Domyślne" then "Anuluj" leaves the scheme; the next opening shows it again.
  answer<TColorsForm>([](TColorsForm* w) {
    w->BitBtn3->click();
    EXPECT_EQ(w->swatchColors(), ColorScheme{});
    w->BitBtn2->click();
  });
  form_.runCommand(Command::Colors);
  EXPECT_EQ(form_.colors().Track, magenta.rgb());
  answer<TColorsForm>([magenta](TColorsForm* w) {
    EXPECT_EQ(w->swatch(&ColorScheme::Track)->color(), magenta.rgb());
    w->BitBtn2->click();
  });
  form_.runCommand(Command::Colors);
}

// However tall the group boxes' captions are in today's style, no swatch, label, line or the
// preview sits on a frame: each lies inside its group, below the caption.
TEST(ColourWindowLayout, EveryControlLiesInsideItsGroup) {
  ColorScheme scheme;
  TColorsForm form(scheme);
  form.show();
  const QList<QGroupBox*> groups = form.findChildren<QGroupBox*>();
  ASSERT_EQ(groups.size(), 2);
  for (const QGroupBox* group : groups) {
    const QRect inside = group->contentsRect();
    const QList<QWidget*> controls = group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_GE(controls.size(), 1);
    for (const QWidget* w : controls) {
      const auto* label = qobject_cast<const QLabel*>(w);
      EXPECT_TRUE(inside.contains(w->geometry()))
          << group->title().toStdString() << ": " << w->objectName().toStdString()
          << (label ? label->text().toStdString() : std::string());
    }
    EXPECT_TRUE(form.rect().contains(group->geometry())) << group->title().toStdString();
  }
  // The buttons stand under the preview.
  EXPECT_LT(form.findChild<QGroupBox*>("GroupBox2")->geometry().bottom(),
            form.BitBtn1->geometry().top());
}

TEST_F(ToolWindowsTest, OkWithoutASceneryRefillsTheEmptyPictureAndTheBackgroundAnswersARelease) {
  const QColor dark(10, 20, 30);
  answer<TColorsForm>([dark](TColorsForm* w) {
    ColorSwatch* bg = w->swatch(&ColorScheme::Background);
    QTest::mousePress(bg, Qt::LeftButton);  // no dialog on the press
    pickColor(dark);
    QTest::mouseRelease(bg, Qt::LeftButton);
    // The preview follows the swatch.
    EXPECT_EQ(w->preview().pixel(w->preview().width() - 3, 140), dark.rgb());
    w->BitBtn1->click();
  });
  form_.runCommand(Command::Colors);
  EXPECT_EQ(form_.picture().pixel(5, 5), dark.rgb());
  EXPECT_EQ(form_.picture().pixel(form_.picture().width() - 1, form_.picture().height() - 1),
            dark.rgb());
}

// What the user sees of one tool window: its "Pokaż", the window, its button, its "Rysuj na mapie".
struct WindowState {
  bool checked, visible, buttonMarked, onMapEnabled;
  bool operator==(const WindowState&) const = default;
};
void PrintTo(const WindowState& s, std::ostream* out) {
  *out << "{checked " << s.checked << ", visible " << s.visible << ", button " << s.buttonMarked
       << ", on map " << s.onMapEnabled << '}';
}

TEST_F(ToolWindowsTest, LegendAndMiniMapFollowTheirItemButtonCloseBoxAndKey) {
  load();
  struct Tool {
    Command show, onMap, button;
    QWidget* window;
    Qt::Key key;
  };
  const Tool tools[] = {
      {Command::ShowLegend, Command::LegendOnMap, Command::LegendButton, form_.legendForm(),
       Qt::Key_L},
      {Command::ShowMiniMap, Command::MiniMapOnMap, Command::MiniMapButton, form_.miniMapForm(),
       Qt::Key_M},
  };
  for (const Tool& t : tools) {
    const auto state = [&] {
      return WindowState{form_.action(t.show)->isChecked(), t.window->isVisible(),
                         form_.button(t.button)->isChecked(), form_.action(t.onMap)->isEnabled()};
    };
    const WindowState shown{true, true, true, true}, hidden{false, false, false, false};
    // Both start switched on; a load shows the legend, start-up the minimap.
    EXPECT_EQ(state(), shown);

    struct Step {
      const char* what;
      std::function<void()> act;
      WindowState expected;
      bool repaints;
    };
    const Step steps[] = {
        {"menu item off", [&] { form_.action(t.show)->trigger(); }, hidden, false},
        {"button on", [&] { form_.button(t.button)->click(); }, shown, true},
        {"close box", [&] { t.window->close(); }, hidden, false},
        {"key on", [&] { QTest::keyRelease(&form_, t.key, Qt::ControlModifier); }, shown, true},
        {"button off", [&] { form_.button(t.button)->click(); }, hidden, false},
        {"menu item on", [&] { form_.action(t.show)->trigger(); }, shown, true},
    };
    for (const Step& step : steps) {
      const std::size_t paints = form_.paintCount();
      step.act();
      EXPECT_EQ(state(), step.expected) << step.what;
      EXPECT_EQ(form_.paintCount() > paints, step.repaints) << step.what;
    }
    // Key releases in the tool window reach the main window's key handler.
    const bool tracks = form_.action(Command::PaintTrack)->isChecked();
    QTest::keyRelease(t.window, Qt::Key_T, Qt::ControlModifier);
    EXPECT_NE(form_.action(Command::PaintTrack)->isChecked(), tracks);
  }
}

TEST_F(ToolWindowsTest, TheLegendIsDrawnForTheMapTypeAndBothAreBlendedOnTheMap) {
  load();
  TLegendForm* legend = form_.legendForm();
  ASSERT_TRUE(legend->isVisible());
  EXPECT_EQ(legend->windowTitle(), "Legenda");
  EXPECT_EQ(legend->size(), QSize(100, 90));
  const QImage speed = legend->picture();
  form_.runCommand(Command::MapTypeNormal);
  EXPECT_NE(legend->picture(), speed);

  // "Rysuj na mapie" opaque: the legend's pixels at (15, 15) of the map.
  form_.action(Command::PaintTransparent)->trigger();
  form_.action(Command::LegendOnMap)->trigger();
  EXPECT_EQ(form_.picture().copy(15, 15, 100, 90), legend->picture());
  // And the minimap at the right edge, 15 pixels from the top, framed to this very paint.
  form_.action(Command::MiniMapOnMap)->trigger();
  const QImage& mini = form_.miniMapForm()->miniMap().picture();
  const QImage& map = form_.picture();
  EXPECT_EQ(map.copy(map.width() - mini.width(), 15, mini.width(), mini.height()), mini);
}

TEST_F(ToolWindowsTest, AMiniMapClickCentresTheViewOnWholeMetres) {
  TMiniMapForm* mini = form_.miniMapForm();
  ASSERT_TRUE(mini->isVisible());
  // Before any rendering a click has no map point: nothing happens.
  const std::size_t paints = form_.paintCount();
  QTest::mouseClick(mini, Qt::LeftButton, {}, QPoint(80, 70));
  EXPECT_EQ(form_.paintCount(), paints);

  load();
  EXPECT_EQ(mini->windowTitle(), "Miniaturka");
  EXPECT_EQ(mini->miniMap().size(), mini->size());
  // Zoomed in, so that the view does not take in the whole scenery.
  SceneryExtents& view = form_.document().view().rect;
  const float cx = (view.minX + view.maxX) / 2, cy = (view.minY + view.maxY) / 2;
  const float half = (view.maxX - view.minX) / 20;
  view = {cx - half, cy - half, cx + half, cy + half};
  form_.PaintButtonClick(PaintSender::Image);
  const SceneryExtents before = form_.document().view().rect;
  const float width = before.maxX - before.minX;
  const auto expected = MiniMapPointAt(mini->miniMap().transform(), 40, 30);
  ASSERT_TRUE(expected);
  QTest::mouseClick(mini, Qt::RightButton, {}, QPoint(40, 30));
  const SceneryExtents after = form_.document().view().rect;
  EXPECT_EQ(expected->X, std::round(expected->X));
  EXPECT_NEAR((after.minX + after.maxX) / 2, expected->X, 0.01);
  EXPECT_NEAR((after.minY + after.maxY) / 2, expected->Y, 0.01);
  EXPECT_NEAR(after.maxX - after.minX, width, 0.01);

  // A resize renders again at the new size.
  mini->resize(300, 250);
  EXPECT_EQ(mini->miniMap().size(), QSize(300, 250));
  EXPECT_TRUE(mini->miniMap().rendered());
}

TEST_F(ToolWindowsTest, ALineWithoutWidthIsOnTheMapAndTheMiniMapAfterAnotherScenery) {
  load();
  // One straight track running north-south: extents without width.
  const auto line = folder_.write(
      "linia.scn",
      "node -1 0 tor1 track normal 100 1.435 0.25 20 25 0 flat vis\nr.bmp 4 g.bmp 0.2 0.5 1.1\n"
      "0 0 0 0\n0 0 0\n0 0 0\n0 0 100 0\n0\nvelocity 80\nendtrack\n");
  ASSERT_TRUE(form_.Load(Q(line)));
  EXPECT_EQ(form_.document().scenery().extents.minX, form_.document().scenery().extents.maxX);

  // The map: the track down the middle, the background on either side.
  const QImage& map = form_.picture();
  const QRgb background = form_.colors().Background;
  const int w = map.width(), h = map.height();
  for (const int y : {h / 4, h / 2, 3 * h / 4}) {
    EXPECT_NE(map.pixel(w / 2, y), background) << y;
    EXPECT_EQ(map.pixel(w / 4, y), background) << y;
    EXPECT_EQ(map.pixel(3 * w / 4, y), background) << y;
  }

  // The minimap: rendered afresh, nothing left of the earlier scenery, the track in its middle.
  const MiniMap& mini = form_.miniMapForm()->miniMap();
  ASSERT_TRUE(mini.rendered());
  const QImage& rendering = mini.rendering();
  int track = 0, other = 0;
  for (int y = 0; y < rendering.height(); ++y) {
    for (int x = 0; x < rendering.width(); ++x) {
      const QRgb pixel = rendering.pixel(x, y) | 0xFF000000u;
      if (pixel == form_.colors().Track) {
        ++track;
        EXPECT_LE(std::abs(x - rendering.width() / 2), 2) << x << "," << y;
      } else if (pixel != background) {
        ++other;
      }
    }
  }
  EXPECT_GT(track, rendering.height() * 3 / 4);
  EXPECT_EQ(other, 0);
}

TEST_F(ToolWindowsTest, ThePictureSizeWindowHoldsItsFieldsTo10To3000) {
  TPicSizeForm size;
  EXPECT_EQ(size.windowTitle(), "Podaj rozmiar obrazu");
  EXPECT_EQ(size.pictureWidth(), 800);
  EXPECT_EQ(size.pictureHeight(), 600);
  size.SpinEdit1->stepUp();
  EXPECT_EQ(size.pictureWidth(), 810);
  EXPECT_EQ(size.SpinEdit2->toolTip(), QString::fromUtf8("Wysokość"));

  struct Case {
    const char* typed;
    int side;
  };
  for (const Case c : {Case{"5", 10}, {"99999", 999}, {"3000", 3000}, {"", 10}}) {
    size.SpinEdit1->selectAll();
    QTest::keyClick(size.SpinEdit1, Qt::Key_Delete);
    QTest::keyClicks(size.SpinEdit1, c.typed);
    EXPECT_EQ(size.pictureWidth(), c.side) << c.typed;
  }
}

TEST_F(ToolWindowsTest, AKnownExtensionDecidesTheFormatElseTheFilterAddsItsOwn) {
  load();
  answer<QFileDialog>([&](QFileDialog* d) {
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Zapisz mapę jako..."));
    EXPECT_EQ(d->nameFilters(), QStringList({"Bitmapa (*.bmp)", "Format GIF (*.gif)",
                                             "Format JPEG (*.jpg)", "PNG (*.png)"}));
    EXPECT_EQ(d->selectedNameFilter(), "Bitmapa (*.bmp)");
    d->reject();
  });
  form_.runCommand(Command::SaveButton);

  // The default BMP filter and a name ending in ".png": a PNG file.
  saveAs(folder_.path() / "mapa.png", "Bitmapa (*.bmp)");
  EXPECT_EQ(QImageReader(Q(folder_.path() / "mapa.png")).format(), "png");

  // The GIF filter and a name without extension: "mapa.gif", a GIF file of the size window's
  // 800 x 600.
  saveAs(folder_.path() / "mapa", "Format GIF (*.gif)");
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "mapa"));
  const std::string bytes = test::ReadFileBytes(folder_.path() / "mapa.gif");
  ASSERT_GE(bytes.size(), 10u);
  EXPECT_EQ(bytes.substr(0, 3), "GIF");
  EXPECT_EQ(static_cast<unsigned char>(bytes[6]) | static_cast<unsigned char>(bytes[7]) << 8, 800);
  EXPECT_EQ(static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8, 600);

  // The JPEG entry still takes ".jpeg" names.
  saveAs(folder_.path() / "mapa.JPEG", "Format GIF (*.gif)");
  EXPECT_EQ(QImageReader(Q(folder_.path() / "mapa.JPEG")).format(), "jpeg");

  // Typing "mapa" again with the GIF filter asks about the file really written, "mapa.gif".
  QString question;
  saveAs(folder_.path() / "mapa", "Format GIF (*.gif)", [&] {
    answer<QMessageBox>([&](QMessageBox* box) {
      question = box->text();
      box->button(QMessageBox::Yes)->click();
    });
  });
  EXPECT_TRUE(question.contains("mapa.gif")) << question.toStdString();
}

TEST_F(ToolWindowsTest, ThePictureSizeWindowsValuesCountHoweverItIsClosed) {
  load();
  const std::filesystem::path png = folder_.path() / "mapa.png";
  answer<QFileDialog>([&](QFileDialog* d) {
    d->selectNameFilter("PNG (*.png)");
    d->selectFile(Q(png));
    answer<TPicSizeForm>([](TPicSizeForm* size) {
      size->SpinEdit1->setValue(300);
      size->SpinEdit2->setValue(10);
      size->reject();  // closed without OK: the values still count
    });
    static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, as its Save button
  });
  form_.runCommand(Command::SavePicture);
  const QImage saved(Q(png), "PNG");
  EXPECT_EQ(saved.size(), QSize(300, 10));
}

// The first entry of the editors' drop-down is drawn bold: the menu is as wide as the same
// entries need with that one set in bold, so its caption is not cut ("1. (!Niez…iniowany)").
TEST_F(ToolWindowsTest, TheEditorsDropDownIsWideEnoughForItsBoldFirstEntry) {
  QMenu* editors = form_.editorsMenu();
  ASSERT_EQ(editors->defaultAction(), editors->actions().first());
  QMenu reference;
  for (const QAction* a : editors->actions()) {
    QAction* copy = a->isSeparator() ? reference.addSeparator() : reference.addAction(a->text());
    copy->setEnabled(a->isEnabled());
  }
  QFont bold = reference.font();
  bold.setBold(true);
  reference.actions().first()->setFont(bold);
  EXPECT_GE(editors->sizeHint().width(), reference.sizeHint().width());
}

TEST_F(ToolWindowsTest, PrintPreviewShowsWhiteUntilTheRepaintButton) {
  load();
  const QImage& picture = form_.picture();
  const QPoint corner(picture.width() - 1, picture.height() - 1);
  ASSERT_EQ(picture.pixel(corner), form_.colors().Background);
  form_.runCommand(Command::PrintPreview);
  EXPECT_EQ(form_.picture().pixel(corner), qRgb(255, 255, 255));
  form_.button(Command::RepaintButton)->click();
  EXPECT_EQ(form_.picture().pixel(corner), form_.colors().Background);
}

TEST_F(ToolWindowsTest, TheWindowsKeepTheirPlacesBetweenRuns) {
  form_.miniMapForm()->move(40, 50);
  form_.miniMapForm()->resize(200, 160);
  form_.legendForm()->move(300, 310);
  form_.close();
  TForm1 next;
  next.FinishStartup();
  EXPECT_EQ(next.miniMapForm()->pos(), QPoint(40, 50));
  EXPECT_EQ(next.miniMapForm()->size(), QSize(200, 160));
  EXPECT_EQ(next.legendForm()->pos(), QPoint(300, 310));
}

}  // namespace
}  // namespace ktv
