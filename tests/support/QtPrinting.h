/*
 * GoogleTest finds these PrintTo overloads for the Qt values in failed assertions and shows
 * readable text instead of raw bytes.
 */
#pragma once

// Readable GoogleTest messages for Qt values.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '{';
  for (qsizetype i = 0; i < list.size(); ++i) {
    // A separator goes before each entry but the first.
    if (i) *out << ", ";
    PrintTo(list[i], out);
  }
  *out << '}';
}

// Alpha is left out, so colours that differ only in alpha print alike.
inline void PrintTo(const QColor& color, std::ostream* out) {
  *out << "rgb(" << color.red() << ", " << color.green() << ", " << color.blue() << ')';
}

inline void PrintTo(const QPoint& point, std::ostream* out) {
  *out << '(' << point.x() << ", " << point.y() << ')';
}

// Printed as position then size, e.g. "(2, 3 10x4)".
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << '(' << rect.x() << ", " << rect.y() << ' ' << rect.width() << 'x' << rect.height() << ')';
}
