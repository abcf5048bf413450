#include "FileWriting.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef __unix__
#include <unistd.h>
#endif

namespace ktv {

std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                           MissingFolder missingFolder) {
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) return QStringLiteral("%1: not a plain file").arg(path);
  if (missingFolder == MissingFolder::Create && !QDir().mkpath(info.absolutePath())) {
    return QStringLiteral("%1: cannot create the folder").arg(info.absolutePath());
  }
  QSaveFile out(path);
  // Unbuffered: a buffered QSaveFile flushes at commit() and there takes a short write on a full
  // disk for success, renaming a truncated file over the old one.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return QStringLiteral("%1: %2").arg(path, out.errorString());
  }
  qint64 written = 0;
  while (written < bytes.size()) {
    const qint64 n = out.write(bytes.constData() + written, bytes.size() - written);
    if (n <= 0) {
      const QString error = out.errorString();
      out.cancelWriting();
      return QStringLiteral("%1: %2").arg(path, error);
    }
    written += n;
  }
#ifdef __unix__
  // Some file systems report a full disk only when the data reach it; commit() does not look.
  if (::fsync(out.handle()) != 0) {
    out.cancelWriting();
    return QStringLiteral("%1: the data could not be written to the disk").arg(path);
  }
#endif
  if (!out.commit()) return QStringLiteral("%1: %2").arg(path, out.errorString());
  return std::nullopt;
}

}  // namespace ktv
