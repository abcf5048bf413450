#pragma once

#include <string>
#include <string_view>

namespace ktv {

// Names in scenery files are Windows-1250 bytes; the model keeps them as bytes and converts only
// for display and for text the user types.
std::string Cp1250ToUtf8(std::string_view bytes);

// Characters that Windows-1250 cannot hold become '?'. Invalid UTF-8 bytes also become '?'.
std::string Utf8ToCp1250(std::string_view text);

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Keyword comparison of the scenery format: ASCII letters compared without case.
bool EqualsIgnoreAsciiCase(std::string_view text, std::string_view lowerKeyword);

}  // namespace ktv
