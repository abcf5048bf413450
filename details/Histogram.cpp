/*
 * Computes the numbers behind a length histogram and its scale. SpreadHistogram puts each class's
 * length into a bin and spreads halving shares to the neighbouring bins, tracking peak and second
 * as it goes. AdjustHistogramSlider rescales a slider from those two values. The grid functions
 * turn a scale into a step, labels, rows and a line count, and HistogramBarTop gives a bar's top
 * row.
 */
#include "Histogram.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "NumberTexts.h"
#include "model/Numbers.h"

namespace ktv {

namespace {

// Saturates instead of overflowing: 3e9 gives INT_MAX.
int ClampToInt(double x) {
  if (!(x >= INT_MIN)) return x > 0 ? INT_MAX : INT_MIN;  // NaN ends low
  if (x > INT_MAX) return INT_MAX;
  return static_cast<int>(x);
}

}  // namespace

HistogramBins SpreadHistogram(std::span<const double> classLengths, double classFactor) {
  HistogramBins h;
  constexpr int last = kHistogramBins - 1;
  for (std::size_t v = 0; v < classLengths.size(); ++v) {
    const double length = classLengths[v];
    // Class v goes to bin round(v × classFactor × last), clamped into range.
    const int c =
        std::clamp(ClampToInt(RoundHalfEven(static_cast<double>(v) * classFactor * last)), 0, last);
    h.bins[c] += length;
    const double x = h.bins[c];
    // Peak and second follow only the centre bin's sum after each addition, not the spread shares;
    // a value equal to peak does not become second.
    if (x > h.peak) {
      h.second = h.peak;
      h.peak = x;
    } else if (h.second < x && x < h.peak) {
      h.second = x;
    }
    // Beyond both ends there is nothing left to add to, whatever the weight.
    for (int i = 1; c - i >= 0 || c + i <= last; ++i) {
      // Each step out halves the share: a length of 8 adds 4, 2, 1 and 0.5 on each side, and then
      // stops because 0.5 rounds half-even to 0.
      const double w = std::ldexp(length, -i);
      if (c - i >= 0) h.bins[c - i] += w;
      if (c + i <= last) h.bins[c + i] += w;
      if (RoundHalfEven(w) == 0) break;
    }
  }
  return h;
}

HistogramSlider AdjustHistogramSlider(HistogramSlider slider, const HistogramBins& histogram) {
  const int peak = ClampToInt(RoundHalfEven(histogram.peak));
  // An unchanged rounded peak leaves the slider alone. Otherwise the maximum becomes max(peak, 1),
  // and the position becomes maximum − second − 10, kept between 1 and maximum. For example, peak
  // 500 and second 120 give 370; long long holds the difference without overflow.
  if (slider.maximum == peak) return slider;
  slider.maximum = std::max(peak, 1);
  const long long position =
      static_cast<long long>(slider.maximum) - ClampToInt(RoundHalfEven(histogram.second)) - 10;
  slider.position = static_cast<int>(std::clamp<long long>(position, 1, slider.maximum));
  return slider;
}

int HistogramGridStep(int scale) {
  static constexpr struct {
    int upTo;
    int step;
  } kSteps[] = {{10, 1},       {20, 2},       {50, 5},         {100, 10},      {200, 20},
                {500, 50},     {1000, 100},   {2000, 200},     {5000, 500},    {10000, 1000},
                {20000, 2000}, {50000, 5000}, {100000, 10000}, {200000, 20000}};
  for (const auto& row : kSteps) {
    // The first row whose bound reaches the scale wins: a scale of 150 gives a step of 20, and any
    // scale above 200000 gives 50000.
    if (scale <= row.upTo) return row.step;
  }
  return 50000;
}

QString HistogramGridLabel(int step, int index) {
  const long long metres = static_cast<long long>(step) * index;
  // Steps under 100 are labelled in metres, steps under 1000 in kilometres with one decimal, and
  // larger steps in whole kilometres.
  if (step < 100) return QString::number(metres) + QStringLiteral("m");
  if (step < 1000) return FixedNumberText(metres / 1000.0, 1, false) + QStringLiteral(" km");
  return QString::number(static_cast<long long>(step / 1000) * index) + QStringLiteral("km");
}

int HistogramGridRow(int height, int scale, int step, int index) {
  // Rows count up from the bottom: height 200, scale 1000, step 100 and index 3 give 200 − 60 =
  // 140.
  const double y = RoundHalfEven(height - static_cast<double>(step) * index / scale * height);
  return ClampToInt(y);
}

int HistogramGridLineCount(int scale) {
  const int step = HistogramGridStep(scale);
  // Scale 150 with step 20 gives 7.5, which rounds half-even to 8, so 9 lines, counting the zero
  // line.
  return ClampToInt(RoundHalfEven(static_cast<double>(scale) / step)) + 1;
}

long long HistogramBarTop(int height, double length, double scale) {
  const double barHeight = RoundHalfEven(length / scale * height);
  // NaN lands here as well.
  if (!(barHeight < 1e15)) return LLONG_MIN / 2;  // runs over the top whatever its size
  if (!(barHeight > -1e15)) return height;
  return height - static_cast<long long>(barHeight);
}

}  // namespace ktv
