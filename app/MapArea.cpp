#include "MapArea.h"

#include <QPainter>
#include <cmath>

namespace ktv {

MapArea::MapArea(QWidget* parent) : QWidget(parent) {
  setObjectName("ScrollBox1");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(1, 1);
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
    p.drawImage(QRectF(0, 0, picture_->width() / ratio, picture_->height() / ratio), *picture_);
  }
}

void MapArea::resizeEvent(QResizeEvent*) {
  emit resized();
}

}  // namespace ktv
