#pragma once

// Paths of the tests' temporary files as Qt takes them.
#include <QString>
#include <filesystem>

namespace ktv::test {

inline QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace ktv::test
