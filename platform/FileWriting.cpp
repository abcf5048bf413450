#include "FileWriting.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include "FileErrors.h"

#ifdef __unix__
#include <unistd.h>
#endif

namespace ktv {

namespace {

// Why a file the system let us see cannot be replaced, when the failing call told no reason of
// its own (QSaveFile refuses an existing file it may not write before asking the system).
QString UnwritableReason(const QFileInfo& info) {
  if (QStorageInfo(info.absolutePath()).isReadOnly())
    return FailureReason(std::errc::read_only_file_system);
  return FailureReason(std::errc::permission_denied);
}

}  // namespace

std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                           MissingFolder missingFolder) {
  const QFileInfo info(path);
  if (info.isDir()) return FileFailure(path, FailureReason(std::errc::is_a_directory));
  if (info.exists() && !info.isFile()) return FileFailure(path, NotAPlainFileReason());
  const QFileInfo folder(info.absolutePath());
  if (folder.exists() && !folder.isDir()) {
    return FileFailure(path, FailureReason(std::errc::not_a_directory));
  }
  if (!folder.exists()) {
    if (missingFolder == MissingFolder::Fail) return FileFailure(path, NoSuchFolderReason());
    ClearSystemError();
    if (!QDir().mkpath(info.absolutePath())) {
      const std::error_code error = LastSystemError();
      return FileFailure(path, QStringLiteral("nie można utworzyć folderu (%1)")
                                   .arg(error ? FailureReason(error) : UnwritableReason(folder)));
    }
  }
  if (info.exists() && !info.isWritable()) return FileFailure(path, UnwritableReason(info));
  QSaveFile out(path);
  // Unbuffered: a buffered QSaveFile flushes at commit() and there takes a short write on a full
  // disk for success, renaming a truncated file over the old one.
  ClearSystemError();
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return FileFailure(path, FailureReason(out, LastSystemError()));
  }
  qint64 written = 0;
  while (written < bytes.size()) {
    ClearSystemError();
    const qint64 n = out.write(bytes.constData() + written, bytes.size() - written);
    if (n <= 0) {
      const QString reason = FailureReason(out, LastSystemError());
      out.cancelWriting();
      return FileFailure(path, reason);
    }
    written += n;
  }
#ifdef __unix__
  // Some file systems report a full disk only when the data reach it; commit() does not look.
  ClearSystemError();
  if (::fsync(out.handle()) != 0) {
    const std::error_code error = LastSystemError();
    out.cancelWriting();
    return FileFailure(path, FailureReason(error));
  }
#endif
  ClearSystemError();
  if (!out.commit()) return FileFailure(path, FailureReason(out, LastSystemError()));
  return std::nullopt;
}

}  // namespace ktv
