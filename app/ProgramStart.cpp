#include "ProgramStart.h"

#include <QProxyStyle>
#include <exception>

#include "CommandLine.h"
#include "Icons.h"
#include "MainUnit.h"
#include "MessageBoxes.h"
#include "PlainText.h"
#include "SplashScreenUnit.h"

namespace ktv {

namespace {

// Hints come after 750 ms whatever the desktop's style says (Qt hides them after 10 s itself).
class HintTimingStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return 750;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

ViewerApplication::ViewerApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setStyle(new HintTimingStyle);
  InstallPlainToolTips(*this);
  // The name is also the display name that titles the general error box. It is not set as the
  // display name itself: Qt would then append " — Tarvo Track Viewer" to every window's title on
  // X11 and Wayland, and each window carries its own caption.
  setApplicationName(QStringLiteral("Tarvo Track Viewer"));
  setWindowIcon(ProgramIcon());
}

bool ViewerApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowApplicationError(activeWindow(), QString::fromUtf8(e.what()));
  }
  return false;
}

const QStringList& StartupStages() {
  // The first ends in four dots, the last in three. Each names the window created after it.
  static const QStringList stages = {
      QStringLiteral("0% Czyt. konfig...."),  QStringLiteral("20% Legenda"),
      QStringLiteral("30% MiniMap"),          QStringLiteral("40% TrackList"),
      QStringLiteral("50% RunSim"),           QStringLiteral("60% Properyty"),
      QStringLiteral("70% SceneryProperyty"), QStringLiteral("80% WorkMode"),
      QStringLiteral("90% Czyt. konfig..."),
  };
  return stages;
}

int RunViewer(QApplication& application, const QStringList& arguments,
              const std::function<void(const QString&)>& onStage) {
  return RunViewer(application, arguments, DefaultEnvironment(), onStage);
}

int RunViewer(QApplication& application, const QStringList& arguments,
              const MainWindowEnvironment& environment,
              const std::function<void(const QString&)>& onStage) {
  InstallPolishTranslation(application);
  const StartupCommand command = ParseCommandLine(arguments);

  auto splash = std::make_unique<TSplashScreenForm>(SplashStyle::Startup);
  splash->show();
  splash->repaint();
  QApplication::processEvents();
  const auto stage = [&](int i) {
    const QString& text = StartupStages()[i];
    if (onStage) onStage(text);
    if (splash) splash->ShowStage(text);
  };

  try {
    stage(0);
    TForm1 form(environment);
    form.show();
    // The companion windows are created by the main window itself; their stages keep the order
    // the user knows from the splash window.
    for (int i = 1; i < StartupStages().size() - 1; ++i) stage(i);
    stage(static_cast<int>(StartupStages().size()) - 1);
    form.FinishStartup(command, [&] { splash.reset(); });
    splash.reset();
    // "/e" and "/p" close the window once done: nothing is left to wait for.
    if (!form.isVisible()) return 0;
    return QApplication::exec();
  } catch (const std::exception& e) {
    // The main window is gone already; the splash window would stand over the box.
    splash.reset();
    ShowApplicationError(nullptr, QString::fromUtf8(e.what()));
    return 1;
  }
}

}  // namespace ktv
