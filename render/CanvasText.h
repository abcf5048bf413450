#pragma once

#include <QFont>
#include <QString>

#include "TitleLine.h"

class QPainter;

namespace ktv {

// The small font that texts on pictures use (labels, legend, title line): the platform's default
// family, semi-condensed, at 7 points (about 9 pixels on the 96-dots-per-inch pictures). The
// layouts of the legend and the scale bar were made for a narrow 8-point system font; today's
// default faces are wider, and at 8 points the legend's title and labels would not fit.
QFont CanvasFont();

// Writes `text` with its top-left corner at (x, y), in the painter's font and pen, on a clear
// background. (QPainter places text by its baseline; the pictures are laid out by the top.)
void TextOut(QPainter& painter, int x, int y, const QString& text);

}  // namespace ktv
