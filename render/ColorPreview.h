#pragma once

#include <QImage>
#include <QSize>

#include "ColorScheme.h"

namespace ktv {

inline constexpr QSize kColorPreviewSize(241, 184);

// The colour window's preview of a set of swatches: a river, a road and a plain track, the three
// ramps as bars, dotted traction over each track sample, and their captions.
QImage DrawColorPreview(const ColorScheme& swatches, QSize size = kColorPreviewSize);

}  // namespace ktv
