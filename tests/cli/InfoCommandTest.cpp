#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

#include "tests/support/Fixtures.h"

namespace ktv {
namespace {

struct ToolRun {
  int status = -1;
  std::string out;
};

// Runs the real ktv-tool and collects its standard output (standard error goes to a file).
ToolRun Tool(const std::string& args, const std::filesystem::path& errFile) {
  ToolRun run;
  const std::string command = std::string(KTV_TOOL) + " " + args + " 2>" + errFile.string();
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string ReadAll(const std::filesystem::path& p) {
  std::string s;
  if (FILE* f = std::fopen(p.string().c_str(), "rb")) {
    char b[4096];
    std::size_t n;
    while ((n = std::fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
    std::fclose(f);
  }
  return s;
}

TEST(KtvToolInfo, SummarisesTheExampleInBothModes) {
  test::TempFolder folder;
  const auto err = folder.path() / "err.txt";
  const std::string example = test::ExamplePath("przyklad.scn").string();

  const ToolRun user = Tool("info " + example, err);
  EXPECT_EQ(user.status, 0);
  EXPECT_EQ(ReadAll(err), "");
  // Counts after merging: 8 pieces of the southern line become one, and so on.
  for (const char* expected :
       {"{\"tracks\":9,\"roads\":2,\"rivers\":2,\"traction\":2,\"curved_tracks\":2,\"named_tracks\":0,"
        "\"trainsets\":3,\"trainsets_on_track\":0,\"vehicles\":7,",
        "\"ranges\":{\"speed\":[0,160],\"height\":[-10,10],\"gradient\":[0,10]}",
        "\"mean_speed_kmh\":83,", "\"parse_errors\":0,\"load_ms\":"}) {
    EXPECT_NE(user.out.find(expected), std::string::npos) << expected << "\n" << user.out;
  }
  EXPECT_EQ(user.out.find("\"error\""), std::string::npos);

  const ToolRun author = Tool("info --author --accuracy 1 " + example, err);
  EXPECT_EQ(author.status, 0);
  EXPECT_NE(author.out.find("\"named_tracks\":20,\"trainsets\":3,\"trainsets_on_track\":2,"),
            std::string::npos)
      << author.out;
}

TEST(KtvToolInfo, ExitStatusTellsWhatWentWrong) {
  test::TempFolder folder;
  const auto err = folder.path() / "err.txt";

  const ToolRun missing = Tool("info " + (folder.path() / "brak.scn").string(), err);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(ReadAll(err), "Plik o nazwie " + (folder.path() / "brak.scn").string() + " nie istnieje!\n");

  const auto broken = folder.write("broken.scn", "origin 1 2\norigin 1 x 3\n");
  const ToolRun stopped = Tool("info " + broken.string(), err);
  EXPECT_EQ(stopped.status, 2);
  EXPECT_NE(stopped.out.find("\"parse_errors\":1,"), std::string::npos) << stopped.out;
  EXPECT_NE(stopped.out.find("\"error\":\"'x' is not a valid floating point value\"}"), std::string::npos);
  const std::string errors = ReadAll(err);
  EXPECT_NE(errors.find(broken.string() + ":1: Błąd parsowania!: 2 3\n"), std::string::npos) << errors;

  const ToolRun empty = Tool("info " + folder.write("empty.scn", "").string(), err);
  EXPECT_EQ(empty.status, 0);
  EXPECT_NE(empty.out.find("\"mean_speed_kmh\":null,\"mean_gradient_permille\":null"), std::string::npos);

  for (const char* bad : {"info", "info --accuracy 11 x.scn", "info --fast x.scn", "nothing"}) {
    EXPECT_EQ(Tool(bad, err).status, 64) << bad;
  }
}

}  // namespace
}  // namespace ktv
