#pragma once

#include <QPoint>
#include <cmath>
#include <cstdint>

#include "model/Scenery.h"

namespace ktv {

// The visible part of the main window's map: the view rectangle in map metres and the scale of
// its last paint (pixels per metre; 0 before the first). Every paint of the main window writes the
// rectangle back fitted to the picture, so it is exactly what the window shows.
struct MapView {
  SceneryExtents rect;
  float scale = 0;
};

// Fits the view rectangle to a picture of width x height pixels: the scale is the one that shows
// the whole rectangle, and the rectangle is widened symmetrically along the other axis to the
// picture's aspect, in place, so that afterwards it is exactly what the picture shows. Returns the
// scale in pixels per metre. The view must have a non-zero width and height and the picture a
// non-zero size.
double FitViewToPicture(SceneryExtents& view, int width, int height);

// Rounded to the nearest pixel, halves to even (as RoundHalfEven); values beyond any picture are
// held at +-4e18, NaN at the lower end, so that the conversion stays defined.
inline std::int64_t RoundToPixel(double v) {
  constexpr double kLimit = 4.0e18;
  if (v > -kLimit && v < kLimit) return static_cast<std::int64_t>(std::nearbyint(v));
  return static_cast<std::int64_t>(v > -kLimit ? kLimit : -kLimit);
}

// Map metres to picture pixels for a fitted view: column round((X - minX) * s), row
// round((Y - minY) * s), halves to even. Rows grow downwards with Y; there is no flip.
struct MapTransform {
  double minX = 0;
  double minY = 0;
  double scale = 0;

  MapTransform() = default;
  MapTransform(const SceneryExtents& view, double s) : minX(view.minX), minY(view.minY), scale(s) {}

  // Rounded pixel coordinates; 64-bit because a far end point of a long segment that crosses a
  // deeply zoomed view can lie millions of pixels away. Inline: a paint asks for four of them
  // for every segment it draws.
  std::int64_t column(double x) const { return RoundToPixel((x - minX) * scale); }
  std::int64_t row(double y) const { return RoundToPixel((y - minY) * scale); }
  // The inverse, used by navigation: X = column / s + minX, Y = row / s + minY.
  MapPoint toMap(double column, double row) const;
};

// Moves the view so its centre is `centre`, keeping its size.
void CenterView(SceneryExtents& view, MapPoint centre);

// Zooming out never shows more than the scenery along an axis where the view overhangs the
// extents on both sides: when the view is at least as wide or at least as high as the extents,
// such an axis is set back to the extents. A view overhanging on one side only is kept.
void LimitZoomOut(SceneryExtents& view, const SceneryExtents& extents);

}  // namespace ktv
