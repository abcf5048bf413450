/*
 * Paints the colour window's sample picture from a scheme: wide river, road and track strokes, one
 * bar per ramp, dotted traction lines and captions. All are placed in pixels laid out for the
 * default 241 by 184 size.
 */
#include "ColorPreview.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "CanvasText.h"
#include "RampColor.h"

namespace ktv {

namespace {

// Round caps and joins keep the wide strokes free of square ends.
QPen WidePen(QRgb color, int width) {
  return QPen(QColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

QImage DrawColorPreview(const ColorScheme& c, QSize size) {
  const int w = size.width(), h = size.height();
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(c.Background);
  QPainter p(&picture);
  p.setBrush(Qt::NoBrush);

  p.setPen(WidePen(c.River, 52));
  QPainterPath river(QPointF(w - 50, 0));
  // The river curves from near the top right corner to the bottom left corner.
  river.cubicTo(QPointF(w / 2, 10), QPointF(200, h / 2), QPointF(5, h));
  p.drawPath(river);

  p.setPen(WidePen(c.Road, 17));
  p.drawLine(50, 10, w - 55, h - 10);

  p.setPen(WidePen(c.Track, 5));
  p.drawLine(10, 20, w - 15, 20);

  // Each ramp becomes a bar six pixels high under its caption. Every one-pixel column x takes
  // RampColor for its place between 10 and w - 15, the span of the plain track above.
  const struct {
    ColorRamp ramp;
    int top;
  } ramps[] = {{SpeedRamp(c), 48}, {HipsometricRamp(c), 78}, {ElevationRamp(c), 108}};
  for (const auto& r : ramps) {
    for (int x = 10; x <= w - 15; ++x) {
      p.setPen(QPen(
          QColor(RampColor(r.ramp, c.Track, 10, static_cast<float>(w - 15), static_cast<float>(x))),
          1));
      p.drawLine(x, r.top, x, r.top + 5);
    }
  }

  p.setPen(QPen(QColor(c.Traction), 1, Qt::DotLine, Qt::FlatCap));
  // Each r draws a three-segment zigzag across the track sample (20) or one of the bars (tops 48,
  // 78, 108).
  for (const int r : {20, 50, 80, 110}) {
    p.drawLine(3 * w / 4, r - 2, w - 2, r + 2);
    p.drawLine(w / 2, r + 2, 3 * w / 4, r - 2);
    p.drawLine(w / 4 - 10, r - 4, w / 2, r + 2);
  }

  p.setPen(QPen(Qt::black, 1));
  p.setFont(CanvasFont());
  TextOut(p, 10, 1, QStringLiteral("Tor zwykły:"));
  TextOut(p, 10, 30, QStringLiteral("Tor - prędkość szlakowa min-max:"));
  TextOut(p, 10, 60, QStringLiteral("Tor - wysokość min-max:"));
  TextOut(p, 10, 90, QStringLiteral("Tor - nachylenie min-max:"));
  // These captions are placed from the bottom edge, so they follow the picture's height.
  TextOut(p, w - 70, h - 20, QStringLiteral("Droga"));
  TextOut(p, 10, h - 20, QStringLiteral("Rzeka"));
  return picture;
}

}  // namespace ktv
