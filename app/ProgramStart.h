#pragma once

#include <QApplication>
#include <QStringList>
#include <functional>

namespace ktv {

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
int RunViewer(ViewerApplication& application, const QStringList& arguments,
              const std::function<void(const QString&)>& onStage = {});

}  // namespace ktv
