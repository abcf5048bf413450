#pragma once

#include <QString>
#include <array>
#include <span>

namespace ktv {

// A histogram of the scenery properties window: 351 bars, each class of the statistics spread
// over its centre bar and, halving at each step, the bars either side.
inline constexpr int kHistogramBins = 351;

struct HistogramBins {
  std::array<double, kHistogramBins> bins{};
  double peak = 1.0;    // the largest centre bar
  double second = 1.0;  // the one below it
};

// Class v goes to the centre bar round(v × classFactor × 350): classFactor is 0.00625 for the 161
// speed classes and 0.02 for the 51 gradient classes. The spread stops after the first weight that
// rounds to 0, and where no bar is left on either side.
HistogramBins SpreadHistogram(std::span<const double> classLengths, double classFactor);
inline constexpr double kSpeedClassFactor = 0.00625;
inline constexpr double kGradientClassFactor = 0.02;

// The vertical slider beside a histogram: positions 1..maximum, the top (1) showing the whole
// range up to the peak.
struct HistogramSlider {
  int maximum = 1;
  int position = 1;
};

// A new histogram resets the slider only when its peak changed the maximum; the position then
// makes the scale round(second) + 11 metres, so the peak runs over the top. Otherwise the user's
// position stays.
HistogramSlider AdjustHistogramSlider(HistogramSlider slider, const HistogramBins& histogram);

// Metres of track at the top of the picture.
inline int HistogramScale(const HistogramSlider& slider) {
  return slider.maximum - slider.position + 1;
}

// The distance between the grid's lines for a scale of `scale` metres.
int HistogramGridStep(int scale);

// The label of the grid line `step` × `index` metres: metres below a step of 100, kilometres with
// one decimal below 1000 ("0,2 km"), whole kilometres from 1000 on ("3km").
QString HistogramGridLabel(int step, int index);

// The row of that grid line in a picture `height` pixels high (may lie above the picture).
int HistogramGridRow(int height, int scale, int step, int index);

// How many grid lines (index 0 .. count-1) a scale gives.
int HistogramGridLineCount(int scale);

// A bar of `length` metres in a picture `height` pixels high at `scale` metres: the row of its
// top end (negative when it runs over the top).
long long HistogramBarTop(int height, double length, double scale);

}  // namespace ktv
