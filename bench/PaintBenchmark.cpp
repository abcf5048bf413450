// Measures PaintMap on generated sceneries, in one run:
//   - the whole view of the large scenery at 1920 x 1080 in each map type, against the floor of
//     drawing the same segments with the same pens straight onto a picture, one QPainter call
//     each (target <= 1x), and that both give the same pixels (the floor's with the scale bar);
//   - a zoomed view showing about a thousand segments, inside the large scenery and inside a
//     small one made of the same piece and its nearest surroundings (target: large <= 2x small),
//     with the spatial index; and, for comparison, the large one walked whole;
//   - that the index changes nothing: the same segments drawn in the same order, the same pixels;
//   - a scenery whose every stroke covers the whole picture (20k tracks a micrometre long in a
//     star) against the whole view of the large scenery at the same size (target <= 1x).
//
//   ktv-bench-paint [--small N] [--large N] [--star N] [--folder DIR] [--runs N]

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "model/Geometry.h"
#include "model/SceneryLoad.h"
#include "render/BlendOverlay.h"
#include "render/HeadlessGui.h"
#include "render/MapView.h"
#include "render/PaintMap.h"
#include "render/ScaleBar.h"
#include "render/SceneryIndex.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::size_t SegmentCount(const ktv::Scenery& s) {
  return s.tracks.size() + s.roads.size() + s.rivers.size() + s.traction.size();
}

double PaintSeconds(const ktv::MapPaintContext& context, const ktv::SceneryExtents& view,
                    int runs) {
  QImage target(kWidth, kHeight, QImage::Format_RGB32);
  return ktv::bench::BestOf(runs, [&] {
    ktv::SceneryExtents v = view;
    ktv::PaintMap(target, v, ktv::PaintRequest::Screen(), context);
  });
}

ktv::PaintTrace Trace(ktv::MapPaintContext context, const ktv::SceneryExtents& view) {
  ktv::PaintTrace trace;
  context.trace = &trace;
  QImage target(kWidth, kHeight, QImage::Format_RGB32);
  ktv::SceneryExtents v = view;
  ktv::PaintMap(target, v, ktv::PaintRequest::Screen(), context);
  return trace;
}

// The floor: the traced segments with the same pens, straight onto a fresh picture.
QImage DrawFloor(const ktv::PaintTrace& trace, QRgb background) {
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  {
    picture.fill(background);
    QPainter p(&picture);
    p.setBrush(Qt::NoBrush);
    QPen pen;
    QRgb color = 0;
    int width = -1;
    ktv::SegmentKind kind = ktv::SegmentKind::Track;
    QPainterPath path;
    for (const ktv::PaintTrace::Segment& s : trace.segments) {
      if (width < 0 || s.color != color || s.penWidth != width || s.kind != kind) {
        const bool dotted = s.kind == ktv::SegmentKind::Traction;
        pen = QPen(QColor(s.color), s.penWidth, dotted ? Qt::DotLine : Qt::SolidLine,
                   dotted ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        color = s.color;
        width = s.penWidth;
        kind = s.kind;
      }
      if (s.segment->curved()) {
        path.clear();
        path.moveTo(s.p1);
        path.cubicTo(s.c1, s.c2, s.p2);
        p.drawPath(path);
      } else {
        p.drawLine(s.p1, s.p2);
      }
    }
  }
  return picture;
}

// Whether the paint gave the floor's pixels, with the scale bar blended on as the paint does it.
bool SameAsFloor(const ktv::MapPaintContext& context, const ktv::SceneryExtents& view,
                 const ktv::PaintTrace& trace) {
  QImage painted(kWidth, kHeight, QImage::Format_RGB32);
  ktv::SceneryExtents v = view;
  const double scale = ktv::PaintMap(painted, v, ktv::PaintRequest::Screen(), context).scale;
  QImage floor = DrawFloor(trace, context.colors.Background);
  ktv::SceneryExtents fitted = view;
  ktv::BlendOverlay(ktv::MakeScaleBar(ktv::FitViewToPicture(fitted, kWidth, kHeight), kWidth - 15),
                    floor, 15, kHeight - 30, context.options.paintTransparent ? 33 : 0);
  return scale > 0 && painted == floor;
}

std::size_t VisibleCount(const ktv::Scenery& s, ktv::SceneryExtents view, std::uint16_t steps) {
  ktv::FitViewToPicture(view, kWidth, kHeight);
  const ktv::FloatPoint a{view.minX, view.minY}, b{view.maxX, view.maxY};
  std::size_t n = 0;
  for (const ktv::SegmentList* list : {&s.tracks, &s.roads, &s.rivers}) {
    for (const ktv::TrackSegment& seg : *list) n += ktv::IsVisible(seg, a, b, steps);
  }
  return n;
}

// A 16:9 view around a track in the middle of the list, sized so that about `wanted` segments
// are visible.
ktv::SceneryExtents ZoomedView(const ktv::Scenery& s, std::size_t wanted, std::uint16_t steps) {
  const ktv::TrackSegment& centre = s.tracks.readingOrder()[s.tracks.size() / 2];
  const double cx = centre.x1, cy = centre.y1;
  double low = 1, high = 50000;
  ktv::SceneryExtents best{};
  for (int i = 0; i < 40; ++i) {
    const double w = std::sqrt(low * high);
    const ktv::SceneryExtents v{static_cast<float>(cx - w / 2), static_cast<float>(cy - w * 9 / 32),
                                static_cast<float>(cx + w / 2),
                                static_cast<float>(cy + w * 9 / 32)};
    best = v;
    const std::size_t n = VisibleCount(s, v, steps);
    if (n < wanted * 98 / 100) {
      low = w;
    } else if (n > wanted * 102 / 100) {
      high = w;
    } else {
      break;
    }
  }
  return best;
}

// The `count` segments nearest the view's centre, each list in its own order: the same piece
// with less around it. Curve controls and names still point into `large`, which outlives it.
void NearestPiece(const ktv::Scenery& large, const ktv::SceneryExtents& view, std::size_t count,
                  ktv::Scenery& small) {
  const double cx = (view.minX + view.maxX) / 2.0, cy = (view.minY + view.maxY) / 2.0;
  struct Entry {
    double distance;
    int list;
    std::size_t index;
  };
  std::vector<Entry> all;
  const ktv::SegmentList* lists[] = {&large.tracks, &large.roads, &large.rivers, &large.traction};
  for (int l = 0; l < 4; ++l) {
    const auto& storage = lists[l]->readingOrder();
    for (std::size_t i = 0; i < storage.size(); ++i) {
      const ktv::TrackSegment& s = storage[i];
      const double dx =
          std::max({s.x1 - cx, s.x2 - cx, 0.0}) + std::max({cx - s.x1, cx - s.x2, 0.0});
      const double dy =
          std::max({s.y1 - cy, s.y2 - cy, 0.0}) + std::max({cy - s.y1, cy - s.y2, 0.0});
      all.push_back({std::min(std::abs(s.x1 - cx) + std::abs(s.y1 - cy), dx + dy), l, i});
    }
  }
  count = std::min(count, all.size());
  std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count) - 1, all.end(),
                   [](const Entry& a, const Entry& b) { return a.distance < b.distance; });
  all.resize(count);
  std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.list, a.index) < std::tie(b.list, b.index);
  });
  ktv::SegmentList* into[] = {&small.tracks, &small.roads, &small.rivers, &small.traction};
  for (const Entry& e : all)
    into[e.list]->readingOrder().push_back(lists[e.list]->readingOrder()[e.index]);
  small.ranges = large.ranges;
  small.extents = large.extents;
  small.view = view;
}

bool SameDrawing(const ktv::PaintTrace& a, const ktv::PaintTrace& b) {
  if (a.segments.size() != b.segments.size()) return false;
  for (std::size_t i = 0; i < a.segments.size(); ++i) {
    if (a.segments[i].segment != b.segments[i].segment) return false;
  }
  return true;
}

// Copies of segments are compared by their geometry.
bool SameGeometry(const ktv::PaintTrace& a, const ktv::PaintTrace& b) {
  if (a.segments.size() != b.segments.size()) return false;
  for (std::size_t i = 0; i < a.segments.size(); ++i) {
    const ktv::TrackSegment &x = *a.segments[i].segment, &y = *b.segments[i].segment;
    if (x.x1 != y.x1 || x.y1 != y.y1 || x.x2 != y.x2 || x.y2 != y.y2) return false;
  }
  return true;
}

// Tracks a micrometre long in a star around one point: at any picture size the pens grow far
// wider than the picture.
fs::path StarScenery(const fs::path& folder, std::size_t count) {
  const fs::path path = folder / ("star-" + std::to_string(count) + ".scn");
  if (fs::exists(path)) return path;
  fs::create_directories(folder);
  std::FILE* out = std::fopen(path.string().c_str(), "wb");
  if (out == nullptr) return path;
  for (std::size_t i = 0; i < count; ++i) {
    const double angle = 6.283 * static_cast<double>(i) / static_cast<double>(count);
    std::fprintf(out,
                 "node -1 0 t track normal 100 1.435 0.25 20 25 0 flat vis\nr\n0 0 0 0\n0 0 0\n"
                 "0 0 0\n%.17g 0 %.17g 0\n0\nvelocity %zu\nendtrack\n",
                 1e-6 * std::cos(angle), 1e-6 * std::sin(angle), i % 200);
  }
  std::fclose(out);
  return path;
}

const char* TypeName(ktv::MapType t) {
  switch (t) {
    case ktv::MapType::Velocity:
      return "speed";
    case ktv::MapType::Hipsometric:
      return "height";
    case ktv::MapType::Elevation:
      return "gradient";
    case ktv::MapType::Normal:
      return "normal";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t small = 10000, large = 1000000, star = 20000;
  int runs = 5;
  fs::path folder = fs::temp_directory_path() / "ktv-bench";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--small") && i + 1 < argc) {
      small = std::stoul(argv[++i]);
    } else if (!std::strcmp(argv[i], "--large") && i + 1 < argc) {
      large = std::stoul(argv[++i]);
    } else if (!std::strcmp(argv[i], "--star") && i + 1 < argc) {
      star = std::stoul(argv[++i]);
    } else if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) {
      folder = argv[++i];
    } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::stoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: ktv-bench-paint [--small N] [--large N] [--star N] [--folder DIR] "
                   "[--runs N]\n");
      return 64;
    }
  }
  ktv::EnsureGuiApplication();
  const ktv::WorkSettings work;  // user mode, accuracy 2
  ktv::bench::SilentInteraction silent;
  ktv::Scenery big;
  const fs::path largeMain = ktv::bench::GeneratedScenery(folder, large);
  ktv::LoadScenery(big, largeMain, work, silent);
  std::printf("large scenery: %zu segments in the model (%zu generated), %d x %d pixels\n",
              SegmentCount(big), large, kWidth, kHeight);

  const ktv::ColorScheme colors;
  ktv::MapPaintContext context(big, colors);
  context.curveSteps = work.curveSteps;

  std::printf(
      "whole view, layers track, road, river (CPU time, best of %d, paint and floor in turn):\n",
      runs);
  bool allMet = true;
  const double largeWhole = PaintSeconds(context, big.view, runs);
  for (const ktv::MapType type : {ktv::MapType::Velocity, ktv::MapType::Hipsometric,
                                  ktv::MapType::Elevation, ktv::MapType::Normal}) {
    context.options.mapType = type;
    const ktv::PaintTrace trace = Trace(context, big.view);
    // Paint and floor take turns, so that others' work on the machine falls on both alike.
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    const auto [paint, floor] = ktv::bench::BestCpuOfPairs(
        runs,
        [&] {
          ktv::SceneryExtents v = big.view;
          ktv::PaintMap(target, v, ktv::PaintRequest::Screen(), context);
        },
        [&] { DrawFloor(trace, colors.Background); });
    const bool met = paint <= floor;
    const bool same = SameAsFloor(context, big.view, trace);
    allMet = allMet && met && same;
    std::printf(
        "  %-8s %8zu drawn  paint %.4f s  floor %.4f s  = %.2fx floor (target <= 1x) %s; %s\n",
        TypeName(type), trace.segments.size(), paint, floor, paint / floor, met ? "met" : "MISSED",
        same ? "same pixels" : "OTHER PIXELS");
  }

  context.options.mapType = ktv::MapType::Velocity;
  const ktv::SceneryExtents zoomed = ZoomedView(big, 1000, work.curveSteps);
  ktv::Scenery piece;
  NearestPiece(big, zoomed, small, piece);
  const auto buildStart = Clock::now();
  const ktv::SceneryIndex bigIndex(big);
  const double build = std::chrono::duration<double>(Clock::now() - buildStart).count();
  const ktv::SceneryIndex pieceIndex(piece);
  ktv::MapPaintContext pieceContext(piece, colors);
  pieceContext.options = context.options;
  pieceContext.curveSteps = work.curveSteps;
  pieceContext.index = &pieceIndex;

  const int zoomRuns = runs * 4;
  const ktv::PaintTrace walked = Trace(context, zoomed);
  const double bigWalk = PaintSeconds(context, zoomed, zoomRuns);
  context.index = &bigIndex;
  const ktv::PaintTrace indexed = Trace(context, zoomed);
  const ktv::PaintTrace inPiece = Trace(pieceContext, zoomed);
  const double bigIndexed = PaintSeconds(context, zoomed, zoomRuns);
  const double pieceIndexed = PaintSeconds(pieceContext, zoomed, zoomRuns);
  const bool zoomMet = bigIndexed <= 2 * pieceIndexed;
  allMet = allMet && zoomMet;

  QImage withIndex(kWidth, kHeight, QImage::Format_RGB32), withoutIndex = withIndex;
  ktv::SceneryExtents v1 = zoomed, v2 = zoomed;
  ktv::PaintMap(withIndex, v1, ktv::PaintRequest::Screen(), context);
  context.index = nullptr;
  ktv::PaintMap(withoutIndex, v2, ktv::PaintRequest::Screen(), context);

  std::printf("zoomed view %.0f x %.0f m, %zu segments drawn (best of %d):\n",
              static_cast<double>(zoomed.maxX - zoomed.minX),
              static_cast<double>(zoomed.maxY - zoomed.minY), indexed.segments.size(), zoomRuns);
  std::printf("  inside %zu segments, indexed:  %.4f s\n", SegmentCount(piece), pieceIndexed);
  std::printf("  inside %zu segments, indexed: %.4f s  = %.2fx (target <= 2x) %s\n",
              SegmentCount(big), bigIndexed, bigIndexed / pieceIndexed, zoomMet ? "met" : "MISSED");
  std::printf("  inside %zu segments, whole walk: %.4f s  = %.1fx\n", SegmentCount(big), bigWalk,
              bigWalk / pieceIndexed);
  std::printf("  index of the large scenery: built in %.3f s, %.1f MB\n", build,
              static_cast<double>(bigIndex.bytesHeld()) / 1e6);
  const bool same = SameDrawing(walked, indexed) && withIndex == withoutIndex;
  std::printf("  with and without the index: %s\n",
              same ? "same segments, same order, same pixels" : "DIFFERENT");
  std::printf("  the small scenery draws %s\n", SameGeometry(indexed, inPiece)
                                                    ? "the same segments in the same order"
                                                    : "OTHER segments (the piece is too small)");

  ktv::Scenery starScenery;
  ktv::LoadScenery(starScenery, StarScenery(folder, star), work, silent);
  ktv::MapPaintContext starContext(starScenery, colors);
  starContext.curveSteps = work.curveSteps;
  const double starWhole = PaintSeconds(starContext, starScenery.view, runs);
  const bool starMet = starWhole <= largeWhole;
  allMet = allMet && starMet;
  std::printf("star of %zu tracks a micrometre long, whole view (best of %d):\n",
              starScenery.tracks.size(), runs);
  std::printf("  paint %.4f s  = %.3fx the large scenery's whole view %.3f s (target <= 1x) %s\n",
              starWhole, starWhole / largeWhole, largeWhole, starMet ? "met" : "MISSED");
  return allMet && same ? 0 : 1;
}
