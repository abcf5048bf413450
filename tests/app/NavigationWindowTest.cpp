// Navigation on the real main window: hand drags, the ruler, zoom clicks and the wheel.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <fstream>

#include "app/MainUnit.h"
#include "app/MapArea.h"
#include "app/Pointing.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ModalWindows.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ShownText.h"

namespace ktv {
namespace {

// Each test gets a 600 x 500 main window that has finished starting up and is on screen. The
// settings file variable is set before the window is made, so the window reads its settings from
// the temporary folder. Members are destroyed in reverse order, so the window goes before the
// variable is restored and the folder is removed.
class NavigationWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    env_.set("KTV_SETTINGS_FILE", QString::fromStdString((folder_.path() / "s.ini").string()));
    form_ = std::make_unique<TForm1>();
    form_->resize(600, 500);
    form_->show();
    form_->FinishStartup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    area_ = form_->mapArea();
  }
  void load() { form_->Load(QString::fromStdString(test::ExamplePath("przyklad.scn").string())); }
  // A part of the scenery, so moves are not taken back by the limit on zooming out.
  void zoomIn() {
    // Because w and h are half-sizes, the view becomes a quarter of the extents' width and height
    // around their centre: extents 8000 m wide give a view 2000 m wide. The repaint then draws
    // that view.
    const SceneryExtents e = form_->document().scenery().extents;
    const float w = (e.maxX - e.minX) / 8, h = (e.maxY - e.minY) / 8;
    const float cx = (e.minX + e.maxX) / 2, cy = (e.minY + e.maxY) / 2;
    form_->document().view().rect = {cx - w, cy - h, cx + w, cy + h};
    form_->PaintButtonClick(PaintSender::Image);
  }
  // A wheel turn as the window gets it from the system.
  void turnWheel(int delta, Qt::KeyboardModifiers modifiers) {
    // A vertical turn at the map's centre, sent to the window rather than to the map area.
    QWheelEvent wheel(centre(), area_->mapToGlobal(centre()), {}, {0, delta}, Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form_.get(), &wheel);
  }
  QPoint centre() const { return QPoint(area_->width() / 2, area_->height() / 2); }
  SceneryExtents view() const { return form_->document().view().rect; }

  test::TempFolder folder_;
  test::ScopedEnvironment env_;
  std::unique_ptr<TForm1> form_;
  MapArea* area_ = nullptr;
};

TEST_F(NavigationWindowTest, NothingHappensBeforeTheFirstLoad) {
  // Before any scenery is loaded, a click and a wheel turn are ignored: nothing is painted and no
  // tool is chosen.
  const std::size_t paints = form_->paintCount();
  QTest::mouseClick(area_, Qt::LeftButton, {}, QPoint(5, 5));
  turnWheel(120, {});
  EXPECT_EQ(form_->paintCount(), paints);
  EXPECT_EQ(form_->tool(), Tool::None);
}

TEST_F(NavigationWindowTest, AHandDragPaintsOnceAtTheReleaseAndTheGrabbedPointFollows) {
  load();
  zoomIn();
  form_->runCommand(Command::HandButton);
  const SceneryExtents before = view();
  const float scale = form_->document().view().scale;
  const std::size_t paints = form_->paintCount();
  const QPoint from = centre();
  QTest::mousePress(area_, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 5; ++step) {
    // Moves are built by hand so that each one reports the left button as held.
    QMouseEvent move(QEvent::MouseMove, from + QPoint(10 * step, 6 * step),
                     area_->mapToGlobal(from + QPoint(10 * step, 6 * step)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(area_, &move);
  }
  EXPECT_EQ(form_->paintCount(), paints);  // dragging only moves the finished picture
  QTest::mouseRelease(area_, Qt::LeftButton, {}, from + QPoint(50, 30));
  EXPECT_EQ(form_->paintCount(), paints + 1);
  const qreal ratio = area_->devicePixelRatioF();
  // The view moves opposite to the drag by the offset in picture pixels over the scale: with ratio
  // 1 and scale 2, dragging 50 pixels right lowers minX by 25 m.
  EXPECT_NEAR(view().minX, before.minX - 50 * ratio / scale, 0.01);
  EXPECT_NEAR(view().minY, before.minY - 30 * ratio / scale, 0.01);
}

TEST_F(NavigationWindowTest, TheRulerReportsTheDistance) {
  load();
  form_->runCommand(Command::RulerButton);
  const float scale = form_->document().view().scale;
  QString text;
  // The handler is registered first because the ruler's result box is modal. A press and release
  // on one pixel measure zero, which FormatDistance writes as 0,0 m.
  test::AnswerNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  QTest::mousePress(area_, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseRelease(area_, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_EQ(text, "Odległość między wybranymi punktami wynosi ok. 0,0 m");
  EXPECT_GT(scale, 0);
}

TEST_F(NavigationWindowTest, AZoomClickHalvesTheViewAndMovesThePointerToTheCentre) {
  load();
  ASSERT_EQ(form_->tool(), Tool::Zoom);
  const SceneryExtents before = view();
  // The pointer is put on the click point first, so the last check shows that it really moved to
  // the centre.
  QCursor::setPos(area_->mapToGlobal(QPoint(100, 100)));
  QTest::mouseClick(area_, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_NEAR(view().maxX - view().minX, (before.maxX - before.minX) / 2, 1);
  EXPECT_EQ(QCursor::pos(), area_->mapToGlobal(centre()));
}

TEST_F(NavigationWindowTest, TheWheelPansAndCtrlWheelZooms) {
  load();
  zoomIn();
  const SceneryExtents before = view();
  const float h = before.maxY - before.minY;
  // A plain turn of 120 presses the top edge zone and pans by a quarter of the height; with Ctrl,
  // 120 presses the centre and zooms in, halving the width.
  turnWheel(120, {});
  EXPECT_NEAR(view().minY, before.minY - h / 4, 0.5);

  const float w = view().maxX - view().minX;
  turnWheel(120, Qt::ControlModifier);
  EXPECT_NEAR(view().maxX - view().minX, w / 2, 1);

  // Ctrl+wheel with the hand records a drag start as a press would: the release moves nothing
  // but repaints.
  form_->runCommand(Command::HandButton);
  turnWheel(120, Qt::ControlModifier);
  const std::size_t paints = form_->paintCount();
  // The release is at the same centre pixel the wheel's press used, so the drag has zero length.
  QTest::mouseRelease(area_, Qt::LeftButton, {}, QPoint(area_->width() / 2, area_->height() / 2));
  EXPECT_EQ(form_->paintCount(), paints + 1);
}

TEST_F(NavigationWindowTest, ThePointerPositionGoToAPointAndCopyingAPosition) {
  load();
  zoomIn();
  // The status bar shows where the pointer is, in the file's coordinates.
  const QPoint at(area_->width() / 3, area_->height() / 3);
  QTest::mouseMove(area_, at);
  // The expected text converts the same logical point to a picture pixel and then to map
  // coordinates.
  const MapPoint map = PixelToMap(form_->document().view(), area_->picturePixel(at));
  EXPECT_EQ(form_->coordinatesText(), CoordinatesText(map));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(area_, &leave);
  EXPECT_EQ(form_->coordinatesText(), "");

  // Resting on a drawn track shows what it is; on empty land nothing.
  const QImage& picture = form_->picture();
  std::optional<QPoint> onTrack;
  // Scans one row a little below the middle, 40 pixels in from each side, for the first pixel not
  // in the background colour, where the example scenery draws a track. Picture pixels are divided
  // by the device pixel ratio to give the logical point for the tooltip event.
  const int row = picture.height() / 2 + 7;
  for (int x = 40; x < picture.width() - 40 && !onTrack; ++x) {
    if (picture.pixel(x, row) != form_->colors().Background) onTrack = QPoint(x, row);
  }
  ASSERT_TRUE(onTrack);
  const qreal ratio = area_->devicePixelRatioF();
  const QPoint logical(static_cast<int>(onTrack->x() / ratio), static_cast<int>(row / ratio));
  QHelpEvent help(QEvent::ToolTip, logical, area_->mapToGlobal(logical));
  QApplication::sendEvent(area_, &help);
  const QString tip = test::ShownToolTipText();
  EXPECT_TRUE(tip.startsWith("Tor")) << tip.toStdString();
  EXPECT_TRUE(tip.contains("km/h"));

  // Go to a point typed with a decimal comma: the view's centre moves there, its size stays.
  const SceneryExtents before = view();
  // The dialog takes both decimal separators. The centre moves to the inputs with both signs
  // turned, (-12.5, 300.25), since the view's coordinates are the file's negated.
  test::AnswerNextModal([](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("GoToX")->setText("12,5");
    dialog->findChild<QLineEdit*>("GoToZ")->setText("-300.25");
    static_cast<QDialog*>(dialog)->accept();
  });
  QTest::keyRelease(form_.get(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_NEAR((view().minX + view().maxX) / 2, -12.5, 0.01);
  EXPECT_NEAR((view().minY + view().maxY) / 2, 300.25, 0.01);
  EXPECT_NEAR(view().maxX - view().minX, before.maxX - before.minX, 0.01);

  // Ctrl+Shift+C copies the position under the pointer as a file writes it.
  QTest::mouseMove(area_, centre());
  QTest::keyRelease(form_.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  // The pointer is at the centre, now (-12.5, 300.25) on the map; the copied text has three words,
  // and the first and last are back in the file's signs, near 12.5 and -300.25.
  const QStringList words = QGuiApplication::clipboard()->text().split(' ');
  ASSERT_EQ(words.size(), 3);
  EXPECT_NEAR(words[0].toDouble(), 12.5, 1);
  EXPECT_NEAR(words[2].toDouble(), -300.25, 1);
  EXPECT_TRUE(form_->statusText().startsWith("Skopiowano pozycję: "));
}

TEST_F(NavigationWindowTest, AChangedFileIsReloadedKeepingTheView) {
  // A copy of the example; the test adds a track to a file the main file includes.
  const std::filesystem::path copy = folder_.path() / "kopia";
  // The example folder is copied so that changing a file leaves the shared example files as they
  // are.
  std::filesystem::copy(test::ExamplePath("."), copy, std::filesystem::copy_options::recursive);
  const QString main = QString::fromStdString((copy / "przyklad.scn").string());
  form_->Load(main);
  form_->action(Command::ReloadOnChange)->trigger();
  zoomIn();
  const SceneryExtents before = view();
  const std::size_t tracks = form_->document().scenery().tracks.size();
  const std::uint64_t revision = form_->document().revision();

  {
    // Written in binary with CRLF line ends so the bytes land as given; the block adds one track.
    // The stream closes at the end of the scope, flushing it before the wait.
    std::ofstream out(copy / "otoczenie.scn", std::ios::app | std::ios::binary);
    out << "\r\nnode -1 0 nowy track normal 100 1.435 0.25 20 25 0 flat vis\r\n"
           "rail.bmp 4 grass.bmp 0.2 0.5 1.1\r\n5000 0 5000 0\r\n0 0 0\r\n0 0 0\r\n"
           "5100 0 5000 0\r\n0\r\nendtrack\r\n";
  }
  // qWaitFor processes events while it polls, so the file watch can fire and reload; a changed
  // revision marks the reload, and five seconds are allowed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_->document().revision() != revision; }, 5000));
  EXPECT_EQ(form_->document().scenery().tracks.size(), tracks + 1);
  // The view keeps its zoomed-in bounds instead of going back to the extents.
  EXPECT_NEAR(view().minX, before.minX, 0.01);
  EXPECT_NEAR(view().maxY, before.maxY, 0.01);
  EXPECT_TRUE(
      form_->statusText().startsWith("Przeładowano po zmianie pliku. Wczyt.+Optymaliz.+Rys.: "))
      << form_->statusText().toStdString();
}

}  // namespace
}  // namespace ktv
