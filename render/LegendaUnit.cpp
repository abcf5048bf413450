/*
 * A tool window that holds the last legend picture and paints it. Window closes and key releases
 * are passed to the callbacks the owner sets.
 */
#include "LegendaUnit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "LegendPicture.h"

namespace ktv {

TLegendForm::TLegendForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("LegendForm");
  setWindowTitle(QStringLiteral("Legenda"));
  setFixedSize(kLegendWidth, kLegendHeight);
  // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLegendForm::DrawLegend(MapType type, const SceneryRanges& ranges, const ColorScheme& colors) {
  // Qualified so that it calls the free function and not this member of the same name.
  picture_ = ktv::DrawLegend(type, ranges, colors);
  update();
}

void TLegendForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(kPaleYellow));
  if (!picture_.isNull()) p.drawImage(QPoint(0, 0), picture_);
}

void TLegendForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // onClose runs only when the base class accepted the close.
  if (event->isAccepted() && onClose) onClose();
}

void TLegendForm::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeated releases are skipped, so a held key reports a single release.
  if (!event->isAutoRepeat() && onKeyUp) onKeyUp(KeyReleaseFrom(*event));
  QWidget::keyReleaseEvent(event);
}

}  // namespace ktv
