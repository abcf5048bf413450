#pragma once

#include <QImage>

#include "Histogram.h"
#include "render/ColorScheme.h"

class QPainter;

namespace ktv {

// The pictures of the scenery properties window are 365 × 209 pixels; bar i stands at x = i + 10.
inline constexpr int kHistogramPictureWidth = 365;
inline constexpr int kHistogramPictureHeight = 209;
inline constexpr int kHistogramBarOffset = 10;

// The dashed grey grid of a histogram for `scale` metres at the top of a picture `height` pixels
// high: a line and a label every step, from 0 up to the first step at or past the scale.
void DrawHistogramGrid(QPainter& painter, int height, int scale);

// Clears `picture` to white and draws the grid and over it the bars, coloured along `ramp` from
// the first bar to the last; a bar running over the top is drawn dashed up to the top edge.
void DrawHistogramPicture(QImage& picture, const HistogramBins& histogram, int scale,
                          const ColorRamp& ramp, QRgb flat);

}  // namespace ktv
