#pragma once

#include <QImage>
#include <cstdint>

namespace ktv {

// Blends `overlay` onto `map` with its top-left pixel at (x, y), clipped to the map. For every
// colour byte of every covered pixel: map = ((100 - t) * overlay + t * map) div 100, so t is the
// percentage of the map that shows through (0 copies the overlay, 33 lets a third through).
// The map must be Format_RGB32 (its alpha byte stays as it is); the overlay may be any format.
void BlendOverlay(const QImage& overlay, QImage& map, std::uint16_t x, std::uint16_t y,
                  int transparency);

}  // namespace ktv
