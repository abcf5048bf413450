// Measures loading in one run, on generated sceneries of two sizes (track only) and on a
// real-shaped one (a line scenery with terrain, objects and includes, at 64 places):
//   load time against the floor of reading the same bytes and counting their lines (CPU time:
//   the best load, and the median of floor repetitions taken before each load and after the last,
//   as a floor this short swings with others' work on the machine; targets: 12x for
//   the generated, 5x for the real-shaped; the real-shaped scenery with a copy of the line for each
//   place is shown beside it, as its line files are read each time and not replayed), how the time
//   grows with the input, the memory the model holds per straight segment, and the indexed merge
//   against the literal walk of the merge rule on the smaller scenery; and two hostile include
//   patterns against the large load: 2,000 missing includes in a folder of 20,000 files, and a 10
//   MB file included 1,000 times (ended by the bound on the bytes read).
//
//   ktv-bench-load [--small N] [--large N] [--copies N] [--folder DIR] [--runs N] [--no-walk]

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/SceneryGenerator.h"
#include "model/SceneryLoad.h"
#include "model/SceneryReader.h"
#include "model/SegmentListBuilder.h"
#include "tests/support/LiteralMerge.h"

namespace fs = std::filesystem;

namespace {

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct Files {
  std::vector<fs::path> paths;  // every file the load reads, as often as it reads it
  std::size_t bytes = 0;
};

Files ReadFiles(const fs::path& main) {
  Files f;
  f.paths = ktv::bench::ReadOrder(main.parent_path());
  for (const fs::path& p : f.paths) f.bytes += fs::file_size(p);
  return f;
}

// The floor: read every byte the load reads and count the lines, as `wc -l` does it (a buffer
// that stays in the cache, a plain count).
std::size_t ReadAndCountLines(const Files& files) {
  static std::vector<char> buffer(std::size_t{1} << 18);
  std::size_t lines = 0;
  for (const fs::path& p : files.paths) {
    std::ifstream in(p, std::ios::binary);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
      lines +=
          static_cast<std::size_t>(std::count(buffer.data(), buffer.data() + in.gcount(), '\n'));
    }
  }
  return lines;
}

// Floor repetitions before each load and after the last: the floor is their median.
constexpr int kFloorRuns = 5;

struct LoadFigures {
  std::size_t segmentsRead = 0, straightRead = 0, modelSegments = 0;
  double mb = 0;
  ktv::bench::Pair timing;  // floor (median), load (best)
  std::size_t heldBytes = 0;
  long rssDeltaKb = 0;
};

LoadFigures MeasureLoad(const fs::path& main, int runs) {
  LoadFigures f;
  const Files files = ReadFiles(main);
  f.mb = files.bytes / 1e6;
  ktv::bench::SilentInteraction ui;
  {
    // One read with the observer: what is read, and what the model holds at its peak (all
    // segments read, merged-away ones not yet removed).
    const long rssBefore = PeakRssKb();
    ktv::Scenery scenery;
    ktv::SceneryReader reader(scenery, ktv::WorkSettings{}, ui);
    reader.observeAdds([&](ktv::SegmentKind, const ktv::TrackSegment& s) {
      ++f.segmentsRead;
      f.straightRead += !s.curved();
    });
    reader.read(main);
    f.heldBytes = reader.heldBytes();
    reader.finish();
    f.rssDeltaKb = PeakRssKb() - rssBefore;
  }
  ktv::Scenery scenery;
  f.timing = ktv::bench::MedianFloorAndBestCpu(
      runs, kFloorRuns, [&] { ReadAndCountLines(files); },
      [&] { ktv::LoadScenery(scenery, main, ktv::WorkSettings{}, ui); });
  for (const auto* list : {&scenery.tracks, &scenery.roads, &scenery.rivers, &scenery.traction}) {
    f.modelSegments += list->size();
  }
  return f;
}

// Targets of 0 report the figures without one. The memory target is the generated sceneries':
// their pieces merge into long runs, while in a real-shaped one nearly every segment stays, and
// the list alone holds 72 bytes for each.
bool Report(const char* name, const LoadFigures& f, double target, double bytesTarget) {
  const double floor = f.timing.first, load = f.timing.second, ratio = load / floor;
  std::printf("%s: %zu segments read (%zu straight), %zu after merging, %.1f MB read\n", name,
              f.segmentsRead, f.straightRead, f.modelSegments, f.mb);
  std::printf("  floor (read the same bytes, count lines; median): %.3f s CPU  %.0f MB/s\n", floor,
              f.mb / floor);
  if (target > 0) {
    std::printf("  load: %.3f s CPU  %.0f MB/s  = %.2fx floor (target <= %gx) %s\n", load,
                f.mb / load, ratio, target, ratio <= target ? "met" : "MISSED");
  } else {
    std::printf("  load: %.3f s CPU  %.0f MB/s  = %.2fx floor\n", load, f.mb / load, ratio);
  }
  if (f.straightRead != 0) {
    std::printf("  model at its peak: %.1f bytes per straight segment read",
                double(f.heldBytes) / f.straightRead);
    if (bytesTarget > 0) std::printf(" (target <= %g)", bytesTarget);
    std::printf("; peak RSS grew %.1f bytes per straight segment\n",
                f.rssDeltaKb * 1024.0 / f.straightRead);
  }
  return ratio <= target;
}

void CompareMerges(const fs::path& main) {
  ktv::bench::SilentInteraction ui;
  ktv::Scenery scenery;  // keeps the names and curves the captured segments point to
  std::array<std::vector<ktv::TrackSegment>, ktv::kSegmentKindCount> adds;
  {
    ktv::SceneryReader reader(scenery, ktv::WorkSettings{}, ui);
    reader.observeAdds([&](ktv::SegmentKind k, const ktv::TrackSegment& s) {
      adds[static_cast<int>(k)].push_back(s);
    });
    reader.read(main);
  }
  std::array<std::size_t, ktv::kSegmentKindCount> indexedSizes{}, walkSizes{};
  const double indexed = ktv::bench::BestOf(3, [&] {
    for (int k = 0; k < ktv::kSegmentKindCount; ++k) {
      ktv::SegmentList list;
      ktv::SegmentListBuilder builder(list, false);
      for (const auto& s : adds[k]) builder.add(s);
      builder.finish();
      indexedSizes[k] = list.size();
    }
  });
  std::printf("  merge alone, indexed: %.3f s; literal walk: ", indexed);
  std::fflush(stdout);
  const double walk = ktv::bench::BestOf(1, [&] {
    for (int k = 0; k < ktv::kSegmentKindCount; ++k) {
      std::vector<ktv::TrackSegment> list;
      for (const auto& s : adds[k]) ktv::test::LiteralMergeAdd(list, s, false);
      walkSizes[k] = list.size();
    }
  });
  std::printf("%.3f s  = indexed %.0fx faster; same lists: %s\n", walk, walk / indexed,
              indexedSizes == walkSizes ? "yes" : "NO");
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

double LoadSeconds(const fs::path& main, int runs) {
  ktv::bench::SilentInteraction ui;
  ktv::Scenery scenery;
  return ktv::bench::BestOf(runs,
                            [&] { ktv::LoadScenery(scenery, main, ktv::WorkSettings{}, ui); });
}

void MeasureHostileIncludes(const fs::path& folder, double largeLoad) {
  const fs::path missing = folder / "missing-includes";
  if (!fs::exists(missing / "main.scn")) {
    fs::create_directories(missing);
    for (int i = 0; i < 20000; ++i) WriteText(missing / ("plik" + std::to_string(i) + ".txt"), "");
    std::string main;
    for (int i = 0; i < 2000; ++i) main += "include Brak" + std::to_string(i) + ".SCN\n";
    WriteText(missing / "main.scn", main);
  }
  const double missingLoad = LoadSeconds(missing / "main.scn", 3);
  std::printf("2000 missing includes in a folder of 20000 files: %.3f s  = %.3fx the large load\n",
              missingLoad, missingLoad / largeLoad);

  const fs::path big = folder / "big-includes";
  if (!fs::exists(big / "main.scn")) {
    fs::create_directories(big);
    WriteText(big / "big.scn", std::string(10'000'000, '\n'));
    std::string main;
    for (int i = 0; i < 1000; ++i) main += "include big.scn\n";
    WriteText(big / "main.scn", main);
  }
  const double bigLoad = LoadSeconds(big / "main.scn", 1);
  std::printf(
      "a 10 MB file included 1000 times, ended at %llu MB read: %.3f s  = %.2fx the large "
      "load\n",
      static_cast<unsigned long long>(ktv::ReadLimits{}.bytes >> 20), bigLoad, bigLoad / largeLoad);
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t small = 250000, large = 1000000;
  int copies = 64, runs = 5;
  fs::path folder = fs::temp_directory_path() / "ktv-bench";
  bool walk = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--small") && i + 1 < argc) {
      small = std::stoul(argv[++i]);
    } else if (!std::strcmp(argv[i], "--large") && i + 1 < argc) {
      large = std::stoul(argv[++i]);
    } else if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) {
      folder = argv[++i];
    } else if (!std::strcmp(argv[i], "--copies") && i + 1 < argc) {
      copies = std::stoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::stoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--no-walk")) {
      walk = false;
    } else {
      std::fprintf(stderr,
                   "usage: ktv-bench-load [--small N] [--large N] [--copies N] [--folder DIR] "
                   "[--runs N] [--no-walk]\n");
      return 64;
    }
  }
  const fs::path smallMain = ktv::bench::GeneratedScenery(folder, small);
  const fs::path largeMain = ktv::bench::GeneratedScenery(folder, large);

  const fs::path realMain = ktv::bench::RealShapedScenery(folder, copies);
  // The same with a copy of the line for each place: no file of the line is read twice, so
  // none is replayed (its small objects still are), and all of the line is read from its text.
  const fs::path ownCopiesMain = ktv::bench::RealShapedScenery(folder, copies, true);

  std::printf(
      "CPU times: loads best of %d; floor the median of %d repetitions before each load and after "
      "the last\n",
      runs, kFloorRuns);
  const LoadFigures l = MeasureLoad(largeMain, runs);  // first, so the peak RSS is its own
  const LoadFigures s = MeasureLoad(smallMain, runs);
  const LoadFigures r = MeasureLoad(realMain, runs);
  const LoadFigures own = MeasureLoad(ownCopiesMain, runs);
  Report("small generated", s, 12, 120);
  if (walk) CompareMerges(smallMain);
  bool met = Report("large generated", l, 12, 120);
  std::printf("scaling: %.2fx the input took %.2fx the time (target: 4x input <= 4.5x time)\n",
              l.mb / s.mb, l.timing.second / s.timing.second);
  met = Report("real-shaped (a line scenery at 64 places)", r, 5, 0) && met;
  Report("real-shaped, each place with its own copy of the line (read, not replayed)", own, 0, 0);
  MeasureHostileIncludes(folder, l.timing.second);
  return met ? 0 : 1;
}
