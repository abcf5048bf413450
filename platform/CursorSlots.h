#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <optional>

namespace ktv {

// A cursor as a picture with the pixel that points.
struct CursorPicture {
  QImage image;
  QPoint hotSpot;
};

// The program's own picture for navigation slot 1 to 13 (see CursorSlots); a null image for any
// other slot. Drawn black on white so it shows on every map colour.
CursorPicture BuiltInCursorPicture(int slot);

// A Windows cursor (.cur) or icon file, whatever its name, with the hot spot the file gives
// (icons point with their centre). Nothing when Qt cannot read it (animated cursors, for one).
std::optional<CursorPicture> ReadCursorFile(const QString& path);

// The numbered cursors the windows use:
//   1 magnifier with plus (zooming in possible)    2 magnifier with minus (zooming out)
//   3 open hand                                    4 closed hand (dragging)
//   5 plain magnifier (a click only centres or zooms out)
//   6 to 13 arrows to the left, right, top and bottom edges and the top-left, bottom-left,
//     top-right and bottom-right corners
//   20, 21, 22 busy: loading, recalculating, repainting
// Any other slot shows the default arrow.
class CursorSlots {
 public:
  static constexpr int kFirstNavigation = 1;
  static constexpr int kLastNavigation = 13;
  static constexpr int kLoading = 20;
  static constexpr int kRecalculating = 21;
  static constexpr int kRepainting = 22;

  // Every slot starts with its built-in cursor.
  CursorSlots();

  // Replaces slots 1 to 13 with the cursor files "c1.w9x" to "c13.w9x" of `programFolder` that
  // exist and that Qt can read; the others keep their built-in cursors. The file name is also
  // found in another letter case, as files copied from Windows often are.
  void loadCursorFiles(const QString& programFolder);

  // Needs a QGuiApplication, as every cursor does.
  QCursor cursor(int slot) const;
  // The picture of a slot 1 to 13; nothing for the others, which use shapes of the system.
  const CursorPicture* picture(int slot) const;
  bool fromFile(int slot) const;

 private:
  struct Slot {
    CursorPicture picture;
    bool fromFile = false;
    mutable std::optional<QCursor> cursor;  // made on first use: a cursor needs the GUI
  };
  std::array<Slot, kLastNavigation + 1> slots_;  // index 0 unused
};

}  // namespace ktv
