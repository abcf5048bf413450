/*
 * Hosts a MiniMap in a tool window. It keeps the minimap pictures at the window's size and asks
 * the owner for a fresh rendering after each resize. A click becomes a map point through the
 * minimap's transform, and close and key-up events are passed on through callbacks.
 */
#include "MiniMapUnit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace ktv {

TMiniMapForm::TMiniMapForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("MiniMapForm");
  setWindowTitle(QStringLiteral("Miniaturka"));
  setCursor(Qt::CrossCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(1, 1);
  resize(165, 140);
  miniMap_.resize(size());
}

void TMiniMapForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // With WA_OpaquePaintEvent Qt does not clear the background, so white covers anything the
  // picture leaves.
  p.fillRect(rect(), Qt::white);
  p.drawImage(QPoint(0, 0), miniMap_.picture());
}

void TMiniMapForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Resizing to the same size would throw away the rendering for nothing.
  if (miniMap_.size() == size()) return;
  miniMap_.resize(size());
  if (onResize) onResize();
  update();
}

void TMiniMapForm::mousePressEvent(QMouseEvent* event) {
  event->accept();
  const QPointF at = event->position();
  // Flooring maps fractional and negative positions to the pixel they fall in.
  const auto point = MiniMapPointAt(miniMap_.transform(), static_cast<int>(std::floor(at.x())),
                                    static_cast<int>(std::floor(at.y())));
  if (point && onCenter) onCenter(*point);
}

void TMiniMapForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // onClose is called only for a close that went through.
  if (event->isAccepted() && onClose) onClose();
}

void TMiniMapForm::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat releases are skipped, so the handler sees one release per key-up.
  if (!event->isAutoRepeat() && onKeyUp) onKeyUp(KeyReleaseFrom(*event));
  QWidget::keyReleaseEvent(event);
}

}  // namespace ktv
