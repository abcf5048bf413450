#include "PrintPage.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <new>

#include "CanvasText.h"

namespace ktv {

int PageResolution(const QList<int>& supported) {
  constexpr int kFinest = 600, kCoarsest = 150;
  int best = 0;
  for (const int dpi : supported) {
    if (dpi >= kCoarsest && dpi <= kFinest) best = std::max(best, dpi);
  }
  return best ? best : kFinest;
}

void DrawInBands(QPainter& page, const QImage& picture, int bandRows) {
  bandRows = std::max(1, bandRows);
  page.save();
  page.setRenderHint(QPainter::LosslessImageRendering, true);
  for (int top = 0; top < picture.height(); top += bandRows) {
    const int rows = std::min(bandRows, picture.height() - top);
    const QImage band(picture.constScanLine(top), picture.width(), rows, picture.bytesPerLine(),
                      picture.format());
    page.drawImage(QPoint(0, top), band);
  }
  page.restore();
}

PaintResult PaintPrintPage(QPainter& page, std::uint16_t width, std::uint16_t height,
                           SceneryExtents& view, const MapPaintContext& context, bool titleLine) {
  PaintResult result;
  if (width > 0 && height > 0) {
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) throw std::bad_alloc();
    result = ComposeMap(picture, view, PaintRequest::Print(), context);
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
