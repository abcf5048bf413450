#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ktv {

enum class MissingFolder { Create, Fail };

// Replaces the file at `path` with `bytes` as one step: they are written to a temporary file
// beside it, flushed to the disk and renamed over the old file, so that a full disk, missing
// rights or a crash leave either the old file or the new one, never a part of either. An existing
// file keeps its permissions; a symbolic link is followed to its file. Refuses to replace anything
// that is not a plain file (a folder, a device, a pipe). Returns what went wrong ("<path>: <the
// reason>", in the words of FailureReason()), or nothing on success.
std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                           MissingFolder missingFolder = MissingFolder::Create);

}  // namespace ktv
