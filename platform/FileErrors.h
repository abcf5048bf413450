#pragma once

#include <QString>
#include <system_error>

class QFileDevice;

namespace ktv {

// Why a file could not be read or written, in the viewer's own Polish words, so that a message
// reads in one language whatever the system's language and whichever layer failed: the system's
// own texts come partly from Qt's translation and partly from the C library, and mix Polish
// with English. The common reasons have words of ours:
//   brak miejsca na dysku, system plików tylko do odczytu, brak uprawnień,
//   nie ma takiego folderu (pliku), to nie jest folder, ...
// Any other reason is told by the system's own text after "błąd systemu".
QString FailureReason(std::error_code error);

// The error of the system call that failed last on this thread: errno, or GetLastError() on
// Windows. ClearSystemError() before the call and LastSystemError() right after its failure;
// a failure that set nothing then reads as no error (a default std::error_code).
std::error_code LastSystemError();
void ClearSystemError();

// The reason of a QFile's or QSaveFile's last failure: ours for `systemError` (taken right after
// the failure) when it tells one, else from the device's kind of error, else its own text.
QString FailureReason(const QFileDevice& file, std::error_code systemError);

// Shorthands: FailureReason() of a std::errc, and the reasons a file's place can have that no
// system call tells as such.
QString FailureReason(std::errc error);
QString NoSuchFolderReason();   // "nie ma takiego folderu": the folder a file should go in
QString NotAPlainFileReason();  // "to nie jest zwykły plik": a pipe or a device in its place

// "<path>: <reason>", the way every message names a file and what went wrong with it.
QString FileFailure(const QString& path, const QString& reason);

}  // namespace ktv
