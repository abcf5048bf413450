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

RepaintPlan PaintButtonClick(MapView& view, const SceneryExtents& whole, bool sceneryLoaded,
                             PaintSender sender) {
  if (!sceneryLoaded) return {};
  LimitZoomOut(view.rect, whole);
  return {true, RendersMiniMapAfresh(sender)};
}

bool HasNothingToDraw(const Scenery& scenery) {
  return scenery.tracks.empty() && scenery.roads.empty() && scenery.rivers.empty() &&
         scenery.traction.empty();
}

QString NothingToDrawStatus(const QString& loadStatus) {
  // First, and short: beside the pointer position, the status bar of a window at its narrowest
  // holds some 35 characters; the timing text after it may be cut off.
  return QStringLiteral("Nic do narysowania. ") + loadStatus;
}

}  // namespace ktv
