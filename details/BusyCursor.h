#pragma once

#include <QGuiApplication>

#include "platform/CursorSlots.h"

namespace ktv {

// Shows a busy cursor of `slot` while it lives, also when the work ends with an exception.
class BusyCursor {
 public:
  BusyCursor(const CursorSlots& cursors, int slot) {
    QGuiApplication::setOverrideCursor(cursors.cursor(slot));
  }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace ktv
