#pragma once

#include <QString>
#include <QStringList>

namespace ktv {

// What the command line asks for once the viewer has started. Switches are compared exactly,
// letter case counting ("/O" is a file name); arguments after the second are ignored.
struct StartupCommand {
  enum class Action {
    None,   // no argument: the empty window waits
    Open,   // "/o FILE", or a bare FILE as the desktop passes it: load and stay
    Edit,   // "/e FILE": open FILE in editor 1 without loading it, then close
    Print,  // "/p FILE": load, print, then close
  };
  Action action = Action::None;
  QString file;
};

// `arguments` without the program name.
StartupCommand ParseCommandLine(const QStringList& arguments);

}  // namespace ktv
