/*
 * Turns the user's size text into a bounded side, lists the save dialog's filters by their 1-based
 * indexes, and renders a saved picture: a background fill, the map through PaintMap, then the
 * title line on top. SavePicture composes the whole image and only then hands it to
 * WritePictureFile, so a paint failure writes nothing.
 */
#include "PictureExport.h"

#include <QPainter>
#include <algorithm>
#include <charconv>
#include <limits>

#include "CanvasText.h"

namespace ktv {

// Worked cases: " +250\t" gives 250, "abc" or "" gives 10, "5000" gives 3000, and a number too
// long for long long gives 3000, or 10 when it starts with '-'.
int PictureSideFromText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  std::string_view digits = text;
  // std::from_chars accepts a leading '-' but not a '+', so the '+' is dropped here.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long long value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A failed parse leaves end at the start, so any text that is not wholly a number lands here; an
  // over-long number still consumes every digit and passes to the next check.
  if (digits.empty() || end != digits.data() + digits.size()) return kMinPictureSide;
  if (ec == std::errc::result_out_of_range) {
    return digits.front() == '-' ? kMinPictureSide : kMaxPictureSide;
  }
  if (ec != std::errc()) return kMinPictureSide;
  // Clamped while still long long, so a huge value cannot wrap when narrowed to int.
  return static_cast<int>(std::clamp<long long>(value, kMinPictureSide, kMaxPictureSide));
}

// The order must match PictureFormatForFilterIndex: the first entry is index 1.
QStringList PictureSaveFilters() {
  return {QStringLiteral("Bitmapa (*.bmp)"), QStringLiteral("Format GIF (*.gif)"),
          QStringLiteral("Format JPEG (*.jpg)"), QStringLiteral("PNG (*.png)")};
}

// Indexes are 1-based; 0, negatives and anything from 5 up give nothing.
std::optional<PictureFormat> PictureFormatForFilterIndex(int index) {
  switch (index) {
    case 1:
      return PictureFormat::Bmp;
    case 2:
      return PictureFormat::Gif;
    case 3:
      return PictureFormat::Jpeg;
    case 4:
      return PictureFormat::Png;
    default:
      return std::nullopt;
  }
}

QImage ComposeSavedPicture(int width, int height, SceneryExtents& view,
                           const MapPaintContext& context, PaintResult* paintResult) {
  // Clamping also keeps both sides within the std::uint16_t casts passed to PaintMap below.
  width = std::clamp(width, kMinPictureSide, kMaxPictureSide);
  height = std::clamp(height, kMinPictureSide, kMaxPictureSide);
  QImage picture(width, height, QImage::Format_RGB32);
  // A null QImage means its pixels could not be allocated; that is reported as running out of
  // memory.
  if (picture.isNull()) throw std::bad_alloc();
  picture.fill(context.colors.Background);
  QPainter p(&picture);
  const PaintResult result =
      PaintMap(p, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), view,
               PaintRequest::Screen(), context);
  // The result is copied out only when the caller asked for it.
  if (paintResult) *paintResult = result;
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.setFont(CanvasFont());
  // Drawn after the map so the title sits on top of it.
  TextOut(p, 5, 5, QString::fromUtf8(kTitleLine.data(), static_cast<qsizetype>(kTitleLine.size())));
  // Ends the painter before the image is returned, so no painting is still tied to it.
  p.end();
  return picture;
}

void SavePicture(const std::filesystem::path& target, PictureFormat format, int width, int height,
                 SceneryExtents& view, const MapPaintContext& context) {
  WritePictureFile(ComposeSavedPicture(width, height, view, context), target, format);
}

}  // namespace ktv
