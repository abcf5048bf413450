#pragma once

#include <cstdint>

#include "Scenery.h"

namespace ktv {

// Point at parameter t (0..1): linear for a straight segment, the cubic Bezier through
// (x1,y1), (x1,y1)+C1, (x2,y2)+C2, (x2,y2) for a curved one.
MapPoint PointAt(const TrackSegment& segment, double t);

// Planar length, or with the height difference included when `planar` is false. A curve is
// measured along the polyline through `curveSteps` points of it, both ends included.
double SegmentLength(const TrackSegment& segment, bool planar, std::uint16_t curveSteps);

// |h2 - h1| / planar length * 1000, per mille, in single precision.
float SegmentGradient(const TrackSegment& segment, std::uint16_t curveSteps);

// Both of the above from one sampling of the curve, as the statistics need them for every track:
// the length with the height difference (SegmentLength, not planar) and the gradient, each equal
// to what its own function gives.
struct SegmentMeasures {
  double length = 0;
  float gradient = 0;
};
SegmentMeasures MeasureSegment(const TrackSegment& segment, std::uint16_t curveSteps);

struct FloatPoint {
  float X = 0;
  float Y = 0;
};

// Whether the segment may show in the rectangle a..b (a the smaller corner). Cheap and
// deliberately approximate: a straight segment crossing the rectangle with both ends outside
// it counts as not visible; larger curveSteps catch more crossings of curves.
bool IsVisible(const TrackSegment& segment, FloatPoint a, FloatPoint b, std::uint16_t curveSteps);

// Takes the end points of a Track, Road or River segment into the extents. With `first` set the
// extents are set from this segment alone and `first` is cleared.
void TakeIntoExtents(SceneryExtents& extents, bool& first, const MapPoint& p1, const MapPoint& p2);

// How two straight segments continue each other, in the order the cases are tried.
enum class MergeCase : std::uint8_t {
  None = 0,
  EndToStart = 1,    // S's end = Q's start, same direction
  EndToEnd = 2,      // S's end = Q's end, opposite direction
  StartToStart = 3,  // S's start = Q's start, opposite direction
  StartToEnd = 4,    // S's start = Q's end, same direction
};

// The merge test between S (just added) and an older Q, exactly as the literal rule states it:
// both straight, equal speeds, in author mode equal names; then the first case whose end-point
// condition holds decides, and its direction condition (and in author mode the height change)
// must hold too. All comparisons are exact equality of doubles.
MergeCase FindMergeCase(const TrackSegment& s, const TrackSegment& q, bool authorMode);

// Extends S over Q for the given case.
void ApplyMerge(TrackSegment& s, const TrackSegment& q, MergeCase mergeCase);

}  // namespace ktv
