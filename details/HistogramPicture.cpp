/*
 * Draws the histogram pictures of the scenery properties window into a QImage.
 * DrawHistogramPicture clears the image to white, then lays down the dashed grid using the step
 * and line count from Histogram.h. Over the grid it draws one vertical line per bar, rising from
 * the bottom edge.
 */
#include "HistogramPicture.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "render/RampColor.h"

namespace ktv {

void DrawHistogramGrid(QPainter& painter, int height, int scale) {
  const int step = HistogramGridStep(scale);
  painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
  const int lines = HistogramGridLineCount(scale);
  // The loop stops at the first line that lies more than 16 pixels above the top edge, and no line
  // after it is tried.
  for (int d = 0; d < lines; ++d) {
    const int y = HistogramGridRow(height, scale, step, d);
    // Lines far above the picture are not drawn, nor are their labels.
    if (y < -16) break;
    painter.drawLine(0, y, 360, y);
    painter.drawText(QPoint(0, y - 8 + painter.fontMetrics().ascent()),
                     HistogramGridLabel(step, d));
  }
}

void DrawHistogramPicture(QImage& picture, const HistogramBins& histogram, int scale,
                          const ColorRamp& ramp, QRgb flat) {
  picture.fill(Qt::white);
  QPainter painter(&picture);
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);
  const int h = picture.height();
  DrawHistogramGrid(painter, h, scale);
  for (int i = 0; i < kHistogramBins; ++i) {
    // Bar i is placed at position i on a ramp spanning 0..350, so the first bar takes the start of
    // the ramp and the last bar its end. `flat` is passed through to RampColor.
    const QColor color = QColor::fromRgb(
        RampColor(ramp, flat, 0, static_cast<float>(kHistogramBins - 1), static_cast<float>(i)));
    const long long top = HistogramBarTop(h, histogram.bins[static_cast<std::size_t>(i)], scale);
    const int x = i + kHistogramBarOffset;
    // A negative top means the bar is taller than the scale allows. It is then drawn dashed over
    // the full picture height, instead of solid up to its own top row.
    if (top < 0) {
      painter.setPen(QPen(color, 1, Qt::DashLine));
      painter.drawLine(x, h, x, 0);
    } else {
      painter.setPen(QPen(color, 1, Qt::SolidLine));
      painter.drawLine(x, h, x, static_cast<int>(top));
    }
  }
}

}  // namespace ktv
