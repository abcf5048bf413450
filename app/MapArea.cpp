/*
 * Draws a borrowed map picture one picture pixel per device pixel, and passes its mouse, tooltip,
 * leave and resize events to the owner as signals; the owner does all the map logic. The three
 * show methods set the drag overlay state that paintEvent reads, and each only schedules a
 * repaint. The picture given to setPicture is not copied, so the owner must keep it alive while it
 * is shown.
 */
#include "MapArea.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace ktv {

MapArea::MapArea(QWidget* parent) : QWidget(parent) {
  setObjectName("ScrollBox1");
  // paintEvent covers every pixel itself, with the green fill or the picture, so Qt need not clear
  // the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(1, 1);
  // Moves also arrive with no button held, so the pointer position can be shown at any time.
  setMouseTracking(true);
}

// Area points are logical; scaling by the ratio and flooring gives the picture pixel. For example,
// at ratio 1.5 the point (10.7, 3.2) becomes (16.05, 4.8), which floors to (16, 4).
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

bool MapArea::event(QEvent* event) {
  // Tooltip events are consumed and turned into toolTipRequested, so the widget's own tooltip
  // handling never runs and the owner decides what to show.
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    emit toolTipRequested(help->pos(), help->globalPos());
    return true;
  }
  return QWidget::event(event);
}

void MapArea::leaveEvent(QEvent*) {
  emit pointerLeft();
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

void MapArea::mouseDoubleClickEvent(QMouseEvent* event) {
  emit doubleClicked(event);
}

QSize MapArea::pictureSize() const {
  const qreal ratio = devicePixelRatioF();
  // Rounds to the nearest whole size under a fractional ratio; for example, 101 × 1.25 = 126.25
  // gives 126.
  return QSize(static_cast<int>(std::lround(width() * ratio)),
               static_cast<int>(std::lround(height() * ratio)));
}

void MapArea::setPicture(const QImage* picture) {
  picture_ = picture;
  update();
}

void MapArea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!picture_ || picture_->isNull()) {
    p.fillRect(rect(), QColor(0, 128, 0));
    return;
  }
  // The picture's own pixels, marked with the screen's density so that they land one to one on
  // device pixels; no copy is made.
  const qreal ratio = devicePixelRatioF();
  QImage shown(picture_->constBits(), picture_->width(), picture_->height(),
               picture_->bytesPerLine(), picture_->format());
  shown.setDevicePixelRatio(ratio);
  // offset_ is in picture pixels; dividing by the ratio gives the painter's logical units.
  const QPointF at(offset_.x() / ratio, offset_.y() / ratio);
  // Green shows only where a drag or a resize leaves the area uncovered, as its own background.
  const QRectF covered(at, QSizeF(picture_->width() / ratio, picture_->height() / ratio));
  if (!covered.contains(QRectF(rect()))) {
    p.fillRect(rect(), QColor(0, 128, 0));
  }
  p.drawImage(at, shown);
  if (ruler_) {
    // A width of 2/ratio logical units is 2 device pixels; the ruler ends are picture pixels, so
    // they are scaled the same way.
    p.setPen(QPen(QColor(255, 0, 0), 2 / ratio));
    p.drawLine(QPointF(rulerFrom_) / ratio, QPointF(rulerTo_) / ratio);
  }
}

void MapArea::resizeEvent(QResizeEvent*) {
  emit resized();
}

}  // namespace ktv
