#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <optional>
#include <regex>

#include "RenderTestSupport.h"
#include "model/Geometry.h"
#include "render/BlendOverlay.h"
#include "render/LegendPicture.h"
#include "render/MapView.h"
#include "render/Markers.h"
#include "render/MiniMap.h"
#include "render/PaintMap.h"
#include "render/RampColor.h"

namespace ktv {
namespace {

using test::CountColor;
using test::FilledPicture;
using test::HandMadeScenery;
using test::PixelAt;
using test::RecordingStatus;

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// Only the map: no road or river unless a test asks, no scale bar in the way (it is blended at
// the bottom left, away from the pixels the tests look at).
DisplayOptions PlainOptions(MapType type = MapType::Normal) {
  DisplayOptions o;
  o.mapType = type;
  return o;
}

// A hand-made scenery `h` painted in the default colours with only the map, onto a fresh picture.
// A test builds the scenery, sets what else it needs in `context` and paints; `view` and `result`
// keep what the last paint wrote back and returned.
class PaintMapTest : public testing::Test {
 protected:
  struct Shot {
    int width = 0;
    int height = 0;
    PaintRequest request = PaintRequest::Screen();
    QRgb fill = 0;                        // the picture before the paint
    std::optional<SceneryExtents> shown;  // the view asked for; the scenery's own when not given
  };

  PaintMapTest() { context.options = PlainOptions(); }

  QImage paint(const Shot& shot) {
    QImage picture = FilledPicture(shot.width, shot.height, shot.fill);
    view = shot.shown.value_or(h.scenery.view);
    result = PaintMap(picture, view, shot.request, context);
    return picture;
  }

  HandMadeScenery h;
  ColorScheme colors;
  MapPaintContext context{h.scenery, colors};
  SceneryExtents view;
  PaintResult result;
};

TEST_F(PaintMapTest, FitsTheViewAndPlacesSegmentsByTheScale) {
  h.track({0, 500}, {1000, 500}).area(0, 0, 1000, 1000);
  const QImage picture = paint({.width = 400, .height = 300, .fill = qRgb(1, 2, 3)});

  EXPECT_EQ(result.outcome, PaintOutcome::Painted);
  EXPECT_FLOAT_EQ(result.scale, 0.3f);
  // Written back: widened horizontally to 4000/3 metres around the old centre.
  EXPECT_FLOAT_EQ(view.minX, 500 - 2000.0f / 3);
  EXPECT_FLOAT_EQ(view.maxX, 500 + 2000.0f / 3);
  EXPECT_EQ(view.minY, 0);
  EXPECT_EQ(view.maxY, 1000);
  // The track (width round(1.435 * 0.3) = 0, drawn as 1) runs along row 150 from column
  // round(166.67 * 0.3) = 50 to column 350.
  EXPECT_EQ(PixelAt(picture, 200, 150), kBlack);
  EXPECT_EQ(PixelAt(picture, 51, 150), kBlack);
  EXPECT_EQ(PixelAt(picture, 349, 150), kBlack);
  EXPECT_EQ(PixelAt(picture, 45, 150), colors.Background);
  EXPECT_EQ(PixelAt(picture, 355, 150), colors.Background);
  EXPECT_EQ(PixelAt(picture, 200, 149), colors.Background);
  EXPECT_EQ(PixelAt(picture, 200, 151), colors.Background);
}

TEST_F(PaintMapTest, LayersInOrderWithTheirWidths) {
  // At 1 pixel per metre: river 15 pixels wide, road 5, track 1; traction dotted on top.
  h.add({.kind = SegmentKind::River, .a = {0, 50}, .b = {200, 50}});
  h.add({.kind = SegmentKind::Road, .a = {100, 0}, .b = {100, 200}});
  h.add({.kind = SegmentKind::Track, .a = {0, 50}, .b = {200, 50}});
  h.add({.kind = SegmentKind::Traction, .a = {0, 150}, .b = {200, 150}});
  h.area(0, 0, 200, 200);
  context.options.paintTraction = true;
  const QImage picture = paint({.width = 200, .height = 200});

  const auto countInColumn = [&](int x, QRgb color) {
    int n = 0;
    for (int y = 0; y < 200; ++y) n += PixelAt(picture, x, y) == color;
    return n;
  };
  const auto countInRow = [&](int y, QRgb color) {
    int n = 0;
    for (int x = 0; x < 200; ++x) n += PixelAt(picture, x, y) == color;
    return n;
  };
  EXPECT_EQ(countInColumn(30, colors.River) + countInColumn(30, colors.Track), 15);
  EXPECT_EQ(countInColumn(30, colors.Track), 1);
  EXPECT_EQ(countInRow(120, colors.Road), 5);
  // River under road under track.
  EXPECT_EQ(PixelAt(picture, 100, 44), colors.Road);
  EXPECT_EQ(PixelAt(picture, 100, 50), colors.Track);
  EXPECT_EQ(PixelAt(picture, 30, 44), colors.River);
  // Dotted traction: along its row, both traction pixels and gaps away from the road.
  int wire = 0, gaps = 0;
  for (int x = 10; x < 90; ++x) {
    wire += PixelAt(picture, x, 150) == colors.Traction;
    gaps += PixelAt(picture, x, 150) == colors.Background;
  }
  EXPECT_GT(wire, 10);
  EXPECT_GT(gaps, 10);

  // Switched-off layers are left out.
  context.options.paintRiver = false;
  context.options.paintTraction = false;
  const QImage without = paint({.width = 200, .height = 200});
  EXPECT_EQ(CountColor(without, colors.River), 0);
  EXPECT_EQ(CountColor(without, colors.Traction), 0);
  EXPECT_GT(CountColor(without, colors.Road), 0);
}

TEST_F(PaintMapTest, TrackColourByMapTypeHighlightAndMode) {
  // One named track: speed 100, heights 10 and 14 over 200 metres (gradient 20 per mille, mean
  // height 12); a second one with another name. Distinct ranges catch a mix-up.
  h.add({.a = {0, 50}, .b = {200, 50}, .speed = 100, .h1 = 10, .h2 = 14, .name = "tor1"});
  h.add({.a = {0, 150}, .b = {200, 150}, .speed = 100, .h1 = 10, .h2 = 14, .name = "tor2"});
  h.area(0, 0, 200, 200);
  h.scenery.ranges = {40, 160, 0, 90, 0, 50};
  colors.Track = qRgb(9, 9, 9);

  // The ramp colour of the value in its range, and the same worked out by hand for the default
  // ramps: speed 100 lies halfway between the thirds 80 and 120 (yellow to green), height 12 at
  // 12/30 of the first third (cyan to black), gradient 20 at a fifth of the middle third from
  // 16.67 to 33.33 (green to yellow).
  struct Case {
    MapType type;
    QRgb expected;
    QRgb byHand;
  };
  const Case cases[] = {
      {MapType::Velocity, RampColor(SpeedRamp(colors), colors.Track, 40, 160, 100),
       qRgb(127, 255, 0)},
      {MapType::Hipsometric, RampColor(HipsometricRamp(colors), colors.Track, 0, 90, 12),
       qRgb(0, 153, 153)},
      {MapType::Elevation, RampColor(ElevationRamp(colors), colors.Track, 0, 50, 20),
       qRgb(51, 255, 0)},
      {MapType::Normal, colors.Track, qRgb(9, 9, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    context.options = PlainOptions(c.type);
    const auto paintAs = [&](std::string_view highlight, bool print, bool mini) {
      return paint(
          {.width = 200,
           .height = 200,
           .request = {.highlightName = highlight, .printMode = print, .miniMapMode = mini}});
    };
    QImage normal = paintAs({}, false, false);
    EXPECT_EQ(PixelAt(normal, 100, 50), c.byHand);
    EXPECT_EQ(PixelAt(normal, 100, 50), c.expected);
    EXPECT_EQ(PixelAt(normal, 100, 150), c.expected);
    EXPECT_EQ(PixelAt(normal, 100, 100), colors.Background);

    // The highlighted name is white in every map type, the other track keeps its colour.
    QImage highlighted = paintAs("tor1", false, false);
    EXPECT_EQ(PixelAt(highlighted, 100, 50), kWhite);
    EXPECT_EQ(PixelAt(highlighted, 100, 150), c.expected);
    EXPECT_EQ(PixelAt(paintAs("tor", false, false), 100, 50), c.expected);  // whole names only

    // Print mode: white background, map colours.
    QImage printed = paintAs({}, true, false);
    EXPECT_EQ(PixelAt(printed, 100, 100), kWhite);
    EXPECT_EQ(PixelAt(printed, 100, 50), c.expected);

    // The minimap: every track in the Track colour, unless printing.
    EXPECT_EQ(PixelAt(paintAs({}, false, true), 100, 50), colors.Track);
    EXPECT_EQ(PixelAt(paintAs({}, true, true), 100, 50), c.expected);
  }
}

TEST_F(PaintMapTest, CurvesAreBeziersThroughTheTransformedControlPoints) {
  // From (20, 150) to (180, 150) bulging up: the curve's middle is 0.75 * 80 = 60 metres above
  // the chord.
  h.add({.a = {20, 150}, .b = {180, 150}, .controls = CurveControls{40, -80, -40, -80}});
  h.area(0, 0, 200, 200);
  PaintTrace trace;
  context.trace = &trace;
  const QImage picture = paint({.width = 200, .height = 200});

  EXPECT_EQ(PixelAt(picture, 100, 90), colors.Track);
  EXPECT_EQ(PixelAt(picture, 100, 150), colors.Background);
  ASSERT_EQ(trace.segments.size(), 1u);
  EXPECT_EQ(trace.segments[0].c1, QPoint(60, 70));
  EXPECT_EQ(trace.segments[0].c2, QPoint(140, 70));
}

TEST_F(PaintMapTest, SkipsInvisibleSegmentsAndThoseOfOnePixel) {
  // At 2 pixels per metre.
  h.track({500, 500}, {600, 600});                                                   // outside
  h.track({10, 10}, {10.2, 10});                                                     // one pixel
  h.add({.a = {50, 50}, .b = {50.1, 50}, .controls = CurveControls{0, 40, 0, 40}});  // one pixel
  h.track({20, 20}, {80, 20});                                                       // drawn
  h.area(0, 0, 100, 100);
  PaintTrace trace;
  context.trace = &trace;
  const QImage picture = paint({.width = 200, .height = 200});

  ASSERT_EQ(trace.segments.size(), 1u);
  EXPECT_EQ(trace.segments[0].p1, QPoint(40, 40));
  // The curve would bulge 30 metres down, to row 160; it is not drawn at all.
  EXPECT_EQ(PixelAt(picture, 100, 160), colors.Background);
  EXPECT_EQ(CountColor(picture, colors.Track),
            CountColor(picture.copy(0, 35, 200, 10), colors.Track));
}

// Speed 40, 255 and 160, then gradients 0.9 and 1.0 per mille, each a 100-metre piece.
void AddMarkerPieces(HandMadeScenery& h) {
  h.add({.a = {20, 20}, .b = {120, 20}, .speed = 40});
  h.add({.a = {20, 60}, .b = {120, 60}, .speed = 255});
  h.add({.a = {20, 100}, .b = {120, 100}, .speed = 160});
  h.add({.a = {20, 140}, .b = {120, 140}, .h1 = 0, .h2 = 0.09});
  h.add({.a = {20, 180}, .b = {120, 180}, .h1 = 5, .h2 = 5.1});
  h.area(0, 0, 200, 200);
}

TEST_F(PaintMapTest, MarkersAppearAboveEightPixelsWithTheirNumbersAndPlaces) {
  AddMarkerPieces(h);
  context.options.paintSpeedLimit = true;
  context.options.paintElevation = true;
  PaintTrace trace;
  context.trace = &trace;

  // 100 pixels for 200 metres: 0.5 pixels per metre, markers of 8 pixels - too small.
  paint({.width = 100, .height = 100});
  EXPECT_TRUE(trace.markers.empty());
  EXPECT_FALSE(trace.segments.empty());

  // 120 pixels: 0.6 pixels per metre, side round(9.6) = 10, half 5.
  trace = {};
  paint({.width = 120, .height = 120});
  // List order is the reverse of reading: the gradient piece of 1.0 per mille comes first.
  using M = PaintTrace::Marker;
  const std::vector<std::tuple<bool, long long, QPoint>> expected = {
      {false, 1, QPoint(12 - 5, 108 + 5)}, {false, 1, QPoint(72 - 5, 108 + 5)},  // 1.0 per mille
      {true, 25, QPoint(12 - 5, 36 - 5)},  {true, 25, QPoint(72 - 5, 36 - 5)},   // 255 km/h
      {true, 4, QPoint(12 - 5, 12 - 5)},   {true, 4, QPoint(72 - 5, 12 - 5)},    // 40 km/h
  };
  ASSERT_EQ(trace.markers.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const M& m = trace.markers[i];
    EXPECT_EQ(std::tuple(m.speed, m.number, m.topLeft), expected[i]) << "marker " << i;
  }
}

TEST_F(PaintMapTest, MarkersAreTheMarkerPicturesWithGreenLeftOut) {
  // One 40 km/h piece at 2 pixels per metre: 32-pixel markers at both ends.
  h.add({.a = {20, 30}, .b = {80, 30}, .speed = 40});
  h.area(0, 0, 100, 100);
  context.options.paintSpeedLimit = true;
  const QImage picture = paint({.width = 200, .height = 200});

  QImage marker(32, 32, QImage::Format_RGB32);
  MakeSpeedMarker(4, marker);
  int covered = 0;
  for (const QPoint end : {QPoint(40, 60), QPoint(160, 60)}) {
    const QPoint topLeft = end - QPoint(16, 16);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const QRgb m = PixelAt(marker, x, y);
        const QRgb onMap = PixelAt(picture, topLeft.x() + x, topLeft.y() + y);
        if (m != kMarkerTransparent) {
          ++covered;
          EXPECT_EQ(onMap, m) << x << "," << y;
        } else {
          EXPECT_TRUE(onMap == colors.Background ||
                      onMap == RampColor(SpeedRamp(colors), colors.Track, 0, 0, 40))
              << x << "," << y;
        }
      }
    }
  }
  EXPECT_GT(covered, 2 * 32 * 32 / 3);  // the triangles fill about half of each square
}

TEST_F(PaintMapTest, ScaleBarIsBlendedAtTheBottomLeft) {
  h.track({0, 0}, {1, 1}).area(0, 0, 1000, 1000);  // on the default green background 0, 128, 0
  for (const bool transparent : {true, false}) {
    context.options.paintTransparent = transparent;
    const QImage picture = paint({.width = 400, .height = 300});
    // The bar's corner (12, 12) is black, its background pale yellow; placed at (15, 270).
    if (transparent) {
      EXPECT_EQ(PixelAt(picture, 15 + 12, 270 + 12), qRgb(0, 42, 0));
      EXPECT_EQ(PixelAt(picture, 15 + 2, 270 + 2), qRgb(170, 213, 150));
    } else {
      EXPECT_EQ(PixelAt(picture, 15 + 12, 270 + 12), kBlack);
      EXPECT_EQ(PixelAt(picture, 15 + 2, 270 + 2), qRgb(255, 255, 225));
    }
    EXPECT_EQ(PixelAt(picture, 14, 272), colors.Background);
    EXPECT_EQ(PixelAt(picture, 17, 268), colors.Background);
  }
}

TEST_F(PaintMapTest, LegendAndMinimapOverlays) {
  h.track({0, 500}, {1000, 500}).area(0, 0, 1000, 1000);
  h.scenery.ranges = {40, 160, 0, 0, 0, 0};
  context.options = PlainOptions(MapType::Velocity);
  const QImage legend = DrawLegend(MapType::Velocity, h.scenery.ranges, colors);
  context.legend = &legend;
  MiniMap mini;
  mini.resize({60, 40});
  mini.render(context);
  mini.drawFrame(FittedView(h.scenery.view, 400, 300));
  context.miniMapPicture = &mini.picture();

  // Opaque: the legend is copied pixel for pixel at (15, 15), the minimap touches the right edge
  // 15 pixels from the top.
  context.options.legendOnMap = true;
  context.options.miniMapOnMap = true;
  context.options.paintTransparent = false;
  const QImage picture = paint({.width = 400, .height = 300});
  EXPECT_EQ(picture.copy(15, 15, kLegendWidth, kLegendHeight), legend);
  EXPECT_EQ(picture.copy(400 - 60, 15, 60, 40), mini.picture());

  // At 33 % the map shows through.
  context.options.paintTransparent = true;
  const QImage blended = paint({.width = 400, .height = 300});
  const QRgb l = PixelAt(legend, 2, 60), b = colors.Background;
  EXPECT_EQ(PixelAt(blended, 17, 75),
            qRgb((67 * qRed(l) + 33 * qRed(b)) / 100, (67 * qGreen(l) + 33 * qGreen(b)) / 100,
                 (67 * qBlue(l) + 33 * qBlue(b)) / 100));

  // Not enabled: neither is drawn.
  context.options.legendOnMap = false;
  context.options.miniMapOnMap = false;
  const QImage plain = paint({.width = 400, .height = 300});
  EXPECT_EQ(PixelAt(plain, 17, 75), colors.Background);
  EXPECT_EQ(PixelAt(plain, 398, 30), colors.Background);
}

TEST_F(PaintMapTest, StatusTextsAndBusyCursor) {
  h.track({0, 0}, {100, 100}).area(0, 0, 100, 100);
  RecordingStatus status;
  context.status = &status;
  paint({.width = 50, .height = 50});
  ASSERT_EQ(status.texts.size(), 2u);
  EXPECT_EQ(status.texts[0], "Rysowanie...");
  EXPECT_TRUE(std::regex_match(status.texts[1], std::regex(R"(Rysowanie: \d+:\d\d\.\d\d\d)")))
      << status.texts[1];
  EXPECT_EQ(status.started, 1);
  EXPECT_EQ(status.ended, 1);

  // The minimap's paint leaves "Rysowanie..." standing.
  status = {};
  paint({.width = 50, .height = 50, .request = PaintRequest::MiniMap()});
  EXPECT_EQ(status.texts, std::vector<std::string>{"Rysowanie..."});
  EXPECT_EQ(status.ended, 1);
}

TEST_F(PaintMapTest, DegenerateViewOrPictureDrawsNothing) {
  h.track({0, 0}, {100, 100}).area(0, 0, 100, 100);
  RecordingStatus status;
  context.status = &status;
  const SceneryExtents views[] = {{0, 0, 0, 100}, {0, 5, 100, 5}, {100, 0, 0, 100}};
  for (const SceneryExtents& v : views) {
    const QImage picture = paint({.width = 50, .height = 50, .fill = qRgb(7, 7, 7), .shown = v});
    EXPECT_EQ(result.outcome, PaintOutcome::NothingToPaint);
    EXPECT_EQ(view, v);
    EXPECT_EQ(CountColor(picture, qRgb(7, 7, 7)), 50 * 50);
  }
  QImage empty;
  SceneryExtents whole{0, 0, 100, 100};
  EXPECT_EQ(PaintMap(empty, whole, PaintRequest::Screen(), context).outcome,
            PaintOutcome::NothingToPaint);
  EXPECT_EQ(whole, (SceneryExtents{0, 0, 100, 100}));
  EXPECT_TRUE(status.texts.empty());
  EXPECT_EQ(status.started, 0);
}

TEST_F(PaintMapTest, RunawayGuardAsksAtTheLimit) {
  // Seven visible segments over two layers, a limit of 3.
  for (int i = 0; i < 4; ++i) h.track({10, 10.0 + 20 * i}, {90, 10.0 + 20 * i});
  for (int i = 0; i < 3; ++i) {
    h.add({.kind = SegmentKind::Road, .a = {10.0 + 20 * i, 5}, .b = {10.0 + 20 * i, 95}});
  }
  h.area(0, 0, 100, 100);
  context.runawayLimit = 3;
  RecordingStatus status;
  context.status = &status;
  PaintTrace trace;
  context.trace = &trace;

  // Ignore: counted afresh from the segment just counted, which is drawn too; asked again at
  // the sixth.
  status.answer = RunawayAnswer::Ignore;
  paint({.width = 100, .height = 100, .fill = qRgb(7, 7, 7)});
  EXPECT_EQ(result.outcome, PaintOutcome::Painted);
  ASSERT_EQ(status.questions.size(), 2u);
  EXPECT_EQ(status.questions[0], kRunawayMessage);
  EXPECT_EQ(trace.segments.size(), 7u);

  // Cancel (and Abort, should its handler return): the target is untouched, no timing text.
  for (const RunawayAnswer answer : {RunawayAnswer::Cancel, RunawayAnswer::Abort}) {
    status = {};
    status.answer = answer;
    const QImage untouched = paint({.width = 100, .height = 100, .fill = qRgb(7, 7, 7)});
    EXPECT_EQ(result.outcome, PaintOutcome::Cancelled);
    EXPECT_EQ(CountColor(untouched, qRgb(7, 7, 7)), 100 * 100);
    EXPECT_EQ(status.questions.size(), 1u);
    EXPECT_EQ(status.texts, std::vector<std::string>{"Rysowanie..."});
    EXPECT_EQ(status.ended, 1);
  }
}

// Tracks `length` metres long in a star around (0, 0); a micrometre: zoomed to them, every pen is
// far wider than the picture.
void AddStar(HandMadeScenery& h, int count, double length) {
  for (int i = 0; i < count; ++i) {
    const double angle = 6.283 * i / count;
    h.track({0, 0}, {length * std::cos(angle), length * std::sin(angle)},
            static_cast<std::uint8_t>(40 + 5 * i));
  }
  h.area(static_cast<float>(-length), static_cast<float>(-length), static_cast<float>(length),
         static_cast<float>(length));
}

TEST_F(PaintMapTest, StrokeCoveringThePictureHidesWhatCameBefore) {
  AddStar(h, 24, 1e-6);
  context.options = PlainOptions(MapType::Velocity);
  PaintTrace trace;
  context.trace = &trace;
  const QImage picture = paint({.width = 120, .height = 90, .request = PaintRequest::MiniMap()});
  ASSERT_EQ(result.outcome, PaintOutcome::Painted);
  // Only the last stroke shows, and it is all that shows.
  ASSERT_EQ(trace.segments.size(), 1u);
  EXPECT_EQ(trace.segments[0].segment, &h.scenery.tracks.readingOrder()[0]);
  EXPECT_EQ(CountColor(picture, trace.segments[0].color), 120 * 90);

  // The same pixels as drawing every stroke with its pen.
  QImage drawn = FilledPicture(120, 90, colors.Background);
  {
    QPainter p(&drawn);
    MapTransform t(view, 120 / (view.maxX - static_cast<double>(view.minX)));
    for (const TrackSegment& s : h.scenery.tracks) {
      p.setPen(QPen(QColor(colors.Track), LayerPenWidth(SegmentKind::Track, t.scale), Qt::SolidLine,
                    Qt::RoundCap, Qt::RoundJoin));
      p.drawLine(QPoint(int(t.column(s.x1)), int(t.row(s.y1))),
                 QPoint(int(t.column(s.x2)), int(t.row(s.y2))));
    }
  }
  EXPECT_EQ(picture, drawn);
}

TEST_F(PaintMapTest, StrokesThatMayNotCoverThePictureAreAllDrawn) {
  AddStar(h, 24, 0.2);  // 21 pixels long
  context.options = PlainOptions(MapType::Velocity);
  PaintTrace trace;
  context.trace = &trace;
  // 150-pixel pens around the middle: each stroke reaches every corner of the picture (75 pixels
  // away), but by too little to be sure of what the rasteriser makes of its round ends.
  const float metres = 120 * 1.435f / 150;
  paint({.width = 120,
         .height = 90,
         .request = PaintRequest::MiniMap(),
         .shown = SceneryExtents{-metres / 2, -metres * 0.375f, metres / 2, metres * 0.375f}});
  ASSERT_EQ(trace.segments.size(), 24u);
  EXPECT_EQ(trace.segments[0].penWidth, 150);
}

TEST_F(PaintMapTest, FarEndsOfLongSegmentsAreClippedNotLost) {
  // Deep zoom on a 20-kilometre straight track: its ends lie millions of pixels away.
  h.track({-10000, 5}, {10000, 5});
  h.area(-10000, 0, 10000, 10);
  context.curveSteps = 3;  // the middle (0, 5) is inside the view, so it is visible
  const QImage picture = paint({.width = 200, .height = 100, .shown = SceneryExtents{-1, 4, 1, 6}});
  // 50 pixels per metre: the track is 72 pixels wide across the middle row band.
  EXPECT_EQ(PixelAt(picture, 0, 50), colors.Track);
  EXPECT_EQ(PixelAt(picture, 199, 50), colors.Track);
  EXPECT_EQ(PixelAt(picture, 100, 5), colors.Background);
}

}  // namespace
}  // namespace ktv
