#include "MapView.h"

namespace ktv {

double FitViewToPicture(SceneryExtents& view, int width, int height) {
  const double dx = static_cast<double>(view.maxX) - view.minX;
  const double dy = static_cast<double>(view.maxY) - view.minY;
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
  return {c / scale + minX, r / scale + minY};
}

void CenterView(SceneryExtents& view, MapPoint centre) {
  const double halfWidth = (static_cast<double>(view.maxX) - view.minX) * 0.5;
  const double halfHeight = (static_cast<double>(view.maxY) - view.minY) * 0.5;
  view.minX = static_cast<float>(centre.X - halfWidth);
  view.maxX = static_cast<float>(centre.X + halfWidth);
  view.minY = static_cast<float>(centre.Y - halfHeight);
  view.maxY = static_cast<float>(centre.Y + halfHeight);
}

void LimitZoomOut(SceneryExtents& view, const SceneryExtents& extents) {
  const bool asWide = view.maxX - view.minX >= extents.maxX - extents.minX;
  const bool asHigh = view.maxY - view.minY >= extents.maxY - extents.minY;
  if (!asWide && !asHigh) return;
  if (view.minX < extents.minX && view.maxX > extents.maxX) {
    view.minX = extents.minX;
    view.maxX = extents.maxX;
  }
  if (view.minY < extents.minY && view.maxY > extents.maxY) {
    view.minY = extents.minY;
    view.maxY = extents.maxY;
  }
}

}  // namespace ktv
