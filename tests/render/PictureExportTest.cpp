#include <gtest/gtest.h>

#include <QPainter>
#include <fstream>

#include "RenderTestSupport.h"
#include "render/PictureExport.h"
#include "render/PrintPage.h"
#include "tests/support/Fixtures.h"

namespace fs = std::filesystem;

namespace ktv {
namespace {

using test::CountColor;
using test::HandMadeScenery;
using test::PixelAt;

TEST(PictureExport, SideFromTheSizeField) {
  const std::pair<const char*, int> cases[] = {
      {"800", 800},
      {"3000", 3000},
      {"10", 10},
      {" 640 ", 640},
      {"+20", 20},
      {"abc", 10},
      {"", 10},
      {"12a", 10},
      {"1e3", 10},
      {"5", 10},
      {"-20", 10},
      {"4000", 3000},
      {"99999999999999999999", 3000},
  };
  for (const auto& [text, side] : cases) EXPECT_EQ(PictureSideFromText(text), side) << text;
}

TEST(PictureExport, FilterEntriesChooseTheFormat) {
  EXPECT_EQ(PictureFormatForFilterIndex(1), PictureFormat::Bmp);
  EXPECT_EQ(PictureFormatForFilterIndex(2), PictureFormat::Gif);
  EXPECT_EQ(PictureFormatForFilterIndex(3), PictureFormat::Jpeg);
  EXPECT_EQ(PictureFormatForFilterIndex(0), std::nullopt);
  EXPECT_EQ(PictureFormatForFilterIndex(4), PictureFormat::Png);
  EXPECT_EQ(PictureFormatForFilterIndex(5), std::nullopt);
}

// Pixels of text: clearly darker than both the green map and the white page.
int DarkPixels(const QImage& picture) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb c = picture.pixel(x, y);
      n += qRed(c) < 60 && qGreen(c) < 80 && qBlue(c) < 60;
    }
  }
  return n;
}

struct ExportFixture : ::testing::Test {
  ExportFixture() {
    h.add({.a = {0, 500}, .b = {1000, 500}, .name = "tor1"});
    h.area(0, 0, 1000, 1000);
  }
  HandMadeScenery h;
  ColorScheme colors;
};

TEST_F(ExportFixture, SavedPictureHasTheMapAndTheTitleWithoutABox) {
  MapPaintContext context(h.scenery, colors);
  context.options.mapType = MapType::Normal;
  SceneryExtents view = h.scenery.view;
  PaintResult paint;
  const QImage picture = ComposeSavedPicture(800, 600, view, context, &paint);
  EXPECT_EQ(paint.outcome, PaintOutcome::Painted);
  ASSERT_EQ(picture.size(), QSize(800, 600));
  EXPECT_EQ(PixelAt(picture, 400, 300), colors.Track);  // not white: no highlight
  EXPECT_EQ(PixelAt(picture, 400, 200), colors.Background);
  // The title: black text over the map, no box behind it.
  const QImage band = picture.copy(5, 5, 200, 12);
  EXPECT_GT(DarkPixels(band), 40);
  EXPECT_GT(CountColor(band, colors.Background), 200 * 12 / 2);
  EXPECT_EQ(CountColor(band, qRgb(255, 255, 255)), 0);
  // The view now has the picture's aspect.
  EXPECT_FLOAT_EQ((view.maxX - view.minX) / (view.maxY - view.minY), 800.0f / 600);
}

TEST_F(ExportFixture, AStripWidensTheViewToItsAspect) {
  MapPaintContext context(h.scenery, colors);
  SceneryExtents view = h.scenery.view;
  const QImage strip = ComposeSavedPicture(3000, 10, view, context);
  EXPECT_EQ(strip.size(), QSize(3000, 10));
  EXPECT_FLOAT_EQ((view.maxX - view.minX) / (view.maxY - view.minY), 300);
  SceneryExtents clamped = h.scenery.view;
  EXPECT_EQ(ComposeSavedPicture(5, 4000, clamped, context).size(), QSize(10, 3000));
}

TEST_F(ExportFixture, SavingWritesTheChosenFormatWhateverTheName) {
  test::TempFolder folder;
  MapPaintContext context(h.scenery, colors);
  SceneryExtents view = h.scenery.view;
  const fs::path target = folder.path() / "mapa.bmp";
  SavePicture(target, PictureFormat::Gif, 120, 90, view, context);
  std::ifstream in(target, std::ios::binary);
  std::string signature(3, '\0');
  in.read(signature.data(), 3);
  EXPECT_EQ(signature, "GIF");
}

TEST_F(ExportFixture, PrintedPageIsWhiteWithTitle) {
  MapPaintContext context(h.scenery, colors);
  context.options.mapType = MapType::Normal;
  // A blank sheet: white is the paper's, and the page leaves it as it is.
  QImage page(400, 300, QImage::Format_RGB32);
  page.fill(qRgb(255, 255, 255));
  SceneryExtents view = h.scenery.view;
  {
    QPainter painter(&page);
    EXPECT_EQ(PaintPrintPage(painter, 400, 300, view, context, true).outcome,
              PaintOutcome::Painted);
  }
  EXPECT_EQ(PixelAt(page, 300, 100), qRgb(255, 255, 255));
  EXPECT_EQ(PixelAt(page, 300, 150), colors.Track);
  EXPECT_GT(DarkPixels(page.copy(5, 5, 150, 12)), 30);
}

}  // namespace
}  // namespace ktv

namespace ktv {
namespace {

// The page picture goes to the printer in pieces: every pixel with ink arrives where it was, and
// white - the paper - is left out where whole bands or wide gaps are white.
TEST(PrintBandsTest, EveryInkedPixelArrivesAndWhiteBandsAreLeftOut) {
  QImage picture(700, 300, QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.setPixel(0, 0, qRgb(1, 2, 3));
  picture.setPixel(699, 299, qRgb(4, 5, 6));
  picture.setPixel(600, 20, qRgb(7, 8, 9));
  for (int x = 100; x < 140; ++x) {
    picture.setPixel(x, 191, qRgb(0, 0, 255));  // across the edge of two bands
    picture.setPixel(x, 192, qRgb(0, 0, 255));
  }
  const QRgb unprinted = qRgb(50, 60, 70);
  QImage page(700, 300, QImage::Format_RGB32);
  page.fill(unprinted);
  {
    QPainter painter(&page);
    DrawInBands(painter, picture, 64);
  }
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != qRgb(255, 255, 255)) {
        ASSERT_EQ(page.pixel(x, y), picture.pixel(x, y)) << x << ", " << y;
      } else {
        ASSERT_TRUE(page.pixel(x, y) == unprinted || page.pixel(x, y) == qRgb(255, 255, 255));
      }
    }
  }
  // Rows 64 to 127 have no ink; between the dots at 0 and 600 of the first band lies paper.
  EXPECT_EQ(CountColor(page.copy(0, 64, 700, 64), unprinted), 700 * 64);
  EXPECT_EQ(page.pixel(300, 10), unprinted);
}

}  // namespace
}  // namespace ktv
