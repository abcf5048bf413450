#include <gtest/gtest.h>

#include <QFontMetrics>

#include "RenderTestSupport.h"
#include "model/Numbers.h"
#include "render/BlendOverlay.h"
#include "render/CanvasText.h"
#include "render/Markers.h"
#include "render/ScaleBar.h"

namespace ktv {
namespace {

using test::CountColor;
using test::FilledPicture;
using test::PixelAt;

TEST(ScaleBar, LengthLabelAndPictureSizeByScale) {
  struct Case {
    double scale;
    double metres;
    const char* label;
    int length;  // round(n * scale)
  };
  const Case cases[] = {
      {60, 1, "1m", 60},
      {1, 50, "50m", 50},
      {0.3, 200, "200m", 60},
      {0.6, 100, "100m", 60},
      {0.05, 1000, "1km", 50},
      {0.002, 50000, "50km", 100},
      // Below 0.001 pixels per metre the 1-2-5 series goes on.
      {0.0004, 200000, "200km", 80},
      {0.00002, 5000000, "5000km", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(ScaleBarMetres(c.scale), c.metres);
    EXPECT_EQ(ScaleBarLabel(c.metres).toStdString(), c.label);
    const QImage bar = MakeScaleBar(c.scale);
    // L + 50 wide, or as wide as the label needs where it needs more.
    const int labelEnd = c.length + 22 + QFontMetrics(CanvasFont()).horizontalAdvance(c.label) + 1;
    EXPECT_EQ(bar.size(), QSize(std::max(c.length + 50, labelEnd), 16));
  }
}

// A scenery of absurd coordinates (1e30) makes the scale tiny: the label is short and whole,
// instead of a long row of digits cut off at the picture's edge.
TEST(ScaleBar, LabelFitsItsPictureAtAnyScale) {
  struct Case {
    double metres;
    const char* label;
  };
  const Case cases[] = {{5000000, "5000km"}, {10000000, "1e4km"}, {20000000, "2e4km"},
                        {5e11, "5e8km"},     {1e28, "1e25km"},    {5e28, "5e25km"},
                        {2e38, "2e35km"}};
  for (const Case& c : cases) EXPECT_EQ(ScaleBarLabel(c.metres).toStdString(), c.label);

  const QFontMetrics metrics(CanvasFont());
  for (double scale = 100; scale > 1e-40; scale /= 7) {
    const double n = ScaleBarMetres(scale);
    const QImage bar = MakeScaleBar(scale);
    const auto length = static_cast<int>(RoundHalfEven(n * scale));
    // The label starts at L + 22 and must end inside the picture.
    EXPECT_LE(length + 22 + metrics.horizontalAdvance(ScaleBarLabel(n)), bar.width())
        << scale << " " << ScaleBarLabel(n).toStdString();
  }
}

TEST(ScaleBar, BarAndTicks) {
  // 0.3 pixels per metre: 200 m, L = 60. Ticks at round(200 * j * 0.3) div 10 + 12.
  const QImage bar = MakeScaleBar(0.3);
  const QRgb black = qRgb(0, 0, 0), pale = qRgb(255, 255, 225);
  for (const int x : {12, 40, 72}) EXPECT_EQ(PixelAt(bar, x, 12), black) << x;
  for (const int y : {5, 8, 12}) {
    EXPECT_EQ(PixelAt(bar, 12, y), black);
    EXPECT_EQ(PixelAt(bar, 72, y), black);
  }
  for (int j = 1; j <= 9; ++j) {
    const int x = (60 * j) / 10 + 12;  // 200 * j * 0.3 is a whole number here
    EXPECT_EQ(PixelAt(bar, x, 9), black) << j;
    EXPECT_EQ(PixelAt(bar, x, 7), j % 2 == 0 ? black : pale) << j;
  }
  EXPECT_EQ(PixelAt(bar, 14, 6), pale);
  EXPECT_EQ(PixelAt(bar, 0, 0), pale);
  // Cut to what can show, nothing else changes.
  const QImage cut = MakeScaleBar(0.3, 40);
  EXPECT_EQ(cut, bar.copy(0, 0, 40, 16));
}

TEST(BlendOverlay, PerByteFormulaAndClipping) {
  const QImage overlay = FilledPicture(4, 3, qRgb(200, 100, 0));
  struct Case {
    int transparency;
    QRgb expected;  // over a map of (10, 50, 255)
  };
  const Case cases[] = {
      {0, qRgb(200, 100, 0)},
      // ((100 - 33) * o + 33 * m) div 100
      {33, qRgb((67 * 200 + 33 * 10) / 100, (67 * 100 + 33 * 50) / 100, (33 * 255) / 100)},
      {100, qRgb(10, 50, 255)},
  };
  for (const Case& c : cases) {
    QImage map = FilledPicture(10, 10, qRgb(10, 50, 255));
    BlendOverlay(overlay, map, 2, 3, c.transparency);
    EXPECT_EQ(PixelAt(map, 2, 3), c.expected);
    EXPECT_EQ(PixelAt(map, 5, 5), c.expected);
    EXPECT_EQ(PixelAt(map, 1, 3), qRgb(10, 50, 255));
    EXPECT_EQ(PixelAt(map, 6, 5), qRgb(10, 50, 255));
    EXPECT_EQ(PixelAt(map, 2, 6), qRgb(10, 50, 255));
    EXPECT_EQ(CountColor(map, c.expected), c.transparency == 100 ? 100 : 12);
  }
  // Over the right and bottom edges only the covered part; outside entirely nothing.
  QImage map = FilledPicture(10, 10, qRgb(10, 50, 255));
  BlendOverlay(overlay, map, 8, 9, 0);
  EXPECT_EQ(CountColor(map, qRgb(200, 100, 0)), 2);
  BlendOverlay(overlay, map, 10, 0, 0);
  BlendOverlay(overlay, map, static_cast<std::uint16_t>(-5), 0, 0);  // a negative position
  EXPECT_EQ(CountColor(map, qRgb(200, 100, 0)), 2);
}

TEST(Markers, TrianglesPointDownForSpeedAndUpForGradient) {
  QImage speed(32, 32, QImage::Format_RGB32), gradient(32, 32, QImage::Format_RGB32);
  MakeSpeedMarker(4, speed);
  MakeGradientMarker(12, gradient);
  const QRgb white = qRgb(255, 255, 255);
  // Corners the triangle leaves out stay transparent green.
  EXPECT_EQ(PixelAt(speed, 1, 31), kMarkerTransparent);
  EXPECT_EQ(PixelAt(speed, 30, 31), kMarkerTransparent);
  EXPECT_EQ(PixelAt(gradient, 1, 0), kMarkerTransparent);
  EXPECT_EQ(PixelAt(gradient, 30, 0), kMarkerTransparent);
  // The wide end is where the marker covers most: the top for speed, the bottom for gradient.
  const auto covered = [](const QImage& m, int fromRow, int toRow) {
    int n = 0;
    for (int y = fromRow; y < toRow; ++y) {
      for (int x = 0; x < m.width(); ++x) n += PixelAt(m, x, y) != kMarkerTransparent;
    }
    return n;
  };
  EXPECT_GT(covered(speed, 0, 8), 3 * covered(speed, 24, 32));
  EXPECT_GT(covered(gradient, 24, 32), 3 * covered(gradient, 0, 8));
  // The outline (pen 32 div 8 = 4) along the wide side.
  EXPECT_EQ(PixelAt(speed, 16, 0), qRgb(0, 0, 0));
  EXPECT_EQ(PixelAt(gradient, 16, 31), qRgb(0, 0, 0));
  // Only black, white and the transparent green: no grey text edges.
  for (const QImage* m : {&speed, &gradient}) {
    const int counted =
        CountColor(*m, qRgb(0, 0, 0)) + CountColor(*m, white) + CountColor(*m, kMarkerTransparent);
    EXPECT_EQ(counted, 32 * 32);
  }
}

TEST(Markers, SideAndThresholds) {
  EXPECT_EQ(MarkerSide(0.5), 8);
  EXPECT_EQ(MarkerSide(0.6), 10);
  EXPECT_EQ(MarkerSide(0.53125), 8);  // 8.5 rounds to even
  EXPECT_FALSE(MarkersDrawnAt(8));
  EXPECT_TRUE(MarkersDrawnAt(9));
  EXPECT_TRUE(MarkersDrawnAt(kMarkerMaxSide));
  EXPECT_FALSE(MarkersDrawnAt(kMarkerMaxSide + 1));
}

}  // namespace
}  // namespace ktv
