/*
 * Converts colours between QColor and their stored text form, a 32-bit 0x00BBGGRR value. Writing
 * uses a name from the twenty-entry table when the value matches one, and otherwise "$" and hex
 * digits. Reading tries the named table, then the system names, then parses an integer with
 * IntegerFromText and resolves it through FromValue. System colours always resolve to fixed
 * classic-scheme values, so a setting read and written again loses its system name.
 */
#include "ColorText.h"

#include <cstddef>

namespace ktv {

namespace {

struct NamedColor {
  const char* name;
  std::uint32_t value;  // 0x00BBGGRR, or 0x80000000 + system colour index
};

// The twenty colours the toolkit writes by name.
constexpr NamedColor kNamedColors[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080}, {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},  {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},   {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

// A high byte of exactly 0x80 marks a system colour; the low bits hold its index.
constexpr std::uint32_t kSystemColor = 0x80000000u;

struct SystemColor {
  const char* name;
  std::uint32_t index;
  std::uint32_t bgr;  // the colour of the classic Windows scheme
};

// Names that only hand-edited settings hold; the toolkit's names with the Windows indexes.
constexpr SystemColor kSystemColors[] = {
    {"clScrollBar", 0, 0xC8D0D4},
    {"clBackground", 1, 0xA56E3A},
    {"clActiveCaption", 2, 0x6A240A},
    {"clInactiveCaption", 3, 0x808080},
    {"clMenu", 4, 0xC8D0D4},
    {"clWindow", 5, 0xFFFFFF},
    {"clWindowFrame", 6, 0x000000},
    {"clMenuText", 7, 0x000000},
    {"clWindowText", 8, 0x000000},
    {"clCaptionText", 9, 0xFFFFFF},
    {"clActiveBorder", 10, 0xC8D0D4},
    {"clInactiveBorder", 11, 0xC8D0D4},
    {"clAppWorkSpace", 12, 0x808080},
    {"clHighlight", 13, 0x6A240A},
    {"clHighlightText", 14, 0xFFFFFF},
    {"clBtnFace", 15, 0xC8D0D4},
    {"clBtnShadow", 16, 0x808080},
    {"clGrayText", 17, 0x808080},
    {"clBtnText", 18, 0x000000},
    {"clInactiveCaptionText", 19, 0xC8D0D4},
    {"clBtnHighlight", 20, 0xFFFFFF},
    {"cl3DDkShadow", 21, 0x404040},
    {"cl3DLight", 22, 0xC8D0D4},
    {"clInfoText", 23, 0x000000},
    {"clInfoBk", 24, 0xE1FFFF},
    {"clHotLight", 26, 0x800000},
    {"clGradientActiveCaption", 27, 0xF0CAA6},
    {"clGradientInactiveCaption", 28, 0xC0C0C0},
    {"clMenuHighlight", 29, 0x6A240A},
    {"clMenuBar", 30, 0xC8D0D4},
};

// The comparison ignores case, so "CLRED" and "clred" both match "clRed".
bool SameName(QStringView text, const char* name) {
  return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A zero high byte means a plain BGR value. A high byte of exactly 0x80 is looked up by index:
// 0x8000000F gives index 15, which is clBtnFace's classic grey. Index 25 has no entry in the
// table, so 0x80000019 gives nothing, and so does any other high byte.
std::optional<QColor> FromValue(std::uint32_t value) {
  if ((value & 0xFF000000u) == 0) return ColorFromBgr(value);
  if ((value & 0xFF000000u) == kSystemColor) {
    for (const SystemColor& system : kSystemColors) {
      if (kSystemColor + system.index == value) return ColorFromBgr(system.bgr);
    }
  }
  // Palette-relative values and unknown system indexes name no colour we can show.
  return std::nullopt;
}

// Returns -1 for anything that is not a hex digit, and the parser treats -1 as a rejection.
int HexDigit(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

}  // namespace

// Red goes in the low byte and blue in the third; alpha is dropped. For example, QColor(255, 128,
// 0) becomes 0x000080FF.
std::uint32_t ColorToBgr(const QColor& color) {
  const QRgb rgb = color.rgb();
  return static_cast<std::uint32_t>(qRed(rgb)) | (static_cast<std::uint32_t>(qGreen(rgb)) << 8) |
         (static_cast<std::uint32_t>(qBlue(rgb)) << 16);
}

// The inverse of ColorToBgr. The high byte is ignored, so only plain values round-trip.
QColor ColorFromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

QString ColorToText(const QColor& color) {
  const std::uint32_t bgr = ColorToBgr(color);
  for (const NamedColor& named : kNamedColors) {
    if (named.value == bgr) return QString::fromLatin1(named.name);
  }
  // Eight hex digits, zero-padded and then upper-cased: (255, 128, 0) gives 0x000080FF, which is
  // written as "$000080FF".
  return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> ColorFromText(QStringView text) {
  for (const NamedColor& named : kNamedColors) {
    // Named colours are tried first, then system names, and only then is the text parsed as a
    // number.
    if (SameName(text, named.name)) return ColorFromBgr(named.value);
  }
  for (const SystemColor& system : kSystemColors) {
    if (SameName(text, system.name)) return ColorFromBgr(system.bgr);
  }
  const std::optional<int> value = IntegerFromText(text);
  if (!value) return std::nullopt;
  // A decimal value is taken as its 32 bits: "-2147483643" is 0x80000005, which is system index 5,
  // clWindow's white.
  return FromValue(static_cast<std::uint32_t>(*value));
}

// Leading spaces are skipped, but trailing ones are rejected as non-digits. A sign must come
// before "$". Text that is empty after the sign and "$" gives nothing.
std::optional<int> IntegerFromText(QStringView text) {
  qsizetype pos = 0;
  while (pos < text.size() && text[pos] == u' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
    negative = text[pos] == u'-';
    ++pos;
  }
  const bool hex = pos < text.size() && text[pos] == u'$';
  if (hex) ++pos;
  if (pos == text.size()) return std::nullopt;

  // Hexadecimal covers the 32 bits (so "$80000005" is a system colour); decimal is signed.
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  std::uint64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    const int digit =
        hex ? HexDigit(text[pos])
            : (text[pos] >= u'0' && text[pos] <= u'9' ? text[pos].unicode() - u'0' : -1);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (magnitude > limit) return std::nullopt;
  }
  // The value is negated in 64 bits and then cut to 32. So "-$1" has magnitude 1 and gives
  // 0xFFFFFFFF, which is -1, the same as "$FFFFFFFF".
  const auto bits = static_cast<std::uint32_t>(negative ? (~magnitude + 1) : magnitude);
  return static_cast<int>(bits);
}

// Always decimal, a form IntegerFromText reads back to the same value.
QString IntegerToText(int value) {
  return QString::number(value);
}

}  // namespace ktv
