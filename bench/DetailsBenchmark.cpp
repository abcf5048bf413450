// Measures what the detail windows compute, on generated sceneries read in the author work
// mode (track names kept, curves sampled at the author mode's accuracy), in one run:
//   on a scenery of 100,000 named tracks, building the named-track list (entries, trainset lookup,
//   sorting without case) against sorting the same texts with std::sort, and one keystroke in the
//   list's filter field against building the list; on the generated 1M-segment scenery, the
//   statistics against one pass of the length computation over every segment.
//
//   ktv-bench-details [--segments N] [--named N] [--folder DIR] [--runs R]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "details/TrackListEntries.h"
#include "model/Geometry.h"
#include "model/SceneryLoad.h"
#include "model/SceneryStatistics.h"
#include "tests/model/SceneryText.h"

namespace fs = std::filesystem;

namespace {

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A scenery of `count` named tracks as large sceneries name them: prefixes in both letter cases
// and with Polish letters (Windows-1250), numbers out of order, every 25th name a switch of two
// neighbouring segments, every 40th name used again further on, and a trainset on every 20th
// track. Written once into `folder`.
fs::path NamedTracksScenery(const fs::path& folder, std::size_t count) {
  const fs::path dir = folder / ("named-" + std::to_string(count));
  const fs::path main = dir / "named.scn";
  if (fs::exists(main)) return main;
  fs::create_directories(dir);
  static const char* const kPrefixes[] = {"tor_",
                                          "Tor_",
                                          "TOR_",
                                          "\xa3\xb9"
                                          "cznik_",
                                          "\xb3uk_",
                                          "szlak_",
                                          "Szlak_",
                                          "\x9clepy_",
                                          "peron_",
                                          "Zwr_"};
  std::string text;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t n = (i * 7919) % count;
    std::string name = std::string(kPrefixes[n % 10]) + std::to_string(n);
    if (i % 40 == 39) name = names[i / 2];  // the same name again, not a neighbour
    const double x = static_cast<double>(i % 1000) * 30, z = static_cast<double>(i / 1000) * 30;
    text += ktv::test::Straight(name, {x, 0, z}, {x + 20, 0, z + 5}, "80");
    if (i % 25 == 0) text += ktv::test::Straight(name, {x, 0, z}, {x + 20, 0, z - 5}, "40");
    names.push_back(std::move(name));
  }
  text += "FirstInit\n";  // trainsets follow it
  for (std::size_t i = 0; i < count; i += 20) {
    text += "trainset sklad_" + std::to_string(i) + " " + names[i] + " 0 40\n";
    text += "node -1 0 lok_" + std::to_string(i) +
            " dynamic PKP/EU07 EU07 EU07 0 headdriver 0 0 enddynamic\n";
    text += "node -1 0 wag_" + std::to_string(i) +
            " dynamic PKP/wagony 412W 412W 0 nobody 0 0 enddynamic\n";
    text += "endtrainset\n";
  }
  std::ofstream(main, std::ios::binary) << text;
  return main;
}

const char* Verdict(double ratio, double target) {
  return ratio <= target ? "ok" : "OVER";
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t segments = 1000000;
  std::size_t namedTracks = 100000;
  int runs = 5;
  fs::path folder = fs::temp_directory_path() / "ktv-bench";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--segments") && i + 1 < argc) {
      segments = std::stoul(argv[++i]);
    } else if (!std::strcmp(argv[i], "--named") && i + 1 < argc) {
      namedTracks = std::stoul(argv[++i]);
    } else if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) {
      folder = argv[++i];
    } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::stoi(argv[++i]));
    } else {
      std::fprintf(
          stderr,
          "usage: ktv-bench-details [--segments N] [--named N] [--folder DIR] [--runs R]\n");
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

  // The named-track list, on a scenery of named tracks.
  const fs::path namedMain = NamedTracksScenery(folder, namedTracks);
  ktv::Scenery named;
  const ktv::LoadOutcome namedLoad = ktv::LoadScenery(named, namedMain, work, ui);
  if (namedLoad.status != ktv::LoadOutcome::Status::Loaded) {
    std::printf("reading the named-track scenery stopped: %s\n", namedLoad.errorMessage.c_str());
  }
  std::vector<ktv::TrackListEntry> entries;
  double build = 1e9;
  for (int r = 0; r < runs; ++r) {
    entries.clear();  // a load empties the list before it is built again
    entries.shrink_to_fit();
    build = std::min(build, Seconds([&] { entries = ktv::BuildTrackListEntries(named); }));
  }
  // The same texts in the order the walk gives them, sorted bytewise.
  std::vector<std::string> walkOrder;
  for (const auto& e : ktv::CollectTrackListEntries(named)) walkOrder.push_back(e.text);
  double sort = 1e9;
  for (int r = 0; r < runs; ++r) {
    std::vector<std::string> copy = walkOrder;
    sort = std::min(sort, Seconds([&] { std::sort(copy.begin(), copy.end()); }));
  }
  std::printf(
      "named-track list: %zu named tracks written, %zu segments, %zu entries, %zu "
      "trainsets\n",
      namedTracks, named.tracks.size(), entries.size(), named.trainsets.size());
  std::printf(
      "  build (walk, trainsets, keys, sort): %.4f s; std::sort of the same texts: %.4f s"
      "  = %.2fx (target <= 1.5x) %s\n",
      build, sort, build / sort, Verdict(build / sort, 1.5));

  {
    std::vector<ktv::TrackListEntry> collected;
    const double collect =
        ktv::bench::BestOf(runs, [&] { collected = ktv::CollectTrackListEntries(named); });
    double sortOnly = 1e9;
    for (int r = 0; r < runs; ++r) {
      std::vector<ktv::TrackListEntry> copy = collected;
      sortOnly = std::min(sortOnly, Seconds([&] { ktv::SortTrackListEntries(copy); }));
    }
    std::printf("  of which: collecting the entries %.4f s, sorting them %.4f s\n", collect,
                sortOnly);
  }

  // One keystroke: the first letter typed finds the most, a longer text fewer.
  for (const char* filter : {"t", "tor_1", "cznik", "q"}) {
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
