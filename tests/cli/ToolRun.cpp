#include "ToolRun.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "model/WindowsPath.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace ktv::test {

#ifdef _WIN32

ToolRun Tool(const std::string& args, const std::filesystem::path& errFile) {
  // cmd.exe takes the outer quotes off and keeps the inner ones, which hold paths with blanks.
  const std::filesystem::path tool = std::filesystem::path(KTV_TOOL).make_preferred();
  const std::string command =
      "\"\"" + PathToUtf8(tool) + "\" " + args + " 2>\"" + PathToUtf8(errFile) + "\"\"";
  // The wide call, so that names in any language reach the tool as typed.
  const std::wstring wide = PathFromUtf8(command).wstring();
  ToolRun run;
  FILE* pipe = _wpopen(wide.c_str(), L"rt");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    run.out.append(buffer.data(), got);
  }
  run.status = _pclose(pipe);
  return run;
}

#else

ToolRun Tool(const std::string& args, const std::filesystem::path& errFile) {
  const std::string command = std::string(KTV_TOOL) + " " + args + " 2>" + errFile.string();
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    run.out.append(buffer.data(), got);
  }
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

#endif

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);  // text mode
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace ktv::test
