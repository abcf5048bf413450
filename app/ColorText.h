#pragma once

#include <QColor>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace ktv {

// Colours are stored as the Windows toolkit writes them: a 32-bit value 0x00BBGGRR (blue in the
// high byte of the low three), or a system colour 0x80000000 + index.

// The stored value of an RGB colour.
std::uint32_t ColorToBgr(const QColor& color);
QColor ColorFromBgr(std::uint32_t bgr);

// The name of the colour when it is one of the twenty named colours ("clGreen"), else "$" and
// eight upper-case hex digits ("$000080FF"). Never a system colour name: reading turns those into
// plain colours.
QString ColorToText(const QColor& color);

// A colour name (any letter case) of the twenty named colours or of the system colours, or an
// integer as IntegerFromText reads it whose value is a plain colour or a known system colour.
// System colours come back as the fixed colours of the classic Windows scheme ("clBtnFace" is
// grey 212, 208, 200), since the map has no system to ask. Nothing for anything else.
std::optional<QColor> ColorFromText(QStringView text);

// Integers as stored: decimal, or "$" and hexadecimal digits (up to 32 bits, "$FFFFFFFF" being
// -1), with an optional sign and leading spaces. Nothing for anything else or out of range.
std::optional<int> IntegerFromText(QStringView text);
QString IntegerToText(int value);

}  // namespace ktv
