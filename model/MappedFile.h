#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

namespace ktv {

// Whether this system's files can be mapped at all: on Unix-like systems. Elsewhere (Windows)
// MappedFile::map() always gives nullptr and every file is read into memory.
#if defined(__unix__) || defined(__APPLE__)
inline constexpr bool kMappedFilesAvailable = true;
#else
inline constexpr bool kMappedFilesAvailable = false;
#endif

// A file's bytes mapped into memory rather than copied, so that a large scenery file is read at
// the cost of walking it once. Read-only. Where the system offers no such mapping, map() gives
// nullptr and the caller reads the file the usual way; so it does when the file cannot be opened.
//
// A mapped file that another program shortens meanwhile would end this program (the system
// signals the touch of a page that no longer exists). Such a touch is caught: the page reads as
// zeros from then on, and damaged() tells that what was read is not the file.
class MappedFile {
 public:
  // The `padding` bytes after the file's end hold `fill`. So do the `padding` bytes after the
  // file's last page, which are not the file's and stay when the pages before them are lost: a
  // scan that stops at `fill` stops there at the latest.
  static std::unique_ptr<MappedFile> map(const std::filesystem::path& path, std::size_t padding,
                                         char fill);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const char* data() const { return base_; }
  std::size_t size() const { return size_; }
  bool damaged() const;

 private:
  MappedFile(char* base, std::size_t size, std::size_t length, int watch);

  char* base_;
  std::size_t size_;    // of the file
  std::size_t length_;  // of the whole mapping, the padding included
  int watch_;           // the slot that tells this mapping's pages apart
};

}  // namespace ktv
