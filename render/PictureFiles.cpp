/*
 * Encodes a QImage into file bytes in memory in four formats, then writes them with
 * WriteFileReplacing. BMP is written by hand, GIF goes through giflib with a fixed 256-colour
 * palette, JPEG through libjpeg into a malloc'd buffer with errors caught by setjmp/longjmp, and
 * PNG through Qt's QImageWriter. EncodePicture picks the encoder. ChoosePictureTarget settles the
 * final path and format from the name's extension or, failing that, the chosen format.
 */
#include "PictureFiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "GifPalette.h"

// The picture libraries' C headers (jpeglib.h needs <cstdio> above, for size_t and FILE).
#include <gif_lib.h>
#include <jpeglib.h>

#if JPEG_LIB_VERSION < 80 && !defined(MEM_SRCDST_SUPPORTED)
#error "libjpeg without jpeg_mem_dest; libjpeg-turbo or libjpeg 8 or later is needed"
#endif

namespace ktv {

namespace {

// Little-endian: the low byte comes first, so 0x1234 becomes 34 12.
void PutLe16(QByteArray& out, std::uint32_t v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>((v >> 8) & 0xFF));
}

// Writes the low 16 bits first, then the high 16 bits, giving four bytes, low first.
void PutLe32(QByteArray& out, std::uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

// A null result from a non-null input is taken as a failed allocation; a null input passes through
// as null.
QImage AsRgb888(const QImage& picture) {
  QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  if (rgb.isNull() && !picture.isNull()) throw std::bad_alloc();
  return rgb;
}

}  // namespace

QByteArray EncodeBmp(const QImage& picture) {
  const QImage rgb = AsRgb888(picture);
  const std::uint64_t width = static_cast<std::uint64_t>(rgb.width());
  const std::uint64_t height = static_cast<std::uint64_t>(rgb.height());
  // BMP rows are padded to a multiple of 4 bytes: width 801 gives 2403 bytes, padded to 2404.
  const std::uint64_t stride = (width * 3 + 3) / 4 * 4;
  const std::uint64_t imageBytes = stride * height;
  constexpr std::uint32_t kHeaders = 14 + 40;
  // The header's size fields are 32-bit. A 3000 x 3000 picture needs 9000 x 3000 + 54 = 27,000,054
  // bytes, far below the limit.
  if (imageBytes + kHeaders > 0x7FFFFFFFu)
    throw std::runtime_error("Obraz jest za duży na plik BMP.");
  QByteArray out;
  out.reserve(static_cast<qsizetype>(kHeaders + imageBytes));
  // BITMAPFILEHEADER
  out.append("BM", 2);
  // File size: the headers plus the padded pixel rows.
  PutLe32(out, static_cast<std::uint32_t>(kHeaders + imageBytes));
  // Two reserved 16-bit fields, both zero.
  PutLe32(out, 0);
  // Offset of the pixels: they follow the 14 + 40 header bytes directly.
  PutLe32(out, kHeaders);
  // BITMAPINFOHEADER: bottom-up rows, 24 bits, no compression, 96 dots per inch.
  PutLe32(out, 40);
  PutLe32(out, static_cast<std::uint32_t>(width));
  // A positive height marks the rows as stored bottom-up.
  PutLe32(out, static_cast<std::uint32_t>(height));
  PutLe16(out, 1);
  PutLe16(out, 24);
  // Compression 0: plain, uncompressed pixels.
  PutLe32(out, 0);
  PutLe32(out, static_cast<std::uint32_t>(imageBytes));
  // Pixels per metre: 3780 is about 96 / 0.0254.
  PutLe32(out, 3780);
  PutLe32(out, 3780);
  // Zero palette entries: a 24-bit BMP has no palette.
  PutLe32(out, 0);
  PutLe32(out, 0);
  // Allocated once and reused for every row; its padding bytes stay zero because only the pixel
  // bytes are overwritten.
  QByteArray row(static_cast<qsizetype>(stride), '\0');
  // Goes from the last scan line to the first, to match the bottom-up height above.
  for (int y = rgb.height() - 1; y >= 0; --y) {
    const uchar* from = rgb.constScanLine(y);
    char* to = row.data();
    for (std::uint64_t x = 0; x < width; ++x) {
      // BMP stores each pixel as blue, green, red, so the RGB888 channels are swapped.
      to[3 * x] = static_cast<char>(from[3 * x + 2]);
      to[3 * x + 1] = static_cast<char>(from[3 * x + 1]);
      to[3 * x + 2] = static_cast<char>(from[3 * x]);
    }
    out.append(row);
  }
  return out;
}

namespace {

// giflib's output callback: UserData is the QByteArray handed to EGifOpen, and returning the full
// length tells giflib that every byte was taken.
int AppendGifBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<QByteArray*>(gif->UserData);
  out->append(reinterpret_cast<const char*>(bytes), length);
  return length;
}

// GifErrorString may give null for a code it does not know, so there is a fallback text.
[[noreturn]] void GifFailure(int error) {
  const char* text = GifErrorString(error);
  throw std::runtime_error(std::string("Nie udało się zakodować obrazu GIF: ") +
                           (text ? text : "nieznany błąd"));
}

}  // namespace

QByteArray EncodeGif(const QImage& picture) {
  // GIF screen and image sizes are 16-bit fields.
  if (picture.width() > 0xFFFF || picture.height() > 0xFFFF) {
    throw std::runtime_error("Obraz jest za duży na plik GIF (najwyżej 65535 pikseli na bok).");
  }
  // Read below as one palette index per pixel, row by row, w per row.
  const std::vector<std::uint8_t> indices = MapToGifPalette(picture);
  GifColorType colors[256];
  const auto& palette = GifPaletteColors();
  for (int i = 0; i < 256; ++i) {
    colors[i].Red = static_cast<GifByteType>(qRed(palette[i]));
    colors[i].Green = static_cast<GifByteType>(qGreen(palette[i]));
    colors[i].Blue = static_cast<GifByteType>(qBlue(palette[i]));
  }
  QByteArray out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendGifBytes, &error);
  if (!gif) GifFailure(error);
  ColorMapObject* map = GifMakeMapObject(256, colors);
  const int w = picture.width(), h = picture.height();
  // Short-circuits, so a failed map or descriptor skips the later steps. The screen uses 8 bits of
  // colour resolution, background index 0 and the global map.
  bool ok = map != nullptr && EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < h; ++y) {
    // const_cast only because EGifPutLine takes a non-const row.
    auto* row = const_cast<GifPixelType*>(indices.data() + static_cast<std::size_t>(y) * w);
    ok = EGifPutLine(gif, row, w) == GIF_OK;
  }
  // A null map leaves gif->Error at 0, so that case is reported as a lack of memory.
  if (!ok) error = gif->Error != 0 ? gif->Error : E_GIF_ERR_NOT_ENOUGH_MEM;
  GifFreeMapObject(map);
  int closeError = 0;
  // The close writes the trailer and frees gif in every case. A close failure counts only when
  // nothing failed before it, so the first error is the one reported.
  if (EGifCloseFile(gif, &closeError) != GIF_OK && ok) {
    ok = false;
    error = closeError;
  }
  if (!ok) GifFailure(error);
  return out;
}

namespace {

// base must be the first member: cinfo->err points at it and is cast back to the whole struct in
// JpegErrorExit.
struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Formats the library's message into the manager, then jumps back to the setjmp in CompressJpeg;
// it never returns to the library.
void JpegErrorExit(j_common_ptr cinfo) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, manager->message);
  std::longjmp(manager->jump, 1);
}

// Warnings and traces are dropped instead of printed.
void JpegSilence(j_common_ptr) {}

// Plain C-style on purpose: the library reports errors by a long jump back here, which must not
// skip any destructor, so no object with one lives in this frame.
bool CompressJpeg(const QImage* rgb, unsigned char** out, unsigned long* size, char* message) {
  jpeg_compress_struct cinfo;
  // Zeroed so the cleanup on the error path finds no memory manager if creation never got that
  // far.
  std::memset(&cinfo, 0, sizeof cinfo);
  JpegErrorManager errors;
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JpegErrorExit;
  errors.base.output_message = JpegSilence;
  // setjmp returns nonzero only when JpegErrorExit jumps back here after a library error.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    // The message is copied out before returning, because errors lives in this frame.
    std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
    return false;
  }
  jpeg_create_compress(&cinfo);
  // The library allocates the output with malloc and updates *out and *size; EncodeJpeg frees it.
  jpeg_mem_dest(&cinfo, out, size);
  cinfo.image_width = static_cast<JDIMENSION>(rgb->width());
  cinfo.image_height = static_cast<JDIMENSION>(rgb->height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // TRUE keeps the quantisation tables within baseline limits.
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // RGB888 scan lines are packed R, G, B bytes, which is the layout JCS_RGB with 3 components
    // expects.
    JSAMPROW row = const_cast<JSAMPROW>(rgb->constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

QByteArray EncodeJpeg(const QImage& picture) {
  const QImage rgb = AsRgb888(picture);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  char message[JMSG_LENGTH_MAX] = {};
  const bool ok = CompressJpeg(&rgb, &buffer, &size, message);
  QByteArray out;
  // The bytes are copied into a QByteArray so the library's buffer can be freed just below.
  if (ok) out = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  // Freed on both paths; it may still be null, and free(nullptr) does nothing.
  std::free(buffer);
  if (!ok) throw std::runtime_error(std::string("Nie udało się zakodować obrazu JPEG: ") + message);
  return out;
}

QByteArray EncodePng(const QImage& picture) {
  QByteArray out;
  // The QBuffer writes straight into out.
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // Converted to 24-bit RGB, so the PNG carries no alpha channel.
  if (!writer.write(picture.convertToFormat(QImage::Format_RGB888))) {
    throw std::runtime_error("Nie udało się zakodować obrazu PNG: " +
                             writer.errorString().toStdString());
  }
  return out;
}

QByteArray EncodePicture(const QImage& picture, PictureFormat format) {
  switch (format) {
    case PictureFormat::Bmp:
      return EncodeBmp(picture);
    case PictureFormat::Gif:
      return EncodeGif(picture);
    case PictureFormat::Jpeg:
      return EncodeJpeg(picture);
    case PictureFormat::Png:
      return EncodePng(picture);
  }
  // Reached only for a value outside the four named formats.
  throw std::invalid_argument("unknown picture format");
}

void WritePictureFile(const QImage& picture, const std::filesystem::path& target,
                      PictureFormat format) {
  // The whole file is encoded first, so an encoder error leaves the target untouched.
  WriteFileReplacing(target, EncodePicture(picture, format));
}

std::optional<PictureFormat> PictureFormatFromName(std::string_view name) {
  // Lowers only ASCII A..Z and leaves other bytes unchanged, so the current locale plays no part.
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
  if (lower == "bmp") return PictureFormat::Bmp;
  if (lower == "gif") return PictureFormat::Gif;
  if (lower == "jpg" || lower == "jpeg") return PictureFormat::Jpeg;
  if (lower == "png") return PictureFormat::Png;
  return std::nullopt;
}

std::optional<PictureFormat> PictureFormatFromExtension(const std::filesystem::path& path) {
  // The extension includes its dot: "mapa.PNG" gives ".PNG", and then "PNG" gives Png; "" or "."
  // gives nothing.
  std::string extension = path.extension().string();
  if (extension.size() < 2) return std::nullopt;
  return PictureFormatFromName(std::string_view(extension).substr(1));
}

std::string_view PictureExtension(PictureFormat format) {
  switch (format) {
    case PictureFormat::Bmp:
      return "bmp";
    case PictureFormat::Gif:
      return "gif";
    case PictureFormat::Jpeg:
      return "jpg";
    case PictureFormat::Png:
      return "png";
  }
  // Reached only for a value outside the four named formats.
  return "bmp";
}

std::optional<PictureTarget> ChoosePictureTarget(const std::filesystem::path& name,
                                                 std::optional<PictureFormat> chosen) {
  // A known extension wins over `chosen`: "mapa.jpg" with GIF chosen is written as JPEG.
  if (const auto format = PictureFormatFromExtension(name)) return PictureTarget{name, *format};
  // A folder ("obrazy/") names no file to write.
  if (!chosen || !name.has_filename()) return std::nullopt;
  std::filesystem::path path = name;
  // "mapa." has an empty extension already: it becomes "mapa.gif", not "mapa..gif".
  if (!name.native().empty() && name.native().back() != '.') path += ".";
  // "mapa" with PNG chosen becomes "mapa.png".
  path += std::string(PictureExtension(*chosen));
  return PictureTarget{std::move(path), *chosen};
}

}  // namespace ktv
