#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "model/Scenery.h"

namespace ktv {

class SceneryIndex;

// Scenery authors read and write positions in the file's own coordinates: the map mirrors both
// axes (X = -x, Y = -z, the origin offsets already added), so a map point is the file point
// (-X, -Y).
MapPoint FileCoordinates(MapPoint map);
MapPoint MapCoordinates(MapPoint file);

// "x: 123,45  z: -67,89": the pointer's position as the status bar shows it; from ten million
// metres on with seven significant digits ("x: 1e+30  z: -1,234568e+07").
QString CoordinatesText(MapPoint map);

// A number as an author types it: decimal comma or point, blanks around it allowed.
std::optional<double> ParseAuthorNumber(const QString& text);

// The segment drawn nearest to a map point, within `tolerance` metres of its line (curves by
// their sampled points). When two are as near, the one drawn later (on top) wins.
struct SegmentHit {
  SegmentKind kind = SegmentKind::Track;
  const TrackSegment* segment = nullptr;
  double distance = 0;   // metres
  double parameter = 0;  // 0 at the first end, 1 at the second
};
struct HitLayers {
  bool track = true, road = true, river = true, traction = false;
};
std::optional<SegmentHit> HitTest(const Scenery& scenery, const SceneryIndex* index, MapPoint point,
                                  double tolerance, HitLayers layers, std::uint16_t curveSteps);

// The height at a hit's place along its segment.
double HeightAt(const SegmentHit& hit);

// The tooltip of a hit: kind, name (when the scenery keeps names), line speed, length, gradient
// and the trainset standing on it.
QString HitDescription(const SegmentHit& hit, const Scenery& scenery, std::uint16_t curveSteps);

// "x y z" with a decimal point, ready to paste into a scenery file: the file's x and z of a map
// point and the height y.
QString PositionClipboardText(MapPoint map, double height);

}  // namespace ktv
