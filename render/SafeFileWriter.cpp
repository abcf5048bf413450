#include "SafeFileWriter.h"

#include <QFile>
#include <system_error>

#include "platform/FileErrors.h"
#include "platform/FileWriting.h"

namespace fs = std::filesystem;

namespace ktv {

QString PathToQString(const fs::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

namespace {

[[noreturn]] void Fail(const fs::path& target, const QString& reason) {
  throw FileWriteError(FileFailure(PathToQString(target), reason).toStdString());
}

// A device or a pipe has no content to protect: it is written directly.
void WriteInPlace(const fs::path& target, const QByteArray& bytes) {
  QFile file(PathToQString(target));
  ClearSystemError();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    Fail(target, FailureReason(file, LastSystemError()));
  for (qint64 done = 0; done < bytes.size();) {
    ClearSystemError();
    const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) Fail(target, FailureReason(file, LastSystemError()));
    done += n;
  }
}

}  // namespace

void WriteFileReplacing(const fs::path& target, const QByteArray& bytes) {
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  if (fs::is_directory(status)) Fail(target, FailureReason(std::errc::is_a_directory));
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    WriteInPlace(target, bytes);
    return;
  }
  // A picture goes only where the user pointed: a missing folder is an error, not created.
  if (const auto failure = WriteFileAtomically(PathToQString(target), bytes, MissingFolder::Fail)) {
    throw FileWriteError(failure->toStdString());
  }
}

}  // namespace ktv
