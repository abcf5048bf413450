/*
 * Tests the conversion between colour text and QColor, and between integer text and int. Colour
 * text is a "cl" name in any case, or a "$" hex or decimal number whose low byte is red, then
 * green, then blue. Numbers with the top bit set map to fixed system colours. Every other form
 * reads as nullopt. Writing gives the name where one exists and otherwise "$" with eight hex
 * digits. Integers accept decimal and "$" hex, and hex fills all 32 bits as a signed value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "app/ColorText.h"
#include "tests/support/QtPrinting.h"

namespace ktv {
namespace {

// One table row: the label names the generated test, `text` is the input and `color` the expected
// result, with nullopt meaning the text is rejected.
struct ColorCase {
  const char* label;
  QString text;
  std::optional<QColor> color;
};

// Named by its label in test names and messages.
void PrintTo(const ColorCase& c, std::ostream* out) {
  *out << c.label;
}

class ReadColor : public testing::TestWithParam<ColorCase> {};

TEST_P(ReadColor, ReadsTheToolkitsColourText) {
  EXPECT_EQ(ColorFromText(GetParam().text), GetParam().color);
}

// $000080FF read low byte first gives red FF = 255, green 80 = 128, blue 00 = 0. The decimal 33023
// is the same number 0x80FF, hence the same colour.
const QColor kOrange(255, 128, 0);
// Reached three ways below: the name, $8000000F, and that number taken as signed 32 bits,
// 0x8000000F − 2^32 = −2147483633.
const QColor kButtonFace(212, 208, 200);

// "$FF0000" is blue because FF sits in the third byte from the bottom. Rejected forms: a non-zero
// top byte ("$01000005"), a system number outside the table ("$80000019"), all bits set ("-1"),
// nine hex digits and '#' notation. The last argument makes each label the test's name, so labels
// must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadColor,
    testing::Values(ColorCase{"Name", "clGreen", QColor(0, 128, 0)},
                    ColorCase{"NameInAnyCase", "CLgreen", QColor(0, 128, 0)},
                    ColorCase{"NameSkyBlue", "clSkyBlue", QColor(166, 202, 240)},
                    ColorCase{"Hex", "$000080FF", kOrange},
                    ColorCase{"HexLowerCase", "$000080ff", kOrange},
                    ColorCase{"Decimal", "33023", kOrange},
                    ColorCase{"HexWithoutLeadingZeros", "$FF0000", QColor(0, 0, 255)},
                    ColorCase{"SystemName", "clBtnFace", kButtonFace},
                    ColorCase{"SystemNumber", "$8000000F", kButtonFace},
                    ColorCase{"SystemNumberDecimal", "-2147483633", kButtonFace},
                    ColorCase{"SystemWindow", "clWindow", QColor(255, 255, 255)},
                    ColorCase{"SystemWindowText", "clWindowText", QColor(0, 0, 0)},
                    ColorCase{"SystemInfoBackground", "clInfoBk", QColor(255, 255, 225)},
                    ColorCase{"UnknownName", "green", std::nullopt},
                    ColorCase{"Empty", "", std::nullopt},
                    ColorCase{"DollarOnly", "$", std::nullopt},
                    ColorCase{"NoColourName", "clNone", std::nullopt},
                    ColorCase{"PaletteIndex", "$01000005", std::nullopt},
                    ColorCase{"UnknownSystemIndex", "$80000019", std::nullopt},
                    ColorCase{"AllBitsSet", "-1", std::nullopt},
                    ColorCase{"BeyondThirtyTwoBits", "$1000080FF", std::nullopt},
                    ColorCase{"HtmlNotation", "#FF8000", std::nullopt}),
    [](const testing::TestParamInfo<ColorCase>& info) { return info.param.label; });

// Each colour name must survive a read followed by a write unchanged.
TEST(WriteColor, NamedColoursByNameAndOthersAsEightHexDigits) {
  const char* const names[] = {"clBlack",  "clMaroon",     "clGreen",   "clOlive",   "clNavy",
                               "clPurple", "clTeal",       "clGray",    "clSilver",  "clRed",
                               "clLime",   "clYellow",     "clBlue",    "clFuchsia", "clAqua",
                               "clWhite",  "clMoneyGreen", "clSkyBlue", "clCream",   "clMedGray"};
  for (const char* name : names) {
    const std::optional<QColor> color = ColorFromText(QString::fromLatin1(name));
    ASSERT_TRUE(color) << name;
    EXPECT_EQ(ColorToText(*color), QString::fromLatin1(name));
  }
  EXPECT_EQ(ColorToText(kOrange), "$000080FF");
  // Bytes are written blue, green, red from the left: 0xAB, 0x02, 0x01 gives $00AB0201.
  EXPECT_EQ(ColorToText(QColor(1, 2, 0xAB)), "$00AB0201");
  // A system colour read from a hand-edited file is written back as the colour it stood for.
  EXPECT_EQ(ColorToText(kButtonFace), "$00C8D0D4");
  // The alpha of a colour has no place in the stored value.
  EXPECT_EQ(ColorToText(QColor(0, 128, 0, 10)), "clGreen");
}

// One table row for the integer reader: label, input, and the expected value or nullopt.
struct IntegerCase {
  const char* label;
  QString text;
  std::optional<int> value;
};

// Named by its label in test names and messages.
void PrintTo(const IntegerCase& c, std::ostream* out) {
  *out << c.label;
}

class ReadInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(ReadInteger, ReadsDecimalAndDollarHex) {
  EXPECT_EQ(IntegerFromText(GetParam().text), GetParam().value);
}

// Hex and decimal differ at the edges. "$FFFFFFFF" wraps to -1 and "$80000000" to INT_MIN, but
// decimal outside [INT_MIN, INT_MAX] is rejected. Leading spaces are skipped and trailing ones are
// not.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadInteger,
    testing::Values(
        IntegerCase{"Decimal", "415", 415}, IntegerCase{"Negative", "-12", -12},
        IntegerCase{"Plus", "+7", 7}, IntegerCase{"LeadingSpaces", "  42", 42},
        IntegerCase{"Zero", "0", 0}, IntegerCase{"Hex", "$1F", 31},
        IntegerCase{"HexLowerCase", "$ff", 255}, IntegerCase{"NegativeHex", "-$10", -16},
        IntegerCase{"HexAllBitsIsMinusOne", "$FFFFFFFF", -1},
        IntegerCase{"HexTopBit", "$80000000", INT_MIN},
        IntegerCase{"Largest", "2147483647", INT_MAX},
        IntegerCase{"Smallest", "-2147483648", INT_MIN},
        IntegerCase{"TooLarge", "2147483648", std::nullopt},
        IntegerCase{"TooSmall", "-2147483649", std::nullopt},
        IntegerCase{"HexTooLarge", "$100000000", std::nullopt},
        IntegerCase{"Empty", "", std::nullopt}, IntegerCase{"Blank", " ", std::nullopt},
        IntegerCase{"TrailingSpace", "12 ", std::nullopt},
        IntegerCase{"Fraction", "1.5", std::nullopt}, IntegerCase{"Word", "abc", std::nullopt},
        IntegerCase{"CStyleHex", "0x10", std::nullopt}, IntegerCase{"SignOnly", "-", std::nullopt},
        IntegerCase{"DollarOnly", "$", std::nullopt}, IntegerCase{"Exponent", "1e3", std::nullopt}),
    [](const testing::TestParamInfo<IntegerCase>& info) { return info.param.label; });

// Writing is plain decimal even for INT_MIN, whose magnitude does not fit in an int.
TEST(WriteInteger, Decimal) {
  EXPECT_EQ(IntegerToText(-4), "-4");
  EXPECT_EQ(IntegerToText(INT_MIN), "-2147483648");
}

}  // namespace
}  // namespace ktv
