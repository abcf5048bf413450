#include "TokenReader.h"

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
