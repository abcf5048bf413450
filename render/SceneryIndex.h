#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Geometry.h"
#include "model/Scenery.h"

namespace ktv {

// A uniform grid over each segment list that finds, for a view rectangle, the few segments that
// may be visible in it, so that a zoomed-in paint of a large scenery does not walk the whole list.
//
// Each segment is entered in the cells its bounding box touches: both end points (as doubles and
// as the single floats the visibility test compares), for a curve both control points too,
// widened by a hair. The visibility test accepts a segment only when, along each axis, its end
// points are not both beyond the same side of the rectangle, so their span meets the rectangle
// in both axes and the box meets it too. A segment outside every queried cell therefore cannot
// pass the test, and the candidates handed to it, taken in list order, give exactly the segments
// - in exactly the order - that a walk over the whole list would draw.
//
// The index refers to the lists by position. Its owner rebuilds it after every load and tells the
// revision of the scenery it was built from (the document bumps it with every load or clear), so
// an index is handed to a paint only while `builtFor` the scenery's current revision. A paint
// still walks the whole list when the counts disagree, so a stale index can never reach past a
// list's end.
class SceneryIndex {
 public:
  SceneryIndex() = default;
  explicit SceneryIndex(const Scenery& scenery, std::uint64_t revision = 0) {
    build(scenery, revision);
  }

  void build(const Scenery& scenery, std::uint64_t revision = 0);
  void clear();

  // Whether the index was built from the scenery at this revision.
  bool builtFor(std::uint64_t revision) const;
  // How many segments of the list of `kind` were indexed.
  std::size_t segmentCount(SegmentKind kind) const;

  // The reading-order positions of the segments of `kind` whose boxes touch the rectangle a..b,
  // in list order (the newest first). Returns false, leaving `out` empty, when the rectangle
  // takes in so much of the list that walking all of it costs less.
  bool candidates(SegmentKind kind, FloatPoint a, FloatPoint b,
                  std::vector<std::uint32_t>& out) const;

  // Bytes held, for memory measurements.
  std::size_t bytesHeld() const;

 private:
  struct Grid {
    double originX = 0, originY = 0;
    double cellsPerMetreX = 0, cellsPerMetreY = 0;
    int columns = 0, rows = 0;
    std::vector<std::uint32_t> cellStart;  // columns * rows + 1 offsets into entries
    std::vector<std::uint32_t> entries;    // segment positions, ascending within a cell
    std::vector<std::uint32_t> wide;       // segments spanning too many cells, ascending
    std::size_t count = 0;

    int columnOf(double x) const;
    int rowOf(double y) const;
  };

  static void BuildGrid(Grid& grid, const SegmentList& list);

  std::array<Grid, kSegmentKindCount> grids_;
  bool built_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace ktv
