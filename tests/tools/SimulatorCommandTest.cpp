/*
 * Checks how a parameter template is turned into the simulator's arguments from the scenery file,
 * the simulator file and the vehicle name: either an argument list or a RelativePathError carrying
 * the message text. A parameterized table covers the placeholders, quoting, separators and the
 * failing %r cases; a separate test switches the folder comparison between case-sensitive and
 * case-insensitive. The path helpers that split a program path into folder, file name and working
 * folder, and the two built-in templates, are checked at the end.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinting.h"
#include "tools/SimulatorCommand.h"

namespace ktv {
namespace {

// An empty error means the case expects the argument list; a case with an error gives {} for the
// arguments, which are then not compared.
struct ExpandCase {
  const char* label;
  QString parameterTemplate;
  QString scenery;
  QString simulator;
  QString vehicle;
  QStringList arguments;  // what the simulator gets, when the template expands
  QString error = {};     // else the text of the error box
};

// GoogleTest calls this to print a parameter, so a failing case is shown by its label instead of a
// dump of its fields.
void PrintTo(const ExpandCase& c, std::ostream* out) {
  *out << c.label;
}

const QString kSim = QStringLiteral("C:\\Sim\\ra07.exe");
const QString kScenery = QStringLiteral("C:\\Sim\\scenery\\td.scn");
// The expected error texts append to this prefix the scenery path, the simulator folder and the
// parameters expanded so far, joined by carriage returns.
const QString kError = QStringLiteral("Nie można utworzyć relatywnej ścieżki dostępu do pliku ");

class ExpandSimulator : public testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandSimulator, GivesTheArgumentsOrTheError) {
  const ExpandCase& c = GetParam();
  // Every table case compares folders with exact case; the test after the table covers the other
  // setting.
  const auto result = ExpandSimulatorParameters(
      c.parameterTemplate, {c.scenery, c.simulator, c.vehicle}, Qt::CaseSensitive);
  // get_if gives a pointer only when the result holds the argument list; otherwise the result is
  // read as the error.
  if (const auto* arguments = std::get_if<QStringList>(&result)) {
    EXPECT_TRUE(c.error.isEmpty()) << "expected the error " << c.error.toStdString();
    EXPECT_EQ(*arguments, c.arguments);
  } else {
    EXPECT_EQ(std::get<RelativePathError>(result).message, c.error);
  }
}

// Arguments use forward slashes while error texts keep the backslashes. Without a folder for the
// simulator, %r expands to the scenery's full folder, so "%r%s" gives C:/Sim/scenery/td.scn.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandSimulator,
    testing::Values(
        ExpandCase{
            "default", "-s %s -v %v", kScenery, kSim, "loco1", {"-s", "td.scn", "-v", "loco1"}},
        ExpandCase{"old versions",
                   "-s %r%s -v %v",
                   kScenery,
                   kSim,
                   "loco1",
                   {"-s", "scenery/td.scn", "-v", "loco1"}},
        ExpandCase{
            "full path", "-s %p%s", kScenery, kSim, "loco1", {"-s", "C:/Sim/scenery/td.scn"}},
        ExpandCase{"ghostview", "-v %v", kScenery, kSim, "ghostview", {"-v", "ghostview"}},
        ExpandCase{"no placeholders, own backslashes",
                   "-x C:\\a\\b -y",
                   kScenery,
                   kSim,
                   "v",
                   {"-x", "C:/a/b", "-y"}},
        ExpandCase{"empty template", "", kScenery, kSim, "v", {}},
        ExpandCase{"%r twice removes the folder each time",
                   "%r%s %r",
                   kScenery,
                   kSim,
                   "v",
                   {"scenery/td.scn", "scenery/"}},
        ExpandCase{"every placeholder twice",
                   "%s%s %v %v %p %p",
                   kScenery,
                   kSim,
                   "lok",
                   {"td.scntd.scn", "lok", "lok", "C:/Sim/scenery/", "C:/Sim/scenery/"}},
        ExpandCase{"placeholders are case-sensitive",
                   "%S %V %x %",
                   kScenery,
                   kSim,
                   "v",
                   {"%S", "%V", "%x", "%"}},
        ExpandCase{"%% before a placeholder", "%%s", kScenery, kSim, "v", {"%td.scn"}},
        ExpandCase{"inserted text is never expanded",
                   "%s %v",
                   "C:\\Sim\\x%v%r.scn",
                   kSim,
                   "a%sb",
                   {"x%v%r.scn", "a%sb"}},
        ExpandCase{"scenery in the simulator folder itself",
                   "-s %r%s",
                   "C:\\Sim\\td.scn",
                   kSim,
                   "v",
                   {"-s", "td.scn"}},
        ExpandCase{"Linux paths",
                   "-s %r%s -p %p",
                   "/home/u/sim/scenery/td.scn",
                   "/home/u/sim/ra07.exe",
                   "v",
                   {"-s", "scenery/td.scn", "-p", "/home/u/sim/scenery/"}},
        ExpandCase{"simulator without a folder",
                   "%r%s",
                   kScenery,
                   "ra07.exe",
                   "v",
                   {"C:/Sim/scenery/td.scn"}},
        // A path put in for a placeholder stays one argument, blanks, quotes and all, whether
        // the template quotes the placeholder or not; the user's own quotes group as before.
        ExpandCase{"blanks and Polish letters in %p%s",
                   "-s %p%s -v %v",
                   QStringLiteral("C:\\Moje Gry\\Łódź Kaliska.scn"),
                   kSim,
                   "v",
                   {"-s", QStringLiteral("C:/Moje Gry/Łódź Kaliska.scn"), "-v", "v"}},
        ExpandCase{"a quoted placeholder",
                   "-s \"%p%s\" -v \"%v\"",
                   QStringLiteral("C:\\Moje Gry\\Łódź Kaliska.scn"),
                   kSim,
                   "v",
                   {"-s", QStringLiteral("C:/Moje Gry/Łódź Kaliska.scn"), "-v", "v"}},
        ExpandCase{"blanks in %r",
                   "-s %r%s",
                   "C:\\Moje Gry\\scenerie nowe\\td.scn",
                   "C:\\Moje Gry\\ra07.exe",
                   "v",
                   {"-s", "scenerie nowe/td.scn"}},
        ExpandCase{"quotes in a Linux path",
                   "-s %p%s",
                   "/home/u/sim \"x\"/a b.scn",
                   "/home/u/ra07",
                   "v",
                   {"-s", "/home/u/sim \"x\"/a b.scn"}},
        ExpandCase{"the user's quotes and empty arguments",
                   "-n \"dwa słowa\" \"\" %s",
                   kScenery,
                   kSim,
                   "v",
                   {"-n", QStringLiteral("dwa słowa"), "", "td.scn"}},
        // The error shows the scenery, the simulator folder and the parameters expanded so far:
        // %s everywhere, the failing %r as the full folder, later placeholders untouched.
        ExpandCase{"%r on another drive",
                   "-s %r%s -v %v %r",
                   "D:\\Scn\\td.scn",
                   kSim,
                   "v",
                   {},
                   kError + "D:\\Scn\\td.scn\rC:\\Sim\\\r-s D:\\Scn\\td.scn -v %v %r"},
        ExpandCase{"%r outside the simulator folder",
                   "%r|%r",
                   "C:\\Sim\\a\\td.scn",
                   "C:\\Other\\ra07.exe",
                   "v",
                   {},
                   kError + "C:\\Sim\\a\\td.scn\rC:\\Other\\\rC:\\Sim\\a\\|%r"},
        // An argument with blanks shows in quotes, as the simulator would have been given it.
        ExpandCase{"%r outside, with blanks",
                   "-s %r%s",
                   "D:\\Moje Scn\\td.scn",
                   kSim,
                   "v",
                   {},
                   kError + "D:\\Moje Scn\\td.scn\rC:\\Sim\\\r-s \"D:\\Moje Scn\\td.scn\""},
        // The simulator folder must begin the scenery's folder, not merely occur in it.
        ExpandCase{"simulator folder inside the scenery path",
                   "%r%s",
                   "/home/sim/x/td.scn",
                   "/sim/ra07",
                   "v",
                   {},
                   kError + "/home/sim/x/td.scn\r/sim/\r/home/sim/x/td.scn"}));

TEST(ExpandSimulator, ComparesFoldersWithoutCaseWhereTheFileSystemDoes) {
  // The simulator's folder differs from the scenery's folder only in letter case.
  const SimulatorContext context{"C:\\SIM\\scenery\\td.scn", "c:\\sim\\ra07.exe", "v"};
  // The relative part keeps the scenery path's own letters, scenery/td.scn.
  EXPECT_EQ(std::get<QStringList>(ExpandSimulatorParameters("%r%s", context, Qt::CaseInsensitive)),
            QStringList{"scenery/td.scn"});
  EXPECT_TRUE(std::holds_alternative<RelativePathError>(
      ExpandSimulatorParameters("%r%s", context, Qt::CaseSensitive)));
}

TEST(SimulatorPaths, FolderNameAndWorkingFolder) {
  struct Case {
    QString path, folder, name, working;
  };
  const Case cases[] = {
      {"C:\\Sim\\ra07.exe", "C:\\Sim\\", "ra07.exe", "C:\\Sim"},
      {"/opt/sim/ra07", "/opt/sim/", "ra07", "/opt/sim"},
      {"C:\\ra07.exe", "C:\\", "ra07.exe", "C:\\"},
      {"/ra07", "/", "ra07", "/"},
      {"C:ra07.exe", "C:", "ra07.exe", "C:"},
      {"ra07.exe", "", "ra07.exe", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path.toStdString();
    EXPECT_EQ(FileNamePart(c.path), c.name) << c.path.toStdString();
    EXPECT_EQ(ProgramWorkingFolder(c.path), c.working) << c.path.toStdString();
  }
  // These are the two templates offered by the form's parameter menu.
  EXPECT_EQ(DefaultRunParams(), "-s %s -v %v");
  EXPECT_EQ(OldVersionRunParams(), "-s %r%s -v %v");
}

}  // namespace
}  // namespace ktv
