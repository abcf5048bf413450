#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace ktv {

// Asked when a line has fewer words than required. Returns true to go on with the words found
// ("Ignore"), false to stop ("OK"). Without a handler the split goes on.
class TooFewWordsHandler {
 public:
  virtual bool ignoreTooFewWords(std::string_view lastWord, std::size_t wordCount) = 0;

 protected:
  ~TooFewWordsHandler() = default;
};

struct SplitOptions {
  char separator = ' ';
  bool append = false;
  std::size_t minWords = 0;
  std::size_t maxWords = 0;  // 0 means 255
  bool stripComments = true;
  std::string_view commentMarker = "//";
  bool collapseSeparators = true;
};

// Splits one line of a scenery file into words. The words are views into `line`. Returns false
// when the handler chose to stop after too few words.
//
// The rules reproduce the scenery format exactly, quirks included: a line ending in a separator,
// or whose last word follows two or more separators, gets an extra empty word when the maximum
// allows; the minimum is checked only when the rest of the line runs out of separators.
bool SplitLine(std::string_view line, std::vector<std::string_view>& words,
               const SplitOptions& options, TooFewWordsHandler* handler);

// The first word the reader's usual split gives (SplitWords with at most one word), or an empty
// view when it gives none: the line holds only spaces, or a comment before any word. Costs a
// look at the first word only, where most lines the reader skips are told apart.
std::string_view FirstWord(std::string_view line);

// The reader's usual split: the same words as SplitLine with the default options (space
// separator, "//" comments, separators collapsed), for a line shorter than 64 bytes
// found from the bit masks of one block.
bool SplitWords(std::string_view line, std::vector<std::string_view>& words, std::size_t minWords,
                std::size_t maxWords, TooFewWordsHandler* handler);

// The same for a line of a TextBuffer, whose padding lets the split look at the 64 bytes from the
// line's start without copying them first.
bool SplitBufferWords(std::string_view line, std::vector<std::string_view>& words,
                      std::size_t minWords, std::size_t maxWords, TooFewWordsHandler* handler);

}  // namespace ktv
