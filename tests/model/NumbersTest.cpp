/*
 * Checks the word-level number conversions used when reading scenery text. ParseFloatWord and
 * ParseIntegerWord accept only plain decimal words; anything else throws ConversionError with a
 * message quoting the word. SingleRangeValue rejects doubles that do not fit a float.
 * ParseLeadingShortDecimals is checked against SplitWords plus ParseFloatWord on fixed and random
 * lines. The rounding helpers are pinned to half-even results, and every failure message is
 * compared as exact text.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/Numbers.h"
#include "model/TokenReader.h"

namespace ktv {
namespace {

// Words as a scenery file holds them: optional sign, fraction and exponent, and leading zeros. An
// underflow such as 1e-400 gives 0 rather than an error, even when the exponent lies at or beyond
// the 64-bit limit.
TEST(ParseFloatWord, AcceptsPlainDecimals) {
  const struct {
    const char* word;
    double value;
  } cases[] = {{"1", 1},
               {"-1.5", -1.5},
               {"+2", 2},
               {"1e3", 1000},
               {"1E-2", 0.01},
               {"1.", 1},
               {".5", 0.5},
               {"-0", -0.0},
               {"1e-400", 0},
               {"007", 7},
               {"12345678.125", 12345678.125},
               {"1e-9223372036854775808", 0},
               {"0.0001e-99999999999999999999", 0}};
  // EXPECT_EQ cannot tell -0.0 from 0, so the "-0" case checks the value only; its sign is checked
  // in the ParseLeadingShortDecimals test.
  for (const auto& c : cases) EXPECT_EQ(ParseFloatWord(c.word), c.value) << c.word;
}

TEST(ParseFloatWord, RejectsWhatIsNotADecimalNumber) {
  // Rejected are the empty word, names of non-numbers, hex, a decimal comma, a bare exponent mark,
  // doubled signs, overflow such as 1e400 and trailing whitespace, so words must be split before
  // they are converted.
  for (const char* word : {"", "abc", "nan", "NaN", "inf", "-infinity", "0x10", "1,5", "1e", "--1",
                           "+-1", "1e400", "-1e400", "1.0\t", ".", "-", "1 ",
                           // An exponent at the end of the 64-bit range must not wrap around.
                           "11e9223372036854775807", "0.1e99999999999999999999"}) {
    try {
      ParseFloatWord(word);
      ADD_FAILURE() << "accepted '" << word << "'";
    } catch (const ConversionError& e) {
      // The message quotes the word exactly as it was given.
      EXPECT_EQ(e.what(), "'" + std::string(word) + "' is not a valid floating point value");
    }
  }
}

// 3.4e38 lies just under the largest float and passes unchanged, and -1e-300 passes too. Only a
// magnitude too large for a float, infinity or NaN is rejected, never a loss of precision.
TEST(SingleRangeValue, ValuesBeyondAFloatAreConversionErrorsOfTheirWord) {
  EXPECT_EQ(SingleRangeValue(3.4e38, "w"), 3.4e38);
  EXPECT_EQ(SingleRangeValue(-1e-300, "w"), -1e-300);
  for (const double v : {1e300, -3.5e38, HUGE_VAL, std::nan("")}) {
    try {
      // The word argument only feeds the message: every value here is reported as '1e300',
      // whatever the value is.
      SingleRangeValue(v, "1e300");
      ADD_FAILURE() << "accepted " << v;
    } catch (const ConversionError& e) {
      EXPECT_STREQ(e.what(), "'1e300' is not a valid floating point value");
    }
  }
}

// The quick way must give what splitting and converting give, or step aside.
TEST(ParseLeadingShortDecimals, NoLineAtAllHasNoNumbers) {
  double values[3];
  EXPECT_FALSE(ParseLeadingShortDecimals(std::string_view(), values, 3));
  EXPECT_FALSE(ParseLeadingShortDecimals("", values, 3));
}

// The fixed lines cover comments, tabs, too few words, trailing junk and a 16-digit word. Whenever
// the quick parser claims a line, its three values must equal what SplitWords and ParseFloatWord
// give for the same line.
TEST(ParseLeadingShortDecimals, GivesWhatTheSplitAndConversionGive) {
  std::vector<std::string> lines = {"1 2 3",         "  -1.5 +2. .5 rest",
                                    "1 2 3 // note", "-0 0 -0.0",
                                    "1e3 2 3",       "1 2 3//x",
                                    "1\t2 3 4",      "1 2",
                                    "1 2 ",          "1  2   3",
                                    "1 2 -",         "1234567890123456 1 2",
                                    "1 2 3x",        "1 //2 3",
                                    "+-1 2 3"};
  // Lines of words that are numbers or nearly, joined by one or more spaces, some with more after.
  std::mt19937 random(5);
  // The near-misses ("1.5x", "2//c", "-", "3\t4", "") make many random lines ones the quick path
  // must refuse.
  const char* words[] = {"1",
                         "-0",
                         "+2.",
                         ".5",
                         "-12.25",
                         "123456789012345",
                         "0.000001",
                         "1e3",
                         "1.5x",
                         "2//c",
                         "-",
                         ".",
                         "1234567890123456",
                         "3\t4",
                         "",
                         "//",
                         "--1",
                         "9.9",
                         "-5123.000",
                         "98765432",
                         "0.123456789",
                         "-45.678912",
                         "12345678.1234567",
                         "7.12345678"};
  // The fixed seed of 5 makes the 20000 random lines the same on every run.
  for (int i = 0; i < 20000; ++i) {
    // Each line gets zero to two leading spaces, then one to four words. Every word but the last
    // is followed by one or two spaces, and the last one gets trailing spaces a third of the time.
    std::string line(random() % 3, ' ');
    for (unsigned n = 1 + random() % 4; n-- > 0;) {
      line += words[random() % std::size(words)];
      if (n > 0 || random() % 3 == 0) line += std::string(1 + random() % 2, ' ');
    }
    lines.push_back(line);
  }
  int quick = 0;
  for (const std::string& line : lines) {
    double values[3];
    // A false return leaves the line to the slow path, which is allowed; only claimed lines are
    // compared.
    if (!ParseLeadingShortDecimals(line, values, 3)) continue;
    ++quick;
    std::vector<std::string_view> words;
    // A claimed line must also split into exactly three words by SplitWords' rules, or the quick
    // path took a line the slow path would not.
    ASSERT_TRUE(SplitWords(line, words, 3, 3, nullptr)) << line;
    ASSERT_EQ(words.size(), 3u) << line;
    for (int k = 0; k < 3; ++k) {
      const double expected = ParseFloatWord(words[k]);
      EXPECT_EQ(values[k], expected) << '"' << line << "\" word " << k;
      // Checked separately because -0 equals 0 under EXPECT_EQ.
      EXPECT_EQ(std::signbit(values[k]), std::signbit(expected)) << line;
      // And what the standard conversion, correctly rounded, gives.
      std::string_view w = words[k];
      // std::from_chars takes no leading plus, so the plus is removed before the standard
      // conversion.
      if (w.front() == '+') w.remove_prefix(1);
      double standard = 0;
      std::from_chars(w.data(), w.data() + w.size(), standard);
      // Words with a dot at either end, after an optional minus (for "-.5" the check looks at
      // ".5"), are compared only with ParseFloatWord above.
      if (w.front() != '.' && w.back() != '.' && w.substr(w.front() == '-').front() != '.') {
        EXPECT_EQ(values[k], standard) << '"' << line << "\" word " << k;
      }
    }
  }
  // Guards against a quick path that refuses everything, which would make every check above pass
  // vacuously.
  EXPECT_GT(quick, 500);  // the common lines do take the quick way
}

// Only an optional sign and digits within the int range are accepted. 2147483648 is one past the
// int maximum and is rejected, as are fractions, exponents and any other character.
TEST(ParseIntegerWord, AcceptsDecimalIntegersOnly) {
  EXPECT_EQ(ParseIntegerWord("0"), 0);
  EXPECT_EQ(ParseIntegerWord("127"), 127);
  EXPECT_EQ(ParseIntegerWord("-3"), -3);
  EXPECT_EQ(ParseIntegerWord("+4"), 4);
  for (const char* word : {"", "1.0", "abc", "2147483648", "12a", "+-1", "$10", "1e3"}) {
    try {
      ParseIntegerWord(word);
      ADD_FAILURE() << "accepted '" << word << "'";
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(word) + "' is not a valid integer value");
    }
  }
}

// The bytes of the word appear in the message as their UTF-8 letters.
TEST(ParseWords, MessageShowsPolishLettersOfTheWord) {
  try {
    ParseFloatWord("\xB3\xB9ka");  // "łąka" in Windows-1250
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'łąka' is not a valid floating point value");
  }
}

TEST(ParseWords, MessageShowsAtMostEightyCharactersOfTheWord) {
  // A two-million-character word: the message keeps its first 80 characters ("1" and 79 'x') and
  // marks the cut with an ellipsis, in both the integer and the floating point message.
  const std::string word = "1" + std::string(2'000'000, 'x');
  for (const bool integer : {false, true}) {
    try {
      integer ? ParseIntegerWord(word) : ParseFloatWord(word);
      FAIL();
    } catch (const ConversionError& e) {
      const std::string kind = integer ? "integer" : "floating point";
      EXPECT_EQ(e.what(), "'1" + std::string(79, 'x') + "…' is not a valid " + kind + " value");
    }
  }
}

// -2.5 goes to -2 while 2.5000001 goes to 3, so only exact halves are moved to the even neighbour.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.5000001), 3);
}

// The value is rounded half-even and then reduced modulo 256. For example, 300 gives 44 (300 -
// 256), 255.5 rounds to 256 and gives 0, and -1 gives 255 as in two's complement.
TEST(Rounding, LowByteKeepsTheLowEightBits) {
  EXPECT_EQ(LowByteOfRounded(300), 44);
  EXPECT_EQ(LowByteOfRounded(40.5), 40);
  EXPECT_EQ(LowByteOfRounded(41.5), 42);
  EXPECT_EQ(LowByteOfRounded(255.5), 0);
  EXPECT_EQ(LowByteOfRounded(-1), 255);
  EXPECT_EQ(LowByteOfRounded(1e20), 0);  // 10^20 is a multiple of 256
  // 2^60 + 4608 is a multiple of 256 (4608 = 18 * 256), so its low byte is 0 even at a size where
  // a double no longer holds every integer; infinity gives 0 as well.
  EXPECT_EQ(LowByteOfRounded(std::ldexp(1.0, 60) + 4096 + 512), 0);
  EXPECT_EQ(LowByteOfRounded(HUGE_VAL), 0);
}

// Halves round to even (121.5 to 122, -3.5 to -4), then the result is clamped to the 16-bit range:
// 1e9 gives 32767 and -1e9 gives -32768.
TEST(Rounding, SixteenBitRangeHoldsHugeValues) {
  EXPECT_EQ(RoundToInt16(121.5), 122);
  EXPECT_EQ(RoundToInt16(-3.5), -4);
  EXPECT_EQ(RoundToInt16(1e9), 32767);
  EXPECT_EQ(RoundToInt16(-1e9), -32768);
}

}  // namespace
}  // namespace ktv
