#pragma once

namespace ktv {

// Drawing text needs a QGuiApplication (it owns the font database). Programs without a window -
// the command-line tool, tests, benchmarks - call this first: it creates one on the offscreen
// platform, unless QT_QPA_PLATFORM names another, and keeps it for the rest of the process.
// Does nothing when an application object exists already.
void EnsureGuiApplication();

}  // namespace ktv
