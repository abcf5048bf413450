// Measures what the inspection windows compute, on a generated scenery read in the author work
// mode (track names kept, curves sampled at the author mode's accuracy), in one run:
//   building the named-track list (entries, trainset lookup, sorting without case) against
//   sorting the same texts with std::sort; one keystroke in the list's filter field against
//   building the list; and the scenery statistics against one pass of the length computation
//   over every segment.
//
//   ktv-bench-inspect [--segments N] [--folder DIR] [--runs R]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "inspect/TrackListEntries.h"
#include "model/Geometry.h"
#include "model/SceneryLoad.h"
#include "model/SceneryStatistics.h"

namespace fs = std::filesystem;

namespace {

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const char* Verdict(double ratio, double target) {
  return ratio <= target ? "ok" : "OVER";
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t segments = 1000000;
  int runs = 5;
  fs::path folder = fs::temp_directory_path() / "ktv-bench";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--segments") && i + 1 < argc) {
      segments = std::stoul(argv[++i]);
    } else if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) {
      folder = argv[++i];
    } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::stoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: ktv-bench-inspect [--segments N] [--folder DIR] [--runs R]\n");
      return 2;
    }
  }

  const fs::path main = ktv::bench::GeneratedScenery(folder, segments);
  const ktv::WorkSettings work = ktv::WorkSettings::For(ktv::WorkMode::Author, 2);
  ktv::bench::SilentInteraction ui;
  ktv::Scenery scenery;
  const double load = Seconds([&] { ktv::LoadScenery(scenery, main, work, ui); });
  const std::size_t all = scenery.tracks.size() + scenery.roads.size() + scenery.rivers.size() +
                          scenery.traction.size();
  std::printf(
      "%zu segments generated, %zu after merging (%zu track), %zu trainsets; author mode, "
      "%u curve points; loaded in %.2f s\n",
      segments, all, scenery.tracks.size(), scenery.trainsets.size(), work.curveSteps, load);

  // The named-track list.
  std::vector<ktv::TrackListEntry> entries;
  const double build =
      ktv::bench::BestOf(runs, [&] { entries = ktv::BuildTrackListEntries(scenery); });
  // The same texts in the order the walk gives them, sorted bytewise.
  std::vector<std::string> walkOrder;
  for (const auto& e : ktv::CollectTrackListEntries(scenery)) walkOrder.push_back(e.text);
  double sort = 1e9;
  for (int r = 0; r < runs; ++r) {
    std::vector<std::string> copy = walkOrder;
    sort = std::min(sort, Seconds([&] { std::sort(copy.begin(), copy.end()); }));
  }
  std::printf("named-track list: %zu entries\n", entries.size());
  std::printf(
      "  build (walk, trainsets, keys, sort): %.4f s; std::sort of the same texts: %.4f s"
      "  = %.2fx (target <= 1.5x) %s\n",
      build, sort, build / sort, Verdict(build / sort, 1.5));

  // One keystroke: the first letter typed finds the most, a longer text less.
  for (const char* filter : {"l", "linia_1", "zwr", "q"}) {
    std::size_t shown = 0;
    const double keystroke = ktv::bench::BestOf(
        runs, [&] { shown = ktv::FilterTrackListEntries(entries, filter).size(); });
    std::printf("  filter \"%s\" (%zu shown): %.5f s  = %.3fx the build (target <= 0.1x) %s\n",
                filter, shown, keystroke, keystroke / build, Verdict(keystroke / build, 0.1));
  }

  // The statistics.
  double sink = 0;
  const double lengths = ktv::bench::BestOf(runs, [&] {
    double total = 0;
    for (const ktv::SegmentList* list :
         {&scenery.tracks, &scenery.roads, &scenery.rivers, &scenery.traction}) {
      for (const ktv::TrackSegment& s : *list)
        total += ktv::SegmentLength(s, false, work.curveSteps);
    }
    sink += total;
  });
  ktv::SceneryStatistics st;
  const double statistics = ktv::bench::BestOf(
      runs, [&] { st = ktv::ComputeSceneryStatistics(scenery, work.curveSteps); });
  std::printf(
      "statistics of %zu segments: %.3f s; one pass of the lengths: %.3f s  = %.2fx "
      "(target <= 1.2x) %s\n",
      all, statistics, lengths, statistics / lengths, Verdict(statistics / lengths, 1.2));
  std::printf("  (track %.1f km, mean speed %d km/h; checksum %.0f)\n",
              st.tracks.lengthMetres / 1000, st.meanSpeedKmh.value_or(-1), sink);
  return 0;
}
