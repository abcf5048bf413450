#include <gtest/gtest.h>

#include "platform/KeyPosition.h"

namespace ktv {
namespace {

TEST(KeyPosition, LettersAndDigitsGoByTheirLatinName) {
#if defined(_WIN32)
  // The virtual key, whatever the scan code.
  const struct {
    std::uint32_t virtualKey;
    int key;
  } cases[] = {{'A', 'A'}, {'Z', 'Z'}, {'0', '0'}, {'9', '9'}, {0x70 /* F1 */, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(LatinKeyAtKey(30, c.virtualKey), c.key) << c.virtualKey;
#else
  // The key's place (X11 and Wayland key codes), whatever the layout's symbol on it.
  const struct {
    std::uint32_t scanCode;
    int key;
  } cases[] = {
      {10, '1'},
      {18, '9'},
      {19, '0'},
      {24, 'Q'},
      {28, 'T'},
      {33, 'P'},
      {38, 'A'},
      {40, 'D'},
      {46, 'L'},
      {52, 'Z'},
      {54, 'C'},
      {58, 'M'},
      // Neither letters nor digits: Escape, minus, [, semicolon, comma, Space, F1; and none.
      {9, 0},
      {20, 0},
      {34, 0},
      {47, 0},
      {59, 0},
      {65, 0},
      {67, 0},
      {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LatinKeyAtKey(c.scanCode, 0x6c5), c.key) << c.scanCode;
#endif
}

}  // namespace
}  // namespace ktv
