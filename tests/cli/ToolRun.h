#pragma once

#include <filesystem>
#include <string>

namespace ktv::test {

struct ToolRun {
  int status = -1;
  std::string out;
};

// Runs the real ktv-tool through the system's command interpreter with `args` (UTF-8, as a user
// would type them) and collects its standard output; standard error goes to `errFile`.
ToolRun Tool(const std::string& args, const std::filesystem::path& errFile);

// A file's text as a program that reads text sees it (on Windows, line ends as "\n").
std::string ReadText(const std::filesystem::path& path);

}  // namespace ktv::test
