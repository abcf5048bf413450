#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <optional>

#include "model/Scenery.h"

namespace ktv {

struct MapPaintContext;

// Where the scenery lies in the minimap picture, as set by its last rendering: a map point (X, Y)
// is at (round((X + offX) * scale), round((Y + offY) * scale)).
struct MiniMapTransform {
  float scale = 0;  // 0 until the first rendering
  float offX = 0;
  float offY = 0;
};

// The mark of the main view on the minimap: a rectangle outline from (left, top) to (right,
// bottom), or, when that would be too small to see, a cross reaching four pixels beyond it.
struct MiniMapFrame {
  bool cross = false;
  int left = 0, top = 0, right = 0, bottom = 0;
};
MiniMapFrame FrameForView(const MiniMapTransform& transform, const SceneryExtents& view);

// The map point under a click at pixel (x, y) of the minimap, in whole metres; nothing before
// the first rendering, when there is no scale to go by.
std::optional<MapPoint> MiniMapPointAt(const MiniMapTransform& transform, int x, int y);

// The minimap's two pictures: the last rendering of the whole scenery, and what is shown - that
// rendering with the red frame of the main view on it.
class MiniMap {
 public:
  // Both pictures take the new size; the rendering is lost until the next render().
  void resize(QSize size);
  QSize size() const { return picture_.size(); }

  // Renders the whole scenery afresh (PaintMap in minimap mode onto a copy of its whole view,
  // WholeSceneryView) and keeps its transform. Does nothing, and returns false, when there is
  // nothing to show (no track, road or river) or the pictures have no pixels. The context's
  // overlays are not consulted.
  bool render(const MapPaintContext& context);

  // Copies the rendering onto the shown picture and marks `view` on it in red.
  void drawFrame(const SceneryExtents& view);

  // Both steps of a redraw: render when `renderAfresh`, then frame the view; nothing at all when
  // there is nothing to show.
  void redraw(bool renderAfresh, const SceneryExtents& view, const MapPaintContext& context);

  const QImage& picture() const { return picture_; }
  const QImage& rendering() const { return rendering_; }
  const MiniMapTransform& transform() const { return transform_; }
  bool rendered() const { return rendered_; }

 private:
  QImage rendering_;
  QImage picture_;
  MiniMapTransform transform_;
  bool rendered_ = false;
};

}  // namespace ktv
