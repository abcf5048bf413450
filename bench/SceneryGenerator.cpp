/*
 * Builds a large benchmark scenery where one seeded std::mt19937 drives every random choice.
 * GenerateScenery writes the main file and then fills region files one after another. Each region
 * file gets a RegionWriter that shares the generator, the list of track names and that region's
 * LineWriter, and counts its segments so the loop knows when the region and the whole scenery are
 * full. Trainsets placed on the collected names follow. WriteReadOrder then records the files a
 * load reads, which ReadOrder gives back later.
 */
#include "SceneryGenerator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "LineWriter.h"

namespace fs = std::filesystem;

namespace ktv::bench {

namespace {

// Directions with whole-metre steps, so equal pieces have exactly equal direction vectors.
constexpr int kDirections[8][2] = {{25, 0},  {0, 25},   {-25, 0},   {0, -25},
                                   {15, 20}, {20, -15}, {-15, -20}, {-20, 15}};
// Segment target of each region file; the last region aims only at what is left, e.g. 250000
// segments give six targets of 40000 and a seventh of about 10000.
constexpr std::size_t kSegmentsPerRegion = 40000;

struct Point {
  double x, y, z;
};

// Writes the nodes of one region and counts them in written_: a switch counts two, every other
// node one.
class RegionWriter {
 public:
  // The generator and the name list are references shared across all regions, so they must outlive
  // the writer.
  RegionWriter(LineWriter& w, std::mt19937& random, bool names,
               std::vector<std::string>& trackNames)
      : w_(w), random_(random), names_(names), trackNames_(trackNames) {}

  std::size_t written() const { return written_; }

  // Writes start point, two control vectors (all zero for a straight), end point; the velocity
  // line is written only when speed is not 160.
  void track(const char* kind, const std::string& name, Point a, Point c1, Point c2, Point b,
             int speed) {
    w_.line("node -1 0 %s track %s 25 1.435 0.25 20 25 0 flat vis", name.c_str(), kind);
    w_.line("rail_screw_used1.bmp 4 grass.bmp 0.2 0.5 1.1");
    w_.line("%.3f %.3f %.3f 0", a.x, a.y, a.z);
    w_.line("%.3f %.3f %.3f", c1.x, c1.y, c1.z);
    w_.line("%.3f %.3f %.3f", c2.x, c2.y, c2.z);
    w_.line("%.3f %.3f %.3f 0", b.x, b.y, b.z);
    w_.line("0");
    if (speed != 160) w_.line("velocity %d", speed);
    w_.line("endtrack");
    ++written_;
  }

  void traction(Point a, Point b) {
    WriteTractionNode(w_, a.x, a.y, a.z, b.x, b.y, b.z, 3);
    ++written_;
  }

  // For dir 0, a = (0, y, 0): b = (34, y, 0) and side = (34, y, -4.5), the second path bending
  // with control vectors ±11.25 along x.
  void switchNode(const std::string& name, Point a, int dir) {
    const int dx = kDirections[dir][0], dz = kDirections[dir][1];
    const Point b{a.x + dx * 1.36, a.y, a.z + dz * 1.36};
    const Point side{b.x + dz * 0.18, a.y, b.z - dx * 0.18};
    w_.line("node -1 0 %s track switch 34 1.435 0.25 20 25 0 flat vis", name.c_str());
    w_.line("rail.bmp 4 grass.bmp 0.2 0.5 1.1");
    w_.line("%.3f %.3f %.3f 0", a.x, a.y, a.z);
    w_.line("0 0 0");
    w_.line("0 0 0");
    w_.line("%.3f %.3f %.3f 0", b.x, b.y, b.z);
    w_.line("0");
    w_.line("%.3f %.3f %.3f 0", a.x, a.y, a.z);
    w_.line("%.3f 0 %.3f", dx * 0.45, dz * 0.45);
    w_.line("%.3f 0 %.3f", -dx * 0.45, -dz * 0.45);
    w_.line("%.3f %.3f %.3f 0", side.x, side.y, side.z);
    w_.line("0");
    w_.line("velocity 40");
    w_.line("endtrack");
    // Two paths in one node, hence two segments.
    written_ += 2;
  }

  // One line: runs of equal straight pieces joined by curves, a switch now and then, traction
  // along the runs of electrified lines.
  void railLine(Point start, std::size_t budget, int lineNumber) {
    int dir = static_cast<int>(random_() % 8);
    const bool electrified = random_() % 3 != 0;
    const int speed = std::array<int, 6>{40, 60, 80, 100, 120, 160}[random_() % 6];
    const std::string lineName = "linia_" + std::to_string(lineNumber);
    if (names_) trackNames_.push_back(lineName);
    Point at = start;
    // A budget is an addition to this region's count, and the run may pass it, since traction,
    // switches and curves are not checked against stop.
    const std::size_t stop = written_ + budget;
    while (written_ < stop) {
      // 4 to 64 pieces per run, rising by 0, 0.125, … or 0.5 each.
      const int pieces = 4 + static_cast<int>(random_() % 61);
      const double rise = (random_() % 5) * 0.125;  // exact binary steps: equal height changes
      std::vector<int> order(static_cast<std::size_t>(pieces));
      std::iota(order.begin(), order.end(), 0);
      // Shape 0 or 3 writes in order, 1 reversed and 2 shuffled; pieceStart(i) depends only on i,
      // so every order gives the same pieces.
      const unsigned shape = random_() % 4;
      if (shape == 1) std::reverse(order.begin(), order.end());
      if (shape == 2) std::shuffle(order.begin(), order.end(), random_);
      const int dx = kDirections[dir][0], dz = kDirections[dir][1];
      const auto pieceStart = [&](int i) {
        return Point{at.x + dx * i, at.y + rise * i, at.z + dz * i};
      };
      // With names on, about one run in five carries the line's name; the rest get "none".
      const std::string name = names_ && random_() % 5 == 0 ? lineName : "none";
      for (const int i : order) {
        track("normal", name, pieceStart(i), {0, 0, 0}, {0, 0, 0}, pieceStart(i + 1), speed);
        // Stops mid-run as soon as the budget is reached, writing no traction or curve for this
        // run.
        if (written_ >= stop) return;
      }
      if (electrified) {
        // Each wire spans two pieces, so an odd last piece gets none: 5 pieces give wires 0–2 and
        // 2–4.
        for (int i = 0; i + 2 <= pieces; i += 2) traction(pieceStart(i), pieceStart(i + 2));
      }
      at = pieceStart(pieces);
      if (random_() % 4 == 0) {
        switchNode(names_ ? lineName + "_zwr" : "none", at, dir);
        // Moves past the switch's main path, the 1.36 step used by switchNode.
        at = Point{at.x + dx * 1.36, at.y, at.z + dz * 1.36};
      }
      // A curve turning to the neighbouring direction.
      const int next = (dir + (random_() % 2 == 0 ? 4 : 7)) % 8;
      const int nx = kDirections[next][0], nz = kDirections[next][1];
      // For dir 0 turning to 4: end = at + (80, 0, 40), control vectors (37.5, 0, 0) and (-22.5,
      // 0, -30).
      const Point end{at.x + (dx + nx) * 2.0, at.y, at.z + (dz + nz) * 2.0};
      track("normal", name, at, {dx * 1.5, 0, dz * 1.5}, {-nx * 1.5, 0, -nz * 1.5}, end, speed);
      at = end;
      dir = next;
    }
  }

  // Roads use only the four axis directions at twice the step, 50 m pieces, and write the whole
  // budget.
  void road(Point start, std::size_t budget) {
    const int dir = static_cast<int>(random_() % 4);
    const int dx = kDirections[dir][0] * 2, dz = kDirections[dir][1] * 2;
    for (std::size_t i = 0; i < budget; ++i) {
      track("road", "none", {start.x + dx * double(i), start.y, start.z + dz * double(i)},
            {0, 0, 0}, {0, 0, 0},
            {start.x + dx * double(i + 1), start.y, start.z + dz * double(i + 1)}, 50);
    }
  }

  void river(Point start, std::size_t budget) {
    Point at = start;
    for (std::size_t i = 0; i < budget; ++i) {
      // Each piece runs 60 m in x and drops 0.1, z alternating +25 and -15, so two pieces drift 10
      // m.
      const Point end{at.x + 60, at.y - 0.1, at.z + (i % 2 == 0 ? 25.0 : -15.0)};
      track("river", "rzeka", at, {20, 0, 15}, {-20, 0, -10}, end, 160);
      at = end;
    }
  }

 private:
  LineWriter& w_;
  std::mt19937& random_;
  bool names_;
  std::vector<std::string>& trackNames_;
  // Segments written by this writer alone; GenerateScenery adds it to its total after the region.
  std::size_t written_ = 0;
};

}  // namespace

fs::path GenerateScenery(const fs::path& folder, const GeneratorOptions& options) {
  fs::create_directories(folder);
  std::mt19937 random(options.seed);
  std::vector<std::string> trackNames;
  const fs::path mainPath = folder / "generated.scn";
  LineWriter main(mainPath);
  main.line("// Generated scenery of about %zu segments", options.segments);
  main.line("atmo 128 128 160 800 3000 0 0 0 endatmo");

  std::size_t written = 0;
  int region = 0;
  std::vector<std::string> reads{"generated.scn"};
  // The last region can pass options.segments when a run overshoots its target.
  while (written < options.segments) {
    const std::size_t target = std::min(kSegmentsPerRegion, options.segments - written);
    const std::string fileName = "region_" + std::to_string(region) + ".scn";
    // Eight regions per row, 20000 apart: region 9 sits at (20000, 20000).
    const double ox = (region % 8) * 20000.0, oz = (region / 8) * 20000.0;
    main.line("origin %.1f 0 %.1f", ox, oz);
    main.line("include regiony/%s", fileName.c_str());
    main.line("endorigin");
    fs::create_directories(folder / "regiony");
    LineWriter w(folder / "regiony" / fileName);
    reads.push_back("regiony/" + fileName);
    RegionWriter r(w, random, options.names, trackNames);
    w.line("// region %d", region);
    int line = 0;
    while (r.written() < target) {
      const std::size_t left = target - r.written();
      const Point start{double(random() % 16000) - 8000, double(random() % 200),
                        double(random() % 16000) - 8000};
      // Out of 20: 2 roads, 1 river, 17 rail lines.
      const unsigned what = random() % 20;
      if (what < 2) {
        r.road(start, std::min<std::size_t>(left, 20 + random() % 40));
      } else if (what < 3) {
        r.river(start, std::min<std::size_t>(left, 10 + random() % 30));
      } else {
        r.railLine(start, std::min<std::size_t>(left, 200 + random() % 800),
                   region * 1000 + line++);
      }
    }
    // Geometry the reader skips, as real regions carry a lot of it.
    w.line("node -1 0 none triangles grass.bmp");
    for (int i = 0; i < 30; ++i) w.line("%d 0 %d 0 1 0 0 0 end", i, i);
    w.line("endtri");
    written += r.written();
    ++region;
  }

  main.line("FirstInit");
  // At most 500 trainsets, 20 more than names; without names all 20 use made-up tracks.
  const std::size_t trainsets = std::min<std::size_t>(500, trackNames.size() + 20);
  for (std::size_t t = 0; t < trainsets; ++t) {
    // Every tenth trainset, and every one past the names, gets a name not in the list; others pick
    // by t * 7919 modulo the count.
    const std::string track = t < trackNames.size() && t % 10 != 9
                                  ? trackNames[(t * 7919) % trackNames.size()]
                                  : "nieznany_" + std::to_string(t);
    main.line("trainset pociag_%zu %s 0 40", t, track.c_str());
    main.line("node -1 0 EN57-%zu dynamic PKP/EN57 EN57 EN57ra 0 headdriver 4 0 enddynamic", t);
    main.line("node -1 0 wagon-%zu dynamic PKP/wagony 412W 412Wdumb 0 reardriver 0 0 enddynamic",
              t);
    main.line("node -1 0 EN57s-%zu dynamic PKP/EN57 EN57 EN57s 0 passenger 4 0 enddynamic", t);
    main.line("node -1 0 EN57rb-%zu dynamic PKP/EN57 EN57 EN57rb 0 nobody 4 0 enddynamic", t);
    main.line("endtrainset");
  }
  WriteReadOrder(folder, reads);
  return mainPath;
}

// One relative path per line, in the given order, replacing any earlier list.
void WriteReadOrder(const fs::path& folder, const std::vector<std::string>& files) {
  std::ofstream list(folder / kReadOrderFile, std::ios::binary);  // LF only: for the shell too
  for (const std::string& file : files) list << file << '\n';
}

std::vector<fs::path> ReadOrder(const fs::path& folder) {
  std::ifstream in(folder / kReadOrderFile);
  std::vector<fs::path> files;
  for (std::string line; std::getline(in, line);) {
    // Drops a trailing CR so a list saved with CRLF still reads.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) files.push_back(folder / line);
  }
  // A missing or empty list reads as no lines and throws.
  if (files.empty()) throw std::runtime_error("no " + (folder / kReadOrderFile).string());
  return files;
}

}  // namespace ktv::bench
