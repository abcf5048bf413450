#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace ktv {

// A word that had to be a number and was not. It ends the whole load; its message is the text
// the user sees. The reader adds where the word stood (file and line), for tools that name it.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  bool placed() const { return lineNumber_ != 0; }
  void place(std::string filePath, std::size_t lineNumber) {
    filePath_ = std::move(filePath);
    lineNumber_ = lineNumber;
  }
  const std::string& filePath() const { return filePath_; }  // UTF-8
  std::size_t lineNumber() const { return lineNumber_; }     // from 1; 0 when not placed

 private:
  std::string filePath_;
  std::size_t lineNumber_ = 0;
};

// Decimal number with "." as separator, optional sign and exponent. Anything else, including
// "nan", "inf", hexadecimal and numbers too large for a double, throws
// "'<word>' is not a valid floating point value".
double ParseFloatWord(std::string_view word);

// The map keeps positions and heights in single precision (extents, view, origin offsets): a value
// read from `word` that does not fit a float would become an infinity there, so it is a
// conversion error of that word (the message of ParseFloatWord), like a number too large for a
// double. Returns `value`.
double SingleRangeValue(double value, std::string_view word);

inline bool FitsSingle(double value) {
  return std::abs(value) <= std::numeric_limits<float>::max();
}

// The quick way through a line of numbers: when the first `count` words of `line`, as the reader
// splits lines, are all plain decimals of at most 15 digits (optional sign, optional fraction, no
// exponent), stores their values, exactly as ParseFloatWord gives them, and returns true.
// Otherwise returns false and the caller splits the line and converts each word, meeting their
// errors and questions as always.
//
// The byte after the line is read: it must be there and be neither a digit, a point nor a space.
// Lines of a TextBuffer end at CR, LF or 0x1A (or its padding), a std::string at its zero.
bool ParseLeadingShortDecimals(std::string_view line, double* values, int count);

// Decimal integer (32-bit) with an optional sign; otherwise throws
// "'<word>' is not a valid integer value".
std::int32_t ParseIntegerWord(std::string_view word);

// Nearest integer, halves to the even neighbour.
double RoundHalfEven(double x);

// The low 8 bits of the value rounded (halves to even), as an unsigned byte; 300 gives 44, -1
// gives 255. Values too large for any integer type keep their exact low bits; NaN gives 0.
std::uint8_t LowByteOfRounded(double x);

// The value rounded (halves to even) and held within the 16-bit range.
std::int16_t RoundToInt16(double x);

}  // namespace ktv
