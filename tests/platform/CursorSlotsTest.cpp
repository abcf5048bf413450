#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/CursorSlots.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"

namespace ktv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

using test::Q;

void PutU16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void PutU32(std::string& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// A 32 x 32 Windows cursor (type 2) or icon (type 1) file: left half opaque red, right half
// transparent; a cursor points at (5, 7).
std::string WindowsCursorFile(unsigned type) {
  std::string bytes;
  PutU16(bytes, 0);
  PutU16(bytes, type);
  PutU16(bytes, 1);
  const std::uint32_t imageSize = 40 + 32 * 32 * 4 + 32 * 4;
  bytes += static_cast<char>(32);     // width
  bytes += static_cast<char>(32);     // height
  bytes += '\0';                      // colours
  bytes += '\0';                      // reserved
  PutU16(bytes, type == 2 ? 5 : 1);   // hot spot x (planes for an icon)
  PutU16(bytes, type == 2 ? 7 : 32);  // hot spot y (bits per pixel for an icon)
  PutU32(bytes, imageSize);
  PutU32(bytes, 22);
  // The bitmap header: height counts the colour rows and the mask rows.
  PutU32(bytes, 40);
  PutU32(bytes, 32);
  PutU32(bytes, 64);
  PutU16(bytes, 1);
  PutU16(bytes, 32);
  for (int i = 0; i < 6; ++i) PutU32(bytes, 0);
  for (int row = 0; row < 32; ++row) {
    for (int x = 0; x < 32; ++x) PutU32(bytes, x < 16 ? 0xFFFF0000u : 0x00000000u);  // BGRA
  }
  bytes += std::string(32 * 4, '\0');  // the mask: everything drawn
  return bytes;
}

bool Opaque(const QImage& image, QPoint p) {
  return qAlpha(image.pixel(p)) > 200;
}

TEST(CursorSlots, EveryNavigationSlotHasItsOwnVisiblePicture) {
  for (int slot = 1; slot <= 13; ++slot) {
    SCOPED_TRACE(slot);
    const CursorPicture picture = BuiltInCursorPicture(slot);
    ASSERT_EQ(picture.image.size(), QSize(32, 32));
    EXPECT_TRUE(picture.image.rect().contains(picture.hotSpot));
    bool black = false;
    bool white = false;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const QRgb p = picture.image.pixel(x, y);
        if (qAlpha(p) < 250) continue;
        black = black || qGray(p) < 40;
        white = white || qGray(p) > 215;
      }
    }
    EXPECT_TRUE(black && white) << "an outline and a body, to show on any map colour";
    for (int other = 1; other < slot; ++other) {
      EXPECT_NE(BuiltInCursorPicture(other).image, picture.image) << "same as slot " << other;
    }
  }
  for (const int slot : {0, 14, 20, 22, -1}) {
    EXPECT_TRUE(BuiltInCursorPicture(slot).image.isNull()) << slot;
  }
}

TEST(CursorSlots, EdgeArrowsPointWithTheirTipsToTheirEdges) {
  struct Case {
    int slot;
    int dx, dy;
  };
  // 6 left, 7 right, 8 top, 9 bottom, 10 top-left, 11 bottom-left, 12 top-right, 13 bottom-right.
  const Case cases[] = {{6, -1, 0},   {7, 1, 0},   {8, 0, -1},  {9, 0, 1},
                        {10, -1, -1}, {11, -1, 1}, {12, 1, -1}, {13, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const CursorPicture picture = BuiltInCursorPicture(c.slot);
    const QPoint offset = picture.hotSpot - QPoint(16, 16);
    EXPECT_EQ((offset.x() > 4) - (offset.x() < -4), c.dx) << offset.x();
    EXPECT_EQ((offset.y() > 4) - (offset.y() < -4), c.dy) << offset.y();
    // The tip is drawn where the cursor points, and the tail lies on the other side.
    EXPECT_TRUE(Opaque(picture.image, picture.hotSpot - QPoint(2 * c.dx, 2 * c.dy)));
    EXPECT_TRUE(Opaque(picture.image, QPoint(16, 16) - QPoint(6 * c.dx, 6 * c.dy)));
    EXPECT_FALSE(Opaque(picture.image, QPoint(16, 16) - QPoint(14 * c.dx, 14 * c.dy)));
  }
}

TEST(CursorSlots, ReadableCursorFilesReplaceTheirSlots) {
  TempFolder folder;
  folder.write("c3.w9x", WindowsCursorFile(2));
  folder.write("C7.W9X", WindowsCursorFile(2));                // copied from Windows in capitals
  folder.write("c8.w9x", WindowsCursorFile(1));                // an icon points with its centre
  folder.write("c5.w9x", "RIFF\x10\0\0\0ACONanih");            // animated: Qt cannot read it
  folder.write("c9.w9x", WindowsCursorFile(2).substr(0, 60));  // cut short
  folder.write("c14.w9x", WindowsCursorFile(2));               // no such slot

  CursorSlots cursors;
  cursors.loadCursorFiles(Q(folder.path()));
  for (int slot = 1; slot <= 13; ++slot) {
    SCOPED_TRACE(slot);
    const bool expected = slot == 3 || slot == 7 || slot == 8;
    EXPECT_EQ(cursors.fromFile(slot), expected);
    if (!expected) {
      EXPECT_EQ(cursors.picture(slot)->image, BuiltInCursorPicture(slot).image);
    }
  }
  const CursorPicture* fromFile = cursors.picture(3);
  EXPECT_EQ(fromFile->hotSpot, QPoint(5, 7));
  EXPECT_EQ(fromFile->image.pixel(2, 20), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(fromFile->image.pixel(30, 20)), 0);
  EXPECT_EQ(cursors.picture(8)->hotSpot, QPoint(16, 16));
  EXPECT_EQ(cursors.picture(14), nullptr);

  EXPECT_EQ(cursors.cursor(3).shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursors.cursor(3).hotSpot(), QPoint(5, 7));
  EXPECT_EQ(cursors.cursor(3).pixmap().size(), QSize(32, 32));
}

TEST(CursorSlots, BusySlotsShowTheWaitCursorAndUnknownSlotsTheArrow) {
  const CursorSlots cursors;
  for (const int slot : {20, 21, 22}) EXPECT_EQ(cursors.cursor(slot).shape(), Qt::WaitCursor);
  for (const int slot : {0, 14, 19, 23, -3})
    EXPECT_EQ(cursors.cursor(slot).shape(), Qt::ArrowCursor);
  EXPECT_EQ(cursors.cursor(1).shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursors.cursor(1).hotSpot(), BuiltInCursorPicture(1).hotSpot);
}

}  // namespace
}  // namespace ktv
