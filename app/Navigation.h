#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

#include "model/Scenery.h"
#include "render/MapView.h"

namespace ktv {

enum class Tool { None, Hand, Zoom, Ruler };
enum class MouseButton { Left, Right, Middle };

// The modifier keys and mouse buttons held with a mouse event ("shift state"). The rules compare
// it exactly: `exactlyLeft` means the left button and nothing else.
struct ShiftState {
  bool left = false;
  bool right = false;
  bool middle = false;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  bool operator==(const ShiftState&) const = default;
  static ShiftState Left() { return {.left = true}; }
  static ShiftState ShiftLeft() { return {.left = true, .shift = true}; }
  static ShiftState AltLeft() { return {.left = true, .alt = true}; }
  static ShiftState AltRight() { return {.right = true, .alt = true}; }
  static ShiftState Ctrl() { return {.ctrl = true}; }
};

// The band along each side of the map where a click pans, in picture pixels at the normal screen
// density (the window scales it with the screen's pixel ratio).
inline constexpr int kEdgeZone = 30;

// -1 within `edge` pixels of the start, +1 within `edge` of the end, else 0.
int EdgeDirection(int position, int size, int edge);

// The map point under a picture pixel of the view painted at `scale`.
MapPoint PixelToMap(const MapView& view, QPoint pixel);

// What a press on the map asks of the window after the view was changed.
struct PressOutcome {
  bool repaint = false;
  bool recordDrag = false;       // hand or ruler: the drag starts here
  bool grabCursor = false;       // hand: the grabbing cursor on the map and the screen
  bool pointerToCentre = false;  // zoom: the pointer moves to the map's centre
  bool clearPicture = false;     // show all: the picture is cleared to the background first
};

// A mouse press at `pixel` of a `picture`-sized map (edge zones `edge` pixels wide) while a
// scenery is loaded: pans in the edge zones whatever the tool, else centres, zooms in, zooms out
// or shows all (`whole`, the view of the whole scenery) with the zoom tool. Changes `view.rect`.
PressOutcome MousePress(MapView& view, const SceneryExtents& whole, Tool tool, MouseButton button,
                        ShiftState state, QPoint pixel, QSize picture, int edge);

// A wheel turn as the press it stands for; nothing for modifiers the wheel ignores.
struct WheelPress {
  MouseButton button;
  ShiftState state;
  QPoint pixel;
};
std::optional<WheelPress> WheelToPress(bool shift, bool ctrl, bool alt, int delta, QSize picture);

// The cursor of the map under the pointer: a navigation slot 1..13, or one of these.
inline constexpr int kCrossCursor = -1;
inline constexpr int kArrowCursor = 0;
int CursorSlotAt(QPoint pixel, QSize picture, int edge, Tool tool, ShiftState state,
                 const SceneryExtents& view);

// The ruler's distance as the message shows it: "1,5 km", "250 m", "5,2 m", "12 km", with the
// decimal comma and a (non-breaking) space between thousands.
QString FormatDistance(double metres);
QString RulerMessage(double metres);

}  // namespace ktv
