#include "PrintPage.h"

#include <QPainter>

#include "CanvasText.h"

namespace ktv {

PaintResult PaintPrintPage(QPainter& page, std::uint16_t width, std::uint16_t height,
                           SceneryExtents& view, const MapPaintContext& context, bool titleLine) {
  const PaintResult result = PaintMap(page, width, height, view, PaintRequest::Print(), context);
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
