#include "HeadlessGui.h"

#include <QGuiApplication>
#include <QtGlobal>

#ifdef KTV_SANITIZE_BUILD
// fontconfig keeps its configuration for the life of the process and Qt does not free it at the
// end; the leak checker of sanitizer builds would report that on every program that draws text.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

namespace ktv {

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // No display is needed to draw into pictures, and a pipeline may have none.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "ktv";
  static char* argv[] = {name, nullptr};
  // Kept for the whole process, like the application object of a program with windows.
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  (void)application;
}

}  // namespace ktv
