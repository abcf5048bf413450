/*
 * Turns doubles into the texts of the detail windows, with a decimal comma and non-breaking-space
 * grouping. GeneralNumberText takes the digits and exponent from a 15-significant-digit scientific
 * text and places the comma itself. FixedNumberText rewrites the sign, grouping and separator of
 * std::to_chars' fixed text. The named wrappers add units to fixed texts or to plain integers.
 */
#include "NumberTexts.h"

#include <charconv>
#include <cmath>
#include <string>

namespace ktv {

namespace {

constexpr QChar kDecimalComma = u',';
constexpr QChar kThousandsSeparator = QChar(0x00A0);

QString NonFinitePart(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Puts the separator before each digit that starts a group of three counted from the right. For
// "1234567", n is 7, so separators go before i = 1 and i = 4, giving "1 234 567". The caller
// strips the sign first, so only digits arrive here.
QString Grouped(const std::string& digits) {
  QString out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += kThousandsSeparator;
    out += QChar(digits[static_cast<std::size_t>(i)]);
  }
  return out;
}

}  // namespace

QString GeneralNumberText(double value) {
  if (!std::isfinite(value)) return NonFinitePart(value);
  if (value == 0) return QStringLiteral("0");
  // 15 significant digits: d.dddddddddddddde±x
  char buffer[64];
  // Precision 14 after the point gives 1 + 14 = 15 significant digits. to_chars rounds to the
  // nearest such text.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string text(buffer, result.ptr);
  const std::size_t e = text.find('e');
  const bool negative = text[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  // The signed exponent after 'e' is read with std::stoi ("-06" gives -6). Trailing zeros of the
  // mantissa are dropped next, always keeping at least one digit, so 1.50000000000000e+00 leaves
  // digits "15" and exponent 0.
  const int exponent = std::stoi(text.substr(e + 1));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  QString out = negative ? QStringLiteral("-") : QString();
  // For 1.5e-6 the exponent is -6, giving "1,5E-6". For 1e20 the digits are just "1", which takes
  // no comma, giving "1E20".
  if (exponent < -5 || exponent >= 15) {
    out += QChar(digits[0]);
    if (digits.size() > 1) {
      out += kDecimalComma;
      out += QString::fromLatin1(digits.substr(1));
    }
    out += QStringLiteral("E") + QString::number(exponent);
    return out;
  }
  // Exponents from -5 to -1 put -exponent-1 zeros after "0,". For 0.00123 the exponent is -3 and
  // the digits are "123", so the text is "0," + "00" + "123" = "0,00123".
  if (exponent < 0) {
    out += QStringLiteral("0") + kDecimalComma + QString(-exponent - 1, u'0') +
           QString::fromLatin1(digits);
    return out;
  }
  // The first exponent+1 digits form the integer part. Fewer digits are padded with zeros (1.2e3
  // gives digits "12", so "1200"). More digits put the rest after the comma (12.5 has exponent 1
  // and digits "125", so "12,5").
  const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= integerDigits) {
    out += QString::fromLatin1(digits) + QString(int(integerDigits - digits.size()), u'0');
  } else {
    out += QString::fromLatin1(digits.substr(0, integerDigits)) + kDecimalComma +
           QString::fromLatin1(digits.substr(integerDigits));
  }
  return out;
}

QString FixedNumberText(double value, int decimals, bool grouped) {
  if (!std::isfinite(value)) return NonFinitePart(value);
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  // The sign is removed here so that Grouped and the zero test below see only digits.
  bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const std::size_t point = text.find('.');
  const std::string integer = text.substr(0, point);
  // With decimals 0, to_chars writes no point, so find returns npos: the integer part is the whole
  // text, the fraction is empty, and no comma is added.
  const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  // "-0,00" reads "0,00".
  if (negative && integer.find_first_not_of('0') == std::string::npos &&
      fraction.find_first_not_of('0') == std::string::npos) {
    negative = false;
  }
  QString out = negative ? QStringLiteral("-") : QString();
  out += grouped ? Grouped(integer) : QString::fromLatin1(integer);
  // Example: 1234.5 with 2 decimals, grouped, gives integer "1234" and fraction "50", so "1
  // 234,50".
  if (!fraction.empty()) out += kDecimalComma + QString::fromLatin1(fraction);
  return out;
}

QString TrackLengthText(double metres) {
  return FixedNumberText(metres, 2, false) + QStringLiteral("m");
}

QString TrackGradientText(double perMille) {
  return FixedNumberText(perMille, 1, false) + QStringLiteral("‰");
}

QString TrackSpeedText(int kmh) {
  return QString::number(kmh) + QStringLiteral(" km/h");
}

QString AreaText(double km2) {
  return FixedNumberText(km2, 0, true) + QStringLiteral(" km2");
}

QString MemoryText(double megabytes) {
  return FixedNumberText(megabytes, 2, true) + QStringLiteral(" MB");
}

QString TotalLengthText(double km) {
  return FixedNumberText(km, 1, true);
}

QString MeanSpeedText(int kmh) {
  return QString::number(kmh) + QStringLiteral(" km/h");
}

QString MeanGradientText(int perMille) {
  return QString::number(perMille) + QStringLiteral("‰");
}

}  // namespace ktv
