/*
 * Geometry of the map view: fitting a view rectangle to a picture's aspect, the inverse of the
 * pixel transform, widening flat scenery extents so they can be drawn, centring, and bounding
 * zoom-out. The arithmetic is done in double and stored back into float extents.
 */
#include "MapView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/Numbers.h"

namespace ktv {

double FitViewToPicture(SceneryExtents& view, int width, int height) {
  const double dx = static_cast<double>(view.maxX) - view.minX;
  const double dy = static_cast<double>(view.maxY) - view.minY;
  // The axis with the smaller pixels per metre limits the scale. For a view of 1000 x 500 m in an
  // 800 x 600 picture, 0.8 < 1.2, so s = 0.8. The height then shows 750 m, and 125 m is added
  // above and below.
  if (width / dx >= height / dy) {
    const double s = height / dy;
    const double slack = (width / s - dx) * 0.5;
    view.minX = static_cast<float>(view.minX - slack);
    view.maxX = static_cast<float>(view.maxX + slack);
    return s;
  }
  const double s = width / dx;
  const double slack = (height / s - dy) * 0.5;
  view.minY = static_cast<float>(view.minY - slack);
  view.maxY = static_cast<float>(view.maxY + slack);
  return s;
}

MapPoint MapTransform::toMap(double c, double r) const {
  // This is the exact inverse, with no rounding.
  return {c / scale + minX, r / scale + minY};
}

namespace {

// The float nearest to `v`, held within the float range.
float ToSingle(double v) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  // Clamping keeps the conversion to float defined for doubles beyond the float range.
  return static_cast<float>(std::clamp(v, -kLargest, kLargest));
}

// Gives an axis without length (lo == hi) the length `side` around where it lies. Far out, where
// single precision cannot hold the new ends apart, they step to the neighbouring floats instead.
void OpenAxis(float& lo, float& hi, double side) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  // On a flat axis lo equals hi, so either one is the centre.
  const double centre = lo;
  float newLo = ToSingle(centre - side * 0.5);
  float newHi = ToSingle(centre + side * 0.5);
  // This also catches ends that round to the same float. At 1e30 a 60 m side vanishes, so the ends
  // move to the neighbouring floats instead.
  if (!(newLo < newHi)) {
    newLo = std::nextafter(lo, -kLargest);
    newHi = std::nextafter(hi, kLargest);
  }
  lo = newLo;
  hi = newHi;
}

}  // namespace

SceneryExtents DrawableExtents(const SceneryExtents& extents) {
  const bool flatX = extents.minX == extents.maxX;
  const bool flatY = extents.minY == extents.maxY;
  if (!flatX && !flatY) return extents;
  SceneryExtents view = extents;
  // A single point gets 60 m both ways. A line along Y at X = 100 with Y from 0 to 500 gets X from
  // -150 to 350.
  if (flatX && flatY) {
    OpenAxis(view.minX, view.maxX, kZoomInLimit);
    OpenAxis(view.minY, view.maxY, kZoomInLimit);
  } else if (flatX) {
    OpenAxis(view.minX, view.maxX, static_cast<double>(view.maxY) - view.minY);
  } else {
    OpenAxis(view.minY, view.maxY, static_cast<double>(view.maxX) - view.minX);
  }
  return view;
}

SceneryExtents WholeSceneryView(const Scenery& scenery) {
  // Only tracks, roads and rivers set the extents; without them there is no place to show.
  const bool nothingRead =
      scenery.tracks.empty() && scenery.roads.empty() && scenery.rivers.empty();
  // When nothing was read, the extents pass through unchanged.
  return nothingRead ? scenery.extents : DrawableExtents(scenery.extents);
}

void CenterView(SceneryExtents& view, MapPoint centre) {
  // The halves are taken in double so that far-out coordinates keep their width before being
  // stored as floats.
  const double halfWidth = (static_cast<double>(view.maxX) - view.minX) * 0.5;
  const double halfHeight = (static_cast<double>(view.maxY) - view.minY) * 0.5;
  view.minX = static_cast<float>(centre.X - halfWidth);
  view.maxX = static_cast<float>(centre.X + halfWidth);
  view.minY = static_cast<float>(centre.Y - halfHeight);
  view.maxY = static_cast<float>(centre.Y + halfHeight);
}

void LimitZoomOut(SceneryExtents& view, const SceneryExtents& whole) {
  const bool asWide = view.maxX - view.minX >= whole.maxX - whole.minX;
  const bool asHigh = view.maxY - view.minY >= whole.maxY - whole.minY;
  // A view narrower and lower than the whole scenery is left as it is.
  if (!asWide && !asHigh) return;
  // An axis is reset only when the view overhangs the whole scenery on both of its sides.
  if (view.minX < whole.minX && view.maxX > whole.maxX) {
    view.minX = whole.minX;
    view.maxX = whole.maxX;
  }
  if (view.minY < whole.minY && view.maxY > whole.maxY) {
    view.minY = whole.minY;
    view.maxY = whole.maxY;
  }
}

}  // namespace ktv
