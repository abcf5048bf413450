#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/Shell.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"

#ifdef __unix__
#include <sys/stat.h>
#endif

namespace ktv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

using test::Q;

struct SplitCase {
  const char* label;
  QString text;
  QStringList arguments;
};

// Named by its label in test names and messages.
void PrintTo(const SplitCase& c, std::ostream* out) {
  *out << c.label;
}

class SplitCommandLine : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLine, SplitsAsWindowsDoes) {
  EXPECT_EQ(SplitWindowsCommandLine(GetParam().text), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitCommandLine,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OnlyBlanks", " \t ", {}},
                    SplitCase{"Template", "-s td.scn -v loco1", {"-s", "td.scn", "-v", "loco1"}},
                    SplitCase{"RunsOfBlanks", "  a \t b  ", {"a", "b"}},
                    SplitCase{"QuotedPathWithBlanks",
                              "\"C:\\Moje Gry\\td.scn\" -v x",
                              {"C:\\Moje Gry\\td.scn", "-v", "x"}},
                    SplitCase{"BackslashesAreOrdinary",
                              "C:\\a\\ \\\\srv\\b\\\\",
                              {"C:\\a\\", "\\\\srv\\b\\\\"}},
                    SplitCase{"BackslashBeforeQuoteDoesNotEscapeIt",
                              "\"C:\\dir\\\" next",
                              {"C:\\dir\\", "next"}},
                    SplitCase{"QuotesJoinWithNeighbours", "a\"b c\"d", {"ab cd"}},
                    SplitCase{"EmptyQuotesAreAnArgument", "a \"\" b", {"a", "", "b"}},
                    SplitCase{"UnclosedQuoteRunsToTheEnd", "-p \"C:\\x y", {"-p", "C:\\x y"}},
                    SplitCase{"PolishLetters",
                              QStringLiteral("-s \"Łódź Kaliska.scn\""),
                              {"-s", QStringLiteral("Łódź Kaliska.scn")}},
                    SplitCase{"PlaceholderOfTheEditor", "/n \"%f\"", {"/n", "%f"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.label; });

TEST(DocumentUrl, TellsAddressesFromFiles) {
  EXPECT_EQ(DocumentUrl("mailto:autor@example.com?subject=KTV").scheme(), "mailto");
  EXPECT_EQ(DocumentUrl("http://example.com/ktv").toString(), "http://example.com/ktv");
  EXPECT_EQ(DocumentUrl("/opt/ktv/TarvoTrackViewer.chm"),
            QUrl::fromLocalFile("/opt/ktv/TarvoTrackViewer.chm"));
  // A drive letter is no scheme.
  EXPECT_TRUE(DocumentUrl("C:\\help.chm").isLocalFile());
}

TEST(StartProgram, MissingProgramIsNotStarted) {
  TempFolder folder;
  EXPECT_FALSE(StartProgram(Q(folder.path() / "no-such-program"), "a b"));
  EXPECT_FALSE(StartProgram("", "a b"));
  EXPECT_FALSE(StartProgram("ktv-no-such-program-on-the-path", ""));
}

#ifdef __unix__

TEST(StartProgram, PassesTheSplitArgumentsAndTheWorkingFolder) {
  TempFolder folder;
  const fs::path pipe = folder.path() / "report";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The started program reports its folder and arguments through a pipe: reading waits for it
  // without any timing, and it exists only once the start has succeeded.
  const fs::path script =
      folder.write("bin/report args.sh",
                   "#!/bin/sh\n{ pwd; printf '[%s]\\n' \"$@\"; } > '" + pipe.string() + "'\n");
  fs::permissions(script, fs::perms::owner_all);
  const fs::path work = folder.path() / "work dir";
  fs::create_directories(work);

  ASSERT_TRUE(StartProgram(Q(script), "-s \"C:\\Moje Gry\\td.scn\" -v \"\" loco\\1", Q(work)));
  std::ifstream in(pipe);
  std::stringstream report;
  report << in.rdbuf();
  EXPECT_EQ(report.str(),
            fs::canonical(work).string() + "\n[-s]\n[C:\\Moje Gry\\td.scn]\n[-v]\n[]\n[loco\\1]\n");
}

TEST(StartProgram, MissingWorkingFolderFailsTheStart) {
  TempFolder folder;
  const fs::path script = folder.write("bin/true.sh", "#!/bin/sh\nexit 0\n");
  fs::permissions(script, fs::perms::owner_all);
  EXPECT_FALSE(StartProgram(Q(script), "", Q(folder.path() / "gone")));
}

#endif

}  // namespace
}  // namespace ktv
