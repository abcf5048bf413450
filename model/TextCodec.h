#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ktv {

// Names in scenery files are Windows-1250 bytes; the model keeps them as bytes and converts only
// for display and for text the user types.
std::string Cp1250ToUtf8(std::string_view bytes);

// Characters that Windows-1250 cannot hold become '?'. Invalid UTF-8 bytes also become '?'.
std::string Utf8ToCp1250(std::string_view text);

// A word quoted in a message (from a file or the command line) can be any length; the message
// shows at most this many characters of it, then "…".
inline constexpr std::size_t kQuotedWordLength = 80;

// Windows-1250 bytes as UTF-8 for a message, cut to kQuotedWordLength characters.
std::string QuotedWord(std::string_view cp1250Bytes);

// UTF-8 text for a message, cut to kQuotedWordLength characters (code points).
std::string QuotedUtf8Word(std::string_view utf8Text);

inline char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Keyword comparison of the scenery format: ASCII letters compared without case. Inline: the
// reader asks it of nearly every line, and the length alone mostly answers.
inline bool EqualsIgnoreAsciiCase(std::string_view text, std::string_view lowerKeyword) {
  if (text.size() != lowerKeyword.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiLower(text[i]) != lowerKeyword[i]) return false;
  }
  return true;
}

}  // namespace ktv
