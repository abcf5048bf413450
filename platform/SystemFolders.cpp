/*
 * Finds system folders and programs for the viewer. On Windows the short path, the Windows folder
 * and Notepad come from system calls. Elsewhere a short path comes back unchanged and the Windows
 * folders are absent. The text editor is instead looked up in the freedesktop mimeapps.list files,
 * then in $VISUAL and $EDITOR, then in a fixed list of editors. DesktopDefaultProgram walks the
 * lists from MimeAppsLists in order, finds each listed entry with DesktopEntryFile and accepts it
 * only through SimpleProgramOf. Nothing is cached: every call reads the environment and the files
 * afresh.
 */
#include "SystemFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "DesktopEntry.h"
#include "KeyValueStore.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace ktv {

#ifdef _WIN32

// The first call, with no buffer, returns the length needed including the terminator; the second
// returns the characters written without it. So a length of 12 must give 11 written. Any failure,
// or a result that no longer fits, gives back the path unchanged.
QString ShortPath(const QString& path) {
  const std::wstring wide = QDir::toNativeSeparators(path).toStdWString();
  const DWORD length = GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (length == 0) return path;
  std::wstring buffer(length, L'\0');
  const DWORD written = GetShortPathNameW(wide.c_str(), buffer.data(), length);
  if (written == 0 || written >= length) return path;
  buffer.resize(written);
  return QString::fromStdWString(buffer);
}

// GetWindowsDirectoryW returns the characters copied without the terminator, or the size it would
// need when the buffer is too small, so any length over MAX_PATH counts as failure.
std::optional<QString> WindowsFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
  if (length == 0 || length > MAX_PATH) return std::nullopt;
  return QString::fromWCharArray(buffer, static_cast<qsizetype>(length));
}

// The trailing backslash lets callers append a cursor file name directly.
std::optional<QString> WindowsCursorFolder() {
  const std::optional<QString> windows = WindowsFolder();
  if (!windows) return std::nullopt;
  return *windows + QStringLiteral("\\Cursors\\");
}

// When the Windows folder cannot be read, the fixed default folder is used instead.
QString PlainTextEditorProgram() {
  return WindowsFolder().value_or(QStringLiteral("C:\\Windows")) + QStringLiteral("\\notepad.exe");
}

// On Windows there are no mimeapps lists; PlainTextEditorProgram does not call this there.
std::optional<QString> DesktopDefaultProgram(const QString&) {
  return std::nullopt;
}

#else

QString ShortPath(const QString& path) {
  return path;
}

std::optional<QString> WindowsFolder() {
  return std::nullopt;
}

std::optional<QString> WindowsCursorFolder() {
  return std::nullopt;
}

namespace {

// Graphical editors that open a file given as their only argument, most common first.
const char* const kCommonEditors[] = {"gnome-text-editor", "gedit", "kwrite", "kate",
                                      "mousepad",          "xed",   "pluma",  "featherpad",
                                      "leafpad",           "geany"};

// A colon-separated folder list from the environment, or `fallback` when the variable is unset or
// empty. Relative entries are dropped and the rest are cleaned, so "/opt/share/::rel" gives just
// "/opt/share".
QStringList PathList(const char* variable, const QString& fallback) {
  QString value = qEnvironmentVariable(variable);
  if (value.isEmpty()) value = fallback;
  QStringList folders;
  for (const QString& folder : value.split(u':', Qt::SkipEmptyParts)) {
    if (QDir::isAbsolutePath(folder)) folders << QDir::cleanPath(folder);
  }
  return folders;
}

// A program name or path as a runnable file, or empty.
QString ResolveProgram(const QString& program) {
  // A name holding a slash is a path (a relative one is taken from the current folder) and must be
  // an executable regular file; a bare name is searched on the PATH.
  if (program.isEmpty()) return {};
  if (program.contains(u'/')) {
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
  }
  return QStandardPaths::findExecutable(program);
}

// The mimeapps.list files in the order the freedesktop rules give them.
QStringList MimeAppsLists() {
  // XDG_CURRENT_DESKTOP may name several desktops, e.g. "ubuntu:GNOME". Each gives a lowercased
  // "<name>-mimeapps.list" ahead of the plain list in every folder, so the config home yields
  // ubuntu-mimeapps.list, gnome-mimeapps.list, then mimeapps.list.
  QStringList desktops;
  for (const QString& name :
       qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts)) {
    desktops << name.toLower();
  }
  // The folder order is the priority order: config home, config dirs, data home's applications,
  // then each data dir's applications.
  QStringList folders;
  folders << ConfigHomeFolder();
  folders << PathList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
  folders << DataHomeFolder() + QStringLiteral("/applications");
  for (const QString& data :
       PathList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))) {
    folders << data + QStringLiteral("/applications");
  }
  QStringList files;
  for (const QString& folder : folders) {
    for (const QString& desktop : desktops) {
      files << folder + u'/' + desktop + QStringLiteral("-mimeapps.list");
    }
    files << folder + QStringLiteral("/mimeapps.list");
  }
  return files;
}

// The first existing regular file under applications/ wins, searching the data home before the
// data dirs.
std::optional<QString> DesktopEntryFile(const QString& id) {
  QStringList folders;
  folders << DataHomeFolder();
  folders << PathList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
  for (const QString& folder : folders) {
    const QString path = folder + QStringLiteral("/applications/") + id;
    if (QFileInfo(path).isFile()) return path;
  }
  return std::nullopt;
}

// The program of an entry that runs one program on the file, else nothing.
std::optional<QString> SimpleProgramOf(const QString& desktopFile) {
  const QMap<QString, QString> entry =
      ReadDesktopGroup(desktopFile, QStringLiteral("Desktop Entry"));
  // An entry marked Hidden counts as removed.
  if (entry.value(QStringLiteral("Hidden")) == u"true") return std::nullopt;
  // A terminal editor started without a terminal shows nothing.
  if (entry.value(QStringLiteral("Terminal")) == u"true") return std::nullopt;
  // An Exec line that cannot be split, or that splits into nothing, rejects the entry.
  const std::optional<QStringList> exec = SplitDesktopExec(entry.value(QStringLiteral("Exec")));
  if (!exec || exec->isEmpty()) return std::nullopt;
  // Every word after the program must be a field code, as IsDesktopFieldCode judges it, because
  // the caller's own arguments take their place. A fixed option rejects the entry.
  for (qsizetype i = 1; i < exec->size(); ++i) {
    if (!IsDesktopFieldCode(exec->at(i))) return std::nullopt;
  }
  // The program must resolve to a runnable file now, or the entry does not count.
  const QString program = ResolveProgram(exec->front());
  if (program.isEmpty()) return std::nullopt;
  return program;
}

}  // namespace

// Lists are read in priority order, and each list's ids (separated by ";") from left to right. An
// id that is not installed or not simple falls through to the next one. With
// "text/plain=a.desktop;b.desktop" and a.desktop missing, b.desktop is tried.
std::optional<QString> DesktopDefaultProgram(const QString& mimeType) {
  for (const QString& list : MimeAppsLists()) {
    const QMap<QString, QString> defaults =
        ReadDesktopGroup(list, QStringLiteral("Default Applications"));
    for (const QString& id : defaults.value(mimeType).split(u';', Qt::SkipEmptyParts)) {
      const std::optional<QString> file = DesktopEntryFile(id.trimmed());
      if (!file) continue;  // not installed: the next one counts
      if (std::optional<QString> program = SimpleProgramOf(*file)) return program;
    }
  }
  return std::nullopt;
}

QString PlainTextEditorProgram() {
  if (std::optional<QString> program = DesktopDefaultProgram(QStringLiteral("text/plain"))) {
    return *program;
  }
  // The fallbacks run in order: the desktop's default, then $VISUAL, then $EDITOR, then the first
  // common editor on the PATH.
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    // Only the program: these variables may carry options ("code -w") meant for other callers.
    const QStringList words =
        qEnvironmentVariable(variable).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An unset or blank variable yields no words and is skipped.
    if (words.isEmpty()) continue;
    const QString program = ResolveProgram(words.front());
    if (!program.isEmpty()) return program;
  }
  // The list is tried in order, so the first editor found on the PATH wins.
  for (const char* name : kCommonEditors) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!program.isEmpty()) return program;
  }
  // Empty when nothing is found; the caller has to handle it.
  return {};
}

#endif

}  // namespace ktv
