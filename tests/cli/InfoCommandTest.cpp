/*
 * Runs the ktv-tool info command as a separate program through test::Tool, which gives back its
 * exit status and standard output; standard error goes to a file that ReadText reads back. The
 * tests cover the JSON summary of the example scenery in user and author modes and the exit
 * statuses: 1 for a missing file, 2 for a read or parse failure, 64 for bad arguments. They also
 * cover missing includes, the --strict check, help and version output, non-ASCII file names and
 * JSON number formatting. The JSON is checked by substring search, so only the fields named must
 * appear, in that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/Json.h"
#include "model/WindowsPath.h"
#include "tests/cli/ToolRun.h"
#include "tests/model/SceneryText.h"
#include "tests/support/Fixtures.h"

namespace ktv {
namespace {

using test::ReadText;
using test::Tool;
using test::ToolRun;

// User mode reports 0 named tracks and 0 trainsets on a track. Author mode with accuracy 1 reports
// 20 named tracks and places 2 of the 3 trainsets on tracks.
TEST(KtvToolInfo, SummarisesTheExampleInBothModes) {
  test::TempFolder folder;
  const auto err = folder.path() / "err.txt";
  const std::string example = test::ExamplePath("przyklad.scn").string();

  const ToolRun user = Tool("info " + example, err);
  EXPECT_EQ(user.status, 0);
  EXPECT_EQ(ReadText(err), "");
  // Counts after merging: 8 pieces of the southern line become one, and so on.
  for (const char* expected :
       {"{\"tracks\":9,\"roads\":2,\"rivers\":2,\"traction\":2,\"curved_tracks\":2,\"named_"
        "tracks\":0,"
        "\"trainsets\":3,\"trainsets_on_track\":0,\"vehicles\":7,",
        "\"ranges\":{\"speed\":[0,160],\"height\":[-10,10],\"gradient\":[0,10]}",
        "\"mean_speed_kmh\":83,", "\"parse_errors\":0,\"missing_includes\":0,\"load_ms\":"}) {
    EXPECT_NE(user.out.find(expected), std::string::npos) << expected << "\n" << user.out;
  }
  // A clean run prints no "error" key at all.
  EXPECT_EQ(user.out.find("\"error\""), std::string::npos);

  const ToolRun author = Tool("info --author --accuracy 1 " + example, err);
  EXPECT_EQ(author.status, 0);
  EXPECT_NE(author.out.find("\"named_tracks\":20,\"trainsets\":3,\"trainsets_on_track\":2,"),
            std::string::npos)
      << author.out;
}

// A missing scenery gives status 1, no JSON at all, and one line on standard error naming the path
// as given.
TEST(KtvToolInfo, ExitStatusTellsWhatWentWrong) {
  test::TempFolder folder;
  const auto err = folder.path() / "err.txt";

  const ToolRun missing = Tool("info " + (folder.path() / "brak.scn").string(), err);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(ReadText(err),
            "Plik o nazwie " + (folder.path() / "brak.scn").string() + " nie istnieje!\n");

  // The word that does not convert is named with its file and line, here an included one.
  const auto broken = folder.write("tory/broken.scn", "origin 1 2\norigin 1 x 3\n");
  const auto main = folder.write("main.scn", "// tory\ninclude tory\\broken.scn\n");
  const ToolRun stopped = Tool("info " + main.string(), err);
  EXPECT_EQ(stopped.status, 2);
  EXPECT_NE(stopped.out.find("\"parse_errors\":1,"), std::string::npos) << stopped.out;
  EXPECT_NE(
      stopped.out.find("\"error\":\"'x' is not a valid floating point value\",\"error_file\":" +
                       cli::JsonString(broken.string()) + ",\"error_line\":2}"),
      std::string::npos)
      << stopped.out;
  EXPECT_EQ(ReadText(err), broken.string() + ":1: Błąd parsowania!: 2 3\n" + broken.string() +
                               ":2: 'x' is not a valid floating point value\n");

  // An empty scenery succeeds, and with nothing to average, the mean speed and mean gradient are
  // written as JSON null rather than 0.
  const ToolRun empty = Tool("info " + folder.write("empty.scn", "").string(), err);
  EXPECT_EQ(empty.status, 0);
  EXPECT_NE(empty.out.find("\"mean_speed_kmh\":null,\"mean_gradient_permille\":null"),
            std::string::npos);

  // Each of these is a usage mistake exiting with 64: no file, accuracy above 10, an empty
  // attached value, a value attached to a flag, an unknown option, and an unknown command.
  for (const char* bad : {"info", "info --accuracy 11 x.scn", "info --accuracy= x.scn",
                          "info --author=1 x.scn", "info --fast x.scn", "nothing"}) {
    EXPECT_EQ(Tool(bad, err).status, 64) << bad;
  }
}

TEST(KtvToolInfo, AFileWhoseReadFailsIsUnreadableNotEmpty) {
  // The system's file opens and tells a size of 0, but reading it fails (EIO). Windows has no
  // such file (under Wine the Linux one shows through, but a link to it cannot be made there).
#ifdef _WIN32
  GTEST_SKIP() << "no /proc on Windows";
#endif
  const std::filesystem::path memory = "/proc/self/mem";
  if (!std::filesystem::exists(memory)) GTEST_SKIP() << "no " << memory;
  test::TempFolder folder;
  const auto err = folder.path() / "err.txt";
  const ToolRun direct = Tool("info " + memory.string(), err);
  // Reading the file directly exits with 2 and an error naming it, rather than being taken as an
  // empty scenery with zero counts.
  EXPECT_EQ(direct.status, 2);
  EXPECT_NE(direct.out.find("\"error\":\"Nie można odczytać pliku /proc/self/mem\""),
            std::string::npos)
      << direct.out;

  // The same when a scenery includes it: the tracks before it are read, the error ends the read.
  std::filesystem::create_symlink(memory, folder.path() / "mem.scn");
  const auto main =
      folder.write("main.scn", test::Straight("t", {0, 0, 0}, {0, 0, 10}) + "include mem.scn\n");
  const ToolRun included = Tool("info " + main.string(), err);
  EXPECT_EQ(included.status, 2);
  // The straight track written before the include is still counted, so the read error stops
  // reading without discarding what was already read.
  EXPECT_NE(included.out.find("\"tracks\":1,"), std::string::npos) << included.out;
  EXPECT_NE(included.out.find("\"error\":\"Nie można odczytać pliku " +
                              (folder.path() / "mem.scn").string() + "\""),
            std::string::npos)
      << included.out;
}

// Of the four includes, only brak.scn and las\Brak.SCM are counted and reported, and the run still
// exits 0. Each is named with the including file and its line, and brak.scn is shown without its
// trailing numbers.
TEST(KtvToolInfo, MissingIncludesAreListedAndCounted) {
  test::TempFolder folder;
  const auto err = folder.path() / "err.txt";
  folder.write("jest.scn", "");
  const auto main = folder.write("main.scn",
                                 "include jest.scn\ninclude brak.scn 1 2\ninclude drzewa.inc\n"
                                 "include las\\Brak.SCM\n");
  const ToolRun run = Tool("info " + main.string(), err);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\"missing_includes\":2,"), std::string::npos) << run.out;
  EXPECT_EQ(ReadText(err), main.string() + ":2: include not found: brak.scn\n" + main.string() +
                               ":4: include not found: las\\Brak.SCM\n");
}

// Without --strict every case exits 0. With --strict, missing includes, parse errors and a scenery
// with no segment each give status 2 and one line listing the reasons in that order, with singular
// or plural counts. The summary is printed either way. A scenery with only traction wires passes,
// so a segment of any kind is enough.
TEST(KtvToolInfo, StrictFailsOnWhatAuthorsMustFix) {
  test::TempFolder folder;
  const auto err = folder.path() / "err.txt";
  const std::string track = test::Straight("t", {0, 0, 0}, {0, 0, 10});
  struct Case {
    const char* label;
    std::string scenery;
    int strictStatus;
    const char* reason;
  };
  const Case cases[] = {
      {"clean", track, 0, ""},
      {"wires only", test::TractionNode({0, 0, 0}, {0, 0, 10}), 0, ""},
      {"missing include", track + "include brak.scn\n", 2, ": 1 missing include\n"},
      {"parse errors", track + "origin 1\norigin 2\n", 2, ": 2 parse errors\n"},
      {"empty", "// nic\n", 2, ": no segment of any kind\n"},
      {"all three", "include a.scn\ninclude b.scn\norigin 1\n", 2,
       ": 2 missing includes, 1 parse error, no segment of any kind\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The same file name is rewritten for each case, so every run reads only that case's scenery.
    const auto file = folder.write("s.scn", c.scenery).string();
    EXPECT_EQ(Tool("info " + file, err).status, 0);
    const ToolRun strict = Tool("info --strict " + file, err);
    EXPECT_EQ(strict.status, c.strictStatus);
    EXPECT_EQ(strict.out.rfind("{\"tracks\":", 0), 0u) << "the summary is printed either way";
    const std::string errors = ReadText(err);
    if (c.strictStatus == 0) {
      EXPECT_EQ(errors, "");
    } else {
      EXPECT_NE(errors.find("ktv-tool info: strict check failed" + std::string(c.reason)),
                std::string::npos)
          << errors;
    }
  }
}

// --version and --help work before or after the command name, and -h even after the file name;
// each exits 0 with nothing on standard error.
TEST(KtvToolInfo, HelpVersionAndAttachedValues) {
  test::TempFolder folder;
  const auto err = folder.path() / "err.txt";
  const std::string example = test::ExamplePath("przyklad.scn").string();
  for (const char* args : {"--version", "info --version"}) {
    const ToolRun run = Tool(args, err);
    EXPECT_EQ(run.status, 0) << args;
    EXPECT_EQ(run.out, "ktv-tool (Tarvo Track Viewer 0.9.16.120 PreFEx)\n") << args;
  }
  for (const char* args : {"--help", "info --help", "info x.scn -h"}) {
    const ToolRun run = Tool(args, err);
    EXPECT_EQ(run.status, 0) << args;
    EXPECT_EQ(run.out.rfind("usage: ktv-tool ", 0), 0u) << args << "\n" << run.out;
    EXPECT_EQ(ReadText(err), "") << args;
  }
  // "--name=value" reads as "--name value".
  const ToolRun spaced = Tool("info --author --accuracy 1 " + example, err);
  const ToolRun attached = Tool("info --author --accuracy=1 " + example, err);
  EXPECT_EQ(attached.status, 0);
  // load_ms is a timing that differs between runs, so each output is cut where that key starts and
  // only the part before it is compared.
  const auto withoutTiming = [](const std::string& json) {
    return json.substr(0, json.find("\"load_ms\""));
  };
  EXPECT_EQ(withoutTiming(attached.out), withoutTiming(spaced.out));
}

TEST(KtvToolInfo, FileNamesInAnyLanguage) {
  // Windows hands a program's arguments over in its ANSI code page, which cannot spell every
  // name; the tool reads them as the system keeps them, so a Polish name is found and named.
  test::TempFolder folder;
  const auto err = folder.path() / "err.txt";
  const auto station = folder.write(
      "Łódź/Stacja.scn", "include brak.scn\n" + test::Straight("t", {0, 0, 0}, {0, 0, 10}));
  // PathToUtf8 gives the name as UTF-8. The error message must repeat it byte for byte, including
  // the folder with Polish letters.
  const ToolRun run = Tool("info " + PathToUtf8(station), err);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("{\"tracks\":1,", 0), 0u) << run.out;
  EXPECT_EQ(ReadText(err), PathToUtf8(station) + ":1: include not found: brak.scn\n");
}

// Negative zero of either float width is written as "0", while other negatives keep their sign.
// -208.8f prints as -208.8 rather than with the extra digits a widened double would show.
TEST(Json, NegativeZeroIsWrittenAsZero) {
  EXPECT_EQ(cli::JsonNumber(-0.0), "0");
  EXPECT_EQ(cli::JsonNumber(-0.0f), "0");
  EXPECT_EQ(cli::JsonNumber(-0.5), "-0.5");
  EXPECT_EQ(cli::JsonNumber(-208.8f), "-208.8");
}

}  // namespace
}  // namespace ktv
