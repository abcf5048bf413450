/*
 * Checks the command icons and the program icon by rendering them to ARGB32 images and measuring
 * them. Coverage gives the share of mostly opaque pixels. MaxSaturation gives the largest channel
 * spread among visible pixels. Every command icon must exist at 16, 24 and 32 pixels, fill more
 * than a tenth of its square, differ from all earlier icons at 32 and turn grey when disabled. On
 * Linux the program icon must be written at 128 pixels to the absolute path the desktop entry
 * names, and left untouched when installed again.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/Icons.h"
#include "platform/DesktopEntry.h"
#include "platform/FileAssociation.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QtPaths.h"
#include "tests/support/ScopedEnvironment.h"

namespace ktv {
namespace {

// Converting to ARGB32 gives every image the same pixel format, so qAlpha and image comparisons
// behave alike whatever format the pixmap had.
QImage Picture(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal) {
  return icon.pixmap(QSize(size, size), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The share of pixels that are more opaque than not.
double Coverage(const QImage& image) {
  // A pixel counts when its alpha exceeds 128; a 16×16 icon needs more than 25 of its 256 pixels
  // for Coverage > 0.1.
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
  }
  return static_cast<double>(opaque) / (image.width() * image.height());
}

// The largest difference between the colour channels of any visible pixel: 0 for pure greys.
int MaxSaturation(const QImage& image) {
  int most = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // Nearly transparent pixels are skipped, so faint coloured edges left on a greyed picture do
      // not count.
      if (qAlpha(p) < 64) continue;
      // For a pixel (255, 128, 0) the spread is 255 − 0 = 255; any grey pixel gives 0.
      const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
      const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
      most = std::max(most, hi - lo);
    }
  }
  return most;
}

TEST(Icons, EveryCommandHasItsOwnVisiblePictureAtTheToolBarSizes) {
  std::vector<QImage> seen;
  for (CommandIcon command : kAllCommandIcons) {
    SCOPED_TRACE(static_cast<int>(command));
    const QIcon icon = IconFor(command);
    for (int size : {16, 24, 32}) {
      EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
      const QImage image = Picture(icon, size);
      EXPECT_EQ(image.size(), QSize(size, size));
      // A picture that fills too little of its square is empty or all but invisible.
      EXPECT_GT(Coverage(image), 0.1) << size;
    }
    const QImage image = Picture(icon, 32);
    // Each 32-pixel picture is compared with all those before it, so any two commands sharing a
    // picture fail here.
    for (const QImage& other : seen) EXPECT_NE(image, other);
    seen.push_back(image);
  }
}

TEST(Icons, DisabledLookIsGreyed) {
  for (CommandIcon command : kAllCommandIcons) {
    SCOPED_TRACE(static_cast<int>(command));
    const QIcon icon = IconFor(command);
    const QImage normal = Picture(icon, 24);
    const QImage disabled = Picture(icon, 24, QIcon::Disabled);
    EXPECT_NE(disabled, normal);
    EXPECT_LT(MaxSaturation(disabled), 40);
  }
  // The coloured ones lose their colour.
  EXPECT_GT(MaxSaturation(Picture(IconFor(CommandIcon::Open), 24)), 100);
}

#ifndef _WIN32  // a Linux desktop entry
TEST(Icons, ProgramIconIsWrittenWhereTheDesktopEntryNamesIt) {
  test::TempFolder folder;
  test::ScopedEnvironment env;
  // Settings and data go into the temporary folder, and PATH points only into it, so the test
  // neither touches nor depends on the user's own files or programs.
  env.set("KTV_SETTINGS_FILE", test::Q(folder.path() / "config/settings.ini"));
  env.set("XDG_DATA_HOME", test::Q(folder.path() / "data"));
  env.set("PATH", test::Q(folder.path() / "no-tools"));

  ASSERT_TRUE(InstallProgramIconFile());
  // Registering the file type writes the desktop entry whose "Icon" key is read next.
  RegisterSceneryFileType("/opt/ktv/ktv");

  const QString icon = ReadDesktopGroup(DesktopEntryPath(), "Desktop Entry").value("Icon");
  ASSERT_FALSE(icon.isEmpty());
  EXPECT_TRUE(QFileInfo(icon).isAbsolute()) << icon.toStdString();
  QImage written(icon);
  ASSERT_FALSE(written.isNull()) << icon.toStdString();
  EXPECT_EQ(written.size(), QSize(128, 128));
  EXPECT_GT(Coverage(written.convertToFormat(QImage::Format_ARGB32)), 0.8);
  EXPECT_EQ(written.convertToFormat(QImage::Format_ARGB32),
            ProgramIconImage(128).convertToFormat(QImage::Format_ARGB32));

  // At the next start the same picture is not written again.
  const std::filesystem::path path(icon.toStdString());
  // Backdating the file by an hour means any rewrite would move its time, so unchanged equality
  // after the second install shows it was not written again.
  const auto past = std::filesystem::last_write_time(path) - std::chrono::hours(1);
  std::filesystem::last_write_time(path, past);
  ASSERT_TRUE(InstallProgramIconFile());
  EXPECT_EQ(std::filesystem::last_write_time(path), past);
}

#endif

TEST(Icons, ProgramIconServesTheWindowSizes) {
  const QIcon icon = ProgramIcon();
  // Each window size must be more than 70% covered, a stricter bar than the 10% set for command
  // icons.
  for (int size : {16, 32, 48}) EXPECT_GT(Coverage(Picture(icon, size)), 0.7) << size;
}

}  // namespace
}  // namespace ktv
