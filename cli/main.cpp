/*
 * Entry point of ktv-tool: it answers help and version itself and hands every other first argument
 * to the matching entry of kCommands. The rest of the arguments go to that entry, without the
 * command name. KTV_TOOL_RENDER decides whether render is built in and whether the usage text
 * lists it.
 */
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Arguments.h"
#include "Commands.h"
#include "platform/ProgramArguments.h"

namespace {

// A build without Qt (where no Qt is at hand) has the summary alone: the map is drawn with Qt.
#if KTV_TOOL_RENDER
constexpr std::string_view kUsage =
    "usage: ktv-tool info [--author] [--accuracy N] [--strict] FILE\n"
    "       ktv-tool render FILE --out PICTURE [options]\n"
    "       ktv-tool --version\n"
    "  info     load a scenery and print its summary as JSON (ktv-tool info --help)\n"
    "  render   load a scenery and save its map as a picture (ktv-tool render --help)\n";
#else
constexpr std::string_view kUsage =
    "usage: ktv-tool info [--author] [--accuracy N] [--strict] FILE\n"
    "       ktv-tool --version\n"
    "  info     load a scenery and print its summary as JSON (ktv-tool info --help)\n";
#endif

// Pairs a command's name with the function that runs it and returns its exit status.
struct Command {
  std::string_view name;
  int (*run)(const std::vector<std::string>&);
};

constexpr Command kCommands[] = {
    {"info", ktv::cli::RunInfoCommand},
#if KTV_TOOL_RENDER
    {"render", ktv::cli::RunRenderCommand},
#endif
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = ktv::ProgramArguments(argc, argv);
  // With no arguments, the usage goes to stderr with status 64, as for any usage mistake.
  if (arguments.empty()) {
    std::fputs(kUsage.data(), stderr);
    return 64;
  }
  const std::string& name = arguments.front();
  // Asked-for help goes to stdout with status 0.
  if (name == "--help" || name == "-h" || name == "help") {
    std::fputs(kUsage.data(), stdout);
    return 0;
  }
  if (name == "--version") {
    std::printf("%s\n", ktv::cli::VersionLine().c_str());
    return 0;
  }
  for (const Command& command : kCommands) {
    if (command.name == name) {
      // The command name itself is dropped before the arguments are passed on.
      return command.run(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    }
  }
  // An unknown name gets an error line, then the usage.
  std::fprintf(stderr, "ktv-tool: unknown command '%s'\n%s", name.c_str(), kUsage.data());
  return 64;
}
