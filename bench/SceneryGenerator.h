#pragma once

#include <cstddef>
#include <filesystem>

namespace ktv::bench {

struct GeneratorOptions {
  std::size_t segments = 250000;  // segments to write, all kinds together
  unsigned seed = 1;
  bool names = true;  // give part of the tracks names (author mode keeps them)
};

// Writes a large scenery shaped like real ones into `folder`: regions in their own included
// files, each inside an origin block; lines made of runs of equal straight pieces (in order,
// reversed and scrambled, so merging works hard) joined by curves, switches, roads, rivers,
// traction along part of the tracks, named tracks and trainsets. Returns the main file.
std::filesystem::path GenerateScenery(const std::filesystem::path& folder,
                                      const GeneratorOptions& options);

}  // namespace ktv::bench
