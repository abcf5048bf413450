#pragma once

#include <functional>
#include <optional>

class QKeyEvent;

#include "Commands.h"

namespace ktv {

// A released key as the main window sees it: the key's code (Qt::Key, letters as their capital
// letter whatever the keyboard layout) and which modifiers were held.
struct KeyRelease {
  int key = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

KeyRelease KeyReleaseFrom(const QKeyEvent& event);

// How a tool window hands its key releases to the main window's key handler, so the main window's
// commands work while the tool window is active.
using KeyReleaseHandler = std::function<void(const KeyRelease&)>;

// The command the main window carries out when a key is released, if any; the window still checks
// the command's condition (the enabled state of its button or item) where it has one. Function
// keys count only with no modifier, the Ctrl rows only with exactly Ctrl, the Ctrl+Alt rows only
// with exactly Ctrl and Alt, Alt+P only with exactly Alt.
std::optional<Command> KeyCommand(const KeyRelease& key);

// The commands that run on their key only while their control is enabled (F1, F9, Ctrl+S, Ctrl+P,
// Alt+P); the others run whenever the key is released.
bool KeyNeedsEnabledControl(Command command);

}  // namespace ktv
