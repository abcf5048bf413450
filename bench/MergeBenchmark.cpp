// Measures the merge of straight segments alone: the segments a load of FILE adds are recorded
// once, then fed to fresh segment list builders (and finished) over and over; prints the least
// processor time and its cost per added segment. Also prints a checksum of every field of the
// merged lists and of a whole load (trainsets and their tracks included), so that a change to
// the merge can be shown to give the same model bit for bit.
//
//   ktv-bench-merge FILE [--author] [--runs N]

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchSupport.h"
#include "model/SceneryLoad.h"
#include "model/SceneryReader.h"
#include "model/SegmentListBuilder.h"

namespace {

class Checksum {
 public:
  void add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) hash_ = (hash_ ^ ((v >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
  }
  void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
  void add(const ktv::TrackSegment& s) {
    for (const double v : {s.x1, s.y1, s.x2, s.y2, s.h1, s.h2}) add(v);
    add(std::uint64_t{s.speed});
    add(std::uint64_t{s.nameLength});
    for (const char c : s.name()) add(std::uint64_t{static_cast<unsigned char>(c)});
    add(std::uint64_t{s.curved()});
    if (s.curved()) {
      for (const double v : {s.controls->c1X, s.controls->c1Y, s.controls->c2X, s.controls->c2Y}) {
        add(v);
      }
    }
  }
  void add(const ktv::SegmentList& list) {
    add(std::uint64_t{list.size()});
    for (const ktv::TrackSegment& s : list) add(s);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

std::uint64_t SceneryChecksum(const ktv::Scenery& scenery) {
  Checksum sum;
  std::unordered_map<const ktv::TrackSegment*, std::uint64_t> trackPosition;
  std::uint64_t position = 0;
  for (const ktv::TrackSegment& s : scenery.tracks) trackPosition[&s] = position++;
  for (const auto* list : {&scenery.tracks, &scenery.roads, &scenery.rivers, &scenery.traction}) {
    sum.add(*list);
  }
  sum.add(std::uint64_t{scenery.trainsets.size()});
  for (const ktv::Trainset& t : scenery.trainsets) {
    sum.add(t.track == nullptr ? ~std::uint64_t{0} : trackPosition.at(t.track));
    sum.add(std::uint64_t{t.vehicles.size()});
  }
  return sum.value();
}

double CpuSeconds(const std::function<void()>& work) {
  const std::clock_t start = std::clock();
  work();
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path file;
  bool author = false;
  int runs = 7;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--author")) {
      author = true;
    } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::stoi(argv[++i]));
    } else if (file.empty() && argv[i][0] != '-') {
      file = argv[i];
    } else {
      file.clear();
      break;
    }
  }
  if (file.empty()) {
    std::fprintf(stderr, "usage: ktv-bench-merge FILE [--author] [--runs N]\n");
    return 64;
  }
  const ktv::WorkSettings work =
      ktv::WorkSettings::For(author ? ktv::WorkMode::Author : ktv::WorkMode::User, author ? 7 : 2);
  ktv::bench::SilentInteraction ui;

  ktv::Scenery recorded;  // keeps the names and curves the recorded segments point to
  std::array<std::vector<ktv::TrackSegment>, ktv::kSegmentKindCount> adds;
  {
    ktv::SceneryReader reader(recorded, work, ui);
    reader.observeAdds([&](ktv::SegmentKind k, const ktv::TrackSegment& s) {
      adds[static_cast<int>(k)].push_back(s);
    });
    try {
      reader.read(file);
    } catch (const std::exception& e) {
      std::printf("reading ended early: %s\n", e.what());  // what was read is measured
    }
  }
  std::size_t added = 0, straight = 0;
  for (const auto& list : adds) {
    added += list.size();
    for (const auto& s : list) straight += !s.curved();
  }

  double best = 1e300;
  std::uint64_t listsChecksum = 0;
  std::size_t kept = 0;
  for (int run = 0; run < runs; ++run) {
    std::array<ktv::SegmentList, ktv::kSegmentKindCount> lists;
    best = std::min(best, CpuSeconds([&] {
                      for (int k = 0; k < ktv::kSegmentKindCount; ++k) {
                        ktv::SegmentListBuilder builder(lists[k], work.authorMode());
                        for (const auto& s : adds[k]) builder.add(s);
                        builder.finish();
                      }
                    }));
    Checksum sum;
    kept = 0;
    for (const auto& list : lists) sum.add(list), kept += list.size();
    listsChecksum = sum.value();
  }

  ktv::Scenery loaded;
  ktv::LoadScenery(loaded, file, work, ui);

  std::printf("%zu segments added (%zu straight), %zu after merging\n", added, straight, kept);
  std::printf("merge alone: %.3f s CPU (best of %d) = %.1f ns per added segment\n", best, runs,
              best * 1e9 / static_cast<double>(added));
  std::printf("checksum of the merged lists: %016llx, of a whole load: %016llx\n",
              static_cast<unsigned long long>(listsChecksum),
              static_cast<unsigned long long>(SceneryChecksum(loaded)));
  return 0;
}
