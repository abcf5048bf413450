/*
 * Turns mouse presses, wheel turns and pointer positions on the map into view changes, cursor
 * choices and ruler text. MousePress and CursorSlotAt both call EdgeDirection first on each axis,
 * so a pixel in an edge band pans, or shows a pan cursor, before the tool is looked at.
 * WheelToPress turns a wheel turn into a press that MousePress can handle: an edge pixel to pan,
 * or the picture's centre to zoom. FormatDistance picks the unit and precision that RulerMessage
 * shows.
 */
#include "Navigation.h"

#include <cmath>

namespace ktv {

int EdgeDirection(int position, int size, int edge) {
  if (position < edge) return -1;
  // With size 800 and edge 30, positions 0..29 give -1 and 770..799 give 1; on a picture narrower
  // than two bands the start test wins.
  if (position >= size - edge) return 1;
  return 0;
}

MapPoint PixelToMap(const MapView& view, QPoint pixel) {
  return MapTransform(view.rect, view.scale).toMap(pixel.x(), pixel.y());
}

PressOutcome MousePress(MapView& view, const SceneryExtents& whole, Tool tool, MouseButton button,
                        ShiftState state, QPoint pixel, QSize picture, int edge) {
  SceneryExtents& v = view.rect;
  // The width and height are taken before any change, so every pan, zoom and limit test below uses
  // the view's size as it was before the press.
  const float w = v.maxX - v.minX;
  const float h = v.maxY - v.minY;
  PressOutcome out;

  const int cx = EdgeDirection(pixel.x(), picture.width(), edge);
  const int cy = EdgeDirection(pixel.y(), picture.height(), edge);
  if (cx != 0 || cy != 0) {
    if (cx != 0) {
      // A pan moves the view by a quarter of its size, and a corner pans both axes at once: a view
      // 1000 wide moves by 250.
      v.minX += cx * w / 4;
      v.maxX += cx * w / 4;
    }
    if (cy != 0) {
      v.minY += cy * h / 4;
      v.maxY += cy * h / 4;
    }
    out.repaint = true;
    return out;
  }

  switch (tool) {
    case Tool::Hand:
      out.grabCursor = true;
      // The hand tool also records the drag start.
      [[fallthrough]];
    case Tool::Ruler:
      out.recordDrag = true;
      return out;
    case Tool::None:
      out.repaint = true;
      return out;
    case Tool::Zoom:
      break;
  }

  const bool middle = button == MouseButton::Middle;
  // Every press except a middle click or Alt with the left button centres on the clicked point.
  // Alt with the right button centres too, but show-all then replaces the rectangle.
  if (!middle && state != ShiftState::AltLeft()) {
    CenterView(v, PixelToMap(view, pixel));
    out.pointerToCentre = true;
  }
  bool showAll = middle || state == ShiftState::AltLeft() || state == ShiftState::AltRight();
  // Zooming in keeps the middle half on each axis: a view 1000 wide loses 250 on each side and is
  // left 500 wide. This happens only while both sides are larger than kZoomInLimit.
  if (button == MouseButton::Left && state == ShiftState::Left() && w > kZoomInLimit &&
      h > kZoomInLimit) {
    v.minX += w / 4;
    v.maxX -= w / 4;
    v.minY += h / 4;
    v.maxY -= h / 4;
  }
  // Zooming out doubles each side while the view is smaller than the scenery on both axes: a view
  // 500 wide grows to 1000.
  if (button == MouseButton::Right || state == ShiftState::ShiftLeft()) {
    const float ew = whole.maxX - whole.minX;
    const float eh = whole.maxY - whole.minY;
    if (w < ew && h < eh) {
      v.minX -= w / 2;
      v.maxX += w / 2;
      v.minY -= h / 2;
      v.maxY += h / 2;
    }
    // Never beyond the scenery: a view as large as it along either axis shows all of it.
    if (v.maxX - v.minX >= ew || v.maxY - v.minY >= eh) showAll = true;
  }
  if (showAll) {
    // Show-all replaces the whole rectangle, so any centring or zoom made above is thrown away.
    v = whole;
    out.clearPicture = true;
  }
  out.repaint = true;
  return out;
}

std::optional<WheelPress> WheelToPress(bool shift, bool ctrl, bool alt, int delta, QSize picture) {
  const int w = picture.width(), h = picture.height();
  if (!shift && !ctrl && !alt) {
    // With no modifier the wheel pans vertically: a positive delta presses pixel row 1 in the top
    // band, any other delta presses row h-1 in the bottom band. Shift pans horizontally the same
    // way. Ctrl zooms at the centre, out for a negative delta and in otherwise.
    return WheelPress{MouseButton::Left, ShiftState::Left(),
                      delta > 0 ? QPoint(w / 2, 1) : QPoint(w / 2, h - 1)};
  }
  if (shift && !ctrl && !alt) {
    return WheelPress{MouseButton::Left, ShiftState::Left(),
                      delta < 0 ? QPoint(1, h / 2) : QPoint(w - 1, h / 2)};
  }
  if (ctrl && !shift && !alt) {
    if (delta < 0) return WheelPress{MouseButton::Right, ShiftState::ShiftLeft(), {w / 2, h / 2}};
    return WheelPress{MouseButton::Left, ShiftState::Left(), {w / 2, h / 2}};
  }
  return std::nullopt;
}

int CursorSlotAt(QPoint pixel, QSize picture, int edge, Tool tool, ShiftState state,
                 const SceneryExtents& view) {
  const int cx = EdgeDirection(pixel.x(), picture.width(), edge);
  const int cy = EdgeDirection(pixel.y(), picture.height(), edge);
  // Corners first, then the sides: left 6, right 7, top 8, bottom 9.
  if (cx < 0 && cy < 0) return 10;
  if (cx < 0 && cy > 0) return 11;
  if (cx > 0 && cy < 0) return 12;
  if (cx > 0 && cy > 0) return 13;
  if (cx < 0) return 6;
  if (cx > 0) return 7;
  if (cy < 0) return 8;
  if (cy > 0) return 9;
  switch (tool) {
    case Tool::Zoom: {
      // The zoom tool shows slot 5 when Ctrl alone is held, or when either side of the view is at
      // or below kZoomInLimit, the limit at which MousePress stops zooming in; otherwise it shows
      // slot 1.
      const bool onlyCentres = state == ShiftState::Ctrl() ||
                               view.maxX - view.minX <= kZoomInLimit ||
                               view.maxY - view.minY <= kZoomInLimit;
      return onlyCentres ? 5 : 1;
    }
    case Tool::Ruler:
      return kCrossCursor;
    case Tool::Hand:
      return 3;
    case Tool::None:
      return kArrowCursor;
  }
  return kArrowCursor;
}

namespace {

// Whole units with a non-breaking space between thousands, halves away from zero.
QString GroupedWhole(double value) {
  // A space is put before each digit whose count of remaining digits is a multiple of three, so
  // "12345" becomes "12 345".
  const QString digits = QString::number(static_cast<long long>(std::round(value)));
  QString grouped;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QChar(0x00A0);
    grouped += digits[i];
  }
  return grouped;
}

QString OneDecimal(double value) {
  // The value is rounded to tenths first and then split into whole and tenth: 1.46 gives 15
  // tenths, which shows as "1,5".
  const long long tenths = static_cast<long long>(std::round(value * 10));
  return QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}

}  // namespace

QString FormatDistance(double d) {
  // Thresholds: 12345 m shows "12 km", 1500 m "1,5 km", 250 m "250 m" and 5.2 m "5,2 m". 9999.6 m
  // falls in the second case and rounds to "10,0 km".
  if (d >= 10000) return GroupedWhole(d / 1000) + QStringLiteral(" km");
  if (d >= 1000) return OneDecimal(d / 1000) + QStringLiteral(" km");
  if (d >= 10) return QString::number(static_cast<long long>(std::round(d))) + QStringLiteral(" m");
  return OneDecimal(d) + QStringLiteral(" m");
}

QString RulerMessage(double metres) {
  return QStringLiteral("Odległość między wybranymi punktami wynosi ok. ") + FormatDistance(metres);
}

}  // namespace ktv
