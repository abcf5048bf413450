/*
 * Checks the picture encoders and file writing. SamplePicture builds one 64x48 image, and each
 * encoder test turns it into BMP, GIF, JPEG or PNG bytes, then reads them back with giflib,
 * libjpeg or Qt to compare header fields and pixels. The GIF cases also compare every encoded
 * index with GifColorMapper and with a brute-force nearest-colour search over GifPaletteColors.
 * Other cases check how a format is picked from a name, an extension or a chosen filter. They also
 * check that WriteFileReplacing and WritePictureFile throw FileWriteError with a reason and leave
 * an existing target and its folder as they were, using folder permissions, /dev/full and a
 * file-size limit where the platform has them.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <QFile>
#include <QPainter>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <set>

#include "RenderTestSupport.h"
#include "render/GifPalette.h"
#include "render/PictureFiles.h"
#include "tests/support/Fixtures.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

namespace fs = std::filesystem;

namespace ktv {
namespace {

using test::PixelAt;
using test::TempFolder;

// A picture with the default map colours in blocks, a colour outside the palette and a gradient.
QImage SamplePicture() {
  QImage picture(64, 48, QImage::Format_RGB32);
  // Each of the eight colours fills an 8-pixel-wide column block across the 64-pixel width, chosen
  // by x / 8 (0..7).
  const QRgb blocks[] = {qRgb(0, 128, 0),     qRgb(0, 0, 0),      qRgb(255, 0, 0),
                         qRgb(255, 255, 0),   qRgb(0, 255, 0),    qRgb(0, 0, 255),
                         qRgb(192, 192, 192), qRgb(255, 255, 255)};
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Rows 0..23 take the block colour and rows 24..35 are orange. Rows 36..47 are a gradient
      // with red x*4 (0..252), green y (36..47) and blue 128, so the lower half holds colours
      // outside the palette.
      picture.setPixel(x, y,
                       y < 24 ? blocks[x / 8] : (y < 36 ? qRgb(255, 128, 0) : qRgb(x * 4, y, 128)));
    }
  }
  return picture;
}

TEST(PictureFiles, BmpIs24BitsBottomUpAndExact) {
  const QImage picture = SamplePicture();
  const QByteArray bmp = EncodeBmp(picture);
  ASSERT_GE(bmp.size(), 54);
  EXPECT_EQ(bmp.left(2), "BM");
  // Reads a little-endian 16-bit field. With the 14-byte file header followed by a 40-byte info
  // header, offset 28 is the bit count and offset 30 starts the compression field.
  const auto u16 = [&](int at) {
    return static_cast<unsigned char>(bmp[at]) | static_cast<unsigned char>(bmp[at + 1]) << 8;
  };
  EXPECT_EQ(u16(28), 24);  // bits per pixel
  EXPECT_EQ(u16(30), 0);   // no compression
  // 54 header bytes plus 64 pixels x 3 bytes x 48 rows. A row of 192 bytes is already a multiple
  // of four, so no padding is added.
  EXPECT_EQ(bmp.size(), 54 + 64 * 3 * 48);
  // The first stored row is the bottom one, blue first.
  EXPECT_EQ(static_cast<unsigned char>(bmp[54]), 128);
  EXPECT_EQ(static_cast<unsigned char>(bmp[55]), 47);
  EXPECT_EQ(static_cast<unsigned char>(bmp[56]), 0);
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(bmp, "BMP"));
  EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), picture);

  // Rows are padded to four bytes.
  const QImage odd = picture.copy(0, 0, 5, 3);
  const QByteArray oddBmp = EncodeBmp(odd);
  // Five pixels take 15 bytes, padded to 16, times three rows: 54 + 48 bytes.
  EXPECT_EQ(oddBmp.size(), 54 + 16 * 3);
  ASSERT_TRUE(decoded.loadFromData(oddBmp, "BMP"));
  EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), odd);
}

TEST(GifPalette, TwentyStaticColoursFirstAllDistinct) {
  const auto& palette = GifPaletteColors();
  // The set has 256 members, so every palette entry is a distinct colour and an index names
  // exactly one colour.
  EXPECT_EQ(std::set<QRgb>(palette.begin(), palette.end()).size(), 256u);
  EXPECT_EQ(palette[0], qRgb(0, 0, 0));
  EXPECT_EQ(palette[2], qRgb(0, 128, 0));
  EXPECT_EQ(palette[8], qRgb(192, 220, 192));  // money green
  EXPECT_EQ(palette[19], qRgb(255, 255, 255));
  for (const QRgb c : palette) EXPECT_EQ(qAlpha(c), 255);
}

TEST(GifPalette, TheTableGivesTheNearestColourForEveryColour) {
  const auto& palette = GifPaletteColors();
  // This is the reference search: squared RGB distance to all 256 entries. The strict < keeps the
  // lowest index when two entries tie.
  const auto nearest = [&](QRgb c) {
    long best = -1;
    int index = 0;
    for (int i = 0; i < 256; ++i) {
      const long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                 db = qBlue(c) - qBlue(palette[i]);
      const long d = dr * dr + dg * dg + db * db;
      if (best < 0 || d < best) best = d, index = i;
    }
    return index;
  };
  GifColorMapper mapper;
  std::mt19937 random(1);
  for (int i = 0; i < 20000; ++i) {
    // Seed 1 makes the 20000 random opaque colours the same on every run, so any failure can be
    // reproduced.
    const QRgb c = 0xFF000000u | (random() & 0xFFFFFFu);
    ASSERT_EQ(mapper.indexOf(c), nearest(c)) << std::hex << c;
    ASSERT_EQ(mapper.indexOf(c), nearest(c));  // from the table the second time
  }
  // The default map colours of the static twenty come out exact.
  for (const QRgb c : {qRgb(0, 128, 0), qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(255, 255, 0),
                       qRgb(0, 255, 0), qRgb(0, 255, 255), qRgb(0, 0, 255), qRgb(192, 192, 192)}) {
    EXPECT_EQ(palette[mapper.indexOf(c)], c);
  }
}

// Decodes a GIF from memory with giflib.
struct DecodedGif {
  // extensionBlocks adds the file-level blocks to those of the single image. pixels holds one
  // palette index per pixel, row by row.
  int width = 0, height = 0, colours = 0, extensionBlocks = 0;
  std::string version;
  std::vector<QRgb> palette;
  std::vector<std::uint8_t> pixels;
};

// This is giflib's input callback. UserData points to the byte array and the read offset. It
// copies at most the bytes left, advances the offset and returns the count, which is 0 once the
// data is used up.
int ReadFromBytes(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<std::pair<const QByteArray*, int>*>(gif->UserData);
  const int n = std::min(length, static_cast<int>(source->first->size()) - source->second);
  std::memcpy(out, source->first->constData() + source->second, static_cast<std::size_t>(n));
  source->second += n;
  return n;
}

DecodedGif DecodeGif(const QByteArray& bytes) {
  DecodedGif d;
  // The first six bytes are the signature and version, kept exactly as read.
  d.version = bytes.left(6).toStdString();
  std::pair<const QByteArray*, int> source{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadFromBytes, &error);
  // If opening fails, a test failure is recorded and an empty result is returned; the callers'
  // ASSERTs on size then stop the test.
  EXPECT_NE(gif, nullptr);
  if (!gif) return d;
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  d.width = gif->SWidth;
  d.height = gif->SHeight;
  if (gif->SColorMap) {
    d.colours = gif->SColorMap->ColorCount;
    for (int i = 0; i < d.colours; ++i) {
      const GifColorType c = gif->SColorMap->Colors[i];
      d.palette.push_back(qRgb(c.Red, c.Green, c.Blue));
    }
  }
  d.extensionBlocks = gif->ExtensionBlockCount;
  // Pixels are copied only when the file holds exactly one image, and they are sized by the
  // logical screen width and height.
  if (gif->ImageCount == 1) {
    const SavedImage& image = gif->SavedImages[0];
    d.extensionBlocks += image.ExtensionBlockCount;
    d.pixels.assign(image.RasterBits, image.RasterBits + d.width * d.height);
  }
  DGifCloseFile(gif, &error);
  return d;
}

TEST(PictureFiles, GifHasTheFixedPaletteAndNearestColoursWithoutDithering) {
  const QImage picture = SamplePicture();
  const DecodedGif gif = DecodeGif(EncodeGif(picture));
  EXPECT_EQ(gif.version.substr(0, 3), "GIF");
  EXPECT_EQ(gif.width, 64);
  EXPECT_EQ(gif.height, 48);
  ASSERT_EQ(gif.colours, 256);
  const auto& palette = GifPaletteColors();
  EXPECT_TRUE(std::equal(gif.palette.begin(), gif.palette.end(), palette.begin()));
  EXPECT_EQ(gif.extensionBlocks, 0);  // no transparent colour
  ASSERT_EQ(gif.pixels.size(), 64u * 48u);
  GifColorMapper mapper;
  // Every index must equal the mapper's nearest index for that source pixel, so no pixel is
  // shifted to another colour as dithering would do.
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(gif.pixels[static_cast<std::size_t>(y * 64 + x)],
                mapper.indexOf(picture.pixel(x, y)))
          << x << "," << y;
    }
  }
  // The default colours come out exact; the orange block is one colour throughout.
  EXPECT_EQ(gif.palette[gif.pixels[0]], qRgb(0, 128, 0));
  // Index 6*8 = 48 is column 48 of row 0, which lies in block 6, the 192,192,192 grey.
  EXPECT_EQ(gif.palette[gif.pixels[6 * 8]], qRgb(192, 192, 192));
  // Row 30 lies in the orange band (rows 24..35). Orange is not in the palette, yet all 64 columns
  // must get the same index.
  const std::uint8_t orange = gif.pixels[30 * 64];
  for (int x = 0; x < 64; ++x) EXPECT_EQ(gif.pixels[static_cast<std::size_t>(30 * 64 + x)], orange);

  // Qt's reader agrees.
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(EncodeGif(picture), "GIF"));
  EXPECT_EQ(PixelAt(decoded, 0, 0), qRgb(0, 128, 0));
}

TEST(PictureFiles, JpegIsProgressiveColourAtQuality100) {
  const QImage picture = SamplePicture();
  const QByteArray jpeg = EncodeJpeg(picture);

  // libjpeg's standard error manager exits the process on a fatal error instead of returning, so a
  // malformed stream ends the test run.
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.constData()),
               static_cast<unsigned long>(jpeg.size()));
  // The header pass alone fills in the size, the components, the colour space, the scan mode and
  // the quantisation tables; no scan data is decoded.
  ASSERT_EQ(jpeg_read_header(&cinfo, TRUE), JPEG_HEADER_OK);
  EXPECT_EQ(cinfo.image_width, 64u);
  EXPECT_EQ(cinfo.image_height, 48u);
  EXPECT_EQ(cinfo.num_components, 3);
  EXPECT_EQ(cinfo.jpeg_color_space, JCS_YCbCr);
  EXPECT_TRUE(jpeg_has_multiple_scans(&cinfo));
  EXPECT_TRUE(cinfo.progressive_mode);
  // Quality 100 scales every quantisation step to 1.
  for (int t = 0; t < 2; ++t) {
    // Two tables are checked, each with DCTSIZE2 (64) entries.
    ASSERT_NE(cinfo.quant_tbl_ptrs[t], nullptr);
    for (int i = 0; i < DCTSIZE2; ++i) EXPECT_EQ(cinfo.quant_tbl_ptrs[t]->quantval[i], 1);
  }
  jpeg_destroy_decompress(&cinfo);

  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(jpeg, "JPEG"));
  ASSERT_EQ(decoded.size(), picture.size());
  // Within a flat block the colour survives closely.
  const QRgb red = PixelAt(decoded, 20, 10);
  EXPECT_NEAR(qRed(red), 255, 6);
  EXPECT_NEAR(qGreen(red), 0, 6);
  EXPECT_NEAR(qBlue(red), 0, 6);
}

TEST(PictureFiles, PngIsLossless) {
  const QImage picture = SamplePicture();
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(EncodePng(picture), "PNG"));
  // The pixels must match exactly once converted to RGB32, whatever format Qt's reader returns.
  EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), picture);
}

TEST(PictureFiles, FormatsByNameAndExtension) {
  EXPECT_EQ(PictureFormatFromName("BMP"), PictureFormat::Bmp);
  EXPECT_EQ(PictureFormatFromName("jpeg"), PictureFormat::Jpeg);
  EXPECT_EQ(PictureFormatFromName("Jpg"), PictureFormat::Jpeg);
  EXPECT_EQ(PictureFormatFromName("tiff"), std::nullopt);
  EXPECT_EQ(PictureFormatFromExtension("mapa.GIF"), PictureFormat::Gif);
  EXPECT_EQ(PictureFormatFromExtension("a/b.png"), PictureFormat::Png);
  // A name with no dot, or with nothing after its last dot, yields no format.
  EXPECT_EQ(PictureFormatFromExtension("mapa"), std::nullopt);
  EXPECT_EQ(PictureFormatFromExtension("mapa."), std::nullopt);
}

// The name and format of a saved picture, from the name and the chosen filter (or option).
TEST(PictureFiles, AKnownExtensionDecidesElseTheChosenFormatIsAppended) {
  using F = PictureFormat;
  struct Case {
    const char* name;
    std::optional<F> chosen;
    std::optional<PictureTarget> target;
  };
  const Case cases[] = {
      // The default filter is BMP: a name ending in another known extension still wins.
      {"mapa.png", F::Bmp, PictureTarget{"mapa.png", F::Png}},
      {"mapa.GIF", F::Bmp, PictureTarget{"mapa.GIF", F::Gif}},
      {"mapa.JpEg", F::Png, PictureTarget{"mapa.JpEg", F::Jpeg}},
      {"mapa.jpg", F::Jpeg, PictureTarget{"mapa.jpg", F::Jpeg}},
      {"mapa.bmp", std::nullopt, PictureTarget{"mapa.bmp", F::Bmp}},
      {"/home/ja/Łódź mapy/mapa.png", F::Gif, PictureTarget{"/home/ja/Łódź mapy/mapa.png", F::Png}},
      // No known extension: the chosen format, with its extension.
      {"mapa", F::Bmp, PictureTarget{"mapa.bmp", F::Bmp}},
      {"mapa", F::Jpeg, PictureTarget{"mapa.jpg", F::Jpeg}},
      {"mapa.", F::Gif, PictureTarget{"mapa.gif", F::Gif}},
      {"mapa.v2", F::Png, PictureTarget{"mapa.v2.png", F::Png}},
      {"mapa.png.txt", F::Gif, PictureTarget{"mapa.png.txt.gif", F::Gif}},
      {"a.b/mapa", F::Bmp, PictureTarget{"a.b/mapa.bmp", F::Bmp}},
      // Nothing to go by, or no file named.
      {"mapa", std::nullopt, std::nullopt},
      {"mapa.tiff", std::nullopt, std::nullopt},
      {"obrazy/", F::Png, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoosePictureTarget(c.name, c.chosen), c.target) << c.name;
  }
}

TEST(SafeFileWriter, WritesNewAndReplacesWholeFiles) {
  TempFolder folder;
  const fs::path target = folder.path() / "mapa.bmp";
  WriteFileReplacing(target, QByteArray("first version, long"));
  EXPECT_EQ(test::ReadFileBytes(target), "first version, long");
  // The second, shorter content must replace the whole file and leave no tail of the first.
  WriteFileReplacing(target, QByteArray("second"));
  EXPECT_EQ(test::ReadFileBytes(target), "second");
  // Only the target remains in the folder, so no temporary file is left behind after either write.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(SafeFileWriter, FailuresLeaveTheTargetAndReportTheReason) {
  TempFolder folder;
  // plik is a plain file, so a path that goes through it cannot reach a folder.
  const fs::path existing = folder.write("old.gif", "old picture");
  folder.write("plik", "a file, not a folder");
  struct Case {
    fs::path target;
    const char* reason;
  };
  const Case cases[] = {
      {folder.path() / "missing" / "mapa.gif", "mapa.gif: nie ma takiego folderu"},
      {folder.path() / "plik" / "mapa.gif", "mapa.gif: część ścieżki nie jest folderem"},
      {folder.path(), "to jest folder, a nie plik"},
  };
  // Each case must throw, and the message must contain both the target's file name and the
  // expected reason.
  for (const Case& c : cases) {
    try {
      WriteFileReplacing(c.target, QByteArray("new"));
      ADD_FAILURE() << "no error for " << c.target;
    } catch (const FileWriteError& e) {
      EXPECT_NE(std::string(e.what()).find(c.target.filename().string()), std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // After every failure old.gif is unchanged and the folder still holds only its two files, so
  // nothing partial was left behind.
  EXPECT_EQ(test::ReadFileBytes(existing), "old picture");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

#ifndef _WIN32
TEST(SafeFileWriter, UnwritableFolderKeepsTheExistingTarget) {
  TempFolder folder;
  const fs::path locked = folder.path() / "locked";
  fs::create_directories(locked);
  const fs::path target = locked / "mapa.jpg";
  { std::ofstream(target) << "old picture"; }
  // Without write permission no entry can be created or removed in the folder; the target file
  // keeps its own permissions.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // access checks the effective permissions, so a privileged user may still be able to write. In
  // that case the throw check is skipped.
  const bool canStillWrite = ::access(locked.c_str(), W_OK) == 0;  // for example as root
  if (!canStillWrite) {
    EXPECT_THROW(WriteFileReplacing(target, QByteArray("new")), FileWriteError);
    EXPECT_EQ(test::ReadFileBytes(target), "old picture");
  }
  // Write permission is restored on both paths, before the skip, so the folder can be emptied
  // afterwards.
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
  if (canStillWrite) GTEST_SKIP() << "the folder stays writable for this user";
}

TEST(SafeFileWriter, FullDeviceIsReportedAndNothingIsLeftBeside) {
  // /dev/full takes no byte: the write fails with the platform's reason, and no temporary file
  // appears beside the device.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Comparing listings of /dev before and after shows whether the write left any new entry beside
  // the device.
  std::set<fs::path> before;
  for (const auto& e : fs::directory_iterator("/dev")) before.insert(e.path());
  try {
    WritePictureFile(QImage(20, 20, QImage::Format_RGB32), "/dev/full", PictureFormat::Bmp);
    ADD_FAILURE() << "writing to /dev/full succeeded";
  } catch (const FileWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "/dev/full: brak miejsca na dysku");
  }
  std::set<fs::path> after;
  for (const auto& e : fs::directory_iterator("/dev")) after.insert(e.path());
  EXPECT_EQ(before, after);
}

TEST(SafeFileWriter, RunningOutOfSpaceMidwayKeepsTheExistingTarget) {
  // A file-size limit makes the device "full" after a few kilobytes, for this process only.
  TempFolder folder;
  const fs::path target = folder.write("mapa.bmp", "old picture");
  // The current limit is saved so it can be restored after the write.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over RLIMIT_FSIZE sends SIGXFSZ, whose default action ends the process. With the signal
  // ignored, the write fails with EFBIG instead.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // 4096 bytes is far below the 100000 to be written, so the write fails partway through.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool failed = false;
  std::string message;
  try {
    WriteFileReplacing(target, QByteArray(100000, 'x'));
  } catch (const FileWriteError& e) {
    failed = true;
    message = e.what();
  }
  // The limit and the signal handler are restored before any check, so later tests in this process
  // run without them.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_TRUE(failed);
  EXPECT_NE(message.find("plik jest za duży"), std::string::npos) << message;
  EXPECT_EQ(test::ReadFileBytes(target), "old picture");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}
#endif

}  // namespace
}  // namespace ktv
