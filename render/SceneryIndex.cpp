/*
 * Builds one uniform grid per segment kind and answers view-rectangle queries with the
 * reading-order positions of the segments that may show there. BuildGrid sizes each grid from
 * quantiles of the segment boxes, then fills it in two passes over the same cell classification:
 * one counts entries per cell, prefix sums turn the counts into `cellStart`, and the other writes
 * positions into `entries`. Segments with a non-finite box, or a box over more than 64 cells, go
 * to `wide` instead. `candidates` merges the covered cells with `wide` into a descending,
 * duplicate-free list, or returns false when walking the list is cheaper. `built_` and `revision_`
 * tell callers whether the grids match the scenery.
 */
#include "SceneryIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace ktv {

namespace {

// A segment whose box covers more cells than this is kept aside and handed out for every query.
constexpr std::uint64_t kMaxCellsPerSegment = 64;
// Caps columns and rows at 65536 each, however many segments or however thin the extent.
constexpr int kMaxCellsPerAxis = 1 << 16;

// A segment's bounding box in scenery coordinates. A box with any non-finite side cannot be placed
// in cells and is kept in `wide`.
struct Box {
  double minX, minY, maxX, maxY;
  bool finite() const {
    return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
  }
};

Box BoxOf(const TrackSegment& s) {
  // The visibility test compares the end points as single floats, and the curve points it
  // samples lie in the hull of the four control points up to rounding; both are inside this box.
  double xs[6] = {s.x1, s.x2, static_cast<float>(s.x1), static_cast<float>(s.x2), s.x1, s.x2};
  // Slots 4 and 5 repeat the end points for a straight segment, so the min/max over all six works
  // for both shapes.
  double ys[6] = {s.y1, s.y2, static_cast<float>(s.y1), static_cast<float>(s.y2), s.y1, s.y2};
  if (s.curved()) {
    xs[4] = s.x1 + s.controls->c1X;
    xs[5] = s.x2 + s.controls->c2X;
    ys[4] = s.y1 + s.controls->c1Y;
    ys[5] = s.y2 + s.controls->c2Y;
  }
  Box box{*std::min_element(xs, xs + 6), *std::min_element(ys, ys + 6),
          *std::max_element(xs, xs + 6), *std::max_element(ys, ys + 6)};
  // The widening is relative plus a small absolute part. At coordinates up to 1000 it is 1e-9 *
  // 1001, about 1e-6, so a point rounded onto a cell border still lies inside the box.
  const double hairX = 1e-9 * (std::max(std::abs(box.minX), std::abs(box.maxX)) + 1);
  const double hairY = 1e-9 * (std::max(std::abs(box.minY), std::abs(box.maxY)) + 1);
  box.minX -= hairX;
  box.maxX += hairX;
  box.minY -= hairY;
  box.maxY += hairY;
  return box;
}

// Clamps below to cell 0 and above to the last cell, so outliers land in edge cells. For example,
// with origin 0, 0.01 cells per metre and 10 cells, 250 gives 2.5, which is cell 2, and 5000 gives
// cell 9. A zero cells-per-metre axis puts everything in cell 0.
int CellOf(double v, double origin, double cellsPerMetre, int cells) {
  const double c = (v - origin) * cellsPerMetre;
  if (!(c >= 0)) return 0;  // also NaN
  if (c >= cells - 1) return cells - 1;
  return static_cast<int>(c);
}

}  // namespace

int SceneryIndex::Grid::columnOf(double x) const {
  return CellOf(x, originX, cellsPerMetreX, columns);
}
int SceneryIndex::Grid::rowOf(double y) const {
  return CellOf(y, originY, cellsPerMetreY, rows);
}

// After this, builtFor is false for every revision.
void SceneryIndex::clear() {
  grids_ = {};
  built_ = false;
  revision_ = 0;
}

void SceneryIndex::build(const Scenery& scenery, std::uint64_t revision) {
  revision_ = revision;
  for (int k = 0; k < kSegmentKindCount; ++k) {
    // Resetting to an empty Grid drops the previous cells, entries and `wide` before refilling.
    grids_[k] = Grid{};
    BuildGrid(grids_[k], scenery.list(static_cast<SegmentKind>(k)));
  }
  built_ = true;
}

void SceneryIndex::BuildGrid(Grid& g, const SegmentList& list) {
  const auto& segments = list.readingOrder();
  const std::size_t n = segments.size();
  g.count = n;
  if (n == 0) return;
  if (n > std::numeric_limits<std::uint32_t>::max()) return;  // left unindexed: walked whole

  // The grid spans where nearly all segments are; the few far out (a stray node kilometres
  // away) fall into the edge cells instead of stretching every cell over empty land.
  std::vector<double> values;
  values.reserve(n);
  // Takes the element of rank q * (size - 1), rounded down, among one coordinate of every finite
  // box. For 1000 boxes and q = 0.005 that is index 4, the fifth smallest. It is 0 when no box is
  // finite.
  const auto quantile = [&](auto&& coordinate, double q) {
    values.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const Box b = BoxOf(segments[i]);
      if (b.finite()) values.push_back(coordinate(b));
    }
    if (values.empty()) return 0.0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(q * (values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
  };
  constexpr double kOutliers = 0.005;
  double minX = quantile([](const Box& b) { return b.minX; }, kOutliers);
  double maxX = quantile([](const Box& b) { return b.maxX; }, 1 - kOutliers);
  double minY = quantile([](const Box& b) { return b.minY; }, kOutliers);
  double maxY = quantile([](const Box& b) { return b.maxY; }, 1 - kOutliers);
  values = {};
  // Keeps the origin at the lower bound, so width and height are never negative.
  if (!(minX <= maxX)) std::swap(minX, maxX);
  if (!(minY <= maxY)) std::swap(minY, maxY);
  // About two segments per cell, square cells where the extent allows.
  const double target = std::max<double>(1, static_cast<double>(n) / 2);
  const double width = maxX - minX, height = maxY - minY;
  double columns = 1, rows = 1;
  if (width > 0 && height > 0) {
    // Chooses a square cell of area width * height / target. For width 1000, height 500 and 1000
    // segments, target is 500 and the side is about 31.6, giving 32 columns by 16 rows.
    const double side = std::sqrt(width * height / target);
    columns = std::ceil(width / side);
    rows = std::ceil(height / side);
  } else if (width > 0) {
    columns = target;
  } else if (height > 0) {
    rows = target;
  }
  g.columns = static_cast<int>(std::clamp(columns, 1.0, static_cast<double>(kMaxCellsPerAxis)));
  g.rows = static_cast<int>(std::clamp(rows, 1.0, static_cast<double>(kMaxCellsPerAxis)));
  g.originX = minX;
  g.originY = minY;
  g.cellsPerMetreX = width > 0 ? g.columns / width : 0;
  g.cellsPerMetreY = height > 0 ? g.rows / height : 0;

  const std::size_t cells = static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows);
  std::vector<std::uint32_t> counts(cells + 1, 0);
  // Both passes classify through this one function, so counting and filling agree cell by cell. A
  // box over 8 x 8 cells (64) stays narrow, while 65 cells go to `wide`.
  const auto forEachCellRange = [&](auto&& onNarrow, auto&& onWide) {
    for (std::size_t i = 0; i < n; ++i) {
      const Box b = BoxOf(segments[i]);
      if (!b.finite()) {
        onWide(i);
        continue;
      }
      const int c0 = g.columnOf(b.minX), c1 = g.columnOf(b.maxX);
      const int r0 = g.rowOf(b.minY), r1 = g.rowOf(b.maxY);
      const std::uint64_t covered = static_cast<std::uint64_t>(c1 - c0 + 1) * (r1 - r0 + 1);
      if (covered > kMaxCellsPerSegment) {
        onWide(i);
      } else {
        onNarrow(i, c0, c1, r0, r1);
      }
    }
  };
  forEachCellRange(
      [&](std::size_t, int c0, int c1, int r0, int r1) {
        for (int r = r0; r <= r1; ++r) {
          for (int c = c0; c <= c1; ++c) ++counts[static_cast<std::size_t>(r) * g.columns + c];
        }
      },
      [&](std::size_t i) { g.wide.push_back(static_cast<std::uint32_t>(i)); });
  g.cellStart.assign(cells + 1, 0);
  // Cell c owns entries [cellStart[c], cellStart[c+1]). For example, counts {2, 0, 3} give {0, 2,
  // 2, 5}.
  for (std::size_t c = 0; c < cells; ++c) g.cellStart[c + 1] = g.cellStart[c] + counts[c];
  g.entries.resize(g.cellStart[cells]);
  // Per-cell write cursors. Because segments are visited in ascending order, entries ascend within
  // each cell.
  std::vector<std::uint32_t> fill(g.cellStart.begin(), g.cellStart.end() - 1);
  forEachCellRange(
      [&](std::size_t i, int c0, int c1, int r0, int r1) {
        for (int r = r0; r <= r1; ++r) {
          for (int c = c0; c <= c1; ++c) {
            g.entries[fill[static_cast<std::size_t>(r) * g.columns + c]++] =
                static_cast<std::uint32_t>(i);
          }
        }
      },
      [](std::size_t) {});
}

bool SceneryIndex::builtFor(std::uint64_t revision) const {
  return built_ && revision_ == revision;
}

std::size_t SceneryIndex::segmentCount(SegmentKind kind) const {
  return grids_[static_cast<int>(kind)].count;
}

bool SceneryIndex::candidates(SegmentKind kind, FloatPoint a, FloatPoint b,
                              std::vector<std::uint32_t>& out) const {
  out.clear();
  if (!built_) return false;
  const Grid& g = grids_[static_cast<int>(kind)];
  // An empty list needs no walk: true with no candidates.
  if (g.count == 0) return true;
  // A list left unindexed by BuildGrid has no cells, so the caller walks it.
  if (g.cellStart.empty()) return false;
  // Nothing passes the visibility test of an empty or inverted rectangle.
  if (!(a.X <= b.X && a.Y <= b.Y)) return true;
  const int c0 = g.columnOf(a.X), c1 = g.columnOf(b.X);
  const int r0 = g.rowOf(a.Y), r1 = g.rowOf(b.Y);
  const std::uint64_t covered = static_cast<std::uint64_t>(c1 - c0 + 1) * (r1 - r0 + 1);
  const std::uint64_t cells = static_cast<std::uint64_t>(g.columns) * g.rows;
  // When the rectangle covers more than half the cells, walking the whole list is chosen.
  if (covered * 2 > cells) return false;

  // Cells of one row are consecutive, so a row's span is one range of `entries`. The total counts
  // duplicates, so it bounds the distinct candidates from above.
  std::size_t total = g.wide.size();
  for (int r = r0; r <= r1; ++r) {
    const std::size_t row = static_cast<std::size_t>(r) * g.columns;
    total += g.cellStart[row + c1 + 1] - g.cellStart[row + c0];
  }
  if (total * 2 > g.count) return false;
  // For 100000 segments the cutoff is 390 entries. Below it sorting is cheaper; otherwise a bit
  // set of one bit per segment removes duplicates.
  if (total < g.count / 256) {
    // Few: gather, then newest first without duplicates.
    out.reserve(total);
    out.insert(out.end(), g.wide.begin(), g.wide.end());
    for (int r = r0; r <= r1; ++r) {
      const std::size_t row = static_cast<std::size_t>(r) * g.columns;
      out.insert(out.end(), g.entries.begin() + g.cellStart[row + c0],
                 g.entries.begin() + g.cellStart[row + c1 + 1]);
    }
    std::sort(out.begin(), out.end(), std::greater<>());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
  }
  // Many: mark them in a bit set and read it from the top.
  std::vector<std::uint64_t> marked((g.count + 63) / 64, 0);
  const auto mark = [&](std::uint32_t i) { marked[i >> 6] |= std::uint64_t{1} << (i & 63); };
  for (const std::uint32_t i : g.wide) mark(i);
  for (int r = r0; r <= r1; ++r) {
    const std::size_t row = static_cast<std::size_t>(r) * g.columns;
    for (std::uint32_t e = g.cellStart[row + c0]; e < g.cellStart[row + c1 + 1]; ++e) {
      mark(g.entries[e]);
    }
  }
  out.reserve(total);
  // Reading words from the last and bits from the highest gives descending positions (newest
  // first), each once.
  for (std::size_t w = marked.size(); w-- > 0;) {
    std::uint64_t bits = marked[w];
    while (bits != 0) {
      const int top = 63 - std::countl_zero(bits);
      out.push_back(static_cast<std::uint32_t>(w * 64 + top));
      bits &= ~(std::uint64_t{1} << top);
    }
  }
  return true;
}

// Counts only the capacity of the three uint32 vectors of each grid.
std::size_t SceneryIndex::bytesHeld() const {
  std::size_t bytes = 0;
  for (const Grid& g : grids_) {
    bytes +=
        (g.cellStart.capacity() + g.entries.capacity() + g.wide.capacity()) * sizeof(std::uint32_t);
  }
  return bytes;
}

}  // namespace ktv
