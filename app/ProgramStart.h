#pragma once

#include <QApplication>
#include <QStringList>
#include <functional>

namespace ktv {

struct MainWindowEnvironment;

// The viewer's application object: an error that escapes an event handler is shown in the
// general error box and the program goes on, instead of ending it.
class ViewerApplication : public QApplication {
 public:
  ViewerApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The texts the splash window shows while the windows are created, in order; the last one comes
// before the second start-up step of the main window.
const QStringList& StartupStages();

// Starts the viewer: the splash window with its stages, the main window and its companions, the
// second start-up step, the command line (`arguments` without the program name). Returns the
// program's exit code once the main window is closed. `onStage` sees every stage text.
// An error that escapes the start-up (the main window's creation or its second step) closes the
// splash window, is shown in the general error box and ends the program with 1: a window set up
// only in part would write what it failed to read over the user's settings at close.
int RunViewer(QApplication& application, const QStringList& arguments,
              const std::function<void(const QString&)>& onStage = {});
// The same with the main window's environment (its program paths and settings store) given.
int RunViewer(QApplication& application, const QStringList& arguments,
              const MainWindowEnvironment& environment,
              const std::function<void(const QString&)>& onStage = {});

}  // namespace ktv
