#include "TextLines.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "ByteMask.h"

namespace ktv {

char* TextBuffer::reserve(std::size_t size, std::size_t keep) {
  const std::size_t needed = size + 2 * kBlock;
  if (needed > capacity_) {
    // Grown by half again at least, so a run of slightly larger files does not allocate each time.
    const std::size_t capacity = std::max(needed, capacity_ + capacity_ / 2);
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    if (keep != 0) std::memcpy(bigger.get(), bytes_.get(), keep);
    bytes_ = std::move(bigger);
    capacity_ = capacity;
  }
  return bytes_.get();
}

// LF bytes after the text to the end of the block after the one it ends in: a block scan never
// reads past them and always finds a mark at size().
void TextBuffer::pad() {
  const std::size_t end = (size_ / kBlock + 2) * kBlock;
  std::memset(bytes_.get() + size_, '\n', end - size_);
  data_ = bytes_.get();
}

TextBuffer::TextBuffer() {
  assign({});
}

TextBuffer::~TextBuffer() = default;

bool TextBuffer::damaged() const {
  return mapped_ != nullptr && mapped_->damaged();
}

void TextBuffer::assign(std::string_view text) {
  mapped_.reset();
  char* bytes = reserve(text.size(), 0);
  if (!text.empty()) std::memcpy(bytes, text.data(), text.size());
  size_ = text.size();
  pad();
}

TextBuffer::ReadResult TextBuffer::readFile(const std::filesystem::path& path) {
  assign({});  // empty, and no longer mapped, should the file not be read
  std::error_code ec;
  const auto expected = std::filesystem::file_size(path, ec);
  if (!ec && expected >= kMapAtLeast) {
    mapped_ = MappedFile::map(path, 2 * kBlock, '\n');
    if (mapped_ != nullptr) {
      size_ = mapped_->size();
      data_ = mapped_->data();
      return ReadResult::Read;
    }
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadResult::CannotOpen;
  // Files of the system (under /proc, for one) tell no size, or a size of 0, and have more.
  return readStream(in, ec ? std::size_t{1} << 16 : static_cast<std::size_t>(expected));
}

TextBuffer::ReadResult TextBuffer::readStream(std::istream& in, std::size_t expected) {
  assign({});
  // One read of the expected size; a file that grew meanwhile is read on to its new end.
  std::size_t room = expected;
  std::size_t got = 0;
  for (;;) {
    char* bytes = reserve(room, got);
    in.read(bytes + got, static_cast<std::streamsize>(room - got));
    got += static_cast<std::size_t>(in.gcount());
    // A read that fails is no end of the file: what came before it is not the whole text.
    if (in.bad()) break;
    if (got < room) break;
    if (in.peek() == std::char_traits<char>::eof()) break;
    room += room / 2 + (std::size_t{1} << 16);
  }
  if (in.bad()) {
    assign({});
    return ReadResult::CannotRead;
  }
  size_ = got;
  pad();
  return ReadResult::Read;
}

void LineCursor::scanBlock(std::size_t base) {
  blockBase_ = base;
  blockMarks_ = ByteMask64<'\n', '\r', kEndOfText>(data_ + base);
}

bool LineCursor::atEnd() {
  if (pos_ < size_ && data_[pos_] == kEndOfText) size_ = pos_;
  return pos_ >= size_;
}

}  // namespace ktv
