#include "TokenReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "ByteMask.h"

namespace ktv {

bool SplitLine(std::string_view line, std::vector<std::string_view>& words,
               const SplitOptions& options, TooFewWordsHandler* handler) {
  if (!options.append) words.clear();
  if (line.empty()) return true;
  if (options.stripComments && !options.commentMarker.empty()) {
    const std::size_t at = line.find(options.commentMarker);
    if (at != std::string_view::npos) line = line.substr(0, at);
    if (line.empty()) return true;
  }
  const std::size_t maxWords = options.maxWords == 0 ? 255 : options.maxWords;
  const char sep = options.separator;

  // The rest of the line is [p, end).
  const char* p = line.data();
  const char* const end = p + line.size();
  const auto findSeparator = [&](const char* from) {
    while (from != end && *from != sep) ++from;
    return from;
  };
  const char* at = findSeparator(p);
  for (;;) {
    if (at == end) {
      words.emplace_back(p, static_cast<std::size_t>(end - p));
      if (words.size() < options.minWords) {
        return handler == nullptr || handler->ignoreTooFewWords(words.back(), words.size());
      }
      return true;
    }
    if (options.collapseSeparators && *p == sep) {
      while (p != end && *p == sep) ++p;
      if (p == end) return true;
      at = findSeparator(p);
    }
    words.emplace_back(p, static_cast<std::size_t>(at - p));
    if (words.size() == maxWords) return true;
    p = at == end ? end : at + 1;
    at = findSeparator(p);
  }
}

namespace {

// The spaces of one line, looked at 64 bytes at a time.
class LineSpaces {
 public:
  explicit LineSpaces(std::string_view line) : text_(line.data()), size_(line.size()) {}

  // Offset of the first space at or after `from`; the line's size when there is none.
  std::size_t nextSpace(std::size_t from) { return next(from, 0); }
  // Offset of the first byte other than a space at or after `from`; the size when there is none.
  std::size_t nextNonSpace(std::size_t from) { return next(from, ~std::uint64_t{0}); }

 private:
  std::size_t next(std::size_t from, std::uint64_t flip) {
    while (from < size_) {
      const std::size_t chunk = from & ~std::size_t{63};
      if (chunk != chunk_) load(chunk);
      const std::uint64_t bits = (spaces_ ^ flip) & (~std::uint64_t{0} << (from - chunk));
      if (bits != 0)
        return std::min(size_, chunk + static_cast<std::size_t>(std::countr_zero(bits)));
      from = chunk + 64;
    }
    return size_;
  }
  void load(std::size_t chunk) {
    chunk_ = chunk;
    if (size_ - chunk >= 64) {
      spaces_ = ByteMask64<' '>(text_ + chunk);
      return;
    }
    // The line's last bytes, followed by bytes that are not spaces: nothing past the line is read.
    char tail[64];
    std::memset(tail, 'x', sizeof tail);
    std::memcpy(tail, text_ + chunk, size_ - chunk);
    spaces_ = ByteMask64<' '>(tail);
  }

  const char* text_;
  std::size_t size_;
  std::size_t chunk_ = static_cast<std::size_t>(-1);
  std::uint64_t spaces_ = 0;
};

// SplitLine's walk with the default options, step for step; only the search for the next space
// (or the next word after a run of them) is done on the blocks' bit masks. For lines of any length.
bool SplitWordsStepwise(std::string_view line, std::vector<std::string_view>& words,
                        std::size_t minWords, std::size_t maxWords, TooFewWordsHandler* handler) {
  const std::size_t end = line.size();
  LineSpaces spaces(line);
  std::size_t p = 0;  // the rest of the line is [p, end)
  std::size_t at = spaces.nextSpace(p);
  for (;;) {
    if (at == end) {
      words.emplace_back(line.data() + p, end - p);
      if (words.size() < minWords) {
        return handler == nullptr || handler->ignoreTooFewWords(words.back(), words.size());
      }
      return true;
    }
    if (at == p) {  // a run of spaces: skipped
      p = spaces.nextNonSpace(p);
      if (p == end) return true;
      at = spaces.nextSpace(p);
    }
    words.emplace_back(line.data() + p, at - p);
    if (words.size() == maxWords) return true;
    p = at == end ? end : at + 1;
    at = spaces.nextSpace(p);
  }
}

// The same words for a line shorter than 64 bytes, taken from the masks of word starts and ends
// all at once. The walk's quirks come down to its last word: it is followed by an extra empty word
// when the walk reached it by skipping a run of spaces (two or more, or any before the first word)
// and it ends the line, or when exactly one space follows it; and the minimum is checked only
// where the walk would check it.
// `bytes` holds the line's bytes and whatever follows them, 64 in all; the "//" comment is cut
// here as well.
bool SplitShortWords(std::string_view line, const char* bytes, std::vector<std::string_view>& words,
                     std::size_t minWords, std::size_t maxWords, TooFewWordsHandler* handler) {
  std::size_t n = line.size();
  std::uint64_t inLine = (std::uint64_t{1} << n) - 1;
  const std::uint64_t slashes = ByteMask64<'/'>(bytes) & inLine;
  const std::uint64_t comments = slashes & (slashes >> 1);  // a slash with another after it
  if (comments != 0) {
    n = static_cast<std::size_t>(std::countr_zero(comments));
    inLine = (std::uint64_t{1} << n) - 1;
  }
  const std::uint64_t wordBytes = ~ByteMask64<' '>(bytes) & inLine;
  if (wordBytes == 0) return true;  // only spaces
  std::uint64_t starts = wordBytes & ~(wordBytes << 1);
  std::uint64_t ends = ~wordBytes & (wordBytes << 1);  // one past each word; bit n at the most

  const int count = std::popcount(starts);
  std::size_t lastStart = 0, lastEnd = 0, previousEnd = 0;
  for (int i = 0; i < count; ++i) {
    previousEnd = lastEnd;
    lastStart = static_cast<std::size_t>(std::countr_zero(starts));
    lastEnd = static_cast<std::size_t>(std::countr_zero(ends));
    starts &= starts - 1;
    ends &= ends - 1;
    if (i + 1 == count) break;  // the last word is pushed below, where the walk pushes it
    words.emplace_back(line.data() + lastStart, lastEnd - lastStart);
    if (words.size() == maxWords) return true;
  }
  const bool skippedRun = count == 1 ? lastStart > 0 : lastStart - previousEnd >= 2;
  const std::size_t trailing = n - lastEnd;
  words.emplace_back(line.data() + lastStart, lastEnd - lastStart);
  if (trailing == 0 && !skippedRun) {
    // The walk pushes the word that ends the line and checks the minimum.
  } else {
    if (words.size() == maxWords || trailing >= 2) return true;
    words.emplace_back(line.data() + n, 0);
  }
  if (words.size() < minWords) {
    return handler == nullptr || handler->ignoreTooFewWords(words.back(), words.size());
  }
  return true;
}

}  // namespace

bool SplitWords(std::string_view line, std::vector<std::string_view>& words, std::size_t minWords,
                std::size_t maxWords, TooFewWordsHandler* handler) {
  words.clear();
  if (line.empty()) return true;
  if (maxWords == 0) maxWords = 255;
  if (line.size() < 64) {
    char bytes[64]{};
    std::memcpy(bytes, line.data(), line.size());
    return SplitShortWords(line, bytes, words, minWords, maxWords, handler);
  }
  const std::size_t comment = line.find("//");
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  if (line.empty()) return true;
  return SplitWordsStepwise(line, words, minWords, maxWords, handler);
}

bool SplitBufferWords(std::string_view line, std::vector<std::string_view>& words,
                      std::size_t minWords, std::size_t maxWords, TooFewWordsHandler* handler) {
  words.clear();
  // An empty line may be no line at all (after the text's end), with nothing to look at.
  if (line.empty()) return true;
  if (line.size() >= 64) return SplitWords(line, words, minWords, maxWords, handler);
  if (maxWords == 0) maxWords = 255;
  return SplitShortWords(line, line.data(), words, minWords, maxWords, handler);
}

std::string_view FirstWord(std::string_view line) {
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p != end && *p == ' ') ++p;
  const char* const start = p;
  // The comment marker cuts the line wherever it stands; before this word it leaves no word.
  while (p != end && *p != ' ' && !(*p == '/' && p + 1 != end && p[1] == '/')) ++p;
  return {start, static_cast<std::size_t>(p - start)};
}

}  // namespace ktv
