/*
 * Paints the splash picture once into an image: a stylised map, a title panel with the program
 * icon, and a frame whose light strip at the bottom holds the stage text. A fixed-size dialog
 * shows that image, with two labels on top: one for the version text and one for the current
 * loading stage. The Startup style is a frameless splash that stays on top and ignores Escape; the
 * other style is a modal dialog with a close button. The wait cursor set in the constructor is
 * restored exactly once, by whichever comes first of done(), closeEvent() or the destructor.
 */
#include "SplashScreenUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "Icons.h"
#include "PlainText.h"

namespace ktv {

namespace {

// The picture, the frame and the label positions are all laid out in these pixel coordinates.
constexpr int kWidth = 523;
constexpr int kHeight = 350;
// The map fills rows 0 to 325, and DrawFrame fills the 24 rows below, where the stage label sits
// at y 332.
constexpr int kStripTop = 326;  // the light strip under the progress line

// Always bold; a caller that wants normal weight clears it afterwards. The families are tried in
// order, and the style hint applies when none of them is installed.
QFont FontOf(const QStringList& families, QFont::StyleHint hint, int pixels, bool italic) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(hint);
  font.setPixelSize(pixels);
  font.setBold(true);
  font.setItalic(italic);
  return font;
}

// Round caps and joins let the two strokes of the river and the road, a wide one under a narrow
// one, end without square corners.
QPen Round(const QColor& color, qreal width) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawMap(QPainter& p) {
  QLinearGradient paper(0, 0, 0, kStripTop);
  paper.setColorAt(0, QColor(244, 240, 224));
  paper.setColorAt(1, QColor(218, 230, 204));
  p.fillRect(QRect(0, 0, kWidth, kStripTop), paper);

  p.setPen(QPen(QColor(206, 210, 194), 1));
  for (int x = 20; x < kWidth; x += 40) p.drawLine(x, 0, x, kStripTop);
  for (int y = 18; y < kStripTop; y += 40) p.drawLine(0, y, kWidth, y);

  // Hills as contour lines.
  p.setPen(QPen(QColor(200, 178, 140), 1.2));
  p.setBrush(Qt::NoBrush);
  // Five rings around each hill: the outermost ring at (440, 250) has radii 20+4·16 = 84 and
  // 12+4·10 = 52.
  for (int i = 0; i < 5; ++i) {
    p.drawEllipse(QPointF(440, 250), 20 + i * 16, 12 + i * 10);
    p.drawEllipse(QPointF(60, 60), 10 + i * 12, 8 + i * 9);
  }

  QPainterPath river(QPointF(523, 40));
  river.cubicTo(QPointF(420, 120), QPointF(330, 170), QPointF(250, 230));
  river.cubicTo(QPointF(190, 275), QPointF(110, 280), QPointF(0, 318));
  // The wide darker stroke under the narrow lighter one gives the river a bank outline; the road
  // below is drawn the same way.
  p.setPen(Round(QColor(110, 160, 225), 11));
  p.drawPath(river);
  p.setPen(Round(QColor(165, 205, 245), 5));
  p.drawPath(river);

  QPainterPath road(QPointF(0, 190));
  road.cubicTo(QPointF(140, 170), QPointF(260, 300), QPointF(523, 286));
  p.setPen(Round(QColor(150, 150, 150), 6));
  p.drawPath(road);
  p.setPen(Round(QColor(250, 250, 250), 2));
  p.drawPath(road);

  // Track coloured by line speed, as the map shows it: slow red, then yellow, fast green.
  QPainterPath line(QPointF(-5, 238));
  line.cubicTo(QPointF(120, 220), QPointF(180, 160), QPointF(300, 190));
  line.cubicTo(QPointF(400, 215), QPointF(450, 120), QPointF(530, 110));
  const QColor speeds[] = {QColor(200, 30, 30), QColor(230, 160, 20), QColor(230, 210, 30),
                           QColor(40, 160, 50), QColor(20, 120, 40)};
  constexpr int kPieces = 5;
  // Splits the track into five equal fractions of its length, each sampled at 21 points: piece 1
  // runs from (1+0)/5 = 0.2 to (1+20/20)/5 = 0.4, so neighbouring pieces share their end points
  // and leave no gap.
  for (int i = 0; i < kPieces; ++i) {
    QPolygonF piece;
    for (int k = 0; k <= 20; ++k) piece << line.pointAtPercent((i + k / 20.0) / kPieces);
    p.setPen(Round(speeds[i], 5));
    p.drawPolyline(piece);
  }
  // Starts at 0.55, the same point as the middle station.
  QPainterPath branch(line.pointAtPercent(0.55));
  branch.cubicTo(QPointF(360, 260), QPointF(380, 300), QPointF(360, 330));
  p.setPen(Round(QColor(230, 160, 20), 4));
  p.drawPath(branch);

  // Stations.
  p.setPen(QPen(QColor(90, 20, 20), 1));
  p.setBrush(QColor(200, 40, 40));
  for (qreal at : {0.18, 0.55, 0.86}) {
    const QPointF c = line.pointAtPercent(at);
    // Each station is a 14×8 box centred on the track point horizontally and sitting 4 to 12
    // pixels above it.
    p.drawRect(QRectF(c.x() - 7, c.y() - 12, 14, 8));
  }
}

void DrawTitle(QPainter& p) {
  const QFont title =
      FontOf({"Arial", "Liberation Sans", "DejaVu Sans"}, QFont::SansSerif, 28, false);
  const QString name = QStringLiteral("Tarvo Track Viewer");
  const int nameWidth = QFontMetrics(title).horizontalAdvance(name);
  constexpr int kIconSize = 52;
  // The icon follows the measured title width, so it stays 16 pixels right of the text whichever
  // font is found.
  const int iconLeft = 100 + nameWidth + 16;

  p.setPen(QPen(QColor(255, 255, 255, 220), 1));
  p.setBrush(QColor(255, 255, 255, 175));
  // The panel runs from x 82 to 16 pixels past the icon: with a 250-pixel title, iconLeft is 366
  // and the width is 366+52+16−82 = 352.
  p.drawRoundedRect(QRectF(82, 34, iconLeft + kIconSize + 16 - 82, 116), 10, 10);
  p.drawImage(QPointF(iconLeft, 66), ProgramIconImage(kIconSize));

  QFont small = FontOf({"Arial", "Liberation Sans", "DejaVu Sans"}, QFont::SansSerif, 14, false);
  small.setBold(false);
  small.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  p.setFont(small);
  p.setPen(QColor(90, 90, 90));
  p.drawText(QPointF(101, 62), QStringLiteral("VelkarSoft"));

  p.setFont(title);
  // A faint shadow 1.5 pixels down and to the right, drawn before the green title so the title
  // covers it.
  p.setPen(QColor(0, 0, 0, 45));
  p.drawText(QPointF(100.5, 107.5), name);
  p.setPen(QColor(25, 85, 40));
  p.drawText(QPointF(99, 106), name);
}

void DrawFrame(QPainter& p) {
  p.fillRect(QRect(0, kStripTop, kWidth, kHeight - kStripTop), QColor(236, 233, 216));
  p.setPen(QColor(150, 150, 140));
  p.drawLine(0, kStripTop, kWidth, kStripTop);
  p.setBrush(Qt::NoBrush);
  p.setPen(QColor(70, 70, 70));
  // kWidth − 1 and kHeight − 1 keep the one-pixel outline inside the image.
  p.drawRect(0, 0, kWidth - 1, kHeight - 1);
}

}  // namespace

QString SplashStageText(const QString& stage) {
  return QString::fromUtf16(kLoadingPrefix) + stage;
}

QImage SplashPicture() {
  // RGB32 has no alpha; DrawMap and DrawFrame between them fill every pixel.
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawMap(p);
  DrawTitle(p);
  DrawFrame(p);
  return image;
}

TSplashScreenForm::TSplashScreenForm(SplashStyle style, QWidget* parent)
    : QDialog(parent), style_(style), picture_(SplashPicture()) {
  if (style == SplashStyle::Startup) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  } else {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
  }
  setFixedSize(kWidth, kHeight);

  Label7 = new PlainLabel(this);
  // Label7 sits on the title panel and shows the version; Label1 sits in the bottom strip and
  // shows the stage.
  Label7->setGeometry(100, 124, 201, 16);
  Label7->setFont(
      FontOf({"Courier New", "Liberation Mono", "DejaVu Sans Mono"}, QFont::TypeWriter, 16, false));
  Label7->setStyleSheet(QStringLiteral("color: blue;"));

  Label1 = new PlainLabel(this);
  Label1->setGeometry(4, 332, 517, 17);
  Label1->setFont(FontOf({"Arial", "Liberation Sans", "DejaVu Sans"}, QFont::SansSerif, 15, true));
  Label1->setForegroundRole(QPalette::WindowText);

  // FormCreate: the hourglass while the window exists, and the version.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Override cursors stack, so this flag makes sure exactly one restore matches this one set.
  cursorSet_ = true;
  Label7->setText(QStringLiteral("0.9 PreFEx"));

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centres the dialog on the primary screen's available area; without a screen it stays where
    // it was created.
    move(screen->availableGeometry().center() - rect().center());
  }
}

TSplashScreenForm::~TSplashScreenForm() {
  restoreCursor();
}

void TSplashScreenForm::ShowStage(const QString& text) {
  Label1->setText(SplashStageText(text));
  // repaint() draws the new text at once, and processEvents() lets the window update while the
  // caller keeps the loop busy.
  Label1->repaint();
  QCoreApplication::processEvents();
}

void TSplashScreenForm::done(int result) {
  // A dialog can end through done() (accept, reject) or through a close, so both paths restore the
  // cursor.
  restoreCursor();
  QDialog::done(result);
}

void TSplashScreenForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Only the picture is painted here; the labels are child widgets and paint themselves on top.
  painter.drawImage(0, 0, picture_);
}

void TSplashScreenForm::closeEvent(QCloseEvent* event) {
  restoreCursor();
  QDialog::closeEvent(event);
}

void TSplashScreenForm::keyPressEvent(QKeyEvent* event) {
  // Start-up closes its splash itself; Escape must not take it away halfway.
  if (style_ == SplashStyle::Startup && event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void TSplashScreenForm::restoreCursor() {
  if (!cursorSet_) return;
  cursorSet_ = false;
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace ktv
