#include "Repaint.h"

namespace ktv {

bool RendersMiniMapAfresh(PaintSender sender) {
  switch (sender) {
    case PaintSender::OpenButton:
    case PaintSender::MainMenu:
    case PaintSender::MapTypeMenu:
      return true;
    case PaintSender::MenuItem:
    case PaintSender::RepaintButton:
    case PaintSender::MainWindow:
    case PaintSender::Image:
      return false;
  }
  return false;
}

RepaintPlan PaintButtonClick(MapView& view, const SceneryExtents& extents, bool sceneryLoaded,
                             PaintSender sender) {
  if (!sceneryLoaded) return {};
  LimitZoomOut(view.rect, extents);
  return {true, RendersMiniMapAfresh(sender)};
}

bool HasNothingToDraw(const Scenery& scenery) {
  return scenery.tracks.empty() && scenery.roads.empty() && scenery.rivers.empty() &&
         scenery.traction.empty();
}

QString NothingToDrawStatus(const QString& loadStatus) {
  // First: the status bar is narrow, and the timing text after it can be cut off.
  return QStringLiteral("Nie znaleziono niczego do narysowania. ") + loadStatus;
}

}  // namespace ktv
