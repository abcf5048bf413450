#pragma once

#include <cstdint>

namespace ktv {

enum class WorkMode : std::uint8_t { User, Author };

inline constexpr int kMinAccuracy = 1;
inline constexpr int kMaxAccuracy = 10;

// The slider position that "Domyślnie" selects for a mode.
int DefaultAccuracy(WorkMode mode);

// How many points (both ends included) a curve is sampled at, for a mode and an accuracy slider
// position; positions outside 1..10 are moved to the nearer end.
std::uint16_t CurveStepsFor(WorkMode mode, int accuracy);

// The program-wide choices the reader and the geometry depend on. One object is owned by the
// application and passed explicitly to whoever needs it.
struct WorkSettings {
  WorkMode mode = WorkMode::User;
  std::uint16_t curveSteps = 3;  // user mode at its default position

  bool authorMode() const { return mode == WorkMode::Author; }

  static WorkSettings For(WorkMode mode, int accuracy) { return {mode, CurveStepsFor(mode, accuracy)}; }
};

}  // namespace ktv
