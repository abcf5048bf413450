/*
 * Mixes an overlay picture into the map's pixels in place, one colour channel at a time, over the
 * part of the overlay that lies inside the map.
 */
#include "BlendOverlay.h"

#include <algorithm>
#include <stdexcept>

namespace ktv {

void BlendOverlay(const QImage& overlay, QImage& map, std::uint16_t x, std::uint16_t y,
                  int transparency) {
  // Checked before anything is touched, so a wrong map is left as it was.
  if (map.format() != QImage::Format_RGB32) {
    throw std::invalid_argument("BlendOverlay: the map picture must be 32-bit RGB");
  }
  if (overlay.isNull()) return;
  const int t = std::clamp(transparency, 0, 100);
  // Computed in int (the uint16 coordinates are promoted), so nothing wraps. For a map 100 wide, x
  // 90 and an overlay 30 wide, only 10 columns are blended.
  const int right = std::min(x + overlay.width(), map.width());
  const int bottom = std::min(y + overlay.height(), map.height());
  if (x >= right || y >= bottom) return;
  // ARGB32 is read directly, and its alpha byte plays no part in the mix.
  const QImage source =
      overlay.format() == QImage::Format_RGB32 || overlay.format() == QImage::Format_ARGB32
          ? overlay
          : overlay.convertToFormat(QImage::Format_RGB32);
  for (int row = y; row < bottom; ++row) {
    const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(row - y));
    QRgb* to = reinterpret_cast<QRgb*>(map.scanLine(row)) + x;
    for (int i = 0; i < right - x; ++i) {
      const QRgb o = from[i];
      const QRgb m = to[i];
      // Integer division truncates: with t 33, overlay 255 and map 0, the result is 67 * 255 / 100
      // = 170.
      const auto mix = [t](int ob, int mb) { return ((100 - t) * ob + t * mb) / 100; };
      to[i] = (m & 0xFF000000u) | (static_cast<QRgb>(mix(qRed(o), qRed(m))) << 16) |
              (static_cast<QRgb>(mix(qGreen(o), qGreen(m))) << 8) |
              static_cast<QRgb>(mix(qBlue(o), qBlue(m)));
    }
  }
}

}  // namespace ktv
