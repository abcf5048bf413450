/*
 * Turns error codes from the C library, Windows and Qt's file devices into the viewer's own Polish
 * reasons, with the system's text as a fallback. Callers clear the thread's error with
 * ClearSystemError() before a call, read it with LastSystemError() right after a failure, and pass
 * it to FailureReason(), which first looks the code up in a fixed table. FileFailure() then puts
 * the path in front of the reason.
 */
#include "FileErrors.h"

#include <QFileDevice>
#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace ktv {

namespace {

// One table row: an error condition and its text; several conditions share one text.
struct Reason {
  std::errc code;
  const char16_t* text;
};

// The reasons a user meets when writing pictures and settings or reading sceneries.
const Reason kReasons[] = {
    {std::errc::no_space_on_device, u"brak miejsca na dysku"},
    {std::errc::read_only_file_system, u"system plików jest tylko do odczytu"},
    {std::errc::permission_denied, u"brak uprawnień"},
    {std::errc::operation_not_permitted, u"brak uprawnień"},
    {std::errc::no_such_file_or_directory, u"nie ma takiego pliku ani folderu"},
    {std::errc::not_a_directory, u"część ścieżki nie jest folderem"},
    {std::errc::is_a_directory, u"to jest folder, a nie plik"},
    {std::errc::file_too_large, u"plik jest za duży"},
    {std::errc::filename_too_long, u"nazwa pliku jest za długa"},
    {std::errc::too_many_files_open, u"otwarto zbyt wiele plików"},
    {std::errc::too_many_files_open_in_system, u"otwarto zbyt wiele plików"},
    {std::errc::io_error, u"błąd odczytu lub zapisu na urządzeniu"},
    {std::errc::device_or_resource_busy, u"plik jest zajęty"},
    {std::errc::text_file_busy, u"plik jest zajęty"},
    {std::errc::too_many_symbolic_link_levels, u"zbyt wiele dowiązań symbolicznych"},
    {std::errc::not_enough_memory, u"za mało pamięci"},
    {std::errc::no_such_device, u"nie ma takiego urządzenia"},
    {std::errc::no_such_device_or_address, u"nie ma takiego urządzenia"},
};

}  // namespace

QString FailureReason(std::error_code error) {
  // A default error_code, which LastSystemError() gives when the failing call set nothing, has no
  // known cause.
  if (!error) return QStringLiteral("nieznany błąd");
  for (const Reason& reason : kReasons) {
    // Comparing with a std::errc compares error conditions, so an errno in the system or the
    // generic category matches the same row.
    if (error == reason.code) return QString::fromUtf16(reason.text);
  }
#ifdef EDQUOT
  // EDQUOT has no std::errc value, so it is matched by raw value, and only in the system category.
  if (error.category() == std::system_category() && error.value() == EDQUOT)
    return QStringLiteral("przekroczony przydział miejsca na dysku");
#endif
  return QStringLiteral("błąd systemu: ") + QString::fromLocal8Bit(error.message());
}

std::error_code LastSystemError() {
#ifdef _WIN32
  // GetLastError() is read first; when it is zero, errno is used instead, so a failure that only
  // set errno is still read.
  if (const DWORD code = GetLastError(); code != 0)
    return std::error_code(static_cast<int>(code), std::system_category());
  return std::error_code(errno, std::generic_category());
#else
  // POSIX system_category codes map onto generic conditions, so the table lookups in
  // FailureReason() match them.
  return std::error_code(errno, std::system_category());
#endif
}

void ClearSystemError() {
  errno = 0;
#ifdef _WIN32
  SetLastError(0);
#endif
}

QString FailureReason(const QFileDevice& file, std::error_code systemError) {
  // A code taken from the system is preferred to QFileDevice's coarser kind of error.
  if (systemError) return FailureReason(systemError);
  switch (file.error()) {
    case QFileDevice::ResourceError:
      return QStringLiteral("za mało miejsca na dysku lub innych zasobów systemu");
    case QFileDevice::PermissionsError:
      return QStringLiteral("brak uprawnień");
    default:
      return QStringLiteral("błąd systemu: ") + file.errorString();
  }
}

QString FailureReason(std::errc error) {
  return FailureReason(std::make_error_code(error));
}

QString NoSuchFolderReason() {
  return QStringLiteral("nie ma takiego folderu");
}

QString NotAPlainFileReason() {
  return QStringLiteral("to nie jest zwykły plik");
}

QString FileFailure(const QString& path, const QString& reason) {
  return path + QStringLiteral(": ") + reason;
}

}  // namespace ktv
