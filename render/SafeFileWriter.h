#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace ktv {

// A file could not be written. The message names the file and the reason (FailureReason()).
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `bytes` as the whole content of `target`. A regular file (new or existing) is written
// to a temporary file beside it, which is renamed over the target only once everything is
// written; on any failure the target is left as it was and the temporary file is removed. An
// existing target keeps its permissions; a symbolic link is followed. A target that exists and is
// not a regular file (a device, a pipe) has no content to protect and is written in place.
// Throws FileWriteError.
void WriteFileReplacing(const std::filesystem::path& target, const QByteArray& bytes);

// The path as Qt spells it (native encoding on each platform).
QString PathToQString(const std::filesystem::path& path);

}  // namespace ktv
