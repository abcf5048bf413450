// Measures loading on generated sceneries of two sizes, in one run:
//   load time against the floor of reading the same bytes and counting their lines, how the time
//   grows with the input, the memory the model holds per straight segment, and the indexed merge
//   against the literal walk of the merge rule on the smaller scenery; and two hostile include
//   patterns against the large load: 2,000 missing includes in a folder of 20,000 files, and a
//   10 MB file included 1,000 times (ended by the bound on the bytes read).
//
//   ktv-bench-load [--small N] [--large N] [--folder DIR] [--no-walk]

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
  std::vector<fs::path> paths;
  std::size_t bytes = 0;
};

Files SceneryFiles(const fs::path& folder) {
  Files f;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".scn") {
      f.paths.push_back(entry.path());
      f.bytes += entry.file_size();
    }
  }
  return f;
}

// The floor: read every byte the load reads, the same way, and count the lines.
std::size_t ReadAndCountLines(const Files& files) {
  std::size_t lines = 0;
  std::string data;
  char buffer[1 << 16];
  for (const fs::path& p : files.paths) {
    std::ifstream in(p, std::ios::binary);
    data.clear();
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      data.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    lines += static_cast<std::size_t>(std::count(data.begin(), data.end(), '\n'));
  }
  return lines;
}

// A plain line reader for comparison: std::getline over the same files.
std::size_t GetlineCount(const Files& files) {
  std::size_t lines = 0;
  std::string line;
  for (const fs::path& p : files.paths) {
    std::ifstream in(p, std::ios::binary);
    while (std::getline(in, line)) ++lines;
  }
  return lines;
}

struct LoadFigures {
  std::size_t segmentsRead = 0, straightRead = 0, modelSegments = 0;
  double mb = 0, floor = 0, getline = 0, load = 0;
  std::size_t heldBytes = 0;
  long rssDeltaKb = 0;
};

LoadFigures MeasureLoad(const fs::path& main) {
  LoadFigures f;
  const Files files = SceneryFiles(main.parent_path());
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
  ReadAndCountLines(files);  // warm the page cache
  f.floor = ktv::bench::BestOf(3, [&] { ReadAndCountLines(files); });
  f.getline = ktv::bench::BestOf(3, [&] { GetlineCount(files); });
  ktv::Scenery scenery;
  f.load = ktv::bench::BestOf(3, [&] { ktv::LoadScenery(scenery, main, ktv::WorkSettings{}, ui); });
  for (const auto* list : {&scenery.tracks, &scenery.roads, &scenery.rivers, &scenery.traction}) {
    f.modelSegments += list->size();
  }
  return f;
}

void Report(const char* name, const LoadFigures& f) {
  std::printf("%s: %zu segments read (%zu straight), %zu after merging, %.1f MB\n", name,
              f.segmentsRead, f.straightRead, f.modelSegments, f.mb);
  std::printf("  floor (read bytes, count lines): %.3f s  %.0f MB/s\n", f.floor, f.mb / f.floor);
  std::printf("  std::getline line by line:       %.3f s  %.0f MB/s\n", f.getline, f.mb / f.getline);
  std::printf("  load:                            %.3f s  %.0f MB/s  = %.2fx floor (target <= 5x), "
              "%.2fx getline\n",
              f.load, f.mb / f.load, f.load / f.floor, f.load / f.getline);
  std::printf("  model at its peak: %.1f bytes per straight segment read (target <= 120); "
              "peak RSS grew %.1f bytes per straight segment\n",
              double(f.heldBytes) / f.straightRead, f.rssDeltaKb * 1024.0 / f.straightRead);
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
  fs::path folder = fs::temp_directory_path() / "ktv-bench";
  bool walk = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--small") && i + 1 < argc) {
      small = std::stoul(argv[++i]);
    } else if (!std::strcmp(argv[i], "--large") && i + 1 < argc) {
      large = std::stoul(argv[++i]);
    } else if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) {
      folder = argv[++i];
    } else if (!std::strcmp(argv[i], "--no-walk")) {
      walk = false;
    } else {
      std::fprintf(stderr, "usage: ktv-bench-load [--small N] [--large N] [--folder DIR] [--no-walk]\n");
      return 64;
    }
  }
  const fs::path smallMain = ktv::bench::GeneratedScenery(folder, small);
  const fs::path largeMain = ktv::bench::GeneratedScenery(folder, large);

  const LoadFigures l = MeasureLoad(largeMain);  // first, so the peak RSS is its own
  const LoadFigures s = MeasureLoad(smallMain);
  Report("small", s);
  if (walk) CompareMerges(smallMain);
  Report("large", l);
  std::printf("scaling: %.2fx the input took %.2fx the time (target: 4x input <= 4.5x time)\n",
              l.mb / s.mb, l.load / s.load);
  MeasureHostileIncludes(folder, l.load);
  return 0;
}
