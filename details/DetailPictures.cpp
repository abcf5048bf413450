#include "DetailPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace ktv {

QImage VehiclePicture(int kind) {
  QImage picture(21, 15, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  const bool locomotive = kind <= 1;
  const bool occupied = kind == 1 || kind == 3;
  // Body and roof.
  p.setPen(QColor(40, 40, 40));
  p.setBrush(locomotive ? QColor(200, 30, 30) : QColor(30, 90, 170));
  if (locomotive) {
    // A cab with a sloped front on the right.
    QPainterPath body;
    body.moveTo(1, 3);
    body.lineTo(15, 3);
    body.lineTo(19, 7);
    body.lineTo(19, 11);
    body.lineTo(1, 11);
    body.closeSubpath();
    p.drawPath(body);
    p.drawLine(5, 3, 5, 1);  // pantograph
    p.drawLine(3, 1, 8, 1);
  } else {
    p.drawRect(1, 3, 18, 8);
  }
  // Windows.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 235, 255));
  if (locomotive) {
    p.drawRect(13, 5, 3, 3);
  } else {
    for (int x = 3; x <= 15; x += 4) p.drawRect(x, 5, 2, 3);
  }
  if (occupied) {
    // The driver: a yellow head in the front window.
    p.setBrush(QColor(255, 210, 0));
    const int x = locomotive ? 14 : 15;
    p.drawEllipse(QRectF(x - 0.5, 4.5, 3, 3));
  }
  // Wheels.
  p.setBrush(QColor(30, 30, 30));
  p.drawEllipse(QRectF(2.5, 10.5, 3.5, 3.5));
  p.drawEllipse(QRectF(14.5, 10.5, 3.5, 3.5));
  return picture;
}

QImage TrackListButtonPicture(int index) {
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 0:  // animated zoom: a magnifier with motion lines
      p.setPen(QPen(QColor(30, 30, 30), 1.5));
      p.setBrush(QColor(200, 230, 255));
      p.drawEllipse(QRectF(5.5, 1.5, 8, 8));
      p.setPen(QPen(QColor(120, 70, 20), 2.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(7, 9), QPointF(3.5, 12.5));
      p.setPen(QPen(QColor(0, 120, 0), 1));
      p.drawLine(QPointF(1, 3), QPointF(4, 3));
      p.drawLine(QPointF(0.5, 6), QPointF(4, 6));
      p.drawLine(QPointF(1, 9), QPointF(4, 9));
      break;
    case 1:  // the properties window: a window with a title bar and lines of text
      p.setPen(QColor(30, 30, 30));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 2.5, 13, 11));
      p.setBrush(QColor(10, 36, 106));
      p.drawRect(QRectF(1.5, 2.5, 13, 3));
      p.setPen(QColor(90, 90, 90));
      for (int y = 8; y <= 12; y += 2) p.drawLine(QPointF(3.5, y), QPointF(12.5, y));
      break;
    default:  // the track on the map: a track on green ground with a red pin
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 150, 0));
      p.drawRect(QRectF(1, 5, 14, 10));
      p.setPen(QPen(Qt::black, 1.5));
      p.drawLine(QPointF(2, 13), QPointF(14, 8));
      p.setPen(QPen(QColor(200, 0, 0), 1));
      p.setBrush(QColor(230, 20, 20));
      p.drawEllipse(QRectF(5.5, 0.5, 5, 5));
      p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
      break;
  }
  return picture;
}

}  // namespace ktv
