#pragma once

// What the benchmarks share: a load that asks nobody anything, best-of timing, and the generated
// sceneries they measure (made once, then reused from the folder).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "model/LoadInteraction.h"

namespace ktv::bench {

class SilentInteraction : public LoadInteraction {
 public:
  void showStatus(std::string_view) override {}
  ParseErrorAnswer parseError(const ParseErrorReport&) override { return ParseErrorAnswer::Ignore; }
  bool askAssignTrack(std::string_view) override { return false; }
  std::optional<std::string> inputTrackName(std::string_view, std::string_view,
                                            std::string_view) override {
    return std::nullopt;
  }
};

// The shortest of `runs` timings of `work`, in seconds.
double BestOf(int runs, const std::function<void()>& work);

// The least processor time of `first` and of `second`, in seconds, over `runs` rounds that run
// one and then the other: a ratio of the two stays fair while others load the machine.
using Pair = std::pair<double, double>;
Pair BestCpuOfPairs(int runs, const std::function<void()>& first,
                    const std::function<void()>& second);

// The processor time of `work` at its best over `runs` runs (.second), and the median processor
// time of `floor` over `floorRuns` repetitions before each run of `work` and as many after the
// last (.first). A short floor swings with others' work on the machine: its best catches a lucky
// moment, its median holds still.
Pair MedianFloorAndBestCpu(int runs, int floorRuns, const std::function<void()>& floor,
                           const std::function<void()>& work);

// The main file of a generated scenery of `segments` segments under `root`, generated first when
// it is not there yet.
std::filesystem::path GeneratedScenery(const std::filesystem::path& root, std::size_t segments);

// The same for a real-shaped scenery: a line scenery included `copies` times (with
// `ownCopies`, each place including a copy of its own).
std::filesystem::path RealShapedScenery(const std::filesystem::path& root, int copies,
                                        bool ownCopies = false);

// A main file of `lines` include lines that name one file, each in another way
// ("d3\..\d7\..\inc.scn"), and a main file including `files` distinct files of one track
// each; under `root`, made once.
std::filesystem::path IncludeSpellingsScenery(const std::filesystem::path& root, int lines);
std::filesystem::path ManyFilesScenery(const std::filesystem::path& root, int files);

}  // namespace ktv::bench
