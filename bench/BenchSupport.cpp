#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "SceneryGenerator.h"

namespace fs = std::filesystem;

namespace ktv::bench {

double BestOf(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

fs::path GeneratedScenery(const fs::path& root, std::size_t segments) {
  const fs::path folder = root / std::to_string(segments);
  const fs::path main = folder / "generated.scn";
  if (!fs::exists(main)) {
    std::printf("generating %zu segments into %s ...\n", segments, folder.string().c_str());
    std::fflush(stdout);
    fs::remove_all(folder);
    GenerateScenery(folder, {segments, 1, true});
  }
  return main;
}

}  // namespace ktv::bench
