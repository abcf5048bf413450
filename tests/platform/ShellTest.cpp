/*
 * Checks the platform shell helpers: splitting a Windows command line into arguments, joining
 * arguments back into one line, telling addresses from file paths, and starting a program. The
 * split cases run as a parameterised suite, each named by its label, while the join cases run in a
 * loop inside one test. On Unix the started programs are shell scripts written into a temporary
 * folder. They report back through a named pipe, so the test reads their output without any
 * sleeping.
 */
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

// One split case: text goes to SplitWindowsCommandLine, arguments is the exact list it must
// return, and label names the generated test.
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

// The last argument turns each label into the test-name suffix, so gtest needs the labels unique
// and made only of letters, digits and underscores. Per these cases, backslashes stay literal even
// before a quote, a pair of quotes with nothing between them gives an empty argument, and an
// unclosed quote runs to the end of the line.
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

// What a Windows program's C runtime reads back from the joined line is the arguments themselves.
TEST(JoinWindowsCommandLine, QuotesWhatAWindowsProgramWouldSplitOrLose) {
  struct Case {
    QStringList arguments;
    QString line;
  };
  // Each argument list is paired with the exact line expected. For example, a path holding a blank
  // and ending in a backslash is quoted, and its trailing backslash is doubled so that the closing
  // quote is not read as escaped.
  const Case cases[] = {
      {{}, ""},
      {{"-s", "td.scn", "-v", "loco1"}, "-s td.scn -v loco1"},
      {{"C:/Moje Gry/td.scn"}, "\"C:/Moje Gry/td.scn\""},
      {{"-v", "", "x"}, "-v \"\" x"},
      {{"a\tb"}, "\"a\tb\""},
      // Backslashes only count in front of a quote: the closing one, or a quote of the argument.
      {{"C:\\Sim\\"}, "C:\\Sim\\"},
      {{"C:\\Moje Gry\\"}, "\"C:\\Moje Gry\\\\\""},
      {{"say \"hi\""}, "\"say \\\"hi\\\"\""},
      {{"a\\\"b"}, "\"a\\\\\\\"b\""},
      {{QStringLiteral("/home/ja/Łódź Kaliska/przykład.scn")},
       QStringLiteral("\"/home/ja/Łódź Kaliska/przykład.scn\"")},
  };
  // EXPECT_EQ rather than ASSERT_EQ, so every failing case is reported, not only the first.
  for (const Case& c : cases) EXPECT_EQ(JoinWindowsCommandLine(c.arguments), c.line);
}

// DocumentUrl keeps a string with a scheme as an address and turns anything else into a local-file
// URL.
TEST(DocumentUrl, TellsAddressesFromFiles) {
  EXPECT_EQ(DocumentUrl("mailto:autor@example.com?subject=KTV").scheme(), "mailto");
  EXPECT_EQ(DocumentUrl("http://example.com/ktv").toString(), "http://example.com/ktv");
  EXPECT_EQ(DocumentUrl("/opt/ktv/TarvoTrackViewer.chm"),
            QUrl::fromLocalFile("/opt/ktv/TarvoTrackViewer.chm"));
  // A drive letter is no scheme.
  EXPECT_TRUE(DocumentUrl("C:\\help.chm").isLocalFile());
}

// StartProgram must return false for a path that does not exist, an empty program, and a bare name
// not found on the search path.
TEST(StartProgram, MissingProgramIsNotStarted) {
  TempFolder folder;
  EXPECT_FALSE(StartProgram(Q(folder.path() / "no-such-program"), {"a", "b"}));
  EXPECT_FALSE(StartProgram("", {"a", "b"}));
  EXPECT_FALSE(StartProgram("ktv-no-such-program-on-the-path", {}));
}

#ifdef __unix__

// Blanks, quotes, backslashes, an empty string and a trailing tab must each arrive as exactly one
// argument, and the script must run in the given working folder.
TEST(StartProgram, PassesEachArgumentAsOneAndTheWorkingFolder) {
  TempFolder folder;
  const fs::path pipe = folder.path() / "report";
  // Without the FIFO the script's redirection would create a plain file, and the read below would
  // not wait for the script.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The started program reports its folder and arguments through a pipe: reading waits for it
  // without any timing, and it exists only once the start has succeeded.
  const fs::path script =
      folder.write("bin/report args.sh",
                   "#!/bin/sh\n{ pwd; printf '[%s]\\n' \"$@\"; } > '" + pipe.string() + "'\n");
  // owner_all replaces the file's permissions, making the script executable by its owner.
  fs::permissions(script, fs::perms::owner_all);
  const fs::path work = folder.path() / "work dir";
  fs::create_directories(work);

  const QStringList arguments = {
      "-s", QStringLiteral("/gry/Łódź \"nowa\"/td.scn"), "-v", "", "loco\\1", "a  b\t"};
  // ASSERT: if the start failed, no writer would ever open the pipe, and the read below would
  // block forever.
  ASSERT_TRUE(StartProgram(Q(script), arguments, Q(work)));
  // Opening a FIFO for reading blocks until the script opens it for writing; reading to
  // end-of-file then waits until the script has closed it.
  std::ifstream in(pipe);
  std::stringstream report;
  report << in.rdbuf();
  // The script prints pwd and then each argument in brackets on its own line, so an empty argument
  // shows as [] and trailing blanks stay visible. canonical resolves the folder to the form pwd
  // reports.
  EXPECT_EQ(
      QString::fromStdString(report.str()),
      Q(fs::canonical(work)) +
          QStringLiteral("\n[-s]\n[/gry/Łódź \"nowa\"/td.scn]\n[-v]\n[]\n[loco\\1]\n[a  b\t]\n"));
}

// The script itself exits with 0, so only the missing working folder can make StartProgram return
// false.
TEST(StartProgram, MissingWorkingFolderFailsTheStart) {
  TempFolder folder;
  const fs::path script = folder.write("bin/true.sh", "#!/bin/sh\nexit 0\n");
  fs::permissions(script, fs::perms::owner_all);
  EXPECT_FALSE(StartProgram(Q(script), {}, Q(folder.path() / "gone")));
}

#endif

}  // namespace
}  // namespace ktv
