#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Scenery.h"

namespace ktv {

struct ListTotals {
  std::size_t count = 0;
  double lengthMetres = 0;  // with height differences
};

// The statistics the scenery properties window shows, computed in one walk of each list.
struct SceneryStatistics {
  double areaKm2 = 0;         // of the (widened) extents
  double memoryBytes = 0;     // the model's own estimate of what it holds
  ListTotals tracks, roads, rivers, traction;
  std::array<double, 161> speedLengths{};    // metres of track per line speed 0..160 km/h
  std::array<double, 51> gradientLengths{};  // metres of track per whole per mille 0..50
  // Length-weighted means of the tracks, rounded; empty without track.
  std::optional<int> meanSpeedKmh;
  std::optional<int> meanGradientPermille;
};

// Speeds above 160 km/h count with their real value in the mean and in the 160 km/h class of the
// histogram (its fast end).
SceneryStatistics ComputeSceneryStatistics(const Scenery& scenery, std::uint16_t curveSteps);

}  // namespace ktv
