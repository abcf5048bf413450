/*
 * Draws every command icon and the program emblem with QPainter on a 32-unit grid. PainterFor
 * picks the drawing function for a CommandIcon. Render scales a painter onto a transparent
 * antialiased image of the asked size, and IconOf collects five such sizes into one QIcon. The
 * program icon adds a 128-pixel image. InstallProgramIconFile writes that image as a PNG to the
 * desktop icon path except on Windows, and skips the write when the file already holds the same
 * bytes.
 */
#include "Icons.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/FileAssociation.h"
#include "platform/FileWriting.h"

namespace ktv {

namespace {

// Every icon is drawn on a grid of 32 × 32 units and scaled to the size asked for; the lines are
// thick enough to stay visible at 16 pixels.
constexpr qreal kGrid = 32.0;
constexpr qreal kPi = std::numbers::pi;
// Each icon is rendered once at every size here, and QIcon chooses among these pixmaps when asked
// for a size.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64};

const QColor kInk(48, 48, 48);
const QColor kPaper(255, 255, 255);
const QColor kBlue(47, 111, 208);
const QColor kGreen(46, 155, 62);
const QColor kRed(208, 48, 48);
const QColor kYellow(242, 201, 76);
const QColor kDarkYellow(190, 150, 40);
const QColor kGrey(150, 150, 150);
const QColor kLightGrey(215, 215, 215);
const QColor kBrown(140, 90, 43);

// Round caps and joins keep the ends of short strokes soft at small sizes.
QPen Outline(const QColor& color = kInk, qreal width = 1.5) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Sets the pen and brush for the next filled shape; the outline defaults to ink at 1.5 units.
void Shape(QPainter& p, const QColor& fill, const QColor& line = kInk, qreal width = 1.5) {
  p.setPen(Outline(line, width));
  p.setBrush(fill);
}

void Line(QPainter& p, QPointF a, QPointF b, const QColor& color, qreal width) {
  p.setPen(Outline(color, width));
  p.drawLine(a, b);
}

// A sheet of paper with a folded corner.
void Page(QPainter& p, const QRectF& r) {
  // The fold is 30 % of the width: a 17-unit page gets a 5.1-unit fold. The sheet polygon cuts off
  // the top-right corner, and the grey triangle shows the turned-down flap.
  const qreal fold = r.width() * 0.3;
  QPolygonF sheet;
  sheet << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
        << r.bottomRight() << r.bottomLeft();
  Shape(p, kPaper);
  p.drawPolygon(sheet);
  p.setBrush(kLightGrey);
  p.drawPolygon(QPolygonF() << QPointF(r.right() - fold, r.top())
                            << QPointF(r.right() - fold, r.top() + fold)
                            << QPointF(r.right(), r.top() + fold));
}

// Grey lines of text on a page.
void TextLines(QPainter& p, qreal left, qreal right, qreal top, int count, qreal step = 4) {
  for (int i = 0; i < count; ++i) {
    // Every odd line ends three units short, which makes the text look ragged.
    Line(p, {left, top + i * step}, {i % 2 ? right - 3 : right, top + i * step}, kGrey, 1.5);
  }
}

void Magnifier(QPainter& p, QPointF centre, qreal radius) {
  // The handle starts 0.72 radius along each axis, about 1.02 radii from the centre, just outside
  // the lens. The lens is drawn after the handle, so it covers the handle's start.
  const QPointF handle = centre + QPointF(radius, radius) * 0.72;
  Line(p, handle, handle + QPointF(radius, radius) * 0.75, kBrown, radius * 0.55);
  Shape(p, QColor(190, 225, 255, 200), kInk, radius * 0.3);
  p.drawEllipse(centre, radius, radius);
}

// The angle is in degrees, anticlockwise from the positive x axis. Sine is negated because screen
// y grows downward. The triangle's base lies `size` behind the tip and is 1.4 × size wide.
void Arrowhead(QPainter& p, QPointF tip, qreal angleDegrees, qreal size, const QColor& color) {
  const qreal a = qDegreesToRadians(angleDegrees);
  const QPointF forward(std::cos(a), -std::sin(a));
  const QPointF normal(-forward.y(), forward.x());
  const QPointF base = tip - forward * size;
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(QPolygonF() << tip << base + normal * size * 0.7 << base - normal * size * 0.7);
}

// A piece of track along `centre`: sleepers across it, two rails beside it.
void Track(QPainter& p, const QPainterPath& centre, qreal gauge, const QColor& sleeper,
           const QColor& rail) {
  constexpr int kSamples = 48;
  // Aims for one sleeper per 0.9 gauge of length, with a minimum of 3, and the loop places
  // sleepers + 1 of them. The diagonal in DrawTracks is about 33.9 units with gauge 8, giving 33.9
  // / 7.2 ≈ 4.7, which rounds to 5 and yields 6 sleepers.
  const int sleepers = qMax(3, qRound(centre.length() / (gauge * 0.9)));
  for (int i = 0; i <= sleepers; ++i) {
    // Each sleeper sits at the middle of an equal share of the length. percentAtLength turns that
    // length into a path percent, because on curves percent is not proportional to length.
    const qreal t = centre.percentAtLength(centre.length() * (i + 0.5) / (sleepers + 1));
    const QPointF at = centre.pointAtPercent(t);
    const qreal a = qDegreesToRadians(centre.angleAtPercent(t));
    // angleAtPercent counts anticlockwise with y upward, so in screen coordinates (sin a, cos a)
    // is perpendicular to the path direction (cos a, −sin a).
    const QPointF across(std::sin(a), std::cos(a));
    Line(p, at - across * gauge * 0.95, at + across * gauge * 0.95, sleeper, gauge * 0.45);
  }
  // Each rail is offset half a gauge to one side, sampled at 49 points, and drawn after the
  // sleepers so it lies on top.
  for (int side : {-1, 1}) {
    QPolygonF railLine;
    for (int i = 0; i <= kSamples; ++i) {
      const qreal t = static_cast<qreal>(i) / kSamples;
      const qreal a = qDegreesToRadians(centre.angleAtPercent(t));
      railLine << centre.pointAtPercent(t) + QPointF(std::sin(a), std::cos(a)) * side * gauge * 0.5;
    }
    p.setPen(Outline(rail, gauge * 0.3));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(railLine);
  }
}

// Centres bold text in r at a pixel height rounded to a whole number.
void Glyph(QPainter& p, const QRectF& r, const QString& text, qreal height, const QColor& color) {
  QFont font;
  font.setBold(true);
  font.setPixelSize(qRound(height));
  p.setFont(font);
  p.setPen(color);
  p.drawText(r, Qt::AlignCenter, text);
}

void DrawOpen(QPainter& p) {
  Shape(p, kDarkYellow);
  p.drawPolygon(QPolygonF() << QPointF(3, 7) << QPointF(12, 7) << QPointF(14.5, 10)
                            << QPointF(27, 10) << QPointF(27, 26) << QPointF(3, 26));
  Shape(p, kYellow);
  p.drawPolygon(QPolygonF() << QPointF(7, 14) << QPointF(31, 14) << QPointF(27, 26)
                            << QPointF(3, 26));
}

void DrawRecentFiles(QPainter& p) {
  Page(p, QRectF(3, 2, 17, 23));
  TextLines(p, 6, 14, 9, 3);
  Shape(p, kPaper, kBlue, 2);
  p.drawEllipse(QPointF(21, 21), 9, 9);
  Line(p, {21, 21}, {21, 15}, kInk, 2);
  Line(p, {21, 21}, {25, 23}, kInk, 2);
}

void DrawEditSource(QPainter& p) {
  Page(p, QRectF(4, 2, 18, 27));
  TextLines(p, 7, 16, 10, 4);
  p.save();
  p.translate(21, 18);
  p.rotate(-50);
  Shape(p, kYellow);
  p.drawRect(QRectF(-8, -3, 14, 6));
  Shape(p, QColor(240, 150, 160));
  p.drawRect(QRectF(6, -3, 4, 6));
  Shape(p, QColor(240, 215, 170));
  p.drawPolygon(QPolygonF() << QPointF(-8, -3) << QPointF(-14, 0) << QPointF(-8, 3));
  p.restore();
}

void DrawRepaint(QPainter& p) {
  const QPointF centre(16, 16);
  constexpr qreal kRadius = 10;
  constexpr qreal kStart = 70;
  constexpr qreal kSpan = 280;
  // A flat cap makes the arc end squarely where the arrowhead takes over.
  p.setPen(QPen(kGreen, 4, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  // drawArc takes angles in sixteenths of a degree, anticlockwise from three o'clock. Starting at
  // 70° with a 280° span ends at 350°, which leaves an 80° gap at the top right.
  p.drawArc(QRectF(centre - QPointF(kRadius, kRadius), QSizeF(2 * kRadius, 2 * kRadius)),
            qRound(kStart * 16), qRound(kSpan * 16));
  const qreal end = qDegreesToRadians(kStart + kSpan);
  const QPointF tail = centre + QPointF(std::cos(end), -std::sin(end)) * kRadius;
  // The arc runs anticlockwise, so the head points along the tangent a quarter turn further on.
  Arrowhead(p, tail + QPointF(std::cos(end + kPi / 2), -std::sin(end + kPi / 2)) * 5,
            kStart + kSpan + 90, 8, kGreen);
}

void DrawSavePicture(QPainter& p) {
  Shape(p, kBlue);
  p.drawRoundedRect(QRectF(3, 3, 26, 26), 3, 3);
  Shape(p, kLightGrey);
  p.drawRect(QRectF(9, 3, 14, 9));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawRect(QRectF(18, 5, 3, 5));
  Shape(p, kPaper);
  p.drawRect(QRectF(7, 16, 18, 13));
  // A small landscape on the label: this disk keeps a picture.
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawPolygon(QPolygonF() << QPointF(8, 28) << QPointF(14, 20) << QPointF(18, 25)
                            << QPointF(20, 23) << QPointF(24, 28));
  p.setBrush(kYellow);
  p.drawEllipse(QPointF(20, 19.5), 1.8, 1.8);
}

void DrawPrinter(QPainter& p) {
  // The page is drawn before the printer body, which then hides its lower part.
  Page(p, QRectF(9, 2, 14, 12));
  Shape(p, kLightGrey);
  p.drawRoundedRect(QRectF(2, 12, 28, 12), 2, 2);
  Shape(p, kPaper);
  p.drawRect(QRectF(8, 20, 16, 10));
  TextLines(p, 11, 21, 24, 2, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawEllipse(QPointF(26, 16), 1.6, 1.6);
}

void DrawPrintPreview(QPainter& p) {
  Page(p, QRectF(3, 2, 18, 25));
  TextLines(p, 6, 16, 9, 4);
  Magnifier(p, QPointF(19, 18), 6.5);
}

void DrawRunSimulator(QPainter& p) {
  Line(p, {1, 28.5}, {31, 28.5}, kInk, 1.5);
  Shape(p, kRed);
  p.drawPolygon(QPolygonF() << QPointF(3, 12) << QPointF(18, 12) << QPointF(18, 7) << QPointF(28, 7)
                            << QPointF(30, 12) << QPointF(30, 24) << QPointF(3, 24));
  Shape(p, QColor(190, 225, 255));
  p.drawRect(QRectF(21, 9.5, 5, 5));
  Line(p, {5, 17}, {16, 17}, kYellow, 2);
  Shape(p, kInk);
  for (qreal x : {9.0, 17.0, 25.0}) p.drawEllipse(QPointF(x, 25.5), 2.6, 2.6);
}

void DrawSceneryProperties(QPainter& p) {
  Shape(p, kPaper);
  p.drawRect(QRectF(3, 3, 26, 26));
  const struct {
    qreal height;
    QColor color;
  } bars[] = {{8, kBlue}, {16, kGreen}, {11, kYellow}, {20, kRed}};
  // Bars are 4.5 units wide with 1-unit gaps, and every bar rests on y = 26.
  qreal x = 6.5;
  for (const auto& bar : bars) {
    Shape(p, bar.color, kInk, 1);
    p.drawRect(QRectF(x, 26 - bar.height, 4.5, bar.height));
    x += 5.5;
  }
}

void DrawClose(QPainter& p) {
  Shape(p, QColor(120, 80, 50));
  p.drawRect(QRectF(4, 3, 15, 26));
  Shape(p, QColor(200, 150, 100));
  p.drawPolygon(QPolygonF() << QPointF(4, 3) << QPointF(12, 6) << QPointF(12, 31)
                            << QPointF(4, 29));
  Line(p, {17, 16}, {26, 16}, kRed, 3.5);
  // Angle 0 points the head right, with its tip at the grid's edge.
  Arrowhead(p, QPointF(31, 16), 0, 8, kRed);
}

void DrawHand(QPainter& p) {
  QPainterPath hand;
  // The palm and four fingers are collected into one path; simplified() merges the overlaps so
  // only the outer silhouette is outlined.
  hand.addRoundedRect(QRectF(8, 13, 17, 16), 6, 6);
  const struct { qreal x, top; } fingers[] = {{8.5, 7}, {12.6, 3}, {16.7, 4}, {20.8, 8}};
  for (const auto& finger : fingers) {
    // Every finger reaches down to y = 20, inside the palm, so each one joins it.
    hand.addRoundedRect(QRectF(finger.x, finger.top, 3.8, 20 - finger.top), 1.9, 1.9);
  }
  QPainterPath thumb;
  thumb.addRoundedRect(QRectF(-2, -2, 11, 4), 2, 2);
  // The thumb is built around the origin, then rotated −140° and moved to the palm's lower left.
  hand += QTransform().translate(8, 22).rotate(-140).map(thumb);
  Shape(p, QColor(248, 214, 178), QColor(120, 72, 32), 1.4);
  p.drawPath(hand.simplified());
}

void DrawZoom(QPainter& p) {
  Magnifier(p, QPointF(13, 13), 9);
}

void DrawRuler(QPainter& p) {
  p.save();
  p.translate(16, 16);
  // The ruler is drawn level in rotated coordinates. Its eleven ticks are 2.8 units apart, and the
  // even ones are longer.
  p.rotate(-45);
  Shape(p, kYellow, kDarkYellow);
  p.drawRect(QRectF(-17, -5.5, 34, 11));
  for (int i = 0; i <= 10; ++i) {
    const qreal x = -14 + i * 2.8;
    Line(p, {x, -5.5}, {x, i % 2 ? -2.5 : 0}, kInk, 1);
  }
  p.restore();
}

void DrawLegend(QPainter& p) {
  Shape(p, kPaper);
  p.drawRect(QRectF(3, 3, 26, 26));
  const QColor swatches[] = {kRed, kYellow, kGreen};
  for (int i = 0; i < 3; ++i) {
    const qreal y = 7 + i * 7.5;
    Shape(p, swatches[i], kInk, 1);
    p.drawRect(QRectF(6, y, 6, 5));
    Line(p, {15, y + 2.5}, {25, y + 2.5}, kGrey, 1.8);
  }
}

void DrawMiniMap(QPainter& p) {
  Shape(p, QColor(60, 140, 60));
  p.drawRect(QRectF(2, 5, 28, 22));
  QPainterPath track(QPointF(3, 23));
  track.cubicTo(QPointF(12, 22), QPointF(16, 9), QPointF(29, 9));
  p.setPen(Outline(kYellow, 1.8));
  p.setBrush(Qt::NoBrush);
  p.drawPath(track);
  p.setPen(QPen(kRed, 2));
  p.drawRect(QRectF(11, 10, 10, 9));
}

void DrawTrackList(QPainter& p) {
  Shape(p, kPaper);
  p.drawRect(QRectF(3, 3, 26, 26));
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRect(QRectF(3.75, 3.75, 24.5, 5));
  for (int i = 0; i < 4; ++i) {
    const qreal y = 12.5 + i * 4.5;
    // Each entry is marked with a little rail pair.
    Line(p, {6, y - 1}, {10, y - 1}, kInk, 1);
    Line(p, {6, y + 1}, {10, y + 1}, kInk, 1);
    Line(p, {13, y}, {i % 2 ? 22.0 : 26.0, y}, kGrey, 1.5);
  }
}

void DrawColors(QPainter& p) {
  QPainterPath palette;
  palette.addEllipse(QRectF(2, 5, 28, 22));
  QPainterPath hole;
  hole.addEllipse(QRectF(8, 17, 5, 5));
  Shape(p, QColor(230, 200, 150), kBrown);
  // Subtracting the paths leaves the thumb hole transparent instead of painting it.
  p.drawPath(palette - hole);
  const struct {
    QPointF at;
    QColor color;
  } dots[] = {{{9, 11}, kRed},
              {{16, 9.5}, kYellow},
              {{23, 11}, kGreen},
              {{24.5, 18}, kBlue},
              {{18, 21.5}, QColor(140, 60, 170)}};
  for (const auto& dot : dots) {
    Shape(p, dot.color, kInk, 0.8);
    p.drawEllipse(dot.at, 2.6, 2.6);
  }
}

void DrawWorkMode(QPainter& p) {
  constexpr int kTeeth = 8;
  QPolygonF gear;
  for (int i = 0; i < kTeeth * 4; ++i) {
    // 32 vertices, four per tooth: positions 1 and 2 of each four lie on the outer radius 14, and
    // the rest on 10.5. The half-step offset centres each tooth on its angle.
    const qreal a = 2 * kPi * (i - 0.5) / (kTeeth * 4);
    const qreal r = (i % 4 == 1 || i % 4 == 2) ? 14 : 10.5;
    gear << QPointF(16 + r * std::cos(a), 16 + r * std::sin(a));
  }
  QPainterPath body;
  body.addPolygon(gear);
  body.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(QPointF(16, 16), 4.5, 4.5);
  Shape(p, QColor(120, 140, 170));
  p.drawPath(body - hole);
}

void DrawRoundSign(QPainter& p, const QColor& fill, const QString& text) {
  // The rim is a darker shade of the fill.
  Shape(p, fill, fill.darker(150), 1.5);
  p.drawEllipse(QPointF(16, 16), 14, 14);
  Glyph(p, QRectF(2, 2, 28, 28), text, 22, kPaper);
}

void DrawAbout(QPainter& p) {
  Shape(p, kBlue, kBlue.darker(150), 1.5);
  p.drawEllipse(QPointF(16, 16), 14, 14);
  // Drawn, not set in type: the letter must look the same with every font.
  p.setPen(Qt::NoPen);
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(16, 9), 2.6, 2.6);
  p.drawRoundedRect(QRectF(13.7, 13, 4.6, 12), 1.2, 1.2);
}

void DrawTransparency(QPainter& p) {
  Shape(p, kRed);
  p.drawRect(QRectF(3, 3, 17, 17));
  QColor see(kBlue);
  see.setAlpha(120);
  Shape(p, see);
  p.drawRect(QRectF(12, 12, 17, 17));
}

void DrawTracks(QPainter& p) {
  QPainterPath centre(QPointF(4, 28));
  centre.lineTo(28, 4);
  Track(p, centre, 8, kBrown, kInk);
}

void DrawTraction(QPainter& p) {
  Line(p, {6, 30}, {6, 3}, kGrey.darker(130), 3);
  Line(p, {6, 6}, {27, 6}, kGrey.darker(130), 2);
  Line(p, {6, 13}, {22, 6}, kGrey.darker(130), 1.2);
  p.setPen(Outline(QColor(200, 110, 40), 1.8));
  p.setBrush(Qt::NoBrush);
  QPainterPath wire(QPointF(1, 14));
  wire.quadTo(QPointF(16, 21), QPointF(31, 14));
  p.drawPath(wire);
  Line(p, {20, 6}, {20, 17.2}, kGrey, 1);
}

void DrawRoads(QPainter& p) {
  Shape(p, QColor(110, 110, 110), kInk, 1);
  p.drawPolygon(QPolygonF() << QPointF(11, 2) << QPointF(21, 2) << QPointF(30, 30)
                            << QPointF(2, 30));
  p.setPen(QPen(kPaper, 2, Qt::CustomDashLine, Qt::FlatCap));
  QPen dash(kPaper, 2, Qt::SolidLine, Qt::FlatCap);
  dash.setDashPattern({2, 1.5});
  p.setPen(dash);
  p.drawLine(QPointF(16, 3), QPointF(16, 30));
}

void DrawRivers(QPainter& p) {
  QPainterPath river(QPointF(1, 10));
  river.cubicTo(QPointF(9, 2), QPointF(12, 20), QPointF(19, 14));
  river.cubicTo(QPointF(25, 9), QPointF(27, 22), QPointF(31, 24));
  p.setBrush(Qt::NoBrush);
  // A wide dark stroke, then a narrow light one over the same path, gives the river dark banks.
  p.setPen(Outline(QColor(40, 90, 200), 7));
  p.drawPath(river);
  p.setPen(Outline(QColor(120, 180, 250), 3));
  p.drawPath(river);
}

void DrawSpeedLimits(QPainter& p) {
  Shape(p, kPaper, kRed, 4.5);
  p.drawEllipse(QPointF(16, 16), 12.5, 12.5);
  Glyph(p, QRectF(4, 4, 24, 24), QStringLiteral("40"), 12, kInk);
}

void DrawGradients(QPainter& p) {
  Shape(p, QColor(190, 160, 110), kBrown);
  p.drawPolygon(QPolygonF() << QPointF(2, 28) << QPointF(30, 28) << QPointF(30, 8));
  Line(p, {4, 24}, {22, 11}, kInk, 2);
  // atan2(13, 18) is the slope of the line from (4, 24) to (22, 11), about 35.8°. The head at (28,
  // 6.7) therefore continues that line.
  Arrowhead(p, QPointF(28, 6.7), qRadiansToDegrees(std::atan2(13.0, 18.0)), 7, kInk);
}

// Every enumerator has a case; the no-op after the switch is reached only by a value outside the
// enum.
std::function<void(QPainter&)> PainterFor(CommandIcon command) {
  switch (command) {
    case CommandIcon::Open:
      return DrawOpen;
    case CommandIcon::RecentFiles:
      return DrawRecentFiles;
    case CommandIcon::EditSource:
      return DrawEditSource;
    case CommandIcon::Repaint:
      return DrawRepaint;
    case CommandIcon::SavePicture:
      return DrawSavePicture;
    case CommandIcon::Print:
      return DrawPrinter;
    case CommandIcon::PrintPreview:
      return DrawPrintPreview;
    case CommandIcon::RunSimulator:
      return DrawRunSimulator;
    case CommandIcon::SceneryProperties:
      return DrawSceneryProperties;
    case CommandIcon::Close:
      return DrawClose;
    case CommandIcon::HandTool:
      return DrawHand;
    case CommandIcon::ZoomTool:
      return DrawZoom;
    case CommandIcon::Ruler:
      return DrawRuler;
    case CommandIcon::Legend:
      return DrawLegend;
    case CommandIcon::MiniMap:
      return DrawMiniMap;
    case CommandIcon::TrackList:
      return DrawTrackList;
    case CommandIcon::Colors:
      return DrawColors;
    case CommandIcon::WorkMode:
      return DrawWorkMode;
    case CommandIcon::Help:
      // Help uses the round sign with a typed "?"; About draws its letter as shapes instead.
      return [](QPainter& p) { DrawRoundSign(p, kBlue, QStringLiteral("?")); };
    case CommandIcon::About:
      return DrawAbout;
    case CommandIcon::Transparency:
      return DrawTransparency;
    case CommandIcon::Tracks:
      return DrawTracks;
    case CommandIcon::Traction:
      return DrawTraction;
    case CommandIcon::Roads:
      return DrawRoads;
    case CommandIcon::Rivers:
      return DrawRivers;
    case CommandIcon::SpeedLimits:
      return DrawSpeedLimits;
    case CommandIcon::Gradients:
      return DrawGradients;
  }
  return [](QPainter&) {};
}

void DrawProgramEmblem(QPainter& p) {
  QLinearGradient land(0, 0, kGrid, kGrid);
  land.setColorAt(0, QColor(92, 170, 80));
  land.setColorAt(1, QColor(30, 100, 45));
  p.setPen(Outline(QColor(20, 60, 30), 1));
  p.setBrush(land);
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
  QPainterPath edge;
  edge.addRoundedRect(QRectF(1.5, 1.5, 29, 29), 5.5, 5.5);
  // Clips to just inside the rounded border, so the river and track stop at it.
  p.setClipPath(edge);

  QPainterPath river(QPointF(1.5, 8));
  river.cubicTo(QPointF(8, 12), QPointF(6, 20), QPointF(13, 30.5));
  p.setBrush(Qt::NoBrush);
  p.setPen(Outline(QColor(80, 150, 235), 3));
  p.drawPath(river);

  QPainterPath line(QPointF(5, 30));
  line.cubicTo(QPointF(12, 18), QPointF(20, 22), QPointF(27, 3));
  Track(p, line, 5.5, QColor(110, 70, 35), QColor(235, 235, 235));

  // A station on the line.
  Shape(p, kRed, QColor(110, 20, 20), 1);
  p.drawRect(QRectF(21, 20, 7, 5));
}

// Scaling by size / 32 maps the grid onto the image, for example 0.5 for a 16-pixel icon. The
// transparent fill keeps the areas outside the shapes clear.
QImage Render(const std::function<void(QPainter&)>& draw, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(size / kGrid, size / kGrid);
  draw(painter);
  return image;
}

QIcon IconOf(const std::function<void(QPainter&)>& draw) {
  QIcon icon;
  for (int size : kIconSizes) icon.addPixmap(QPixmap::fromImage(Render(draw, size)));
  return icon;
}

// A size the desktops show launchers at without scaling up.
constexpr int kDesktopIconSize = 128;

}  // namespace

QIcon IconFor(CommandIcon command) {
  return IconOf(PainterFor(command));
}

QIcon ProgramIcon() {
  QIcon icon = IconOf(DrawProgramEmblem);
  // The 128-pixel rendering is added on top of the five standard sizes.
  icon.addPixmap(QPixmap::fromImage(ProgramIconImage(kDesktopIconSize)));
  return icon;
}

QImage ProgramIconImage(int size) {
  return Render(DrawProgramEmblem, size);
}

// Returns true when the icon file is in place or when nothing needs to be written.
bool InstallProgramIconFile() {
#ifdef _WIN32
  // Windows shows the icon built into the program file; there is no desktop entry to serve.
  return true;
#else
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The PNG is encoded in memory first so that it can be compared with the file already on disk.
  if (!ProgramIconImage(kDesktopIconSize).save(&buffer, "PNG")) return false;
  const QString path = DesktopIconPath();
  QFile existing(path);
  // Identical bytes mean nothing is rewritten. A file that cannot be opened falls through to the
  // write.
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == png) return true;
  existing.close();
  // Success is an empty result from WriteFileAtomically.
  return !WriteFileAtomically(path, png).has_value();
#endif
}

}  // namespace ktv
