/*
 * Checks the desktop-entry Exec helpers and the search for a plain-text editor program.
 * DesktopExecValue and SplitDesktopExec must round-trip arguments, and SplitDesktopExec returns
 * nullopt for an unclosed quote. Outside Windows, the PlainTextEditor fixture points every XDG
 * folder, the desktop name and PATH into a temporary folder and clears VISUAL and EDITOR. Each
 * test therefore sees only the programs, desktop entries and mimeapps.list files it writes there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DesktopEntry.h"
#include "platform/SystemFolders.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScopedEnvironment.h"

namespace ktv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

using test::Q;

// The field code %f stays bare, while the literal percent in 100% is doubled. Splitting the value
// must then give back all four arguments unchanged.
TEST(DesktopExec, QuotesEveryArgumentSoThatItComesBackUnchanged) {
  const QStringList arguments = {"/opt/My Apps/k$t\"v`\\x", "/o", "%f", "100%"};
  const QString value = DesktopExecValue(arguments);
  // Quoting escapes " ` $ \ with a backslash, and the string escape then doubles every backslash.
  EXPECT_EQ(value, "\"/opt/My Apps/k\\\\$t\\\\\"v\\\\`\\\\\\\\x\" \"/o\" %f \"100%%\"");
  EXPECT_EQ(SplitDesktopExec(value), arguments);
}

// Field codes such as %U and %F come back as ordinary arguments, and \$ inside quotes becomes $.
TEST(DesktopExec, ReadsTheFormsOtherProgramsWrite) {
  EXPECT_EQ(SplitDesktopExec("gedit %U"), QStringList({"gedit", "%U"}));
  EXPECT_EQ(SplitDesktopExec("\"/opt/a b/ed\" --new-window %F"),
            QStringList({"/opt/a b/ed", "--new-window", "%F"}));
  EXPECT_EQ(SplitDesktopExec("sh -c \"echo \\$HOME\""), QStringList({"sh", "-c", "echo $HOME"}));
  EXPECT_EQ(SplitDesktopExec("\"/broken"), std::nullopt);
}

#ifndef _WIN32  // Notepad there; the desktop's rules and the shell scripts below are Linux's

class PlainTextEditor : public testing::Test {
 protected:
  // Every place the lookup searches lies under the temporary folder. XDG_CURRENT_DESKTOP=KDE makes
  // kde-mimeapps.list a desktop-specific defaults file, which DefaultsFollowTheFreedesktopOrder
  // relies on.
  PlainTextEditor() {
    env_.set("XDG_CONFIG_HOME", Q(folder_.path() / "config"));
    env_.set("XDG_CONFIG_DIRS", Q(folder_.path() / "config-dirs"));
    env_.set("XDG_DATA_HOME", Q(folder_.path() / "data"));
    env_.set("XDG_DATA_DIRS", Q(folder_.path() / "data-dirs"));
    env_.set("XDG_CURRENT_DESKTOP", "KDE");
    env_.set("PATH", Q(folder_.path() / "bin"));
    env_.unset("VISUAL");
    env_.unset("EDITOR");
  }

  // An executable file in the folder; returns its path.
  QString program(const std::string& relative) {
    // The script is only a shebang: it is never run, only found as an executable file.
    const fs::path path = folder_.write(relative, "#!/bin/sh\n");
    fs::permissions(path, fs::perms::owner_all);
    return Q(path);
  }
  void desktopEntry(const std::string& relative, const std::string& lines) {
    // lines supplies Exec and any other keys; the group header, Type and Name are the same for
    // every entry.
    folder_.write(relative, "[Desktop Entry]\nType=Application\nName=Editor\n" + lines);
  }
  void defaults(const std::string& relative, const std::string& ids) {
    // ids is written as given, so lists with and without a trailing semicolon both get tested.
    folder_.write(relative, "[Default Applications]\ntext/plain=" + ids + "\n");
  }

  TempFolder folder_;
  test::ScopedEnvironment env_;
};

// With nothing installed, the editor is an empty string, ShortPath returns the path unchanged, and
// neither Windows folder is found.
TEST_F(PlainTextEditor, NoneWhenNothingIsThere) {
  EXPECT_EQ(PlainTextEditorProgram(), QString());
  EXPECT_EQ(ShortPath("/home/u/Sceneria Łódź/td.scn"), "/home/u/Sceneria Łódź/td.scn");
  EXPECT_EQ(WindowsFolder(), std::nullopt);
  EXPECT_EQ(WindowsCursorFolder(), std::nullopt);
}

TEST_F(PlainTextEditor, CommonGraphicalEditorOnThePath) {
  const QString kate = program("bin/kate");
  EXPECT_EQ(PlainTextEditorProgram(), kate);
}

// VISUAL holds an absolute path here and wins over both EDITOR and kate on PATH.
TEST_F(PlainTextEditor, EditorVariablesComeBeforeTheCommonEditors) {
  program("bin/kate");
  const QString visual = program("tools/vis");
  const QString nano = program("bin/nano");
  env_.set("VISUAL", visual);
  env_.set("EDITOR", "nano");
  EXPECT_EQ(PlainTextEditorProgram(), visual);
  // Only the program counts, not its options; a variable naming nothing found is passed over.
  env_.set("VISUAL", "no-such-editor");
  env_.set("EDITOR", "nano -w");
  EXPECT_EQ(PlainTextEditorProgram(), nano);
}

// A mimeapps.list default wins over both VISUAL and kate. The Exec path is quoted because it holds
// a blank, and the program returned is the path named in Exec.
TEST_F(PlainTextEditor, DesktopDefaultComesFirst) {
  program("bin/kate");
  env_.set("VISUAL", program("bin/vis"));
  const QString gedit = program("opt/gedit dir/gedit");
  desktopEntry("data/applications/org.gedit.desktop",
               "Exec=\"" + Q(folder_.path() / "opt/gedit dir/gedit").toStdString() + "\" %U\n");
  defaults("config/mimeapps.list", "org.gedit.desktop;");
  EXPECT_EQ(PlainTextEditorProgram(), gedit);
}

// data-dirs stands for the system data folders, data for the user's, and config-dirs holds the
// desktop-specific list, whose entry wins last here.
TEST_F(PlainTextEditor, DefaultsFollowTheFreedesktopOrder) {
  const QString first = program("bin/first");
  const QString second = program("bin/second");
  desktopEntry("data-dirs/applications/first.desktop", "Exec=first %f\n");
  desktopEntry("data-dirs/applications/second.desktop", "Exec=second\n");
  defaults("data-dirs/applications/mimeapps.list", "first.desktop");
  EXPECT_EQ(DesktopDefaultProgram("text/plain"), first);
  // The user's own list comes before the system's, and the desktop's own list before both.
  defaults("data/applications/mimeapps.list", "second.desktop");
  EXPECT_EQ(DesktopDefaultProgram("text/plain"), second);
  defaults("config-dirs/kde-mimeapps.list", "first.desktop");
  EXPECT_EQ(DesktopDefaultProgram("text/plain"), first);
}

// The ids are tried in order and passed over in turn: one with no desktop file, one needing a
// terminal, one whose Exec uses flatpak's @@ markers, and a hidden one. That leaves good.desktop.
// A type with no defaults at all gives nullopt.
TEST_F(PlainTextEditor, DefaultsThatCannotTakeOurArgumentsAreSkipped) {
  program("bin/vim");
  program("bin/flatpak");
  const QString good = program("bin/good");
  desktopEntry("data/applications/vim.desktop", "Exec=vim %F\nTerminal=true\n");
  desktopEntry("data/applications/flat.desktop",
               "Exec=flatpak run --file-forwarding org.Editor @@ %F @@\n");
  desktopEntry("data/applications/hidden.desktop", "Exec=good %F\nHidden=true\n");
  desktopEntry("data/applications/good.desktop", "Exec=good %F\n");
  defaults("config/mimeapps.list",
           "missing.desktop;vim.desktop;flat.desktop;hidden.desktop;good.desktop;");
  EXPECT_EQ(DesktopDefaultProgram("text/plain"), good);
  EXPECT_EQ(DesktopDefaultProgram("text/html"), std::nullopt);
}

#endif

}  // namespace
}  // namespace ktv
