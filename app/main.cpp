// The viewer: the main window, on the scenery named on the command line if any.
#include "ProgramStart.h"

int main(int argc, char** argv) {
  ktv::ViewerApplication application(argc, argv);
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  return ktv::RunViewer(application, arguments);
}
