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

}  // namespace ktv
