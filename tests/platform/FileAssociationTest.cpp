/*
 * Checks how the scenery file type is registered for the desktop. RegisterSceneryFileType writes
 * registry-style keys into a classes key-value file, then a desktop entry and a MIME package under
 * the data home, and then runs the desktop's two cache tools. RegisterEditVerb adds or renames an
 * edit verb in the same places. The fixture points the settings file, the data home and PATH into
 * a temporary folder, so every file lands there and each cache tool run leaves one line in a log.
 * The tests check that a second run changes nothing, that failures name the key or file that
 * failed, and that Exec lines keep awkward program paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/DesktopEntry.h"
#include "platform/FileAssociation.h"
#include "platform/KeyValueFile.h"
#include "tests/support/FifoTrap.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScopedEnvironment.h"

namespace ktv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

using test::Q;
// QString::toStdString gives UTF-8, and on POSIX fs::path keeps those bytes as they are, so names
// with Polish letters reach the file system unchanged.
fs::path P(const QString& path) {
  return fs::path(path.toStdString());
}

#ifndef _WIN32  // the desktop files and the shell scripts below are those of a Linux desktop

// The user's folders in a temporary folder, with stand-ins for the desktop's cache tools that
// note each folder they were run on.
class FileAssociation : public testing::Test {
 protected:
  // The classes file is found beside the settings file the variable names (see StoreLocation
  // below), which is why classesFile() sits in the same folder.
  FileAssociation() {
    env_.set(kSettingsFileVariable, Q(folder_.path() / "config/VelkarSoft/settings.ini"));
    env_.set("XDG_DATA_HOME", Q(folder_.path() / "data"));
    // PATH holds only the bin folder, so the two scripts written below are the only tools that can
    // be found and run.
    env_.set("PATH", Q(folder_.path() / "bin"));
    for (const char* tool : {"update-mime-database", "update-desktop-database"}) {
      // Each script appends its own name and its first argument to the log, so the log shows which
      // tool ran, in what order and on which folder.
      const fs::path script =
          folder_.write(std::string("bin/") + tool, "#!/bin/sh\necho \"" + std::string(tool) +
                                                        " $1\" >> '" + log().string() + "'\n");
      // Without the execute bit the scripts could not be started.
      fs::permissions(script, fs::perms::owner_all);
    }
  }

  // Holds one line per cache tool run; it does not exist until a tool runs.
  fs::path log() const { return folder_.path() / "tools.log"; }
  fs::path classesFile() const { return folder_.path() / "config/VelkarSoft/classes.ini"; }
  // Reopens the classes file on each call, so it reads what was saved to disk; an absent value
  // reads as "<missing>" so that tests compare plain strings.
  QString classValue(const QString& key) const {
    return KeyValueFile(Q(classesFile())).value(key, QString()).value_or("<missing>");
  }
  // A program file the editor verb can point to.
  QString existingProgram() { return Q(folder_.write("editors/ed", "#!/bin/sh\n")); }

  // Members are destroyed in reverse order: env_ restores the environment before folder_ is
  // removed.
  TempFolder folder_;
  test::ScopedEnvironment env_;
};

// No edit verb is written until RegisterEditVerb is called, which is why the edit key is still
// missing at the end of the checks.
TEST_F(FileAssociation, WritesTheMissingKeysOnce) {
  RegisterSceneryFileType("/opt/ktv/ktv");

  EXPECT_EQ(classValue(".scn"), "RA07 Scenery File");
  EXPECT_EQ(classValue("RA07 Scenery File"), "RA07 Scenery File");
  EXPECT_EQ(classValue("RA07 Scenery File\\DefaultIcon"), "\"/opt/ktv/ktv\"");
  EXPECT_EQ(classValue("RA07 Scenery File\\shell"), "open");
  EXPECT_EQ(classValue("RA07 Scenery File\\shell\\open"), "Otwórz z KTV");
  // A class command quotes the program and the %1 placeholder; the desktop entry below quotes the
  // program and the switch and leaves %f bare.
  EXPECT_EQ(classValue("RA07 Scenery File\\shell\\open\\command"), "\"/opt/ktv/ktv\" /o \"%1\"");
  EXPECT_EQ(classValue("RA07 Scenery File\\shell\\print"), "Drukuj z KTV");
  EXPECT_EQ(classValue("RA07 Scenery File\\shell\\print\\command"), "\"/opt/ktv/ktv\" /p \"%1\"");
  EXPECT_EQ(classValue("RA07 Scenery File\\shell\\edit"), "<missing>");

  const std::string desktop = test::ReadFileBytes(P(DesktopEntryPath()));
  EXPECT_NE(desktop.find("Exec=\"/opt/ktv/ktv\" \"/o\" %f\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("MimeType=application/x-ra07-scenery;\n"), std::string::npos);
  // The icon path is absolute and lies under the data home that the fixture set.
  EXPECT_NE(desktop.find("Icon=" + (folder_.path() / "data/icons/hicolor/128x128/apps/"
                                                     "velkarsoft-ktv.png\n")
                                       .string()),
            std::string::npos)
      << desktop;
  // Only print is listed here; an edit action appears only after RegisterEditVerb.
  EXPECT_NE(desktop.find("Actions=print;\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("[Desktop Action print]\nName=Drukuj z KTV\n"
                         "Exec=\"/opt/ktv/ktv\" \"/p\" %f\n"),
            std::string::npos)
      << desktop;
  const std::string mime = test::ReadFileBytes(P(MimePackagePath()));
  EXPECT_NE(mime.find("<glob pattern=\"*.scn\"/>"), std::string::npos);
  // Exactly two runs, the MIME tool before the desktop tool, each given its own folder under the
  // data home.
  EXPECT_EQ(test::ReadFileBytes(log()), "update-mime-database " +
                                            (folder_.path() / "data/mime").string() +
                                            "\nupdate-desktop-database " +
                                            (folder_.path() / "data/applications").string() + "\n");

  // Another start, from another place: nothing is updated, nothing is rewritten or refreshed.
  const std::string classesBefore = test::ReadFileBytes(classesFile());
  // The program has moved, yet the class keys are byte for byte the same: keys that are already
  // present are not rewritten.
  RegisterSceneryFileType("/new/place/ktv");
  EXPECT_EQ(test::ReadFileBytes(classesFile()), classesBefore);
  EXPECT_EQ(test::ReadFileBytes(P(DesktopEntryPath())), desktop);
  const std::string calls = test::ReadFileBytes(log());
  // Still two lines, so neither tool ran a second time.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 2) << calls;
}

TEST_F(FileAssociation, ExtensionOfAnotherClassKeepsItsValue) {
  // "@" is the default value's name in the file, so the extension already belongs to another
  // class.
  folder_.write("config/VelkarSoft/classes.ini", "[.scn]\n@=Other.Document\n");
  RegisterSceneryFileType("/opt/ktv/ktv");
  EXPECT_EQ(classValue(".scn"), "Other.Document");
  EXPECT_EQ(classValue("RA07 Scenery File\\shell\\open\\command"), "\"/opt/ktv/ktv\" /o \"%1\"");
  // The desktop's MIME type goes with the extension key, which was not ours to write.
  EXPECT_FALSE(fs::exists(P(MimePackagePath())));
  // The desktop entry is still written; only the MIME package depends on owning the extension.
  EXPECT_TRUE(fs::exists(P(DesktopEntryPath())));
}

TEST_F(FileAssociation, WorksWithoutTheCacheTools) {
  // A folder with no tools in it: registration completes without them and no log is ever made.
  env_.set("PATH", Q(folder_.path() / "empty"));
  RegisterSceneryFileType("/opt/ktv/ktv");
  EXPECT_TRUE(fs::exists(P(DesktopEntryPath())));
  EXPECT_FALSE(fs::exists(log()));
}

TEST_F(FileAssociation, KeyThatCannotBeCreatedIsReportedWithItsName) {
  // A non-empty folder stands where the classes file should be, so the store cannot read it.
  fs::create_directories(classesFile() / "in the way");
  try {
    RegisterSceneryFileType("/opt/ktv/ktv");
    FAIL() << "no error";
  } catch (const RegistryError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Failed to create key .scn (" + classesFile().string() +
                  ": nie udało się go odczytać (to jest folder, a nie plik), więc pozostawiono "
                  "go bez zmian)");
  }
  // The class step fails before the desktop step, so no desktop entry is made.
  EXPECT_FALSE(fs::exists(P(DesktopEntryPath())));
}

TEST_F(FileAssociation, DesktopFileThatCannotBeCreatedIsReportedWithItsPath) {
  // For the desktop file, the path itself serves as the key name, so it appears twice in the
  // message.
  fs::create_directories(P(DesktopEntryPath()) / "in the way");
  try {
    RegisterSceneryFileType("/opt/ktv/ktv");
    FAIL() << "no error";
  } catch (const RegistryError& e) {
    EXPECT_EQ(std::string(e.what()), "Failed to create key " + DesktopEntryPath().toStdString() +
                                         " (" + DesktopEntryPath().toStdString() +
                                         ": to jest folder, a nie plik)");
  }
}

#ifdef __unix__
TEST_F(FileAssociation, APipeInThePlaceOfTheDesktopFileIsReportedNotWaitedOn) {
  // The parent folder must exist before the pipe can be made in it.
  fs::create_directories(P(DesktopEntryPath()).parent_path());
  test::FifoTrap pipe(P(DesktopEntryPath()));
  try {
    RegisterSceneryFileType("/opt/ktv/ktv");
    FAIL() << "no error";
  } catch (const RegistryError& e) {
    EXPECT_EQ(std::string(e.what()), "Failed to create key " + DesktopEntryPath().toStdString() +
                                         " (" + DesktopEntryPath().toStdString() +
                                         ": to nie jest zwykły plik)");
  }
  // A nonzero result from stop() is reported as the pipe having been opened.
  EXPECT_EQ(pipe.stop(), 0) << "the pipe was opened";
}
#endif

// An empty name, a missing program and a folder are all refused, and nothing about edit reaches
// the classes file or the desktop entry.
TEST_F(FileAssociation, EditVerbNeedsANamedEditorThatExists) {
  RegisterSceneryFileType("/opt/ktv/ktv");
  EXPECT_FALSE(RegisterEditVerb("/opt/ktv/ktv", "", existingProgram()));
  EXPECT_FALSE(RegisterEditVerb("/opt/ktv/ktv", "Notatnik", Q(folder_.path() / "missing")));
  EXPECT_FALSE(RegisterEditVerb("/opt/ktv/ktv", "Notatnik", Q(folder_.path())));  // a folder
  EXPECT_EQ(classValue("RA07 Scenery File\\shell\\edit"), "<missing>");
  EXPECT_EQ(test::ReadFileBytes(P(DesktopEntryPath())).find("edit"), std::string::npos);
}

TEST_F(FileAssociation, EditVerbIsRewrittenWithEachNewName) {
  RegisterSceneryFileType("/opt/ktv/ktv");
  const QString editor = existingProgram();
  ASSERT_TRUE(RegisterEditVerb("/opt/ktv/ktv", "Notatnik", editor));
  EXPECT_EQ(classValue("RA07 Scenery File\\shell\\edit"), "Edytuj w Notatnik");
  // "Command" here and "command" elsewhere name the same key, since the store ignores letter case.
  EXPECT_EQ(classValue("RA07 Scenery File\\shell\\edit\\Command"), "\"/opt/ktv/ktv\" /e \"%1\"");

  ASSERT_TRUE(RegisterEditVerb("/opt/ktv/ktv", "Gedit Żółty", editor));
  EXPECT_EQ(classValue("RA07 Scenery File\\shell\\edit"), "Edytuj w Gedit Żółty");
  const std::string desktop = test::ReadFileBytes(P(DesktopEntryPath()));
  // The edit action is added after print.
  EXPECT_NE(desktop.find("Actions=print;edit;\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("[Desktop Action edit]\nName=Edytuj w Gedit \xC5\xBB\xC3\xB3\xC5\x82ty\n"
                         "Exec=\"/opt/ktv/ktv\" \"/e\" %f\n"),
            std::string::npos)
      << desktop;

  // The same registration at the next start changes nothing and wakes no cache tool.
  const std::string logBefore = test::ReadFileBytes(log());
  // The same name and editor a second time still return true, but leave the log as it was.
  ASSERT_TRUE(RegisterEditVerb("/opt/ktv/ktv", "Gedit Żółty", editor));
  EXPECT_EQ(test::ReadFileBytes(log()), logBefore);
}

TEST_F(FileAssociation, EditVerbCreatesTheClassWhenMissing) {
  // No class exists yet, so the edit verb creates the class with its default value.
  ASSERT_TRUE(RegisterEditVerb("/opt/ktv/ktv", "Notatnik", existingProgram()));
  EXPECT_EQ(classValue("RA07 Scenery File"), "RA07 Scenery File");
  EXPECT_EQ(classValue("RA07 Scenery File\\shell\\edit"), "Edytuj w Notatnik");
  // Without an open verb there is nothing for a desktop entry to start by default.
  EXPECT_FALSE(fs::exists(P(DesktopEntryPath())));
  // The start-up association still counts the class as present and adds nothing to it.
  RegisterSceneryFileType("/opt/ktv/ktv");
  // The class already exists, so the start-up registration adds no open verb to it.
  EXPECT_EQ(classValue("RA07 Scenery File\\shell\\open\\command"), "<missing>");
  // The extension key was still missing, so that key is written.
  EXPECT_EQ(classValue(".scn"), "RA07 Scenery File");
}

#endif

// The program path holds a blank, a dollar sign, non-ASCII letters and a backslash, and splitting
// the Exec line back must give the path unchanged.
TEST(SceneryDesktopEntry, ProgramPathsWithBlanksAndDollarsSurvive) {
  TempFolder folder;
  KeyValueFile classes(Q(folder.path() / "classes.ini"));
  const QString program = QStringLiteral("/home/jan/Moje $Programy/Łódź\\ktv");
  // The desktop text is built only from these two keys: the shell default and the open command.
  classes.setValue("RA07 Scenery File\\shell", "", "open");
  classes.setValue("RA07 Scenery File\\shell\\open\\command", "", VerbCommand(program, "/o"));
  const QString text = QString::fromUtf8(SceneryDesktopEntry(classes));
  // Adding 5 steps past "Exec=" to the start of the command itself.
  const qsizetype start = text.indexOf("Exec=") + 5;
  // The length runs up to the line's newline, so only the Exec value is split.
  const QString exec = text.mid(start, text.indexOf('\n', start) - start);
  EXPECT_EQ(SplitDesktopExec(exec), QStringList({program, "/o", "%f"}));
}

}  // namespace
}  // namespace ktv
