/*
 * Tests the token reader's word splitting. A table of lines with minimum and maximum word counts
 * pins down the format, and a check shows that SplitLine honours options the reader does not use.
 * Randomized lines show that the block-based SplitWords and SplitBufferWords give the same words,
 * too-few-words questions and result as the bytewise SplitLine. A recording handler lets whole
 * sequences of questions be compared. FirstWord is checked against the first word of a split with
 * maximum one.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "model/TokenReader.h"

namespace ktv {
namespace {

// Answers every too-few-words question the same way and remembers what it was asked.
struct Handler : TooFewWordsHandler {
  // Given back for every question; false makes the split return false, as the stop test below
  // shows.
  bool answer = true;
  std::vector<std::string> asked;
  bool ignoreTooFewWords(std::string_view lastWord, std::size_t count) override {
    // Each question is recorded as lastWord#count, so "1 2" with minimum 3 records "2#2".
    asked.push_back(std::string(lastWord) + "#" + std::to_string(count));
    return answer;
  }
};

struct SplitCase {
  const char* name;
  std::string line;
  std::size_t min, max;
  std::vector<std::string> words;
  std::vector<std::string> asked;  // "rest#count" of each parse error raised
};

// Shown in test names and failures as the line and its limits.
void PrintTo(const SplitCase& c, std::ostream* out) {
  *out << '"' << c.line << "\" min " << c.min << " max " << c.max;
}

class SplitTable : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTable, GivesTheWordsOfTheFormat) {
  const SplitCase& c = GetParam();
  Handler handler;
  // The stale word must be gone afterwards, so SplitWords replaces the vector's contents rather
  // than appending to them.
  std::vector<std::string_view> words{"stale"};
  EXPECT_TRUE(SplitWords(c.line, words, c.min, c.max, &handler));
  EXPECT_EQ(std::vector<std::string>(words.begin(), words.end()), c.words);
  EXPECT_EQ(handler.asked, c.asked);
}

// A doubled space inside a line gives an empty word ("1  2" gives "1", "2", ""), but a run of
// trailing spaces gives none. With minimum 4, that empty third word raises "#3".
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTable,
    testing::Values(SplitCase{"Empty", "", 3, 3, {}, {}},
                    SplitCase{"OnlySpaces", "   ", 3, 3, {}, {}},
                    SplitCase{"OnlyComment", "// 1 2 3", 3, 3, {}, {}},
                    SplitCase{"Plain", "1 2 3", 3, 3, {"1", "2", "3"}, {}},
                    SplitCase{"CommentAfterWords", "1 2 3 // note", 3, 3, {"1", "2", "3"}, {}},
                    SplitCase{"CommentGluedToWord", "1 2 3//x", 3, 3, {"1", "2", "3"}, {}},
                    SplitCase{"FourthWordDropped", "1 2 3 4", 3, 3, {"1", "2", "3"}, {}},
                    SplitCase{"TwoSpacesGiveEmptyThird", "1  2", 0, 5, {"1", "2", ""}, {}},
                    SplitCase{"TrailingSpaceGivesEmptyWord", "a b ", 0, 5, {"a", "b", ""}, {}},
                    SplitCase{"TrailingSpaceFillsMinimum", "1 2 ", 3, 3, {"1", "2", ""}, {}},
                    SplitCase{"TrailingSpaceBeyondMaximum", "a ", 0, 1, {"a"}, {}},
                    SplitCase{"LeadingSpacesSkipped", "  node a", 0, 5, {"node", "a"}, {}},
                    SplitCase{"LoneWordAfterSpacesGetsEmptyWord", "  node", 0, 5, {"node", ""}, {}},
                    SplitCase{"LeadingSpacesMaximumOne", "  node a", 0, 1, {"node"}, {}},
                    SplitCase{"RunOfTrailingSpacesNoWord", "a b   ", 0, 5, {"a", "b"}, {}},
                    SplitCase{"TabIsOrdinary", "\tnode a", 0, 5, {"\tnode", "a"}, {}},
                    SplitCase{"TabInsideWord", "1\t2 3", 0, 5, {"1\t2", "3"}, {}},
                    SplitCase{"MaximumZeroIs255", "a b c", 0, 0, {"a", "b", "c"}, {}},
                    SplitCase{"TooFewWords", "1 2", 3, 3, {"1", "2"}, {"2#2"}},
                    SplitCase{"TooFewSingleWord", "include", 2, 2, {"include"}, {"include#1"}},
                    // The minimum is checked only when the rest runs out of separators.
                    SplitCase{"MinimumNotCheckedAfterTrailingRun", "1 2  ", 3, 3, {"1", "2"}, {}},
                    SplitCase{
                        "MinimumCheckedOnTheExtraEmptyWord", "1  2", 4, 4, {"1", "2", ""}, {"#3"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(SplitLine, StopAnswerReturnsFalseWithTheWordsFound) {
  Handler handler;
  handler.answer = false;
  std::vector<std::string_view> words;
  // A false answer stops the split with false, yet keeps the two words found.
  EXPECT_FALSE(SplitWords("1 2", words, 3, 3, &handler));
  EXPECT_EQ(words.size(), 2u);
}

TEST(SplitLine, OptionsOtherThanTheReadersAreHonoured) {
  std::vector<std::string_view> words{"kept"};
  SplitOptions options;
  options.separator = ';';
  options.append = true;
  options.collapseSeparators = false;
  options.stripComments = false;
  // Append keeps "kept", the uncollapsed ";;" gives an empty word, and the unstripped comment
  // stays inside "b//c".
  EXPECT_TRUE(SplitLine("a;;b//c", words, options, nullptr));
  EXPECT_EQ(std::vector<std::string>(words.begin(), words.end()),
            (std::vector<std::string>{"kept", "a", "", "b//c"}));
}

// The reader's split finds words from bit masks of whole blocks; SplitLine walks byte by byte.
// Both must give the same words, questions and answer for every line, short or spanning blocks.
TEST(SplitWords, AgreesWithTheBytewiseSplit) {
  std::mt19937 random(7);
  const char* pieces[] = {"node", " ", "  ", "   ", "/", "//", "\t", "x", "1.5", "-"};
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    // Every fourth line takes up to 59 pieces of up to four bytes each, so it can cross 64-byte
    // blocks; the others stay short.
    const unsigned pieceCount = random() % (i % 4 == 0 ? 60 : 16);
    for (unsigned n = pieceCount; n-- > 0;) line += pieces[random() % 10];
    // The minimum can exceed the maximum, so such limits are compared too.
    const std::size_t minWords = random() % 8, maxWords = random() % 10;
    Handler fast, bytewise;
    fast.answer = bytewise.answer = random() % 2 == 0;
    // Only the fast vector starts stale, so equality also shows that it was cleared.
    std::vector<std::string_view> fastWords{"stale"}, bytewiseWords;
    SplitOptions options;
    options.minWords = minWords;
    options.maxWords = maxWords;
    const bool fastResult = SplitWords(line, fastWords, minWords, maxWords, &fast);
    const bool bytewiseResult = SplitLine(line, bytewiseWords, options, &bytewise);
    ASSERT_EQ(fastWords, bytewiseWords)
        << '"' << line << "\" min " << minWords << " max " << maxWords;
    ASSERT_EQ(fast.asked, bytewise.asked) << '"' << line << '"';
    ASSERT_EQ(fastResult, bytewiseResult) << '"' << line << '"';
    // A line in a buffer that goes on with spaces, slashes and words after it.
    Handler buffered;
    buffered.answer = fast.answer;
    // The padding puts spaces, slashes and words right after the line, so a block scan that reads
    // past the view's end would pick them up and fail the comparison.
    const std::string padded = line + " //a b  c/" + std::string(64, ' ');
    std::vector<std::string_view> bufferedWords;
    const bool bufferedResult = SplitBufferWords(std::string_view(padded.data(), line.size()),
                                                 bufferedWords, minWords, maxWords, &buffered);
    ASSERT_EQ(bufferedWords, bytewiseWords) << '"' << line << '"';
    ASSERT_EQ(buffered.asked, bytewise.asked) << '"' << line << '"';
    ASSERT_EQ(bufferedResult, bytewiseResult) << '"' << line << '"';
  }
}

TEST(SplitWords, NoLineAtAllGivesNoWords) {
  // What a line cursor gives past the text's end: nothing to look at, not even padding.
  std::vector<std::string_view> words{"stale"};
  // A default view has null data; no bytes, not even padding, may be read from it.
  EXPECT_TRUE(SplitBufferWords(std::string_view(), words, 3, 3, nullptr));
  EXPECT_TRUE(words.empty());
}

TEST(FirstWord, IsTheFirstWordOfTheSplit) {
  std::vector<std::string> lines = {"",      "   ",   "node a", "  node a", "node//x", "//node",
                                    "  //x", "a/b c", "a/ /b",  "a///b",    "\tnode",  "n/"};
  std::mt19937 random(3);
  const char* pieces[] = {"node", " ", "  ", "/", "//", "\t", "x", ";"};
  for (int i = 0; i < 5000; ++i) {
    std::string line;
    for (unsigned n = random() % 6; n-- > 0;) line += pieces[random() % 8];
    lines.push_back(line);
  }
  for (const std::string& line : lines) {
    std::vector<std::string_view> words;
    // A maximum of one leaves at most the first word.
    SplitWords(line, words, 0, 1, nullptr);
    EXPECT_EQ(FirstWord(line), words.empty() ? std::string_view() : words[0]) << '"' << line << '"';
  }
}

}  // namespace
}  // namespace ktv
