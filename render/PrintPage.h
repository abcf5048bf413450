#pragma once

#include <QList>
#include <cstdint>

#include "PaintMap.h"

class QImage;
class QPainter;

namespace ktv {

// The printed page: the map of `view` in print mode - white background, no highlight - at the
// page's size in device pixels, with the view widened in place to the page's aspect; then, when
// `titleLine` is set, the title line at (5, 5) in the page's default font.
//
// The page picture is composed once, in 32 bits, and handed to the page in bands of rows that
// point into it (DrawInBands), so a printer that keeps the picture (a PDF or PostScript stream)
// holds a band's worth of it at a time and never a second page-sized copy. The bands are marked
// lossless: the map's colours reach the paper unchanged. Throws std::bad_alloc when there is no
// memory for the page picture.
PaintResult PaintPrintPage(QPainter& page, std::uint16_t width, std::uint16_t height,
                           SceneryExtents& view, const MapPaintContext& context, bool titleLine);

// The resolution a page is drawn at, from those the printer offers: the finest up to 600 dots per
// inch, where lines and text are sharp and the page picture still fits in memory (a 32-bit A4
// page is about 140 MB at 600 dpi, four times that at 1200). 600 when the printer offers none of
// at least 150 (a PDF file has no resolution of its own).
int PageResolution(const QList<int>& supported);

// Draws `picture` at (0, 0) of `page` in bands of `bandRows` rows, without copying it. White is
// taken for the paper: of each band only the pieces between wide white gaps are handed over, and
// of a wholly white band nothing (narrow bands follow the map closely).
void DrawInBands(QPainter& page, const QImage& picture, int bandRows = 32);

}  // namespace ktv
