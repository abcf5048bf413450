/*
 * Gives canvas texts their font and places them by the top-left corner instead of QPainter's
 * baseline.
 */
#include "CanvasText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

namespace ktv {

QFont CanvasFont() {
  QFont font = QGuiApplication::font();
  font.setPointSize(7);
  font.setStretch(QFont::SemiCondensed);
  font.setBold(false);
  return font;
}

void TextOut(QPainter& painter, int x, int y, const QString& text) {
  painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

}  // namespace ktv
