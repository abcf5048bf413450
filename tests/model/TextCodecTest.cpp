/*
 * Checks that quoted words are cut after eighty characters with an ellipsis added. A Windows-1250
 * byte counts as one character and comes out as UTF-8, and a UTF-8 character is never split by the
 * cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/TextCodec.h"

namespace ktv {
namespace {

TEST(QuotedWord, CutsToEightyCharactersThenAnEllipsis) {
  const std::string a80(80, 'a');
  // Exactly eighty characters stay uncut.
  EXPECT_EQ(QuotedWord(a80), a80);
  EXPECT_EQ(QuotedWord(a80 + "b"), a80 + "…");
  EXPECT_EQ(QuotedWord(""), "");
  // Windows-1250 bytes count as one character each and come out as UTF-8.
  EXPECT_EQ(QuotedWord(std::string(100, '\xB3')), [] {
    std::string s;
    for (int i = 0; i < 80; ++i) s += "ł";
    return s + "…";
  }());
}

TEST(QuotedUtf8Word, CutsBetweenCharactersNotInsideThem) {
  std::string l80;
  for (int i = 0; i < 80; ++i) l80 += "ł";
  EXPECT_EQ(QuotedUtf8Word(l80), l80);
  EXPECT_EQ(QuotedUtf8Word(l80 + "ą"), l80 + "…");
  // Seventy-nine letters and two euro signs make 81 characters. The cut keeps the first three-byte
  // euro sign whole rather than cutting at byte eighty.
  EXPECT_EQ(QuotedUtf8Word(std::string(79, 'a') + "€€"), std::string(79, 'a') + "€…");
  EXPECT_EQ(QuotedUtf8Word(std::string(90, 'x')), std::string(80, 'x') + "…");
}

}  // namespace
}  // namespace ktv
