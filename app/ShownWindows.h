#pragma once

namespace ktv {

// A window just shown gets its first paint from the event loop, once the window system has put
// it on the screen. A long operation on the interface thread (a load) keeps the loop from running:
// until it ends, such a window shows whatever covered it (at start, pieces of the splash window).
// Runs the loop, leaving user input waiting, until every shown top-level window is on the screen
// and painted, or `limitMs` milliseconds have passed (a window placed off every screen may never
// be exposed).
void LetShownWindowsAppear(int limitMs = 500);

}  // namespace ktv
