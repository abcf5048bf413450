#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string_view>

#include "MappedFile.h"

namespace ktv {

// The bytes of one text file, followed by padding that lets LineCursor look at whole 64-byte
// blocks without checking for the end. Kept between reads: a buffer that is large enough is
// reused, so reading many files costs no fresh memory (whose first touch is slow) each time.
// Large files are mapped instead of copied where the system allows it.
class TextBuffer {
 public:
  static constexpr std::size_t kBlock = 64;
  // Smaller files are copied: below this, mapping and unmapping cost more than the copy.
  static constexpr std::size_t kMapAtLeast = std::size_t{256} << 10;

  TextBuffer();
  ~TextBuffer();
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  enum class ReadResult { Read, CannotOpen, CannotRead };
  // Replaces the contents with the whole file.
  ReadResult readFile(const std::filesystem::path& path);
  // Replaces the contents with the rest of `in`, read in one go when it holds `expected` bytes.
  // A stream that fails before its end gives CannotRead and leaves the buffer empty.
  ReadResult readStream(std::istream& in, std::size_t expected);
  // Replaces the contents with `text` (for tests and small inputs).
  void assign(std::string_view text);

  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  // The file was shortened by another program while this buffer mapped it: some of what was
  // read is not the file's.
  bool damaged() const;

 private:
  // Room for `size` bytes and the padding, keeping the first `keep` bytes.
  char* reserve(std::size_t size, std::size_t keep);
  void pad();

  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_ = 0;
  std::unique_ptr<MappedFile> mapped_;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Walks the lines of a TextBuffer by the scenery format's rules: byte 0x1A ends the text; a line
// ends at its first CR or LF; the next line starts after the next LF, so a lone CR hides the rest
// of its line. Line ends are found for 64 bytes at a time and kept as a bit mask, so short lines
// cost a bit scan each.
class LineCursor {
 public:
  // A byte that ends the text wherever it stands.
  static constexpr char kEndOfText = '\x1A';

  explicit LineCursor(const TextBuffer& text) : data_(text.data()), size_(text.size()) {}

  // The next line without its ending; a view without data (null data()) at the end of the text.
  // Returned by value, in registers where the platform allows: a caller that loads a view its
  // callee just stored through a reference, half by half, waits for the stores to drain.
  std::string_view next() {
    std::size_t end = findMark(pos_);
    if (pos_ >= size_) return {};  // at the end, or the text ends right here
    const std::string_view line(data_ + pos_, end - pos_);
    if (end < size_ && data_[end] == '\r') {
      // CR LF ends the line; a lone CR hides the rest of it, up to the next LF.
      if (end + 1 < size_ && data_[end + 1] == '\n') {
        ++end;
      } else {
        while (end < size_ && data_[end] != '\n') end = findMark(end + 1);
      }
    }
    pos_ = end < size_ ? end + 1 : size_;
    return line;
  }
  bool atEnd();

 private:
  // Offset of the first CR, LF or 0x1A at or after `from`; size_ when there is none. Inline: it
  // runs for every line, and mostly finds the mark in the block already scanned.
  std::size_t findMark(std::size_t from) {
    std::size_t base = from & ~(TextBuffer::kBlock - 1);
    if (base != blockBase_) scanBlock(base);
    std::uint64_t marks = blockMarks_ & (~std::uint64_t{0} << (from - base));
    while (marks == 0) {
      base += TextBuffer::kBlock;
      scanBlock(base);
      marks = blockMarks_;
    }
    const std::size_t at = base + static_cast<std::size_t>(std::countr_zero(marks));
    if (at < size_ && data_[at] == kEndOfText) size_ = at;  // the text ends here
    return at < size_ ? at : size_;
  }
  // Finds the marks of the block at `base`.
  void scanBlock(std::size_t base);

  const char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  std::size_t blockBase_ = static_cast<std::size_t>(-1);
  std::uint64_t blockMarks_ = 0;
};

}  // namespace ktv
