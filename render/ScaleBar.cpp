#include "ScaleBar.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>

#include "CanvasText.h"
#include "model/Numbers.h"

namespace ktv {

double ScaleBarMetres(double scale) {
  static constexpr double kSteps[] = {1, 2, 5};
  for (double decade = 1;; decade *= 10) {
    for (const double step : kSteps) {
      const double n = step * decade;
      if (n * scale >= 50 || !std::isfinite(n)) return n;
    }
  }
}

QString ScaleBarLabel(double metres) {
  if (metres < 1000) return QString::number(static_cast<long long>(metres)) + QStringLiteral("m");
  const double km = std::floor(metres / 1000);
  if (km < kLongestPlainKilometres) return QString::number(km, 'f', 0) + QStringLiteral("km");
  // Only a scenery of absurd coordinates gets here. Written out, its length would be a long row
  // of digits ending in rounding noise ("49999999999999995805696km"): it is written as 5e25km.
  int exponent = static_cast<int>(std::floor(std::log10(km)));
  long long digit = std::llround(km / std::pow(10.0, exponent));
  if (digit >= 10) {
    digit /= 10;
    ++exponent;
  }
  return QStringLiteral("%1e%2km").arg(digit).arg(exponent);
}

QImage MakeScaleBar(double scale, int maxWidth) {
  const double n = ScaleBarMetres(scale);
  const long long length = static_cast<long long>(RoundHalfEven(n * scale));
  const QString label = ScaleBarLabel(n);
  const QFont font = CanvasFont();
  // The label starts 22 pixels after the bar; a label longer than the 28 pixels left ("5000km")
  // widens the picture instead of being cut off.
  const long long labelEnd = length + 22 + QFontMetrics(font).horizontalAdvance(label) + 1;
  long long width = std::max(length + 50, labelEnd);
  if (maxWidth >= 0 && width > maxWidth) width = maxWidth;
  if (width <= 0) return {};
  QImage bar(static_cast<int>(width), 16, QImage::Format_RGB32);
  if (bar.isNull()) throw std::bad_alloc();
  bar.fill(qRgb(255, 255, 225));
  QPainter p(&bar);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.setFont(font);
  // Anything past the picture's right edge is clipped; keep the coordinates within int.
  const int l = static_cast<int>(std::min<long long>(length, 1 << 30));
  const QPoint bend[] = {{12, 5}, {12, 12}, {l + 12, 12}, {l + 12, 5}};
  p.drawPolyline(bend, 4);
  TextOut(p, l + 22, 2, label);
  for (int j = 1; j <= 9; ++j) {
    const double tick = std::min(RoundHalfEven(n * j * scale), 1e10);
    const int x = static_cast<int>(static_cast<long long>(tick) / 10 + 12);
    p.drawLine(QPoint(x, j % 2 == 1 ? 9 : 7), QPoint(x, 12));
  }
  return bar;
}

}  // namespace ktv
