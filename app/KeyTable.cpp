/*
 * Turns Qt key events into layout-independent KeyRelease records and maps them to main-window
 * commands. KeyReleaseFrom normalises the key code, KeyCommand looks the code up in a row chosen
 * by the exact set of modifiers held, and KeyNeedsEnabledControl tells the caller which of the
 * commands found must still pass their control's enabled state before they run.
 */
#include "KeyTable.h"

#include <QKeyEvent>
#include <Qt>

#include "platform/KeyPosition.h"

namespace ktv {

KeyRelease KeyReleaseFrom(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  int key = event.key();
  // Qt::Key_A..Key_Z and Key_0..Key_9 are contiguous ranges of Qt's key enum, so two range checks
  // cover the Latin letters and the digits.
  const bool latin =
      (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
  if (!latin) {
    // A Cyrillic letter, or a digit key that gives a sign first: the key goes by its Latin name.
    if (const int named = LatinKeyAtKey(event.nativeScanCode(), event.nativeVirtualKey())) {
      key = named;
    }
  }
  // Only Shift, Ctrl, Alt and Meta are carried over; any other modifier Qt reports is dropped
  // here.
  return {key, m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
          m.testFlag(Qt::AltModifier), m.testFlag(Qt::MetaModifier)};
}

std::optional<Command> KeyCommand(const KeyRelease& k) {
  // A zero key code, which a default KeyRelease holds, never maps to a command.
  if (k.key == 0) return std::nullopt;
  // The four modifier sets are exclusive, so each row matches only its exact combination; e.g.
  // Ctrl+Shift+O fits none of them and, not being Ctrl+Shift+C, gives no command.
  const bool none = !k.shift && !k.ctrl && !k.alt && !k.meta;
  const bool ctrlOnly = k.ctrl && !k.shift && !k.alt && !k.meta;
  const bool ctrlAlt = k.ctrl && k.alt && !k.shift && !k.meta;
  const bool altOnly = k.alt && !k.shift && !k.ctrl && !k.meta;
  if (none) {
    switch (k.key) {
      case Qt::Key_F1:
        return Command::Help;
      case Qt::Key_F9:
        return Command::RunSim;
      case Qt::Key_F10:
        return Command::Close;
      default:
        return std::nullopt;
    }
  }
  if (ctrlOnly) {
    switch (k.key) {
      case Qt::Key_1:
        return Command::HandTool;
      case Qt::Key_2:
        return Command::ZoomTool;
      case Qt::Key_3:
        return Command::RulerTool;
      case Qt::Key_D:
        return Command::PaintRoad;
      case Qt::Key_E:
        return Command::EditSourceButton;
      case Qt::Key_G:
        return Command::GoToPoint;
      case Qt::Key_L:
        return Command::ShowLegend;
      case Qt::Key_M:
        return Command::ShowMiniMap;
      case Qt::Key_O:
        return Command::Load;
      case Qt::Key_P:
        return Command::Print;
      case Qt::Key_R:
        return Command::PaintRiver;
      case Qt::Key_S:
        return Command::SavePicture;
      case Qt::Key_T:
        return Command::PaintTrack;
      case Qt::Key_V:
        return Command::PaintTraction;
      default:
        return std::nullopt;
    }
  }
  if (ctrlAlt) {
    switch (k.key) {
      case Qt::Key_E:
        return Command::EditSource;
      case Qt::Key_L:
        return Command::LegendOnMap;
      case Qt::Key_M:
        return Command::MiniMapOnMap;
      default:
        return std::nullopt;
    }
  }
  if (altOnly && k.key == Qt::Key_P) return Command::PrintPreview;
  const bool ctrlShift = k.ctrl && k.shift && !k.alt && !k.meta;
  if (ctrlShift && k.key == Qt::Key_C) return Command::CopyPosition;
  return std::nullopt;
}

// FormKeyUp looks up the control of each command listed here and drops the key while that control
// is disabled.
bool KeyNeedsEnabledControl(Command command) {
  switch (command) {
    case Command::Help:
    case Command::RunSim:
    case Command::Print:
    case Command::SavePicture:
    case Command::PrintPreview:
    case Command::GoToPoint:
    case Command::CopyPosition:
      return true;
    default:
      return false;
  }
}

}  // namespace ktv
