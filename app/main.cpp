// The viewer: the main window on the scenery named on the command line, if any.
#include <QApplication>

#include "CommandLine.h"
#include "Icons.h"
#include "MainUnit.h"
#include "MessageBoxes.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarvo Track Viewer"));
  QApplication::setWindowIcon(ktv::ProgramIcon());
  ktv::InstallPolishTranslation(application);

  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  ktv::StartupCommand command = ktv::ParseCommandLine(arguments);

  ktv::TForm1 form;
  form.show();
  form.FinishStartup(command);
  // "/e" and "/p" close the window once done: nothing is left to wait for.
  if (!form.isVisible()) return 0;
  return QApplication::exec();
}
