#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace ktv {

// Splits a parameter text the way a Windows command line is split, so the templates users wrote
// for Windows programs keep working: blanks (spaces, tabs) separate arguments, double quotes group
// blanks into an argument and are removed ("C:\My Sim\x.scn" is one argument; a"b c"d is
// "ab cd"; "" is an empty argument), and backslashes are ordinary characters. An unclosed quote
// runs to the end of the text.
QStringList SplitWindowsCommandLine(QStringView text);

// The command line a Windows program reads back as exactly `arguments`: an argument that is
// empty or holds a blank or a double quote goes in double quotes, with the backslashes before a
// quote doubled and the quote written as \"; any other argument stays as it is. The templates'
// placeholders are expanded into single arguments, and this is how such an argument (a path with
// blanks) is handed to a Windows program and shown to the user.
QString JoinWindowsCommandLine(const QStringList& arguments);

// Starts `program` detached from the viewer with `arguments` in `workingFolder` (the viewer's
// current folder when empty). Each argument reaches the program as one, whatever it holds.
// A bare program name is looked up on the PATH. A file that is not a program (a document, or a
// Windows program without the right to run) is opened with the desktop's handler for it
// instead, as the Windows shell does; its arguments are then dropped. Returns whether the start
// succeeded.
bool StartProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder = {});

// Opens a document, a folder, a mail address ("mailto:...") or a web address with the desktop's
// default handler. Returns whether the desktop accepted it.
bool OpenDocument(const QString& target);

// What OpenDocument hands the desktop: addresses with a scheme of two or more letters as they
// are, anything else (including "C:\..." paths) as a local file.
QUrl DocumentUrl(const QString& target);

}  // namespace ktv
