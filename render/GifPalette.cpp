/*
 * Builds the fixed 256-colour GIF palette and maps pictures onto it pixel by pixel. BuildPalette
 * fills the array in order through `add`, which skips repeats. GifPaletteColors builds the palette
 * once and hands out that one copy. GifColorMapper finds the nearest palette colour for each
 * colour and remembers the answer in a 16 MiB table, with a bitset marking which entries hold one.
 * MapToGifPalette converts the picture to 32-bit pixels and runs one mapper over every pixel.
 */
#include "GifPalette.h"

#include <algorithm>

namespace ktv {

namespace {

std::array<QRgb, 256> BuildPalette() {
  std::array<QRgb, 256> colors{};
  std::size_t n = 0;
  const auto add = [&](QRgb c) {
    // Alpha is forced opaque so that it plays no part in the comparisons. Repeats are skipped, and
    // once 256 colours are placed any further ones are dropped.
    c |= 0xFF000000u;
    if (n < colors.size() &&
        std::find(colors.begin(), colors.begin() + n, c) == colors.begin() + n) {
      colors[n++] = c;
    }
  };
  // The twenty static colours: black, maroon, green, olive, navy, purple, teal, silver, money
  // green, sky blue, cream, medium grey, grey, red, lime, yellow, blue, fuchsia, aqua, white.
  for (const QRgb c :
       {qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(192, 192, 192),
        qRgb(192, 220, 192), qRgb(166, 202, 240), qRgb(255, 251, 240), qRgb(160, 160, 164),
        qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255)}) {
    add(c);
  }
  // Steps of 51 give the cube levels 0, 51, ..., 255. Eight static colours (black, red, lime,
  // yellow, blue, fuchsia, aqua and white) already lie on the cube, so 228 colours are placed
  // after it.
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) add(qRgb(r * 51, g * 51, b * 51));
    }
  }
  // Greys in between the ones present, until the palette is full.
  const std::size_t greys = colors.size() - n;
  for (std::size_t i = 1; i <= greys; ++i) {
    // Adding half the divisor makes the integer division round to the nearest value. With 28 free
    // slots the step is 255 / 29: i = 1 gives (255 + 14) / 29 = 9.
    const int v = static_cast<int>((i * 255 + (greys + 1) / 2) / (greys + 1));
    add(qRgb(v, v, v));
  }
  return colors;
}

}  // namespace

const std::array<QRgb, 256>& GifPaletteColors() {
  static const std::array<QRgb, 256> colors = BuildPalette();
  return colors;
}

// The table is left uninitialised, so only entries whose bit is set in `known_` may be read. That
// takes 2^24 / 64 = 262144 words.
GifColorMapper::GifColorMapper()
    : table_(std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t{1} << 24)),
      known_((std::size_t{1} << 24) / 64, 0) {}

std::uint8_t GifColorMapper::Search(QRgb color) {
  const auto& palette = GifPaletteColors();
  int best = 0;
  // -1 means no candidate yet. The strict < keeps the lower index on a tie, and an exact match
  // ends the search.
  long bestDistance = -1;
  for (int i = 0; i < 256; ++i) {
    const long dr = qRed(color) - qRed(palette[i]);
    const long dg = qGreen(color) - qGreen(palette[i]);
    const long db = qBlue(color) - qBlue(palette[i]);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
      if (d == 0) break;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::uint8_t GifColorMapper::indexOf(QRgb color) {
  // The key drops alpha, so colours that differ only in alpha share an entry. For example, key 65
  // uses word 1, bit 1.
  const std::uint32_t key = color & 0x00FFFFFFu;
  std::uint64_t& word = known_[key >> 6];
  const std::uint64_t bit = std::uint64_t{1} << (key & 63);
  if ((word & bit) == 0) {
    table_[key] = Search(color);
    word |= bit;
  }
  return table_[key];
}

std::vector<std::uint8_t> MapToGifPalette(const QImage& picture) {
  // Other formats are converted so that each scanline can be read as QRgb. ARGB32 is used as it
  // is, because the mapper ignores alpha.
  const QImage rgb =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
          ? picture
          : picture.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width(), h = rgb.height();
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // The mapper, with its 16 MiB table, is created for each call, so searches are shared only
  // within this picture.
  GifColorMapper mapper;
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    std::uint8_t* out = indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) out[x] = mapper.indexOf(row[x]);
  }
  return indices;
}

}  // namespace ktv
