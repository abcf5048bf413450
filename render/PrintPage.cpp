/*
 * Draws the printed page: the map is composed into one 32-bit image and handed to the printer in
 * bands of rows that point into that image, with white column runs left out, and the title line is
 * drawn on top when asked. PageResolution picks the dots per inch the page is drawn at.
 */
#include "PrintPage.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "CanvasText.h"

namespace ktv {

// For example, {300, 1200} gives 300, {150, 300, 600} gives 600, and {72} or {1200} gives 600.
int PageResolution(const QList<int>& supported) {
  constexpr int kFinest = 600, kCoarsest = 150;
  int best = 0;
  for (const int dpi : supported) {
    if (dpi >= kCoarsest && dpi <= kFinest) best = std::max(best, dpi);
  }
  return best ? best : kFinest;
}

namespace {

// White is the paper's own colour: what is white need not be printed.
constexpr QRgb kPaper = qRgb(255, 255, 255);

// White gaps narrower than this stay inside a piece: each piece costs the printer an image of
// its own.
constexpr int kLeastGap = 48;

// The column ranges [first, last] of rows top .. top + rows - 1 that hold ink, apart by at least
// kLeastGap white columns.
std::vector<std::pair<int, int>> InkedPieces(const QImage& picture, int top, int rows,
                                             std::vector<char>& inked) {
  const int width = picture.width();
  // The caller's buffer is reused band after band, which saves an allocation per band.
  inked.assign(static_cast<std::size_t>(width), 0);
  for (int y = top; y < top + rows; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    // A column counts as inked if any row of the band holds a non-white pixel there.
    for (int x = 0; x < width; ++x) inked[x] |= row[x] != kPaper;
  }
  std::vector<std::pair<int, int>> pieces;
  for (int x = 0; x < width; ++x) {
    if (!inked[x]) continue;
    // Ink at x = 10 and x = 58 (a distance of 48) stays one piece; at x = 59 a new piece starts.
    if (!pieces.empty() && x - pieces.back().second <= kLeastGap) {
      pieces.back().second = x;
    } else {
      pieces.push_back({x, x});
    }
  }
  return pieces;
}

}  // namespace

void DrawInBands(QPainter& page, const QImage& picture, int bandRows) {
  // Zero or negative band heights become 1, so the loop always advances.
  bandRows = std::max(1, bandRows);
  // Saved and restored, so the lossless hint does not outlive this call.
  page.save();
  page.setRenderHint(QPainter::LosslessImageRendering, true);
  const auto drawPiece = [&](int top, int rows, int first, int last) {
    const int bytesPerPixel = picture.depth() / 8;
    // The piece wraps the picture's own memory, with no copy; the source stride keeps its rows
    // aligned. It is used only inside drawImage, while the picture is still alive.
    const QImage piece(picture.constScanLine(top) + first * bytesPerPixel, last - first + 1, rows,
                       picture.bytesPerLine(), picture.format());
    page.drawImage(QPoint(first, top), piece);
  };
  std::vector<char> inked;
  for (int top = 0; top < picture.height(); top += bandRows) {
    // The last band holds whatever rows remain.
    const int rows = std::min(bandRows, picture.height() - top);
    // InkedPieces reads the rows as QRgb, so only 32-bit RGB pictures are cut into pieces; any
    // other format is drawn as whole bands.
    if (picture.format() != QImage::Format_RGB32) {
      drawPiece(top, rows, 0, picture.width() - 1);
      continue;
    }
    for (const auto& [first, last] : InkedPieces(picture, top, rows, inked)) {
      drawPiece(top, rows, first, last);
    }
  }
  page.restore();
}

PaintResult PaintPrintPage(QPainter& page, std::uint16_t width, std::uint16_t height,
                           SceneryExtents& view, const MapPaintContext& context, bool titleLine) {
  PaintResult result;
  // At zero size no map is composed, but the title is still drawn.
  if (width > 0 && height > 0) {
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) throw std::bad_alloc();
    result = ComposeMap(picture, view, PaintRequest::Print(), context);
    // The page gets the picture only when the map was actually painted.
    if (result.outcome == PaintOutcome::Painted) DrawInBands(page, picture);
  }
  if (titleLine) {
    page.save();
    page.setPen(Qt::black);
    page.setBrush(Qt::NoBrush);
    page.setFont(CanvasFont());
    TextOut(page, 5, 5,
            QString::fromUtf8(kTitleLine.data(), static_cast<qsizetype>(kTitleLine.size())));
    page.restore();
  }
  return result;
}

}  // namespace ktv
