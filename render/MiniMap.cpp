/*
 * Renders the whole scenery once into a kept picture and then shows a copy of it with the main
 * view marked in red, so moving the main view does not repaint the whole scenery. resize must give
 * the pictures pixels first. render paints through PaintMap and stores the scale and offsets of
 * the view PaintMap fitted. drawFrame copies that rendering and marks the view with that
 * transform. FrameForView and MiniMapPointAt convert between map coordinates and minimap pixels
 * with the stored transform.
 */
#include "MiniMap.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "MapView.h"
#include "PaintMap.h"
#include "model/Numbers.h"

namespace ktv {

namespace {

// Pixel positions far outside the picture only need to stay outside it.
int ToPixel(double v) {
  constexpr double kLimit = 1e6;
  // The negated test also catches NaN, which clamps to -1e6.
  if (!(v > -kLimit)) return static_cast<int>(-kLimit);
  if (!(v < kLimit)) return static_cast<int>(kLimit);
  return static_cast<int>(RoundHalfEven(v));
}

bool Degenerate(const SceneryExtents& e) {
  return e.minX == e.maxX || e.minY == e.maxY;
}

}  // namespace

MiniMapFrame FrameForView(const MiniMapTransform& t, const SceneryExtents& view) {
  const double s = t.scale;
  MiniMapFrame frame;
  frame.left = ToPixel((static_cast<double>(view.minX) + t.offX) * s) + 1;
  frame.top = ToPixel((static_cast<double>(view.minY) + t.offY) * s) + 1;
  frame.right = ToPixel((static_cast<double>(view.maxX) + t.offX) * s);
  frame.bottom = ToPixel((static_cast<double>(view.maxY) + t.offY) * s);
  // A cross is used only when the outline is under 3 pixels in both directions; e.g. left 11,
  // right 13 gives 13 - 3 = 10 < 11.
  frame.cross = frame.right - 3 < frame.left && frame.bottom - 3 < frame.top;
  return frame;
}

std::optional<MapPoint> MiniMapPointAt(const MiniMapTransform& t, int x, int y) {
  if (t.scale == 0) return std::nullopt;
  // This inverts the transform; e.g. with scale 0.5 and offX 100, pixel x 40 gives 40 / 0.5 - 100
  // = -20.
  return MapPoint{RoundHalfEven(x / static_cast<double>(t.scale) - t.offX),
                  RoundHalfEven(y / static_cast<double>(t.scale) - t.offY)};
}

void MiniMap::resize(QSize size) {
  // Negative dimensions become 0, giving empty pictures rather than failed ones.
  size = size.expandedTo(QSize(0, 0));
  rendering_ = QImage(size, QImage::Format_RGB32);
  picture_ = QImage(size, QImage::Format_RGB32);
  // Allocation has failed only when pixels were asked for and one picture is still null.
  if (!size.isEmpty() && (rendering_.isNull() || picture_.isNull())) throw std::bad_alloc();
  rendering_.fill(Qt::white);
  picture_.fill(Qt::white);
  rendered_ = false;
}

bool MiniMap::render(const MapPaintContext& context) {
  const SceneryExtents whole = WholeSceneryView(context.scenery);
  if (Degenerate(whole) || rendering_.isNull()) return false;
  MapPaintContext own = context;
  // The minimap's own rendering must not blend in the minimap, legend or trace.
  own.miniMapPicture = nullptr;
  own.legend = nullptr;
  own.trace = nullptr;
  // PaintMap writes the fitted view back here, so the offsets below match what was actually drawn.
  SceneryExtents widened = whole;
  rendering_.fill(Qt::white);
  const PaintResult result = PaintMap(rendering_, widened, PaintRequest::MiniMap(), own);
  if (result.outcome != PaintOutcome::Painted) return false;
  // The fitted view's top-left corner lands at pixel (0, 0).
  transform_ = {result.scale, -widened.minX, -widened.minY};
  rendered_ = true;
  return true;
}

void MiniMap::drawFrame(const SceneryExtents& view) {
  if (picture_.isNull()) return;
  QPainter p(&picture_);
  p.drawImage(QPoint(0, 0), rendering_);
  // Before the first successful render, only the white rendering is shown, with no frame.
  if (!rendered_) return;
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(255, 0, 0), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  const MiniMapFrame f = FrameForView(transform_, view);
  if (f.cross) {
    p.drawLine(QPoint(f.left - 4, f.top - 4), QPoint(f.right + 4, f.bottom + 4));
    p.drawLine(QPoint(f.left - 4, f.bottom + 4), QPoint(f.right + 4, f.top - 4));
  } else {
    const QPoint corners[] = {
        {f.left, f.top}, {f.right, f.top}, {f.right, f.bottom}, {f.left, f.bottom}};
    p.drawPolygon(corners, 4);
  }
}

void MiniMap::redraw(bool renderAfresh, const SceneryExtents& view,
                     const MapPaintContext& context) {
  if (Degenerate(WholeSceneryView(context.scenery))) return;
  // A failed render leaves the previous transform and rendered_ flag in place.
  if (renderAfresh) render(context);
  drawFrame(view);
}

}  // namespace ktv
