/*
 * Computes the geometry of scenery segments: points on straight lines and cubic Bezier curves,
 * sampled lengths, gradients, a rough visibility test against a rectangle, extents, and the
 * joining of straight segments that continue each other. PointAt is the one sampler; SegmentLength
 * and IsVisible walk a curve through it, and SegmentGradient and MeasureSegment build on the
 * planar length. TakeIntoExtents keeps state across calls through the caller's `first` flag, which
 * must start set. ApplyMerge takes the case that FindMergeCase returned for the same pair.
 */
#include "Geometry.h"

#include <cmath>

namespace ktv {

MapPoint PointAt(const TrackSegment& s, double t) {
  if (!s.curved()) return {(s.x2 - s.x1) * t + s.x1, (s.y2 - s.y1) * t + s.y1};
  const CurveControls& c = *s.controls;
  const double u = 1 - t;
  // The four Bernstein weights sum to 1, so at t=0 only b0 is 1 and the point is (x1,y1), at t=1
  // it is (x2,y2); the controls are offsets from the end points, not absolute points.
  const double b0 = u * u * u;
  const double b1 = 3 * t * u * u;
  const double b2 = 3 * t * t * u;
  const double b3 = t * t * t;
  return {b0 * s.x1 + b1 * (s.x1 + c.c1X) + b2 * (s.x2 + c.c2X) + b3 * s.x2,
          b0 * s.y1 + b1 * (s.y1 + c.c1Y) + b2 * (s.y2 + c.c2Y) + b3 * s.y2};
}

double SegmentLength(const TrackSegment& s, bool planar, std::uint16_t curveSteps) {
  double length = 0;
  if (!s.curved()) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    length = std::sqrt(dx * dx + dy * dy);
  } else {
    // With n=2 the only sample is t=1, so a curve measures as its chord; more steps add points and
    // the length can only grow toward the arc.
    const unsigned n = curveSteps < 2 ? 2u : curveSteps;
    MapPoint previous{s.x1, s.y1};
    for (unsigned i = 1; i < n; ++i) {
      const MapPoint p = PointAt(s, static_cast<double>(i) / (n - 1));
      const double dx = p.X - previous.X, dy = p.Y - previous.Y;
      length += std::sqrt(dx * dx + dy * dy);
      previous = p;
    }
  }
  if (planar) return length;
  const double dh = s.h2 - s.h1;
  // The height difference is added after the planar walk: planar 3 and dh 4 give 5.
  return std::sqrt(dh * dh + length * length);
}

float SegmentGradient(const TrackSegment& s, std::uint16_t curveSteps) {
  // Per mille of planar length: a rise of 2 over a planar 1000 gives 2.
  return static_cast<float>(std::abs(s.h2 - s.h1) / SegmentLength(s, true, curveSteps) * 1000.0);
}

SegmentMeasures MeasureSegment(const TrackSegment& s, std::uint16_t curveSteps) {
  const double planar = SegmentLength(s, true, curveSteps);
  const double dh = s.h2 - s.h1;
  // Same as SegmentGradient, but reusing the one planar length instead of sampling the curve a
  // second time.
  return {std::sqrt(dh * dh + planar * planar),
          static_cast<float>(std::abs(s.h2 - s.h1) / planar * 1000.0)};
}

bool IsVisible(const TrackSegment& s, FloatPoint a, FloatPoint b, std::uint16_t curveSteps) {
  const float x1 = static_cast<float>(s.x1), y1 = static_cast<float>(s.y1);
  const float x2 = static_cast<float>(s.x2), y2 = static_cast<float>(s.y2);
  const auto inside = [&](float x, float y) { return a.X <= x && x <= b.X && a.Y <= y && y <= b.Y; };
  if (inside(x1, y1) || inside(x2, y2)) return true;
  // Both ends beyond the same edge: rejected at once, without sampling.
  if ((x1 < a.X && x2 < a.X) || (x1 > b.X && x2 > b.X) || (y1 < a.Y && y2 < a.Y) ||
      (y1 > b.Y && y2 > b.Y)) {
    return false;
  }
  // Straight segments are sampled here too, along their line; with n=2 the only sample is t=1, the
  // end already tested, so nothing new is caught.
  const unsigned n = curveSteps < 2 ? 2u : curveSteps;
  for (unsigned i = 1; i < n; ++i) {
    const MapPoint p = PointAt(s, static_cast<double>(i) / (n - 1));
    if (a.X < p.X && p.X < b.X && a.Y < p.Y && p.Y < b.Y) return true;
  }
  return false;
}

void TakeIntoExtents(SceneryExtents& e, bool& first, const MapPoint& p1, const MapPoint& p2) {
  if (first) {
    e.minX = static_cast<float>(std::fmin(p1.X, p2.X));
    e.maxX = static_cast<float>(std::fmax(p1.X, p2.X));
    e.minY = static_cast<float>(std::fmin(p1.Y, p2.Y));
    e.maxY = static_cast<float>(std::fmax(p1.Y, p2.Y));
    first = false;
    return;
  }
  // After the first call min is never above max, so a point below the minimum cannot also be above
  // the maximum.
  for (const MapPoint& p : {p1, p2}) {
    if (e.minX > p.X) {
      e.minX = static_cast<float>(p.X);
    } else if (p.X > e.maxX) {
      e.maxX = static_cast<float>(p.X);
    }
    if (e.minY > p.Y) {
      e.minY = static_cast<float>(p.Y);
    } else if (p.Y > e.maxY) {
      e.maxY = static_cast<float>(p.Y);
    }
  }
}

MergeCase FindMergeCase(const TrackSegment& s, const TrackSegment& q, bool authorMode) {
  if (s.curved() || q.curved() || s.speed != q.speed) return MergeCase::None;
  if (authorMode && s.name() != q.name()) return MergeCase::None;
  const double sdx = s.x2 - s.x1, sdy = s.y2 - s.y1, sdh = s.h2 - s.h1;
  const double qdx = q.x2 - q.x1, qdy = q.y2 - q.y1, qdh = q.h2 - q.h1;
  const bool sameDirection = qdx == sdx && qdy == sdy && (!authorMode || qdh == sdh);
  const bool oppositeDirection = qdx == -sdx && qdy == -sdy && (!authorMode || qdh == -sdh);
  // The first end-point match decides: if its direction test fails, the later cases are not tried.
  if (s.x2 == q.x1 && s.y2 == q.y1) return sameDirection ? MergeCase::EndToStart : MergeCase::None;
  if (s.x2 == q.x2 && s.y2 == q.y2) return oppositeDirection ? MergeCase::EndToEnd : MergeCase::None;
  if (s.x1 == q.x1 && s.y1 == q.y1) {
    return oppositeDirection ? MergeCase::StartToStart : MergeCase::None;
  }
  if (s.x1 == q.x2 && s.y1 == q.y2) return sameDirection ? MergeCase::StartToEnd : MergeCase::None;
  return MergeCase::None;
}

void ApplyMerge(TrackSegment& s, const TrackSegment& q, MergeCase mergeCase) {
  // Example: s (0,0)-(1,0), q (1,0)-(2,0) is EndToStart, and s becomes (0,0)-(2,0) with q's end
  // height.
  switch (mergeCase) {
    case MergeCase::EndToStart:
      s.x2 = q.x2, s.y2 = q.y2, s.h2 = q.h2;
      break;
    case MergeCase::EndToEnd:
      s.x2 = q.x1, s.y2 = q.y1, s.h2 = q.h1;
      break;
    case MergeCase::StartToStart:
      s.x1 = q.x2, s.y1 = q.y2, s.h1 = q.h2;
      break;
    case MergeCase::StartToEnd:
      s.x1 = q.x1, s.y1 = q.y1, s.h1 = q.h1;
      break;
    case MergeCase::None:
      break;
  }
}

}  // namespace ktv
