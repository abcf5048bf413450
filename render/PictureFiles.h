#pragma once

#include <QByteArray>
#include <QImage>
#include <filesystem>
#include <optional>
#include <string_view>

#include "SafeFileWriter.h"

namespace ktv {

enum class PictureFormat {
  Bmp,   // 24 bits per pixel
  Gif,   // 256 colours of a fixed palette, nearest colour without dithering, LZW
  Jpeg,  // colour, quality 100, progressive
  Png,   // lossless, for the command-line tool
};

// The file contents for a picture in each format. Throw FileWriteError-free std::runtime_error
// when the encoder fails (for example for want of memory).
QByteArray EncodeBmp(const QImage& picture);
QByteArray EncodeGif(const QImage& picture);
QByteArray EncodeJpeg(const QImage& picture);
QByteArray EncodePng(const QImage& picture);
QByteArray EncodePicture(const QImage& picture, PictureFormat format);

// Encodes and writes the picture; the target is replaced only when the whole file is written
// (WriteFileReplacing). Throws FileWriteError or the encoder's error.
void WritePictureFile(const QImage& picture, const std::filesystem::path& target,
                      PictureFormat format);

// "bmp", "gif", "jpg"/"jpeg", "png" in any letter case; nothing for anything else.
std::optional<PictureFormat> PictureFormatFromName(std::string_view name);
// From the file name's extension.
std::optional<PictureFormat> PictureFormatFromExtension(const std::filesystem::path& path);

// The extension a picture of `format` gets: "bmp", "gif", "jpg", "png".
std::string_view PictureExtension(PictureFormat format);

// Where a picture goes and in which format it is written.
struct PictureTarget {
  std::filesystem::path path;
  PictureFormat format;
  bool operator==(const PictureTarget&) const = default;
};

// The one rule for the name and format of a saved picture, for the save dialog (`chosen` is its
// selected filter) and the command-line tool (`chosen` is its --format). A name that ends in a
// known extension (.bmp, .gif, .jpg, .jpeg, .png, in any letter case) is written in that
// format, so that a file's name never lies about its contents. Any other name gets the
// extension of `chosen` appended ("mapa" becomes "mapa.gif") and is written in that format.
// Nothing when the name has no known extension and no format is chosen.
std::optional<PictureTarget> ChoosePictureTarget(const std::filesystem::path& name,
                                                 std::optional<PictureFormat> chosen);

}  // namespace ktv
