#include "PaintMap.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "BlendOverlay.h"
#include "MapView.h"
#include "Markers.h"
#include "RampColor.h"
#include "ScaleBar.h"
#include "SceneryIndex.h"
#include "StrokeWriter.h"
#include "model/Geometry.h"
#include "model/Numbers.h"
#include "model/SceneryLoad.h"

namespace ktv {

int LayerPenWidth(SegmentKind kind, double scale) {
  double width = 1;
  switch (kind) {
    case SegmentKind::River:
      width = RoundHalfEven(15 * scale);
      break;
    case SegmentKind::Road:
      width = RoundHalfEven(5 * scale);
      break;
    case SegmentKind::Track:
      width = RoundHalfEven(1.435 * scale);
      break;
    case SegmentKind::Traction:
      width = 1;
      break;
  }
  if (!(width >= 1)) return 1;
  return width > 1e6 ? 1000000 : static_cast<int>(width);
}

namespace {

using Clock = std::chrono::steady_clock;

// Pixel coordinates farther out than this are clipped before they reach the painter, whose
// rasteriser works in a limited fixed-point range.
constexpr double kCoordinateLimit = 1 << 20;

// Calls paintEnded however the paint ends.
class BusyScope {
 public:
  explicit BusyScope(PaintStatus* status) : status_(status) {
    if (status_) status_->paintStarted();
  }
  ~BusyScope() {
    if (status_) status_->paintEnded();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  PaintStatus* status_;
};

struct PixelPoint {
  std::int64_t x, y;
  bool operator==(const PixelPoint&) const = default;
  QPoint q() const { return {static_cast<int>(x), static_cast<int>(y)}; }
  bool near() const {
    return std::abs(static_cast<double>(x)) <= kCoordinateLimit &&
           std::abs(static_cast<double>(y)) <= kCoordinateLimit;
  }
};

// The first question of IsVisible, asked without a call: most segments a paint looks at have an
// end point in the view, and then IsVisible accepts them.
bool EndInView(const TrackSegment& s, FloatPoint a, FloatPoint b) {
  const auto inside = [&](double x, double y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    return a.X <= fx && fx <= b.X && a.Y <= fy && fy <= b.Y;
  };
  return inside(s.x1, s.y1) || inside(s.x2, s.y2);
}

// Cuts the line p..q to the rectangle (Liang-Barsky); false when nothing of it is inside.
bool ClipLine(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
              double bottom) {
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const double sx = x0, sy = y0;
  x0 = sx + t0 * dx;
  y0 = sy + t0 * dy;
  x1 = sx + t1 * dx;
  y1 = sy + t1 * dy;
  return true;
}

class MapComposer {
 public:
  MapComposer(QImage& composed, const SceneryExtents& view, double scale,
              const PaintRequest& request, const MapPaintContext& context)
      : composed_(composed),
        painter_(&composed),
        strokes_(painter_, composed),
        view_(view),
        transform_(view, scale),
        scale_(scale),
        highlight_(request.highlightName),
        printMode_(request.printMode),
        miniMapMode_(request.miniMapMode),
        c_(context),
        markerSide_(MarkerSide(scale)) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBrush(Qt::NoBrush);
    const DisplayOptions& o = c_.options;
    markers_ = (o.paintSpeedLimit || o.paintElevation) && MarkersDrawnAt(markerSide_);
    useIndex_ = c_.index != nullptr;
    const bool mapTypeColors = !miniMapMode_ || printMode_;
    if (mapTypeColors) ramp_ = TrackRamp(o.mapType, c_.scenery.ranges, c_.colors);
    gradients_ = o.paintElevation || (o.mapType == MapType::Elevation && mapTypeColors);
  }

  // False when the runaway box ended the paint.
  bool drawLayers() {
    findLastCoveringStroke();
    const DisplayOptions& o = c_.options;
    const ColorScheme& colors = c_.colors;
    if (o.paintRiver && !drawLayer(SegmentKind::River, colors.River, Qt::SolidLine)) return false;
    if (o.paintRoad && !drawLayer(SegmentKind::Road, colors.Road, Qt::SolidLine)) return false;
    if (o.paintTrack && !drawLayer(SegmentKind::Track, colors.Track, Qt::SolidLine)) return false;
    if (o.paintTraction && !drawLayer(SegmentKind::Traction, colors.Traction, Qt::DotLine)) {
      return false;
    }
    strokes_.flush();
    return true;
  }

 private:
  // Calls `each` with every segment of the layer a paint looks at, in drawing order; stops at
  // the first false and returns it.
  template <typename Each>
  bool forEachCandidate(SegmentKind kind, FloatPoint a, FloatPoint b, Each&& each) {
    const SegmentList& list = c_.scenery.list(kind);
    if (useIndex_ && c_.index->segmentCount(kind) == list.size() &&
        c_.index->candidates(kind, a, b, candidates_)) {
      const auto& storage = list.readingOrder();
      for (const std::uint32_t i : candidates_) {
        if (!each(storage[i])) return false;
      }
      return true;
    }
    for (const TrackSegment& s : list) {
      if (!each(s)) return false;
    }
    return true;
  }

  // How far from its centre line a stroke of this width surely reaches, whatever the rasteriser
  // makes of its round caps and joins.
  static double SureReach(int penWidth) { return 0.45 * penWidth - 2; }

  // Whether the stroke of `s` covers every pixel of the picture. The stroke holds every point
  // within half the pen width of the segment, and a curve passes through its end points.
  bool coversPicture(const TrackSegment& s, const PixelPoint& p1, const PixelPoint& p2) const {
    const double reach = SureReach(penWidth_);
    const double w = composed_.width(), h = composed_.height();
    const double x1 = static_cast<double>(p1.x), y1 = static_cast<double>(p1.y);
    const double x2 = static_cast<double>(p2.x), y2 = static_cast<double>(p2.y);
    for (const auto& [cx, cy] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
      double distance;
      if (s.curved()) {
        distance = std::min(std::hypot(cx - x1, cy - y1), std::hypot(cx - x2, cy - y2));
      } else {
        const double dx = x2 - x1, dy = y2 - y1;
        const double t =
            std::clamp(((cx - x1) * dx + (cy - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        distance = std::hypot(cx - (x1 + t * dx), cy - (y1 + t * dy));
      }
      if (!(distance <= reach)) return false;
    }
    return true;
  }

  // Zoomed in far enough, every stroke covers the whole picture, and each costs the whole
  // picture to draw. What the last covering stroke covers is all that shows of what was drawn
  // before it, so the paint starts there, with the picture filled in its colour.
  void findLastCoveringStroke() {
    cover_ = nullptr;
    const DisplayOptions& o = c_.options;
    const double halfDiagonal = 0.5 * std::hypot(composed_.width(), composed_.height());
    const FloatPoint a{view_.minX, view_.minY}, b{view_.maxX, view_.maxY};
    const std::pair<SegmentKind, bool> layers[] = {{SegmentKind::River, o.paintRiver},
                                                   {SegmentKind::Road, o.paintRoad},
                                                   {SegmentKind::Track, o.paintTrack}};
    for (const auto& [kind, shown] : layers) {
      penWidth_ = LayerPenWidth(kind, scale_);
      // No point lies within reach of all four corners of the picture.
      if (!shown || SureReach(penWidth_) < halfDiagonal) continue;
      forEachCandidate(kind, a, b, [&](const TrackSegment& s) {
        if (!IsVisible(s, a, b, c_.curveSteps)) return true;
        const PixelPoint p1{transform_.column(s.x1), transform_.row(s.y1)};
        const PixelPoint p2{transform_.column(s.x2), transform_.row(s.y2)};
        if (p1 != p2 && coversPicture(s, p1, p2)) cover_ = &s;
        return true;
      });
    }
    hidden_ = cover_ != nullptr;
  }

  bool drawLayer(SegmentKind kind, QRgb layerColor, Qt::PenStyle style) {
    const int width = LayerPenWidth(kind, scale_);
    // Dots stay dots only with flat ends.
    strokes_.setPen(QPen(QColor(layerColor), width, style,
                         style == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin));
    penColor_ = layerColor;
    penWidth_ = width;
    kind_ = kind;
    const FloatPoint a{view_.minX, view_.minY}, b{view_.maxX, view_.maxY};
    return forEachCandidate(kind, a, b, [&](const TrackSegment& s) { return visit(s, a, b); });
  }

  bool visit(const TrackSegment& s, FloatPoint a, FloatPoint b) {
    if (++visited_ == c_.runawayLimit) {
      const RunawayAnswer answer =
          c_.status ? c_.status->runawayDetected(kRunawayMessage) : RunawayAnswer::Cancel;
      if (answer != RunawayAnswer::Ignore) return false;
      visited_ = 0;
    }
    // Hidden by a later stroke that covers the picture.
    if (hidden_ && &s != cover_) return true;
    if (!EndInView(s, a, b) && !IsVisible(s, a, b, c_.curveSteps)) return true;
    const PixelPoint p1{transform_.column(s.x1), transform_.row(s.y1)};
    const PixelPoint p2{transform_.column(s.x2), transform_.row(s.y2)};
    if (p1 == p2) return true;

    float gradient = 0;
    if (kind_ == SegmentKind::Track) {
      if (gradients_) gradient = SegmentGradient(s, c_.curveSteps);
      const QRgb color = !highlight_.empty() && s.name() == highlight_ ? qRgb(255, 255, 255)
                                                                       : trackColor(s, gradient);
      if (color != penColor_) {
        penColor_ = color;
        strokes_.setColor(color);
      }
    }
    if (&s == cover_) {
      hidden_ = false;
      fillWithCover(s, p1, p2);
    } else {
      draw(s, p1, p2);
    }
    if (kind_ == SegmentKind::Track && markers_) drawMarkers(s, p1, p2, gradient);
    return true;
  }

  static std::optional<RampScale> TrackRamp(MapType type, const SceneryRanges& r,
                                            const ColorScheme& colors) {
    switch (type) {
      case MapType::Velocity:
        return RampScale(SpeedRamp(colors), colors.Track, r.speedMin, r.speedMax);
      case MapType::Hipsometric:
        return RampScale(HipsometricRamp(colors), colors.Track, r.heightMin, r.heightMax);
      case MapType::Elevation:
        return RampScale(ElevationRamp(colors), colors.Track, r.gradientMin, r.gradientMax);
      case MapType::Normal:
        break;
    }
    return std::nullopt;
  }

  // The colour of a track by the map type (the highlight aside), from the ramp worked out once.
  QRgb trackColor(const TrackSegment& s, float gradient) const {
    if (!ramp_) return c_.colors.Track;
    switch (c_.options.mapType) {
      case MapType::Velocity:
        return (*ramp_)(s.speed);
      case MapType::Hipsometric:
        return (*ramp_)(static_cast<float>((s.h1 + s.h2) / 2));
      case MapType::Elevation:
        return (*ramp_)(gradient);
      case MapType::Normal:
        break;
    }
    return c_.colors.Track;
  }

  // The pixels of a stroke that covers the picture: all of them, in its colour.
  void fillWithCover(const TrackSegment& s, const PixelPoint& p1, const PixelPoint& p2) {
    if (c_.trace) {
      c_.trace->segments.push_back({kind_, &s, penColor_, penWidth_, p1.q(), p2.q(), {}, {}});
    }
    strokes_.flush();
    painter_.fillRect(composed_.rect(), QColor(penColor_));
  }

  void draw(const TrackSegment& s, const PixelPoint& p1, const PixelPoint& p2) {
    PixelPoint c1{}, c2{};
    if (s.curved()) {
      c1 = {transform_.column(s.x1 + s.controls->c1X), transform_.row(s.y1 + s.controls->c1Y)};
      c2 = {transform_.column(s.x2 + s.controls->c2X), transform_.row(s.y2 + s.controls->c2Y)};
    }
    if (c_.trace) {
      c_.trace->segments.push_back({kind_, &s, penColor_, penWidth_, p1.q(), p2.q(),
                                    s.curved() ? c1.q() : QPoint(),
                                    s.curved() ? c2.q() : QPoint()});
    }
    if (!s.curved()) {
      if (p1.near() && p2.near()) {
        strokes_.line(p1.q(), p2.q());
      } else {
        drawFarLine(p1.x, p1.y, p2.x, p2.y);
      }
      return;
    }
    if (p1.near() && p2.near() && c1.near() && c2.near()) {
      strokes_.curve(p1.q(), c1.q(), c2.q(), p2.q());
      return;
    }
    // A curve reaching far outside the picture: drawn as short clipped pieces.
    constexpr int kPieces = 64;
    double px = static_cast<double>(p1.x), py = static_cast<double>(p1.y);
    for (int i = 1; i <= kPieces; ++i) {
      const double t = static_cast<double>(i) / kPieces, u = 1 - t;
      const double x =
          u * u * u * p1.x + 3 * t * u * u * c1.x + 3 * t * t * u * c2.x + t * t * t * p2.x;
      const double y =
          u * u * u * p1.y + 3 * t * u * u * c1.y + 3 * t * t * u * c2.y + t * t * t * p2.y;
      drawFarLine(px, py, x, y);
      px = x;
      py = y;
    }
  }

  void drawFarLine(double x0, double y0, double x1, double y1) {
    const double margin = penWidth_ + 2.0;
    if (!ClipLine(x0, y0, x1, y1, -margin, -margin, composed_.width() + margin,
                  composed_.height() + margin)) {
      return;
    }
    strokes_.line(QPoint(static_cast<int>(RoundHalfEven(x0)), static_cast<int>(RoundHalfEven(y0))),
                  QPoint(static_cast<int>(RoundHalfEven(x1)), static_cast<int>(RoundHalfEven(y1))));
  }

  void drawMarkers(const TrackSegment& s, const PixelPoint& p1, const PixelPoint& p2,
                   float gradient) {
    const int w = markerSide_;
    const int half = w / 2;
    if (c_.options.paintSpeedLimit && s.speed != 160) {
      const int number = s.speed / 10;
      placeMarker(true, number, p1.x - half, p1.y - half);
      placeMarker(true, number, p2.x - half, p2.y - half);
    }
    // A gradient that is not finite (a curve measured as having no length) has no number.
    if (c_.options.paintElevation && gradient >= 1.0f && std::isfinite(gradient)) {
      const auto number = static_cast<long long>(RoundHalfEven(gradient));
      placeMarker(false, number, p1.x - half, p1.y + half);
      placeMarker(false, number, p2.x - half, p2.y + half);
    }
  }

  void placeMarker(bool speed, long long number, std::int64_t x, std::int64_t y) {
    const int w = markerSide_;
    // Only where the square touches the picture; the rest would be clipped away.
    if (x + w <= 0 || y + w <= 0 || x >= composed_.width() || y >= composed_.height()) return;
    const QPoint at(static_cast<int>(x), static_cast<int>(y));
    strokes_.flush();
    if (speed) {
      DrawSpeedMarker(painter_, at, w, static_cast<int>(number));
    } else {
      DrawGradientMarker(painter_, at, w,
                         static_cast<int>(std::min<long long>(number, 2000000000)));
    }
    if (c_.trace) {
      c_.trace->markers.push_back({speed, number, at, c_.trace->segments.size() - 1});
    }
  }

  QImage& composed_;
  QPainter painter_;
  StrokeWriter strokes_;
  SceneryExtents view_;
  MapTransform transform_;
  double scale_;
  std::string_view highlight_;
  bool printMode_;
  bool miniMapMode_;
  const MapPaintContext& c_;
  int markerSide_;
  bool markers_ = false;
  bool useIndex_ = false;
  std::optional<RampScale> ramp_;  // of the map type; none when tracks take the Track colour
  bool gradients_ = false;         // whether tracks need their gradient

  SegmentKind kind_ = SegmentKind::Track;
  QRgb penColor_ = 0;
  int penWidth_ = 1;
  std::vector<std::uint32_t> candidates_;
  std::uint32_t visited_ = 0;
  const TrackSegment* cover_ = nullptr;  // the last stroke that covers the whole picture
  bool hidden_ = false;                  // until cover_ is reached, nothing drawn would show
};

bool UsableView(const SceneryExtents& v) {
  const double dx = static_cast<double>(v.maxX) - v.minX;
  const double dy = static_cast<double>(v.maxY) - v.minY;
  // Zero width or height draws nothing; so does a view that is inverted or not finite, which
  // no scale can show.
  return dx > 0 && dy > 0 && std::isfinite(dx) && std::isfinite(dy);
}

}  // namespace

SceneryExtents FittedView(SceneryExtents view, int width, int height) {
  if (UsableView(view) && width > 0 && height > 0) FitViewToPicture(view, width, height);
  return view;
}

namespace {

// Steps 2 to 6 of a paint, straight into `composed`: fits the view, fills the background, draws
// the layers and (unless for the minimap) the scale bar and overlays. `finish` runs with the
// composed picture, while the busy cursor still shows, before the timing text.
template <typename Finish>
PaintResult Compose(QImage& composed, SceneryExtents& view, const PaintRequest& request,
                    const MapPaintContext& context, Finish&& finish) {
  const bool printMode = request.printMode;
  const bool miniMapMode = request.miniMapMode;
  const int width = composed.width(), height = composed.height();
  BusyScope busy(context.status);
  if (context.status) context.status->showStatus("Rysowanie...");
  const Clock::time_point start = Clock::now();
  const double scale = FitViewToPicture(view, width, height);
  const PaintResult cancelled{static_cast<float>(scale), PaintOutcome::Cancelled};

  composed.fill(printMode ? qRgb(255, 255, 255) : context.colors.Background);
  {
    MapComposer composer(composed, view, scale, request, context);
    if (!composer.drawLayers()) return cancelled;
  }

  if (!miniMapMode) {
    const int transparency = context.options.paintTransparent ? 33 : 0;
    // Overlay positions are 16-bit: one that would start left of or above the picture lands
    // far beyond it and is left out.
    const QImage bar = MakeScaleBar(scale, std::max(0, width - 15));
    BlendOverlay(bar, composed, 15, static_cast<std::uint16_t>(height - 30), transparency);
    if (context.options.legendOnMap && context.legend) {
      BlendOverlay(*context.legend, composed, 15, 15, transparency);
    }
    if (context.options.miniMapOnMap && context.miniMapPicture) {
      const QImage& mini = *context.miniMapPicture;
      BlendOverlay(mini, composed, static_cast<std::uint16_t>(width - mini.width()), 15,
                   transparency);
    }
  }

  finish(composed);
  if (!miniMapMode && context.status) {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    context.status->showStatus(FormatElapsed("Rysowanie: ", elapsed));
  }
  return {static_cast<float>(scale), PaintOutcome::Painted};
}

}  // namespace

PaintResult PaintMap(QPainter& target, std::uint16_t width, std::uint16_t height,
                     SceneryExtents& view, const PaintRequest& request,
                     const MapPaintContext& context) {
  if (!UsableView(view) || width == 0 || height == 0) return {};
  QImage composed(width, height, QImage::Format_RGB32);
  if (composed.isNull()) throw std::bad_alloc();
  return Compose(composed, view, request, context,
                 [&](const QImage& done) { target.drawImage(QPoint(0, 0), done); });
}

PaintResult ComposeMap(QImage& picture, SceneryExtents& view, const PaintRequest& request,
                       const MapPaintContext& context) {
  if (!UsableView(view) || picture.isNull() || picture.width() > 0xFFFF ||
      picture.height() > 0xFFFF) {
    return {};
  }
  if (picture.format() != QImage::Format_RGB32) throw std::invalid_argument("not a 32-bit picture");
  return Compose(picture, view, request, context, [](const QImage&) {});
}

PaintResult PaintMap(QImage& target, SceneryExtents& view, const PaintRequest& request,
                     const MapPaintContext& context) {
  const int w = std::clamp(target.width(), 0, 0xFFFF);
  const int h = std::clamp(target.height(), 0, 0xFFFF);
  if (target.isNull()) return {};
  // Composed straight into the target, without a picture of its own to copy, where nothing can
  // end the paint half-way: a cancelled paint must leave the target as it was.
  std::uint64_t segments = 0;
  for (int k = 0; k < kSegmentKindCount; ++k) {
    segments += context.scenery.list(static_cast<SegmentKind>(k)).size();
  }
  if (target.format() == QImage::Format_RGB32 && w == target.width() && h == target.height() &&
      segments < context.runawayLimit) {
    return ComposeMap(target, view, request, context);
  }
  QPainter painter(&target);
  return PaintMap(painter, static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), view,
                  request, context);
}

}  // namespace ktv
