#pragma once

#include <QImage>

#include "ColorScheme.h"
#include "DisplayOptions.h"
#include "model/Scenery.h"

namespace ktv {

inline constexpr int kLegendWidth = 100;
inline constexpr int kLegendHeight = 90;
inline constexpr QRgb kPaleYellow = qRgb(255, 255, 225);

// The legend of a map type: on pale yellow, the title, the colour bar of the ramp (or a bar in
// the Track colour when the range is flat) with its minimum, maximum and inner labels, the tick
// marks, and the samples of traction, river and road. The normal map type has no title, bar or
// labels. 100 x 90 pixels.
QImage DrawLegend(MapType type, const SceneryRanges& ranges, const ColorScheme& colors);

// The inner labels of a range: min + (max - min) div 3 and min + 2 * ((max - min) div 3).
struct LegendLabels {
  int minimum, first, second, maximum;
};
LegendLabels LegendLabelsFor(int minimum, int maximum);

}  // namespace ktv
