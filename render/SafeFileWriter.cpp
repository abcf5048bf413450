#include "SafeFileWriter.h"

#include <QFile>
#include <cerrno>
#include <random>
#include <system_error>

#ifdef __unix__
#include <unistd.h>
#endif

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

[[noreturn]] void Fail(const fs::path& target, const std::string& reason) {
  throw FileWriteError(PathToQString(target).toStdString() + ": " + reason);
}

[[noreturn]] void Fail(const fs::path& target, const QFile& file) {
  Fail(target, file.errorString().toStdString());
}

// Writes everything; a short write is followed by another, so that the reason of a failure
// (a full disk, a size limit) is the platform's and not just "not everything was written".
void WriteAll(QFile& file, const QByteArray& bytes, const fs::path& reportAs) {
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) Fail(reportAs, file);
    done += n;
  }
  if (!file.flush()) Fail(reportAs, file);
}

void WriteInPlace(const fs::path& target, const QByteArray& bytes) {
  QFile file(PathToQString(target));
  if (!file.open(QIODevice::WriteOnly)) Fail(target, file);
  WriteAll(file, bytes, target);
  file.close();
  if (file.error() != QFileDevice::NoError) Fail(target, file);
}

// A new file beside the target with a name nobody else uses.
fs::path OpenTemporaryBeside(const fs::path& target, QFile& file) {
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    const fs::path candidate =
        target.parent_path() / (target.filename().native() +
                                fs::path(".tmp" + std::to_string(random() % 1000000)).native());
    file.setFileName(PathToQString(candidate));
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return candidate;
    std::error_code ec;
    if (attempt >= 20 || !fs::exists(candidate, ec)) Fail(target, file);
  }
}

}  // namespace

void WriteFileReplacing(const fs::path& given, const QByteArray& bytes) {
  std::error_code ec;
  fs::path target = given;
  // A link is followed: the file it points to is replaced, the link stays.
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  const fs::file_status status = fs::status(target, ec);
  if (fs::is_directory(status)) {
    Fail(given, std::make_error_code(std::errc::is_a_directory).message());
  }
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    WriteInPlace(target, bytes);
    return;
  }

  QFile file;
  const fs::path temporary = OpenTemporaryBeside(target, file);
  try {
    WriteAll(file, bytes, given);
#ifdef __unix__
    // Some file systems report a full disk only when the data reach it; and a rename that
    // reaches the disk before the data could leave an empty picture after a crash.
    if (::fsync(file.handle()) != 0)
      Fail(given, std::error_code(errno, std::generic_category()).message());
#endif
    file.close();
    if (file.error() != QFileDevice::NoError) Fail(given, file);
    if (fs::is_regular_file(status)) fs::permissions(temporary, status.permissions(), ec);
    fs::rename(temporary, target, ec);
    if (ec) Fail(given, ec.message());
  } catch (...) {
    file.close();
    fs::remove(temporary, ec);
    throw;
  }
}

}  // namespace ktv
