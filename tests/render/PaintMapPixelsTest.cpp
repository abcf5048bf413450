// The map's pixels against the plainest way of drawing it: every stroke and marker with QPainter,
// one call each, in the order the paint met them, then the scale bar blended on.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdint>

#include "RenderTestSupport.h"
#include "render/BlendOverlay.h"
#include "render/MapView.h"
#include "render/Markers.h"
#include "render/PaintMap.h"
#include "render/ScaleBar.h"

namespace ktv {
namespace {

using test::HandMadeScenery;

// A fixed pseudo-random sequence, the same on every platform.
class Numbers {
 public:
  double below(double limit) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return limit * static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  int below(int n) { return static_cast<int>(below(static_cast<double>(n))); }

 private:
  std::uint64_t state_ = 20240601;
};

// 10 x 7.5 km of pieces of every kind: most a few metres long (a pixel or two in the whole view,
// where a pixel is 25 metres), some hundreds of metres; a third of them curves, some with long
// controls; every speed the markers tell apart, heights and gradients all over their ranges.
HandMadeScenery GeneratedScenery() {
  HandMadeScenery h;
  Numbers n;
  const std::uint8_t speeds[] = {40, 60, 100, 120, 160, 160};
  for (int i = 0; i < 6000; ++i) {
    HandMadeScenery::Piece p;
    const int kind = n.below(10);
    p.kind = kind < 6   ? SegmentKind::Track
             : kind < 7 ? SegmentKind::Road
             : kind < 8 ? SegmentKind::River
                        : SegmentKind::Traction;
    const double reach = n.below(4) == 0 ? 600 : 40;
    // A third of them crowd into one square kilometre.
    p.a = i % 3 == 0 ? MapPoint{4000 + n.below(1000.0), 3000 + n.below(750.0)}
                     : MapPoint{n.below(10000.0), n.below(7500.0)};
    p.b = {p.a.X + n.below(reach) - reach / 2, p.a.Y + n.below(reach) - reach / 2};
    if (n.below(3) == 0) {
      const double c = n.below(5) == 0 ? 300 : 20;
      p.controls = CurveControls{n.below(c) - c / 2, n.below(c) - c / 2, n.below(c) - c / 2,
                                 n.below(c) - c / 2};
    }
    p.speed = speeds[n.below(6)];
    p.h1 = n.below(300.0);
    p.h2 = n.below(2) == 0 ? p.h1 + n.below(2.0) : n.below(300.0);
    h.add(p);
  }
  h.area(0, 0, 10000, 7500);
  h.scenery.ranges = {40, 160, 0, 300, 0, 50};
  return h;
}

// The plain way: the traced strokes and markers one call each, as the paint ordered them.
QImage DrawnPlainly(const PaintTrace& trace, int width, int height, double scale,
                    const ColorScheme& colors) {
  QImage picture = test::FilledPicture(width, height, colors.Background);
  {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    const int side = MarkerSide(scale);
    std::size_t marker = 0;
    for (std::size_t i = 0; i < trace.segments.size(); ++i) {
      const PaintTrace::Segment& s = trace.segments[i];
      const bool wire = s.kind == SegmentKind::Traction;
      p.setPen(QPen(QColor(s.color), s.penWidth, wire ? Qt::DotLine : Qt::SolidLine,
                    wire ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin));
      if (s.segment->curved()) {
        QPainterPath path;
        path.moveTo(s.p1);
        path.cubicTo(s.c1, s.c2, s.p2);
        p.drawPath(path);
      } else {
        p.drawLine(s.p1, s.p2);
      }
      for (; marker < trace.markers.size() && trace.markers[marker].afterSegment == i; ++marker) {
        const PaintTrace::Marker& m = trace.markers[marker];
        if (m.speed) {
          DrawSpeedMarker(p, m.topLeft, side, static_cast<int>(m.number));
        } else {
          DrawGradientMarker(p, m.topLeft, side, static_cast<int>(m.number));
        }
      }
    }
    EXPECT_EQ(marker, trace.markers.size());
  }
  BlendOverlay(MakeScaleBar(scale, width - 15), picture, 15,
               static_cast<std::uint16_t>(height - 30), 33);
  return picture;
}

TEST(PaintMapPixels, SameAsEveryStrokeDrawnPlainlyInEveryMapType) {
  HandMadeScenery h = GeneratedScenery();
  const ColorScheme colors;
  MapPaintContext context(h.scenery, colors);
  context.options.paintTraction = true;
  context.options.paintSpeedLimit = true;
  context.options.paintElevation = true;
  constexpr int kWidth = 400, kHeight = 300;
  // The whole scenery (one-pixel pens, thousands of tiny strokes) and 600 x 450 metres of it
  // (wider roads and rivers, markers of 11 pixels).
  const SceneryExtents views[] = {h.scenery.view, {4200, 3100, 4800, 3550}};
  for (const MapType type :
       {MapType::Velocity, MapType::Hipsometric, MapType::Elevation, MapType::Normal}) {
    context.options.mapType = type;
    for (const SceneryExtents& shown : views) {
      PaintTrace trace;
      context.trace = &trace;
      QImage picture = test::FilledPicture(kWidth, kHeight, 0);
      SceneryExtents view = shown;
      ASSERT_EQ(PaintMap(picture, view, PaintRequest::Screen(), context).outcome,
                PaintOutcome::Painted);
      SceneryExtents fitted = shown;
      const double scale = FitViewToPicture(fitted, kWidth, kHeight);
      EXPECT_GT(trace.segments.size(), shown == h.scenery.view ? 4000u : 500u);
      EXPECT_EQ(trace.markers.empty(), shown == h.scenery.view);
      const QImage plain = DrawnPlainly(trace, kWidth, kHeight, scale, colors);
      EXPECT_TRUE(picture == plain)
          << "map type " << static_cast<int>(type) << ", view " << shown.minX << " " << shown.minY;
    }
  }
}

}  // namespace
}  // namespace ktv
