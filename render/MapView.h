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

// Zooming in stops at views this many metres wide or high.
inline constexpr float kZoomInLimit = 60;

// The rectangle a view of the whole scenery shows. A view without width or height draws nothing,
// yet a scenery whose track runs along one line (or sits at one point) has such extents: a flat
// axis is given the size of the other axis, or kZoomInLimit both ways for a single point, centred
// where the scenery lies. Extents with area come back unchanged, bit for bit.
SceneryExtents DrawableExtents(const SceneryExtents& extents);

// The view that shows the whole scenery: DrawableExtents of its extents, or the extents as they
// are (a view without area, which leaves the map cleared) when no track, road or river was read.
SceneryExtents WholeSceneryView(const Scenery& scenery);

// Moves the view so its centre is `centre`, keeping its size.
void CenterView(SceneryExtents& view, MapPoint centre);

// Zooming out never shows more than the scenery along an axis where the view overhangs the
// whole-scenery view `whole` on both sides: when the view is at least as wide or at least as high
// as it, such an axis is set back to it. A view overhanging on one side only is kept.
void LimitZoomOut(SceneryExtents& view, const SceneryExtents& whole);

}  // namespace ktv
