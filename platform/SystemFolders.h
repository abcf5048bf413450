#pragma once

#include <QString>
#include <optional>

namespace ktv {

// The short (8.3) form of `path` where the file system has one (Windows); elsewhere, and when
// Windows has none for it, the path unchanged.
QString ShortPath(const QString& path);

// The Windows folder ("C:\Windows"). There is none off Windows: callers ask for what they need
// from it through the functions below instead.
std::optional<QString> WindowsFolder();

// The Windows cursor folder (the Windows folder followed by "\Cursors\"), where animated busy
// cursors may lie. None off Windows, so those cursors are simply absent there.
std::optional<QString> WindowsCursorFolder();

// The program file of a plain text editor, offered as the "Notatnik" editor: Notepad in the
// Windows folder on Windows. Elsewhere the desktop's default program for text files, else the
// first of $VISUAL, $EDITOR and a common graphical editor that is found on the PATH. Empty when
// there is none.
QString PlainTextEditorProgram();

// The program of the desktop's default application for `mimeType`, following the freedesktop
// rules for mimeapps.list ($XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME/applications,
// $XDG_DATA_DIRS/applications, each with the current desktop's own list first). Only entries that
// run one program on the file (no terminal, no further arguments) count, since the caller passes
// its own arguments.
std::optional<QString> DesktopDefaultProgram(const QString& mimeType);

}  // namespace ktv
