#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ktv::test {

// tests/data and examples/ of the source tree. Every name here is UTF-8.
std::filesystem::path FixturePath(std::string_view relative);
std::filesystem::path ExamplePath(std::string_view relative);

// The bytes of a whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// A fresh folder under the system's temporary folder, removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to the file `relative` (folders created) and returns its path, spelled with
  // the system's own separators ("a/b.scn" as "a\\b.scn" on Windows).
  std::filesystem::path write(std::string_view relative, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace ktv::test
