/*
 * Timing helpers and cached generated sceneries for the benchmarks. BestOf measures wall time with
 * steady_clock; the CPU helpers use std::clock, the process's processor time. A scenery folder
 * under root is reused while its main file and read-order file both exist, else it is emptied and
 * generated again.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "SceneryGenerator.h"

namespace fs = std::filesystem;

namespace ktv::bench {

double BestOf(int runs, const std::function<void()>& work) {
  // 1e300 stands for no run yet; with runs of zero or less it is what comes back.
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

namespace {

double CpuSeconds(const std::function<void()>& work) {
  // std::clock is the processor time of the process (only one thread works here).
  const std::clock_t start = std::clock();
  work();
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

}  // namespace

Pair MedianFloorAndBestCpu(int runs, int floorRuns, const std::function<void()>& floor,
                           const std::function<void()>& work) {
  std::vector<double> floors;
  double best = 1e300;
  // Runs + 1 rounds put floor samples before each work run and once after the last; e.g. runs 3,
  // floorRuns 2 gives 8 floor samples around 3 work runs.
  for (int i = 0; i <= runs; ++i) {
    for (int f = 0; f < floorRuns; ++f) floors.push_back(CpuSeconds(floor));
    if (i < runs) best = std::min(best, CpuSeconds(work));
  }
  std::sort(floors.begin(), floors.end());
  const std::size_t n = floors.size();
  // An even count averages the middle two: with 8 samples, (floors[3] + floors[4]) / 2.
  const double median = n % 2 == 1 ? floors[n / 2] : (floors[n / 2 - 1] + floors[n / 2]) / 2;
  return {median, best};
}

Pair BestCpuOfPairs(int runs, const std::function<void()>& first,
                    const std::function<void()>& second) {
  // std::clock is the processor time of the process (only one thread works here).
  const auto cpu = [](const std::function<void()>& work) {
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  };
  Pair best{1e300, 1e300};
  for (int i = 0; i < runs; ++i) {
    best.first = std::min(best.first, cpu(first));
    // Each minimum is kept on its own, so the two bests may come from different rounds.
    best.second = std::min(best.second, cpu(second));
  }
  return best;
}

fs::path GeneratedScenery(const fs::path& root, std::size_t segments) {
  const fs::path folder = root / std::to_string(segments);
  const fs::path main = folder / "generated.scn";
  if (!fs::exists(main) || !fs::exists(folder / kReadOrderFile)) {
    std::printf("generating %zu segments into %s ...\n", segments, folder.string().c_str());
    // Flushed so the message shows before the long generation starts.
    std::fflush(stdout);
    fs::remove_all(folder);
    GenerateScenery(folder, {segments, 1, true});
  }
  return main;
}

fs::path RealShapedScenery(const fs::path& root, int copies, bool ownCopies) {
  // The suffix keeps the two kinds apart, e.g. real-4 and real-4-own-copies.
  const fs::path folder =
      root / ("real-" + std::to_string(copies) + (ownCopies ? "-own-copies" : ""));
  const fs::path main = folder / "real.scn";
  if (!fs::exists(main) || !fs::exists(folder / kReadOrderFile)) {
    std::printf("generating a real-shaped scenery at %d places into %s ...\n", copies,
                folder.string().c_str());
    std::fflush(stdout);
    fs::remove_all(folder);
    GenerateRealShapedScenery(folder, copies, 1, ownCopies);
  }
  return main;
}

}  // namespace ktv::bench
