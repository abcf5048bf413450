#pragma once

// A small program that stands in for the simulator or an editor: it writes the folder it was
// started in and then each of its arguments, one a line, to a record file beside it.
#include <QString>
#include <QThread>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/Fixtures.h"

namespace ktv::test {

class RecordingProgram {
 public:
  // Writes the program as `relative` inside `folder`.
  RecordingProgram(const TempFolder& folder, const std::string& relative) {
    record_ = folder.path() / (relative + ".record");
    // Written aside and renamed, so that a record that exists is complete.
    program_ = folder.write(
        relative, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                      record_.string() + ".part'\nmv '" + record_.string() + ".part' '" +
                      record_.string() + "'\n");
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
  }

  QString path() const { return QString::fromStdString(program_.string()); }

  // What the program recorded: its folder, then its arguments, each followed by a line break;
  // nothing when it was not started within about five seconds.
  std::optional<QString> waitForRecord(int tries = 500) const {
    for (int i = 0; i < tries && !std::filesystem::exists(record_); ++i) QThread::msleep(10);
    if (!std::filesystem::exists(record_)) return std::nullopt;
    return QString::fromStdString(ReadFileBytes(record_));
  }

  // A short wait, for a program that must not start.
  bool started() const { return waitForRecord(50).has_value(); }

 private:
  std::filesystem::path program_;
  std::filesystem::path record_;
};

}  // namespace ktv::test
