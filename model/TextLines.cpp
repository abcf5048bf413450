#include "TextLines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

#if !defined(KTV_PORTABLE_LINE_SCAN) && \
    (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#include <emmintrin.h>
#define KTV_HAVE_SSE2 1
#endif

namespace ktv {

namespace {

constexpr char kEndOfText = '\x1A';

// Bit i set when byte i of the 64 at `p` is CR, LF or 0x1A.
std::uint64_t LineMarks(const char* p) {
#ifdef KTV_HAVE_SSE2
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i eot = _mm_set1_epi8(kEndOfText);
  std::uint64_t marks = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                                     _mm_cmpeq_epi8(v, eot));
    marks |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(hit)))
             << (16 * i);
  }
  return marks;
#else
  // Eight bytes at a time: a byte equal to c becomes zero after xor, and the exact zero-byte
  // test sets its high bit; the eight high bits are then gathered into one byte.
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  const auto zeros = [](std::uint64_t v) { return ~(((v & kLow7) + kLow7) | v | kLow7); };
  std::uint64_t marks = 0;
  for (int i = 0; i < 8; ++i) {
    std::uint64_t word = 0;  // byte k of the text in bits 8k..8k+7, whatever the machine
    for (int k = 7; k >= 0; --k) word = word << 8 | static_cast<unsigned char>(p[8 * i + k]);
    const std::uint64_t high = zeros(word ^ (kOnes * '\n')) | zeros(word ^ (kOnes * '\r')) |
                               zeros(word ^ (kOnes * static_cast<unsigned char>(kEndOfText)));
    const std::uint64_t gathered = ((high >> 7) * 0x0102040810204080ull) >> 56;
    marks |= gathered << (8 * i);
  }
  return marks;
#endif
}

}  // namespace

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
}

void TextBuffer::assign(std::string_view text) {
  std::memcpy(reserve(text.size(), 0), text.data(), text.size());
  size_ = text.size();
  pad();
}

TextBuffer::ReadResult TextBuffer::readFile(const std::filesystem::path& path) {
  size_ = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadResult::CannotOpen;
  std::error_code ec;
  const auto expected = std::filesystem::file_size(path, ec);
  // One read of the expected size; a file that grew meanwhile is read on to its new end.
  std::size_t room = ec ? std::size_t{1} << 16 : static_cast<std::size_t>(expected);
  std::size_t got = 0;
  for (;;) {
    char* bytes = reserve(room, got);
    in.read(bytes + got, static_cast<std::streamsize>(room - got));
    got += static_cast<std::size_t>(in.gcount());
    if (in.bad()) return ReadResult::CannotRead;
    if (got < room || in.peek() == std::char_traits<char>::eof()) break;
    room += room / 2 + (std::size_t{1} << 16);
  }
  size_ = got;
  pad();
  return ReadResult::Read;
}

std::size_t LineCursor::findMark(std::size_t from) {
  std::size_t base = from & ~(TextBuffer::kBlock - 1);
  if (base != blockBase_) {
    blockBase_ = base;
    blockMarks_ = LineMarks(data_ + base);
  }
  std::uint64_t marks = blockMarks_ & (~std::uint64_t{0} << (from - base));
  while (marks == 0) {
    base += TextBuffer::kBlock;
    blockBase_ = base;
    blockMarks_ = marks = LineMarks(data_ + base);
  }
  const std::size_t at = base + static_cast<std::size_t>(std::countr_zero(marks));
  if (at < size_ && data_[at] == kEndOfText) size_ = at;  // the text ends here
  return std::min(at, size_);
}

bool LineCursor::atEnd() {
  if (pos_ < size_ && data_[pos_] == kEndOfText) size_ = pos_;
  return pos_ >= size_;
}

bool LineCursor::next(std::string_view& line) {
  if (atEnd()) {
    line = {};
    return false;
  }
  std::size_t end = findMark(pos_);
  line = std::string_view(data_ + pos_, end - pos_);
  if (end < size_ && data_[end] == '\r') {
    // CR LF ends the line; a lone CR hides the rest of it, up to the next LF.
    while (end < size_ && data_[end] != '\n') end = findMark(end + 1);
  }
  pos_ = end < size_ ? end + 1 : size_;
  return true;
}

}  // namespace ktv
