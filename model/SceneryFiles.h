#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TextLines.h"
#include "WindowsPath.h"

namespace ktv {

// A scenery file that exists but cannot be read. Ends the whole read, like a conversion error.
class SceneryFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The files of one read. Real sceneries include the same files over and over (a line at many
// origins, an object at every place it stands), so where an include line leads is worked out
// once per folder and name, and a file read a second time keeps its bytes for the reads after.
// The file system is taken to stay as it is while the read lasts.
class SceneryFiles {
 public:
  // What is known of one file, whatever names led to it.
  struct Known {
    std::size_t reads = 0;
    std::unique_ptr<TextBuffer> kept;  // its bytes, once it has been read twice
  };
  struct Target {
    std::filesystem::path path;
    std::filesystem::path canonical;  // for telling a file that includes itself
    Known* known;
  };

  // The file `name` (as written in a file of `folder`) names, or nullptr when it names no file.
  const Target* resolve(const std::filesystem::path& folder, std::string_view name);
  // The main file, which the caller knows to exist.
  const Target& mainFile(const std::filesystem::path& path);

  // The size of the file as it will be read; 0 when it cannot be told.
  std::uintmax_t size(const Target& target);
  // The file's bytes, valid while no other file of the same include level is read; `size` is what
  // size() told. Throws SceneryFileError when the file cannot be opened or read.
  const TextBuffer& text(const Target& target, std::size_t level, std::uintmax_t size);

  // Throws SceneryFileError when the file's bytes were lost while it was read from `text`.
  static void checkIntact(const Target& target, const TextBuffer& text);

  std::size_t keptBytes() const { return keptBytes_; }

 private:
  const Target& targetFor(std::filesystem::path path);
  TextBuffer& levelBuffer(std::size_t level);

  FolderListings listings_;
  std::deque<Target> targets_;
  using PathText = std::filesystem::path::string_type;          // wide on Windows
  std::unordered_map<PathText, const Target*> byName_;          // by folder and name
  std::unordered_map<PathText, std::unique_ptr<Known>> known_;  // by canonical path
  std::vector<std::unique_ptr<TextBuffer>> levels_;             // one buffer per include level
  std::size_t keptBytes_ = 0;
};

}  // namespace ktv
