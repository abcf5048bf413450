#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace ktv {

// The freedesktop desktop entry format, as far as the viewer writes and reads it: its own entry
// for the scenery file type, and other programs' entries when looking for a text editor.

// The Exec value (as it stands in the file) that runs `arguments`: every argument quoted, with
// the escapes the format asks for. Arguments that are field codes ("%f", "%F", "%u", "%U") are
// written bare so the desktop fills them in.
QString DesktopExecValue(const QStringList& arguments);

// The reverse of DesktopExecValue for any Exec value: the program and its arguments, field codes
// kept as they are ("%f"), "%%" turned into "%". Nothing when the quoting is broken.
std::optional<QStringList> SplitDesktopExec(const QString& value);

bool IsDesktopFieldCode(const QString& argument);

// The keys of one group ("Desktop Entry", "Default Applications") of a desktop entry or
// mimeapps.list file, values as they stand in the file (UnescapeDesktopString gives the text;
// SplitDesktopExec takes an Exec value as it stands); localized keys ("Name[pl]") are left out.
// Empty when the file or the group is missing.
QMap<QString, QString> ReadDesktopGroup(const QString& path, const QString& group);

// The string escapes of the format (\s \n \t \r \\) applied and undone.
QString EscapeDesktopString(const QString& text);
QString UnescapeDesktopString(const QString& text);

}  // namespace ktv
