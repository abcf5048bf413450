#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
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

TEST(PaintMap, FitsTheViewAndPlacesSegmentsByTheScale) {
  HandMadeScenery h;
  h.track({0, 500}, {1000, 500}).area(0, 0, 1000, 1000);
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  context.options = PlainOptions();

  QImage picture = FilledPicture(400, 300, qRgb(1, 2, 3));
  SceneryExtents view{0, 0, 1000, 1000};
  const PaintResult result = PaintMap(picture, view, PaintRequest::Screen(), context);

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

TEST(PaintMap, LayersInOrderWithTheirWidths) {
  // At 1 pixel per metre: river 15 pixels wide, road 5, track 1; traction dotted on top.
  HandMadeScenery h;
  h.add({.kind = SegmentKind::River, .a = {0, 50}, .b = {200, 50}});
  h.add({.kind = SegmentKind::Road, .a = {100, 0}, .b = {100, 200}});
  h.add({.kind = SegmentKind::Track, .a = {0, 50}, .b = {200, 50}});
  h.add({.kind = SegmentKind::Traction, .a = {0, 150}, .b = {200, 150}});
  h.area(0, 0, 200, 200);
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  context.options = PlainOptions();
  context.options.paintTraction = true;

  QImage picture = FilledPicture(200, 200, 0);
  SceneryExtents view = h.scenery.view;
  PaintMap(picture, view, PaintRequest::Screen(), context);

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
  QImage without = FilledPicture(200, 200, 0);
  view = h.scenery.view;
  PaintMap(without, view, PaintRequest::Screen(), context);
  EXPECT_EQ(CountColor(without, colors.River), 0);
  EXPECT_EQ(CountColor(without, colors.Traction), 0);
  EXPECT_GT(CountColor(without, colors.Road), 0);
}

TEST(PaintMap, TrackColourByMapTypeHighlightAndMode) {
  // One named track: speed 100, heights 10 and 14 over 200 metres (gradient 20 per mille, mean
  // height 12); a second one with another name. Distinct ranges catch a mix-up.
  HandMadeScenery h;
  h.add({.a = {0, 50}, .b = {200, 50}, .speed = 100, .h1 = 10, .h2 = 14, .name = "tor1"});
  h.add({.a = {0, 150}, .b = {200, 150}, .speed = 100, .h1 = 10, .h2 = 14, .name = "tor2"});
  h.area(0, 0, 200, 200);
  h.scenery.ranges = {40, 160, 0, 90, 0, 50};
  ColorScheme colors;
  colors.Track = qRgb(9, 9, 9);
  const SceneryRanges& r = h.scenery.ranges;

  struct Case {
    MapType type;
    QRgb expected;
  };
  const Case cases[] = {
      {MapType::Velocity, RampColor(SpeedRamp(colors), colors.Track, 40, 160, 100)},
      {MapType::Hipsometric, RampColor(HipsometricRamp(colors), colors.Track, 0, 90, 12)},
      {MapType::Elevation, RampColor(ElevationRamp(colors), colors.Track, 0, 50, 20)},
      {MapType::Normal, colors.Track},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    MapPaintContext context(h.scenery, colors);
    context.options = PlainOptions(c.type);
    const auto paint = [&](std::string_view highlight, bool print, bool mini) {
      QImage picture = FilledPicture(200, 200, 0);
      SceneryExtents view = h.scenery.view;
      PaintMap(picture, view, {.highlightName = highlight, .printMode = print, .miniMapMode = mini},
               context);
      return picture;
    };
    QImage normal = paint({}, false, false);
    EXPECT_EQ(PixelAt(normal, 100, 50), c.expected);
    EXPECT_EQ(PixelAt(normal, 100, 150), c.expected);
    EXPECT_EQ(PixelAt(normal, 100, 100), colors.Background);

    // The highlighted name is white in every map type, the other track keeps its colour.
    QImage highlighted = paint("tor1", false, false);
    EXPECT_EQ(PixelAt(highlighted, 100, 50), kWhite);
    EXPECT_EQ(PixelAt(highlighted, 100, 150), c.expected);
    EXPECT_EQ(PixelAt(paint("tor", false, false), 100, 50), c.expected);  // whole names only

    // Print mode: white background, map colours.
    QImage printed = paint({}, true, false);
    EXPECT_EQ(PixelAt(printed, 100, 100), kWhite);
    EXPECT_EQ(PixelAt(printed, 100, 50), c.expected);

    // The minimap: every track in the Track colour, unless printing.
    EXPECT_EQ(PixelAt(paint({}, false, true), 100, 50), colors.Track);
    EXPECT_EQ(PixelAt(paint({}, true, true), 100, 50), c.expected);
  }
  (void)r;
}

TEST(PaintMap, CurvesAreBeziersThroughTheTransformedControlPoints) {
  // From (20, 150) to (180, 150) bulging up: the curve's middle is 0.75 * 80 = 60 metres above
  // the chord.
  HandMadeScenery h;
  h.add({.a = {20, 150}, .b = {180, 150}, .controls = CurveControls{40, -80, -40, -80}});
  h.area(0, 0, 200, 200);
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  context.options = PlainOptions();
  PaintTrace trace;
  context.trace = &trace;
  QImage picture = FilledPicture(200, 200, 0);
  SceneryExtents view = h.scenery.view;
  PaintMap(picture, view, PaintRequest::Screen(), context);

  EXPECT_EQ(PixelAt(picture, 100, 90), colors.Track);
  EXPECT_EQ(PixelAt(picture, 100, 150), colors.Background);
  ASSERT_EQ(trace.segments.size(), 1u);
  EXPECT_EQ(trace.segments[0].c1, QPoint(60, 70));
  EXPECT_EQ(trace.segments[0].c2, QPoint(140, 70));
}

TEST(PaintMap, SkipsInvisibleSegmentsAndThoseOfOnePixel) {
  // At 2 pixels per metre.
  HandMadeScenery h;
  h.track({500, 500}, {600, 600});                                                   // outside
  h.track({10, 10}, {10.2, 10});                                                     // one pixel
  h.add({.a = {50, 50}, .b = {50.1, 50}, .controls = CurveControls{0, 40, 0, 40}});  // one pixel
  h.track({20, 20}, {80, 20});                                                       // drawn
  h.area(0, 0, 100, 100);
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  context.options = PlainOptions();
  PaintTrace trace;
  context.trace = &trace;
  QImage picture = FilledPicture(200, 200, 0);
  SceneryExtents view = h.scenery.view;
  PaintMap(picture, view, PaintRequest::Screen(), context);

  ASSERT_EQ(trace.segments.size(), 1u);
  EXPECT_EQ(trace.segments[0].p1, QPoint(40, 40));
  // The curve would bulge 30 metres down, to row 160; it is not drawn at all.
  EXPECT_EQ(PixelAt(picture, 100, 160), colors.Background);
  EXPECT_EQ(CountColor(picture, colors.Track),
            CountColor(picture.copy(0, 35, 200, 10), colors.Track));
}

// Speed 40, 255 and 160, then gradients 0.9 and 1.0 per mille, each a 100-metre piece.
HandMadeScenery MarkerScenery() {
  HandMadeScenery h;
  h.add({.a = {20, 20}, .b = {120, 20}, .speed = 40});
  h.add({.a = {20, 60}, .b = {120, 60}, .speed = 255});
  h.add({.a = {20, 100}, .b = {120, 100}, .speed = 160});
  h.add({.a = {20, 140}, .b = {120, 140}, .h1 = 0, .h2 = 0.09});
  h.add({.a = {20, 180}, .b = {120, 180}, .h1 = 5, .h2 = 5.1});
  h.area(0, 0, 200, 200);
  return h;
}

TEST(PaintMap, MarkersAppearAboveEightPixelsWithTheirNumbersAndPlaces) {
  HandMadeScenery h = MarkerScenery();
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  context.options = PlainOptions();
  context.options.paintSpeedLimit = true;
  context.options.paintElevation = true;
  PaintTrace trace;
  context.trace = &trace;

  // 100 pixels for 200 metres: 0.5 pixels per metre, markers of 8 pixels - too small.
  QImage small = FilledPicture(100, 100, 0);
  SceneryExtents view = h.scenery.view;
  PaintMap(small, view, PaintRequest::Screen(), context);
  EXPECT_TRUE(trace.markers.empty());
  EXPECT_FALSE(trace.segments.empty());

  // 120 pixels: 0.6 pixels per metre, side round(9.6) = 10, half 5.
  trace = {};
  QImage large = FilledPicture(120, 120, 0);
  view = h.scenery.view;
  PaintMap(large, view, PaintRequest::Screen(), context);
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

TEST(PaintMap, MarkersAreTheMarkerPicturesWithGreenLeftOut) {
  // One 40 km/h piece at 2 pixels per metre: 32-pixel markers at both ends.
  HandMadeScenery h;
  h.add({.a = {20, 30}, .b = {80, 30}, .speed = 40});
  h.area(0, 0, 100, 100);
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  context.options = PlainOptions();
  context.options.paintSpeedLimit = true;
  QImage picture = FilledPicture(200, 200, 0);
  SceneryExtents view = h.scenery.view;
  PaintMap(picture, view, PaintRequest::Screen(), context);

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

TEST(PaintMap, ScaleBarIsBlendedAtTheBottomLeft) {
  HandMadeScenery h;
  h.track({0, 0}, {1, 1}).area(0, 0, 1000, 1000);
  const ColorScheme colors;  // green background 0, 128, 0
  MapPaintContext context(h.scenery, colors);
  context.options = PlainOptions();
  for (const bool transparent : {true, false}) {
    context.options.paintTransparent = transparent;
    QImage picture = FilledPicture(400, 300, 0);
    SceneryExtents view = h.scenery.view;
    PaintMap(picture, view, PaintRequest::Screen(), context);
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

TEST(PaintMap, LegendAndMinimapOverlays) {
  HandMadeScenery h;
  h.track({0, 500}, {1000, 500}).area(0, 0, 1000, 1000);
  h.scenery.ranges = {40, 160, 0, 0, 0, 0};
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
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
  QImage picture = FilledPicture(400, 300, 0);
  SceneryExtents view = h.scenery.view;
  PaintMap(picture, view, PaintRequest::Screen(), context);
  EXPECT_EQ(picture.copy(15, 15, kLegendWidth, kLegendHeight), legend);
  EXPECT_EQ(picture.copy(400 - 60, 15, 60, 40), mini.picture());

  // At 33 % the map shows through.
  context.options.paintTransparent = true;
  QImage blended = FilledPicture(400, 300, 0);
  view = h.scenery.view;
  PaintMap(blended, view, PaintRequest::Screen(), context);
  const QRgb l = PixelAt(legend, 2, 60), b = colors.Background;
  EXPECT_EQ(PixelAt(blended, 17, 75),
            qRgb((67 * qRed(l) + 33 * qRed(b)) / 100, (67 * qGreen(l) + 33 * qGreen(b)) / 100,
                 (67 * qBlue(l) + 33 * qBlue(b)) / 100));

  // Not enabled: neither is drawn.
  context.options.legendOnMap = false;
  context.options.miniMapOnMap = false;
  QImage plain = FilledPicture(400, 300, 0);
  view = h.scenery.view;
  PaintMap(plain, view, PaintRequest::Screen(), context);
  EXPECT_EQ(PixelAt(plain, 17, 75), colors.Background);
  EXPECT_EQ(PixelAt(plain, 398, 30), colors.Background);
}

TEST(PaintMap, StatusTextsAndBusyCursor) {
  HandMadeScenery h;
  h.track({0, 0}, {100, 100}).area(0, 0, 100, 100);
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  RecordingStatus status;
  context.status = &status;
  QImage picture = FilledPicture(50, 50, 0);
  SceneryExtents view = h.scenery.view;
  PaintMap(picture, view, PaintRequest::Screen(), context);
  ASSERT_EQ(status.texts.size(), 2u);
  EXPECT_EQ(status.texts[0], "Rysowanie...");
  EXPECT_TRUE(std::regex_match(status.texts[1], std::regex(R"(Rysowanie: \d+:\d\d\.\d\d\d)")))
      << status.texts[1];
  EXPECT_EQ(status.started, 1);
  EXPECT_EQ(status.ended, 1);

  // The minimap's paint leaves "Rysowanie..." standing.
  status = {};
  view = h.scenery.view;
  PaintMap(picture, view, PaintRequest::MiniMap(), context);
  EXPECT_EQ(status.texts, std::vector<std::string>{"Rysowanie..."});
  EXPECT_EQ(status.ended, 1);
}

TEST(PaintMap, DegenerateViewOrPictureDrawsNothing) {
  HandMadeScenery h;
  h.track({0, 0}, {100, 100}).area(0, 0, 100, 100);
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  RecordingStatus status;
  context.status = &status;
  const SceneryExtents views[] = {{0, 0, 0, 100}, {0, 5, 100, 5}, {100, 0, 0, 100}};
  for (const SceneryExtents& v : views) {
    QImage picture = FilledPicture(50, 50, qRgb(7, 7, 7));
    SceneryExtents view = v;
    const PaintResult result = PaintMap(picture, view, PaintRequest::Screen(), context);
    EXPECT_EQ(result.outcome, PaintOutcome::NothingToPaint);
    EXPECT_EQ(view, v);
    EXPECT_EQ(CountColor(picture, qRgb(7, 7, 7)), 50 * 50);
  }
  QImage empty;
  SceneryExtents view{0, 0, 100, 100};
  EXPECT_EQ(PaintMap(empty, view, PaintRequest::Screen(), context).outcome,
            PaintOutcome::NothingToPaint);
  EXPECT_EQ(view, (SceneryExtents{0, 0, 100, 100}));
  EXPECT_TRUE(status.texts.empty());
  EXPECT_EQ(status.started, 0);
}

TEST(PaintMap, RunawayGuardAsksAtTheLimit) {
  // Seven visible segments over two layers, a limit of 3.
  HandMadeScenery h;
  for (int i = 0; i < 4; ++i) h.track({10, 10.0 + 20 * i}, {90, 10.0 + 20 * i});
  for (int i = 0; i < 3; ++i) {
    h.add({.kind = SegmentKind::Road, .a = {10.0 + 20 * i, 5}, .b = {10.0 + 20 * i, 95}});
  }
  h.area(0, 0, 100, 100);
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  context.options = PlainOptions();
  context.runawayLimit = 3;
  RecordingStatus status;
  context.status = &status;
  PaintTrace trace;
  context.trace = &trace;

  // Ignore: counted afresh from the segment just counted, which is drawn too; asked again at
  // the sixth.
  status.answer = RunawayAnswer::Ignore;
  QImage picture = FilledPicture(100, 100, qRgb(7, 7, 7));
  SceneryExtents view = h.scenery.view;
  EXPECT_EQ(PaintMap(picture, view, PaintRequest::Screen(), context).outcome,
            PaintOutcome::Painted);
  ASSERT_EQ(status.questions.size(), 2u);
  EXPECT_EQ(status.questions[0], kRunawayMessage);
  EXPECT_EQ(trace.segments.size(), 7u);

  // Cancel (and Abort, should its handler return): the target is untouched, no timing text.
  for (const RunawayAnswer answer : {RunawayAnswer::Cancel, RunawayAnswer::Abort}) {
    status = {};
    status.answer = answer;
    QImage untouched = FilledPicture(100, 100, qRgb(7, 7, 7));
    view = h.scenery.view;
    EXPECT_EQ(PaintMap(untouched, view, PaintRequest::Screen(), context).outcome,
              PaintOutcome::Cancelled);
    EXPECT_EQ(CountColor(untouched, qRgb(7, 7, 7)), 100 * 100);
    EXPECT_EQ(status.questions.size(), 1u);
    EXPECT_EQ(status.texts, std::vector<std::string>{"Rysowanie..."});
    EXPECT_EQ(status.ended, 1);
  }
}

// Tracks `length` metres long in a star around (0, 0); a micrometre: zoomed to them, every pen is
// far wider than the picture.
HandMadeScenery Star(int count, double length) {
  HandMadeScenery h;
  for (int i = 0; i < count; ++i) {
    const double angle = 6.283 * i / count;
    h.track({0, 0}, {length * std::cos(angle), length * std::sin(angle)},
            static_cast<std::uint8_t>(40 + 5 * i));
  }
  h.area(static_cast<float>(-length), static_cast<float>(-length), static_cast<float>(length),
         static_cast<float>(length));
  return h;
}

TEST(PaintMap, StrokeCoveringThePictureHidesWhatCameBefore) {
  HandMadeScenery h = Star(24, 1e-6);
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  context.options = PlainOptions(MapType::Velocity);
  PaintTrace trace;
  context.trace = &trace;
  QImage picture = FilledPicture(120, 90, 0);
  SceneryExtents view = h.scenery.view;
  ASSERT_EQ(PaintMap(picture, view, PaintRequest::MiniMap(), context).outcome,
            PaintOutcome::Painted);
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

TEST(PaintMap, StrokesThatMayNotCoverThePictureAreAllDrawn) {
  HandMadeScenery h = Star(24, 0.2);  // 21 pixels long
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  context.options = PlainOptions(MapType::Velocity);
  PaintTrace trace;
  context.trace = &trace;
  QImage picture = FilledPicture(120, 90, 0);
  // 150-pixel pens around the middle: each stroke reaches every corner of the picture (75 pixels
  // away), but by too little to be sure of what the rasteriser makes of its round ends.
  const float metres = 120 * 1.435f / 150;
  SceneryExtents view{-metres / 2, -metres * 0.375f, metres / 2, metres * 0.375f};
  PaintMap(picture, view, PaintRequest::MiniMap(), context);
  ASSERT_EQ(trace.segments.size(), 24u);
  EXPECT_EQ(trace.segments[0].penWidth, 150);
}

TEST(PaintMap, FarEndsOfLongSegmentsAreClippedNotLost) {
  // Deep zoom on a 20-kilometre straight track: its ends lie millions of pixels away.
  HandMadeScenery h;
  h.track({-10000, 5}, {10000, 5});
  h.area(-10000, 0, 10000, 10);
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  context.options = PlainOptions();
  context.curveSteps = 3;  // the middle (0, 5) is inside the view, so it is visible
  QImage picture = FilledPicture(200, 100, 0);
  SceneryExtents view{-1, 4, 1, 6};
  PaintMap(picture, view, PaintRequest::Screen(), context);
  // 50 pixels per metre: the track is 72 pixels wide across the middle row band.
  EXPECT_EQ(PixelAt(picture, 0, 50), colors.Track);
  EXPECT_EQ(PixelAt(picture, 199, 50), colors.Track);
  EXPECT_EQ(PixelAt(picture, 100, 5), colors.Background);
}

}  // namespace
}  // namespace ktv
