/*
 * Turns a mode and an accuracy slider position into a curve sample count, using one ten-entry
 * table per mode.
 */
#include "WorkMode.h"

#include <algorithm>
#include <array>

namespace ktv {

namespace {
constexpr std::array<std::uint16_t, 10> kUserSteps{2, 3, 5, 7, 10, 15, 20, 30, 50, 100};
constexpr std::array<std::uint16_t, 10> kAuthorSteps{50, 100, 150, 200, 300, 500, 750, 1000, 2000, 5000};
}  // namespace

int DefaultAccuracy(WorkMode mode) { return mode == WorkMode::Author ? 7 : 2; }

std::uint16_t CurveStepsFor(WorkMode mode, int accuracy) {
  // Author mode at position 7 gives index 6, so 750 points.
  const int index = std::clamp(accuracy, kMinAccuracy, kMaxAccuracy) - 1;
  return mode == WorkMode::Author ? kAuthorSteps[index] : kUserSteps[index];
}

}  // namespace ktv
