#include "TokenReader.h"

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

// SplitLine's words for a line shorter than 64 bytes, taken from the masks of word starts and ends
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

  // Every word but the last, which is pushed below, where the walk pushes it.
  std::size_t previousEnd = 0;
  bool single = true;
  while ((starts & (starts - 1)) != 0) {
    const auto start = static_cast<std::size_t>(std::countr_zero(starts));
    const auto end = static_cast<std::size_t>(std::countr_zero(ends));
    starts &= starts - 1;
    ends &= ends - 1;
    words.emplace_back(line.data() + start, end - start);
    if (words.size() == maxWords) return true;
    previousEnd = end;
    single = false;
  }
  const auto lastStart = static_cast<std::size_t>(std::countr_zero(starts));
  const auto lastEnd = static_cast<std::size_t>(std::countr_zero(ends));
  const bool skippedRun = single ? lastStart > 0 : lastStart - previousEnd >= 2;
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
  if (line.size() >= 64) {
    // Longer lines are rare among those split (terrain lines are skipped unsplit): walked bytewise.
    SplitOptions options;
    options.minWords = minWords;
    options.maxWords = maxWords;
    return SplitLine(line, words, options, handler);
  }
  words.clear();
  if (line.empty()) return true;
  if (maxWords == 0) maxWords = 255;
  char bytes[64]{};
  std::memcpy(bytes, line.data(), line.size());
  return SplitShortWords(line, bytes, words, minWords, maxWords, handler);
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
