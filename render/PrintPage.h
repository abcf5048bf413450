#pragma once

#include <cstdint>

#include "PaintMap.h"

class QPainter;

namespace ktv {

// The printed page (and what the print preview shows without the title): the map of `view` in
// print mode - white background, no highlight - at the page's size in device pixels, with the
// view widened in place to the page's aspect; then, when `titleLine` is set, the title line at
// (5, 5) in the page's default font.
PaintResult PaintPrintPage(QPainter& page, std::uint16_t width, std::uint16_t height,
                           SceneryExtents& view, const MapPaintContext& context, bool titleLine);

}  // namespace ktv
