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

  std::string_view rest = line;
  for (;;) {
    std::size_t at = rest.find(sep);
    if (at == std::string_view::npos) {
      words.push_back(rest);
      if (words.size() < options.minWords) {
        return handler == nullptr || handler->ignoreTooFewWords(rest, words.size());
      }
      return true;
    }
    if (options.collapseSeparators) {
      std::size_t skip = 0;
      while (skip < rest.size() && rest[skip] == sep) ++skip;
      rest.remove_prefix(skip);
      if (rest.empty()) return true;
      at = rest.find(sep);
    }
    const std::string_view word = at == std::string_view::npos ? rest : rest.substr(0, at);
    words.push_back(word);
    if (words.size() == maxWords) return true;
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
  }
}

}  // namespace ktv
