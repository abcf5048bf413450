#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Arguments.h"
#include "Commands.h"

namespace {

constexpr std::string_view kUsage =
    "usage: ktv-tool info [--author] [--accuracy N] [--strict] FILE\n"
    "       ktv-tool render FILE --out PICTURE [options]\n"
    "       ktv-tool --version\n"
    "  info     load a scenery and print its summary as JSON (ktv-tool info --help)\n"
    "  render   load a scenery and save its map as a picture (ktv-tool render --help)\n";

struct Command {
  std::string_view name;
  int (*run)(const std::vector<std::string>&);
};

constexpr Command kCommands[] = {
    {"info", ktv::cli::RunInfoCommand},
    {"render", ktv::cli::RunRenderCommand},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage.data(), stderr);
    return 64;
  }
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    std::fputs(kUsage.data(), stdout);
    return 0;
  }
  if (name == "--version") {
    std::printf("%s\n", ktv::cli::VersionLine().c_str());
    return 0;
  }
  for (const Command& command : kCommands) {
    if (command.name == name) return command.run(std::vector<std::string>(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "ktv-tool: unknown command '%s'\n%s", argv[1], kUsage.data());
  return 64;
}
