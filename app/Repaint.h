#pragma once

#include <QString>

#include "model/Scenery.h"
#include "render/MapView.h"

namespace ktv {

// Who asked the main window for a repaint. It decides whether the minimap is rendered afresh
// (the scenery, a layer or the map type changed) or only has its frame moved.
enum class PaintSender {
  OpenButton,     // the end of a load
  MainMenu,       // a layer switch, showing the legend or minimap, the transparency option
  MapTypeMenu,    // a map type
  MenuItem,       // markers, either "Rysuj na mapie"
  RepaintButton,  // "Przerysuj scenerię", OK in the colour window
  MainWindow,     // resizing
  Image,          // navigation on the map, a minimap click, the named-track list
};

bool RendersMiniMapAfresh(PaintSender sender);

// What a repaint is to do, decided before any drawing.
struct RepaintPlan {
  bool paint = false;                // nothing at all before the first load
  bool renderMiniMapAfresh = false;  // else the minimap only gets its frame moved
};

// The repaint command's own steps: nothing before a scenery is loaded; otherwise zooming out is
// limited to `whole` (the view of the whole scenery) on an axis the view overhangs on both sides,
// and the sender decides about the minimap. Changes `view` in place.
RepaintPlan PaintButtonClick(MapView& view, const SceneryExtents& whole, bool sceneryLoaded,
                             PaintSender sender);

// A load that found no track, road, river or traction wire (an empty file, a binary, a file of
// another kind) leaves nothing to draw; once the load's own texts are shown, the status bar says
// so before the timing text, so that an empty map is not taken for a fault of the drawing.
bool HasNothingToDraw(const Scenery& scenery);
QString NothingToDrawStatus(const QString& loadStatus);

}  // namespace ktv
