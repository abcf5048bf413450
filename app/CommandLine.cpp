#include "CommandLine.h"

namespace ktv {

// Turns the arguments into one startup action: a recognised switch takes the next argument as its
// file, empty if missing, and any other first argument is opened as a file.
StartupCommand ParseCommandLine(const QStringList& arguments) {
  if (arguments.isEmpty()) return {};
  const QString& first = arguments[0];
  const QString second = arguments.size() > 1 ? arguments[1] : QString();
  if (first == u"/o") return {StartupCommand::Action::Open, second};
  if (first == u"/e") return {StartupCommand::Action::Edit, second};
  if (first == u"/p") return {StartupCommand::Action::Print, second};
  return {StartupCommand::Action::Open, first};
}

}  // namespace ktv
