#include "MapArea.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace ktv {

MapArea::MapArea(QWidget* parent) : QWidget(parent) {
  setObjectName("ScrollBox1");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(1, 1);
  setMouseTracking(true);
}

QPoint MapArea::picturePixel(QPointF position) const {
  const qreal ratio = devicePixelRatioF();
  return QPoint(static_cast<int>(std::floor(position.x() * ratio)),
                static_cast<int>(std::floor(position.y() * ratio)));
}

void MapArea::showShifted(QPoint offset) {
  offset_ = offset;
  ruler_ = false;
  update();
}

void MapArea::showRulerLine(QPoint from, QPoint to) {
  offset_ = {};
  ruler_ = true;
  rulerFrom_ = from;
  rulerTo_ = to;
  update();
}

void MapArea::showPlain() {
  offset_ = {};
  ruler_ = false;
  update();
}

void MapArea::mousePressEvent(QMouseEvent* event) {
  emit mousePressed(event);
}

void MapArea::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved(event);
}

void MapArea::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseReleased(event);
}

QSize MapArea::pictureSize() const {
  const qreal ratio = devicePixelRatioF();
  return QSize(static_cast<int>(std::lround(width() * ratio)),
               static_cast<int>(std::lround(height() * ratio)));
}

void MapArea::setPicture(const QImage* picture) {
  picture_ = picture;
  update();
}

void MapArea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Green shows where there is no picture yet, as the area's own background.
  p.fillRect(rect(), QColor(0, 128, 0));
  if (picture_ && !picture_->isNull()) {
    // Logical size on the screen, device pixels one to one.
    const qreal ratio = devicePixelRatioF();
    p.drawImage(QRectF(offset_.x() / ratio, offset_.y() / ratio, picture_->width() / ratio,
                       picture_->height() / ratio),
                *picture_);
    if (ruler_) {
      p.setPen(QPen(QColor(255, 0, 0), 2 / ratio));
      p.drawLine(QPointF(rulerFrom_) / ratio, QPointF(rulerTo_) / ratio);
    }
  }
}

void MapArea::resizeEvent(QResizeEvent*) {
  emit resized();
}

}  // namespace ktv
