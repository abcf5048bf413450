#include "Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "TextCodec.h"

namespace ktv {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// from_chars accepts "inf", "nan" and hexadecimal forms in some spellings; the scenery format
// knows only plain decimals, so the word is checked for that shape first.
bool LooksDecimal(std::string_view w) {
  std::size_t i = 0;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  bool digits = false;
  while (i < w.size() && IsDigit(w[i])) ++i, digits = true;
  if (i < w.size() && w[i] == '.') {
    ++i;
    while (i < w.size() && IsDigit(w[i])) ++i, digits = true;
  }
  if (!digits) return false;
  if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
    ++i;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    bool expDigits = false;
    while (i < w.size() && IsDigit(w[i])) ++i, expDigits = true;
    if (!expDigits) return false;
  }
  return i == w.size();
}

// Roughly the power of ten of a decimal text already known to be well formed: positive for
// numbers of at least 1, zero or negative below.
long long DecimalMagnitude(std::string_view w) {
  std::size_t i = (w.front() == '-' || w.front() == '+') ? 1 : 0;
  long long magnitude = 0;
  bool significant = false;
  for (; i < w.size() && IsDigit(w[i]); ++i) {
    significant = significant || w[i] != '0';
    if (significant) ++magnitude;
  }
  if (i < w.size() && w[i] == '.') {
    for (++i; i < w.size() && IsDigit(w[i]) && !significant; ++i) {
      if (w[i] != '0') break;
      --magnitude;
    }
    while (i < w.size() && IsDigit(w[i])) ++i;
  }
  if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
    long long exponent = 0;
    const char* first = w.data() + i + 1;
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, w.data() + w.size(), exponent);
    // Far beyond any double either way; held small enough that adding the digit count (at most
    // the length of the word) cannot overflow.
    constexpr long long kFar = 1LL << 40;
    if (ec == std::errc::result_out_of_range) exponent = *first == '-' ? -kFar : kFar;
    magnitude += std::clamp(exponent, -kFar, kFar);
  }
  return magnitude;
}

[[noreturn]] void ThrowFloat(std::string_view word) {
  throw ConversionError("'" + QuotedWord(word) + "' is not a valid floating point value");
}

}  // namespace

double SingleRangeValue(double value, std::string_view word) {
  if (!FitsSingle(value)) ThrowFloat(word);
  return value;
}

namespace {

// Plain decimals of at most 15 digits without exponent - nearly every number of a scenery - are
// exact as an integer divided by a power of ten: both are exact doubles and one division rounds
// correctly. Reads such a number from p on and leaves p after it; false when there is none there
// (no digit, or more than 15). Unbounded, the text must go on after the number with a byte that is
// neither a digit nor a point, so that the scan stops without looking at `end`.
template <bool kBounded>
bool ScanShortDecimal(const char*& p, const char* end, double& value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const auto more = [end](const char* q) { return !kBounded || q != end; };
  const bool negative = more(p) && *p == '-';
  if (more(p) && (*p == '-' || *p == '+')) ++p;
  std::uint64_t mantissa = 0;
  const char* const first = p;
  for (; more(p) && IsDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  int digits = static_cast<int>(p - first), fraction = 0;
  if (more(p) && *p == '.') {
    const char* const point = ++p;
    for (; more(p) && IsDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    fraction = static_cast<int>(p - point);
    digits += fraction;
  }
  if (digits == 0 || digits > 15) return false;
  value = static_cast<double>(mantissa) / kPowers[fraction];
  if (negative) value = -value;
  return true;
}

bool ParseShortDecimal(std::string_view w, double& value) {
  const char* p = w.data();
  return ScanShortDecimal<true>(p, p + w.size(), value) && p == w.data() + w.size();
}

}  // namespace

bool ParseLeadingShortDecimals(std::string_view line, double* values, int count) {
  const char* p = line.data();
  const char* const end = p + line.size();
  if (line.empty()) return false;  // maybe no line at all (past the text's end): nothing to read
  // The byte after the line stops every scan below: none passes the end.
  for (int k = 0; k < count; ++k) {
    // Words are separated by runs of spaces; a line may start with some.
    if (k > 0 && *p != ' ') return false;
    while (*p == ' ') ++p;
    if (p == end || !ScanShortDecimal<false>(p, end, values[k])) return false;
  }
  // A number glued to anything else ("1.5e3", "2//", "3x") is not a plain word.
  return p == end || *p == ' ';
}

double ParseFloatWord(std::string_view word) {
  double quick = 0;
  if (ParseShortDecimal(word, quick)) return quick;
  if (!LooksDecimal(word)) ThrowFloat(word);
  // from_chars takes no leading '+'.
  std::string_view digits = word;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too small to represent is zero; too large is not a number the viewer can use.
    if (DecimalMagnitude(digits) > 0) ThrowFloat(word);
    return digits.front() == '-' ? -0.0 : 0.0;
  }
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    ThrowFloat(word);
  }
  return value;
}

std::int32_t ParseIntegerWord(std::string_view word) {
  std::string_view digits = word;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::int32_t value = 0;
  const bool signAfterPlus =
      digits.size() != word.size() && !digits.empty() && digits.front() == '-';
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || signAfterPlus || ec != std::errc() ||
      end != digits.data() + digits.size()) {
    throw ConversionError("'" + QuotedWord(word) + "' is not a valid integer value");
  }
  return value;
}

double RoundHalfEven(double x) {
  return std::nearbyint(x);
}

std::uint8_t LowByteOfRounded(double x) {
  if (std::isnan(x) || std::isinf(x)) return 0;
  const double r = RoundHalfEven(x);
  if (r >= 0 && r < 256) return static_cast<std::uint8_t>(r);  // the usual case, without fmod
  // fmod of an exact integer by 256 is exact, whatever its size.
  double m = std::fmod(r, 256.0);
  if (m < 0) m += 256.0;
  return static_cast<std::uint8_t>(m);
}

std::int16_t RoundToInt16(double x) {
  if (std::isnan(x)) return 0;
  const double r = RoundHalfEven(x);
  if (r <= std::numeric_limits<std::int16_t>::min())
    return std::numeric_limits<std::int16_t>::min();
  if (r >= std::numeric_limits<std::int16_t>::max())
    return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(r);
}

}  // namespace ktv
