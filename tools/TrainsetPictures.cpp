/*
 * Draws the small icons of the trainset tree into a transparent pixmap of kTrainsetPictureSize,
 * with antialiasing. TrainsetPicture picks a drawing by index and passes whether the vehicle is
 * occupied (index 1 or 3) to the locomotive and car helpers. Every helper shares one painter, so
 * each sets its own pen and brush before it draws.
 */
#include "TrainsetPictures.h"

#include <QPainter>
#include <QPainterPath>

#include "TrainsetTree.h"

namespace ktv {

namespace {

void DrawWheels(QPainter& p, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  // The half-pixel offset puts each wheel's centre on a pixel centre; the four wheels sit at x
  // 4.5, 8.5, 12.5 and 16.5, all on the line y 12.5.
  for (const int x : {4, 8, 12, 16}) p.drawEllipse(QPointF(x + 0.5, 12.5), 1.6, 1.6);
}

void DrawLocomotive(QPainter& p, bool occupied) {
  const QColor body = occupied ? QColor(200, 40, 30) : QColor(150, 150, 150);
  const QColor dark = occupied ? QColor(90, 20, 15) : QColor(80, 80, 80);
  QPainterPath shape;  // a body with slanted cab ends
  shape.moveTo(3, 10.5);
  shape.lineTo(1.5, 5);
  shape.lineTo(3.5, 2.5);
  shape.lineTo(17.5, 2.5);
  shape.lineTo(19.5, 5);
  shape.lineTo(18, 10.5);
  shape.closeSubpath();
  p.setPen(QPen(dark, 1));
  p.setBrush(body);
  p.drawPath(shape);
  // The windows are filled without an outline, so they stay smaller than the body's dark edge.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 230, 255));
  p.drawRect(QRectF(3, 4, 3, 2.5));
  p.drawRect(QRectF(15, 4, 3, 2.5));
  if (occupied) {  // the driver in the cab
    p.setBrush(QColor(255, 220, 80));
    p.drawEllipse(QPointF(4.5, 5.2), 1.2, 1.2);
  }
  DrawWheels(p, dark);
}

void DrawCar(QPainter& p, bool occupied) {
  const QColor body = occupied ? QColor(40, 110, 200) : QColor(170, 170, 170);
  const QColor dark = occupied ? QColor(20, 50, 100) : QColor(90, 90, 90);
  p.setPen(QPen(dark, 1));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(1.5, 2.5, 18, 8), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  // The brush is the same for all four windows: lit yellow when occupied, pale grey-blue when
  // empty.
  for (const int x : {4, 8, 12, 16}) {
    p.setBrush(occupied ? QColor(255, 220, 80) : QColor(210, 225, 235));
    p.drawRect(QRectF(x - 1, 4, 2.5, 2.5));
  }
  DrawWheels(p, dark);
}

void DrawCamera(QPainter& p) {
  const QColor dark(40, 40, 40);
  p.setPen(QPen(dark, 1));
  p.setBrush(QColor(90, 160, 90));
  p.drawRoundedRect(QRectF(3.5, 4.5, 11, 7), 1.5, 1.5);
  QPolygonF lens;  // the lens cone
  lens << QPointF(14.5, 6.5) << QPointF(19.5, 4) << QPointF(19.5, 12) << QPointF(14.5, 9.5);
  p.drawPolygon(lens);
  // The two white circles above the body are drawn with the dark pen still set, so they get an
  // outline.
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(7, 3), 2, 2);
  p.drawEllipse(QPointF(11.5, 3), 2, 2);
}

}  // namespace

QPixmap TrainsetPicture(int index) {
  QPixmap picture(kTrainsetPictureSize);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 0:
    case 1:
      DrawLocomotive(p, index == 1);
      break;
    case 2:
    case 3:
      DrawCar(p, index == 3);
      break;
    case kGhostviewPicture:
      DrawCamera(p);
      break;
    // Any other index leaves the picture fully transparent.
    default:
      break;
  }
  return picture;
}

}  // namespace ktv
