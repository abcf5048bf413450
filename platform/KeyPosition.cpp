#include "KeyPosition.h"

#include <string_view>

namespace ktv {

#if defined(_WIN32)

int LatinKeyAtKey(std::uint32_t, std::uint32_t nativeVirtualKey) {
  // Virtual-key codes of letters and digits are the characters themselves.
  const bool letterOrDigit = (nativeVirtualKey >= 'A' && nativeVirtualKey <= 'Z') ||
                             (nativeVirtualKey >= '0' && nativeVirtualKey <= '9');
  return letterOrDigit ? static_cast<int>(nativeVirtualKey) : 0;
}

#else

int LatinKeyAtKey(std::uint32_t nativeScanCode, std::uint32_t) {
  // The rows of a PC keyboard by key code (the kernel's plus 8).
  struct Row {
    std::uint32_t first;
    std::string_view keys;
  };
  static constexpr Row kRows[] = {
      {10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
  for (const Row& row : kRows) {
    if (nativeScanCode >= row.first && nativeScanCode - row.first < row.keys.size()) {
      return row.keys[nativeScanCode - row.first];
    }
  }
  return 0;
}

#endif

}  // namespace ktv
