#include "Markers.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

#include "CanvasText.h"
#include "model/Numbers.h"

namespace ktv {

int MarkerSide(double scale) {
  const double side = RoundHalfEven(16 * scale);
  // A side beyond any picture is as good as that limit: the marker covers the picture anyway.
  return side > 1e9 ? 1000000000 : static_cast<int>(side);
}

namespace {

enum class Pointing { Down, Up };

void DrawMarker(QPainter& p, QPoint at, int w, Pointing pointing, const QString& text,
                QPoint textAt) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setClipRect(QRect(at, QSize(w, w)), Qt::IntersectClip);
  p.translate(at);
  p.setPen(QPen(Qt::black, w / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  const QPolygon triangle = pointing == Pointing::Down
                                ? QPolygon({QPoint(0, 0), QPoint(w, 0), QPoint(w / 2, w)})
                                : QPolygon({QPoint(0, w), QPoint(w, w), QPoint(w / 2, 0)});
  p.drawPolygon(triangle);
  QFont font = CanvasFont();
  font.setPointSize(std::max(1, w / 3));
  font.setBold(true);
  // Two-colour markers, like the 16-colour picture they stand for: no grey glyph edges that
  // would show as a fringe where the text leaves the triangle.
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  p.setBrush(Qt::NoBrush);
  p.setPen(Qt::black);
  TextOut(p, textAt.x(), textAt.y(), text);
  p.restore();
}

void MakeMarker(QImage& marker, Pointing pointing, const QString& text, QPoint textAt) {
  marker.fill(kMarkerTransparent);
  QPainter p(&marker);
  DrawMarker(p, QPoint(0, 0), marker.width(), pointing, text, textAt);
}

QString GradientText(int number) {
  return QString::number(number) + QChar(0x2030);
}

}  // namespace

void MakeSpeedMarker(int number, QImage& marker) {
  const int w = marker.width();
  MakeMarker(marker, Pointing::Down, QString::number(number), QPoint(w / 3, w / 5));
}

void MakeGradientMarker(int number, QImage& marker) {
  const int w = marker.width();
  MakeMarker(marker, Pointing::Up, GradientText(number), QPoint(w / 5, w / 2));
}

void DrawSpeedMarker(QPainter& painter, QPoint at, int w, int number) {
  DrawMarker(painter, at, w, Pointing::Down, QString::number(number), QPoint(w / 3, w / 5));
}

void DrawGradientMarker(QPainter& painter, QPoint at, int w, int number) {
  DrawMarker(painter, at, w, Pointing::Up, GradientText(number), QPoint(w / 5, w / 2));
}

}  // namespace ktv
