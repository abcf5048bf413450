#pragma once

#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ktv {

// The fixed 256 colours of GIF pictures: first the twenty static colours of the classic 256-colour
// desktop palette (so every default map colour among them comes out exact), then an even 6x6x6
// colour cube without the colours already present, then greys filling the rest. All distinct.
const std::array<QRgb, 256>& GifPaletteColors();

// Maps colours to the index of the nearest palette colour (squared RGB distance; on a tie the
// lower index). Each distinct colour is searched for once and then looked up in a table over the
// whole 24-bit colour space, which is filled lazily.
class GifColorMapper {
 public:
  GifColorMapper();
  std::uint8_t indexOf(QRgb color);

 private:
  static std::uint8_t Search(QRgb color);
  std::unique_ptr<std::uint8_t[]> table_;
  std::vector<std::uint64_t> known_;  // one bit per colour of the table: already searched
};

// The picture as palette indices, row by row, width * height bytes; no dithering.
std::vector<std::uint8_t> MapToGifPalette(const QImage& picture);

}  // namespace ktv
