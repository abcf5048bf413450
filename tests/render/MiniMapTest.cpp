#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "render/MiniMap.h"
#include "render/PaintMap.h"

namespace ktv {
namespace {

using test::CountColor;
using test::HandMadeScenery;
using test::PixelAt;

constexpr QRgb kRed = qRgb(255, 0, 0);

// Extents 1000 x 500 metres from (1000, 2000) in a 200 x 100 minimap: 0.2 pixels per metre.
struct MiniMapFixture : ::testing::Test {
  MiniMapFixture() {
    h.track({1100, 2100}, {1900, 2400}).area(1000, 2000, 2000, 2500);
    mini.resize({200, 100});
  }
  HandMadeScenery h;
  ColorScheme colors;
  MiniMap mini;
};

TEST_F(MiniMapFixture, RenderKeepsScaleAndOffsets) {
  MapPaintContext context(h.scenery, colors);
  ASSERT_TRUE(mini.render(context));
  EXPECT_FLOAT_EQ(mini.transform().scale, 0.2f);
  EXPECT_FLOAT_EQ(mini.transform().offX, -1000);
  EXPECT_FLOAT_EQ(mini.transform().offY, -2000);
  EXPECT_EQ(h.scenery.extents, (SceneryExtents{1000, 2000, 2000, 2500}));  // a copy was widened
  // Tracks in the Track colour on the background.
  EXPECT_EQ(PixelAt(mini.rendering(), 20, 20), colors.Track);
  EXPECT_EQ(PixelAt(mini.rendering(), 100, 80), colors.Background);
}

TEST_F(MiniMapFixture, FrameOfTheView) {
  MapPaintContext context(h.scenery, colors);
  mini.redraw(true, {1250, 2125, 1750, 2375}, context);
  // L = round(250 * 0.2) + 1 = 51, T = 26, R = 150, B = 75.
  const MiniMapFrame f = FrameForView(mini.transform(), {1250, 2125, 1750, 2375});
  EXPECT_FALSE(f.cross);
  EXPECT_EQ(std::tuple(f.left, f.top, f.right, f.bottom), std::tuple(51, 26, 150, 75));
  const QImage& p = mini.picture();
  EXPECT_EQ(PixelAt(p, 100, 26), kRed);
  EXPECT_EQ(PixelAt(p, 100, 75), kRed);
  EXPECT_EQ(PixelAt(p, 51, 50), kRed);
  EXPECT_EQ(PixelAt(p, 150, 50), kRed);
  EXPECT_NE(PixelAt(p, 100, 50), kRed);
  EXPECT_NE(PixelAt(p, 100, 30), kRed);
  // The rendering itself has no frame.
  EXPECT_EQ(CountColor(mini.rendering(), kRed), 0);

  // Moving the view moves the frame without rendering afresh.
  mini.drawFrame({1000, 2000, 1250, 2125});
  EXPECT_NE(PixelAt(mini.picture(), 100, 26), kRed);
  EXPECT_EQ(PixelAt(mini.picture(), 50, 25), kRed);
}

TEST_F(MiniMapFixture, TinyViewGetsACrossAndWideViewsAClippedFrame) {
  MapPaintContext context(h.scenery, colors);
  // 10 x 10 metres: two pixels; L = 101, R = 102, T = 51, B = 52 -> a cross 4 pixels beyond.
  mini.redraw(true, {1500, 2250, 1510, 2260}, context);
  const MiniMapFrame f = FrameForView(mini.transform(), {1500, 2250, 1510, 2260});
  EXPECT_TRUE(f.cross);
  EXPECT_EQ(PixelAt(mini.picture(), 101, 51), kRed);
  EXPECT_EQ(PixelAt(mini.picture(), f.left - 4, f.top - 4), kRed);
  EXPECT_EQ(PixelAt(mini.picture(), f.right + 4, f.top - 4), kRed);
  EXPECT_NE(PixelAt(mini.picture(), f.left - 4, 51), kRed);

  // Zoomed out beyond the scenery: the frame lies outside the picture; nothing of it shows, and
  // nothing goes wrong.
  mini.drawFrame({-5000, -5000, 8000, 8000});
  EXPECT_EQ(CountColor(mini.picture(), kRed), 0);
  // Overhanging on the left only: just the visible sides appear.
  mini.drawFrame({500, 2100, 1500, 2400});
  EXPECT_EQ(PixelAt(mini.picture(), 100, 60), kRed);  // right side, R = 100
  EXPECT_EQ(PixelAt(mini.picture(), 50, 21), kRed);   // top side, T = 21
}

TEST_F(MiniMapFixture, ClickGivesTheMapPointInWholeMetres) {
  EXPECT_FALSE(MiniMapPointAt(mini.transform(), 100, 50).has_value());  // not rendered yet
  MapPaintContext context(h.scenery, colors);
  mini.render(context);
  const auto centre = MiniMapPointAt(mini.transform(), 100, 50);
  ASSERT_TRUE(centre.has_value());
  EXPECT_EQ(centre->X, 1500);
  EXPECT_EQ(centre->Y, 2250);
  const auto corner = MiniMapPointAt(mini.transform(), 1, 3);  // 5 and 15 metres in
  EXPECT_EQ(corner->X, 1005);
  EXPECT_EQ(corner->Y, 2015);
}

TEST_F(MiniMapFixture, ASceneryWithNothingToShowLeavesThePictureAlone) {
  MapPaintContext context(h.scenery, colors);
  mini.redraw(true, h.scenery.view, context);
  const QImage before = mini.picture();
  // What a load of a file without track, road or river leaves: no segments, extents at zero.
  h.scenery.clear();
  h.area(0, 0, 0, 0);
  mini.redraw(true, {0, 0, 0, 0}, context);
  EXPECT_EQ(mini.picture(), before);
  EXPECT_FLOAT_EQ(mini.transform().scale, 0.2f);
}

TEST_F(MiniMapFixture, ALineRunningNorthSouthIsRenderedInTheMiddle) {
  MapPaintContext context(h.scenery, colors);
  mini.render(context);
  // A 500 m line without width: shown 500 m wide, then widened to the picture's 2 : 1.
  HandMadeScenery line;
  line.track({1500, 2000}, {1500, 2500}).area(1500, 2000, 1500, 2500);
  MapPaintContext lineContext(line.scenery, colors);
  ASSERT_TRUE(mini.render(lineContext));
  EXPECT_FLOAT_EQ(mini.transform().scale, 0.2f);
  EXPECT_FLOAT_EQ(mini.transform().offX, -1000);
  for (const int y : {2, 50, 97}) EXPECT_EQ(PixelAt(mini.rendering(), 100, y), colors.Track) << y;
  // The earlier scenery's track is gone.
  EXPECT_EQ(PixelAt(mini.rendering(), 20, 20), colors.Background);
  EXPECT_EQ(line.scenery.extents, (SceneryExtents{1500, 2000, 1500, 2500}));
}

}  // namespace
}  // namespace ktv
