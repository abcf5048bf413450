#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace ktv {

// The bytes of one text file, followed by padding that lets LineCursor look at whole 64-byte
// blocks without checking for the end. Kept between reads: a buffer that is large enough is
// reused, so reading many files costs no fresh memory (whose first touch is slow) each time.
class TextBuffer {
 public:
  static constexpr std::size_t kBlock = 64;

  enum class ReadResult { Read, CannotOpen, CannotRead };
  // Replaces the contents with the whole file.
  ReadResult readFile(const std::filesystem::path& path);
  // Replaces the contents with `text` (for tests and small inputs).
  void assign(std::string_view text);

  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }

 private:
  // Room for `size` bytes and the padding, keeping the first `keep` bytes.
  char* reserve(std::size_t size, std::size_t keep);
  void pad();

  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

// Walks the lines of a TextBuffer by the scenery format's rules: byte 0x1A ends the text; a line
// ends at its first CR or LF; the next line starts after the next LF, so a lone CR hides the rest
// of its line. Line ends are found for 64 bytes at a time and kept as a bit mask, so short lines
// cost a bit scan each.
class LineCursor {
 public:
  explicit LineCursor(const TextBuffer& text) : data_(text.data()), size_(text.size()) {}

  // The next line without its ending; false at the end of the text.
  bool next(std::string_view& line);
  bool atEnd();

 private:
  // Offset of the first CR, LF or 0x1A at or after `from`; size_ when there is none.
  std::size_t findMark(std::size_t from);

  const char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  std::size_t blockBase_ = static_cast<std::size_t>(-1);
  std::uint64_t blockMarks_ = 0;
};

}  // namespace ktv
