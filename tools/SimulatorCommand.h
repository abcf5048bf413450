#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <variant>

namespace ktv {

// The parameter template the simulator window starts with and offers as the default.
QString DefaultRunParams();
// The template for simulator versions older than June 2003, which want the scenery relative to
// the simulator's folder.
QString OldVersionRunParams();

// The parts of a path as Windows and Linux write it: the folder with its trailing separator
// ("C:\Sim\" of "C:\Sim\ra07.exe"), and the name after it. A drive ("C:x.scn") ends a folder too.
QString FolderPart(const QString& path);
QString FileNamePart(const QString& path);

// The folder a started program runs in: the folder of `programPath` without its trailing
// separator (a root folder keeps it); empty (the current folder) for a bare program name.
QString ProgramWorkingFolder(const QString& programPath);

// Paths are compared as the file system compares them: without case on Windows.
#ifdef _WIN32
inline constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// What the simulator's command line is made of.
struct SimulatorContext {
  QString sceneryShortPath;    // the loaded scenery file, in its short form
  QString simulatorShortPath;  // the simulator program, in its short form
  QString vehicle;             // the vehicle to drive, or "ghostview"
};

// A %r that cannot be made relative: the text of the error box, and nothing is started.
struct RelativePathError {
  QString message;
};

// The simulator's arguments from `parameterTemplate`. The template is split into arguments first,
// as a Windows command line is (blanks separate, double quotes group), so that a placeholder
// always expands within one argument: a path with blanks stays one argument, and templates that
// quote their placeholders ("%p%s") work the same. In each argument "%s" becomes the scenery's
// file name, "%r" its folder relative to the simulator's folder, "%p" its folder (both with the
// trailing separator), "%v" the vehicle; then every backslash, placeholder or not, becomes a
// slash. Placeholders are case-sensitive and only those the user wrote count: inserted text (a
// file named "x%v.scn") is never expanded again. %r needs the scenery's folder to lie inside the
// simulator's folder; otherwise the result is the error, whose text shows the parameters
// expanded so far.
std::variant<QStringList, RelativePathError> ExpandSimulatorParameters(
    const QString& parameterTemplate, const SimulatorContext& context,
    Qt::CaseSensitivity pathCase = kPathCase);

}  // namespace ktv
