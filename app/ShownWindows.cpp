/*
 * Runs the event loop, holding back user input, until every visible top-level window is exposed or
 * the time limit passes, then runs one more pass to deliver the paint that exposure requests.
 */
#include "ShownWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

namespace ktv {

namespace {

bool AnyShownWindowNotExposed() {
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    const QWindow* window = widget->windowHandle();
    // Hidden widgets and widgets without a native window are skipped.
    if (widget->isVisible() && window != nullptr && !window->isExposed()) return true;
  }
  return false;
}

}  // namespace

void LetShownWindowsAppear(int limitMs) {
  constexpr auto kFlags = QEventLoop::ExcludeUserInputEvents;
  QElapsedTimer clock;
  clock.start();
  while (AnyShownWindowNotExposed() && clock.elapsed() < limitMs) {
    // Each pass processes events for at most 10 ms before the exposure check and the clock are
    // looked at again.
    QCoreApplication::processEvents(kFlags, 10);
  }
  // The exposure asks for the first paint; this delivers it.
  QCoreApplication::processEvents(kFlags);
}

}  // namespace ktv
