#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "LineWriter.h"
#include "SceneryGenerator.h"

namespace fs = std::filesystem;

namespace ktv::bench {

namespace {

// Shares of the line file's bytes, as measured on a real line scenery.
enum Share { kTerrain, kTrack, kTraction, kInclude, kModel, kOther, kShareCount };
constexpr std::array<double, kShareCount> kShares = {0.30, 0.22, 0.11, 0.15, 0.11, 0.11};
constexpr std::size_t kLineBytes = 1100000;
constexpr std::size_t kTreeBytes = 400000;
constexpr int kObjects = 6;
constexpr double kSpacing = 40000;  // between the copies of the line, metres

struct Point {
  double x, y, z;
};

// Writes the line scenery: a double-track line winding across the country with its terrain,
// wires, the objects beside it (many of them includes of files the scenery does not ship), and
// the lines a scenery editor leaves behind.
class LineSceneryWriter {
 public:
  LineSceneryWriter(LineWriter& w, std::mt19937& random) : w_(w), random_(random) {}

  void write(std::size_t bytes) {
    w_.line("// linia kolejowa: tor, trakcja, teren, obiekty");
    while (w_.bytes() < bytes) {
      // The share furthest behind its part of the bytes written so far goes next.
      int next = 0;
      double worst = 1e300;
      for (int s = 0; s < kShareCount; ++s) {
        const double ratio = static_cast<double>(written_[s]) / kShares[s];
        if (ratio < worst) worst = ratio, next = s;
      }
      const std::size_t before = w_.bytes();
      switch (next) {
        case kTerrain:
          terrain();
          break;
        case kTrack:
          trackStretch();
          break;
        case kTraction:
          wires();
          break;
        case kInclude:
          includes();
          break;
        case kModel:
          models();
          break;
        default:
          leftovers();
          break;
      }
      written_[next] += w_.bytes() - before;
    }
  }

  const std::vector<std::string>& trackNames() const { return names_; }
  // The object sceneries the line includes, in reading order, relative to the scenery folder.
  const std::vector<std::string>& includedFiles() const { return included_; }

 private:
  double uniform(double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(random_);
  }
  int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  Point beside(double distance) const {
    return {at_.x - dz_ * distance + 0.0, at_.y, at_.z + dx_ * distance};
  }

  // Two parallel tracks 4.5 m apart: runs of equal straight pieces in order, then a curve.
  void trackStretch() {
    const int pieces = 1 + below(5);
    const double length = std::array<double, 4>{25, 50, 75, 100}[below(4)];
    const int speed = std::array<int, 4>{80, 100, 120, 160}[below(4)];
    for (int side = 0; side < 2; ++side) {
      const double off = side == 0 ? -2.25 : 2.25;
      for (int i = 0; i < pieces; ++i) {
        const Point a{at_.x - dz_ * off + dx_ * length * i, at_.y,
                      at_.z + dx_ * off + dz_ * length * i};
        const Point b{a.x + dx_ * length, a.y, a.z + dz_ * length};
        track(a, {0, 0, 0}, {0, 0, 0}, b, speed);
      }
    }
    at_ = {at_.x + dx_ * length * pieces, at_.y, at_.z + dz_ * length * pieces};
    // A gentle curve turning the line by a few degrees.
    const double turn = uniform(-0.08, 0.08);
    const double ndx = dx_ * std::cos(turn) - dz_ * std::sin(turn);
    const double ndz = dx_ * std::sin(turn) + dz_ * std::cos(turn);
    const double arc = 150;
    for (int side = 0; side < 2; ++side) {
      const double off = side == 0 ? -2.25 : 2.25;
      const Point a{at_.x - dz_ * off, at_.y, at_.z + dx_ * off};
      const Point b{at_.x + (dx_ + ndx) * arc / 2 - ndz * off, at_.y + 0.25,
                    at_.z + (dz_ + ndz) * arc / 2 + ndx * off};
      track(a, {dx_ * arc / 3, 0, dz_ * arc / 3}, {-ndx * arc / 3, 0, -ndz * arc / 3}, b, speed);
    }
    at_ = {at_.x + (dx_ + ndx) * arc / 2, at_.y + 0.25, at_.z + (dz_ + ndz) * arc / 2};
    dx_ = ndx, dz_ = ndz;
  }

  void track(Point a, Point c1, Point c2, Point b, int speed) {
    char name[16];
    std::snprintf(name, sizeof name, "t%d", ++tracks_);
    if (tracks_ % 50 == 0) names_.emplace_back(name);
    w_.line("node -1 0 %s track normal %.3f 1.435 0.2 20 25 0 flat vis", name,
            std::hypot(b.x - a.x, b.z - a.z));
    w_.line("Rail_screw_used1 4 tpbps-new2 0.2 0.5 1.1");
    w_.line("%.4f %.4f %.4f 0.0000", a.x, a.y, a.z);
    w_.line("%.4f %.4f %.4f", c1.x, c1.y, c1.z);
    w_.line("%.4f %.4f %.4f", c2.x, c2.y, c2.z);
    w_.line("%.4f %.4f %.4f 0.0000", b.x, b.y, b.z);
    w_.line("0");
    w_.line("velocity %d", speed);
    if (tracks_ % 7 == 0) w_.line("event0 %s_przejazd", name);
    w_.line("endtrack");
  }

  // Catenary spans along the last stretch, one per track.
  void wires() {
    for (int side = 0; side < 2; ++side) {
      const Point a = beside(side == 0 ? -2.25 : 2.25);
      const Point b{a.x - dx_ * 60, a.y, a.z - dz_ * 60};
      WriteTractionNode(w_, a.x, a.y, a.z, b.x, b.y, b.z, 4);
    }
  }

  // A strip of ground beside the line: vertices with normals and texture coordinates.
  void terrain() {
    w_.line("node -1 0 none triangles grass_summer2");
    const int vertices = 3 * (8 + below(40));
    for (int i = 0; i < vertices; ++i) {
      const Point p = beside(uniform(-300, 300));
      w_.line("%.4f %.4f %.4f %.5f %.5f %.5f %.4f %.4f end", p.x + uniform(-40, 40),
              p.y + uniform(-2, 2), p.z + uniform(-40, 40), uniform(-0.1, 0.1), uniform(0.98, 1),
              uniform(-0.1, 0.1), uniform(0, 8), uniform(0, 8));
    }
    w_.line("endtri");
  }

  // Objects placed by include with parameters: mostly plain objects (not sceneries, many of them
  // files the scenery does not ship), the sceneries of objects shipped with the line, and now and
  // then a scenery that is not there.
  void includes() {
    const Point p = beside(uniform(-30, 30));
    const int kind = below(100);
    if (kind < 85) {
      static constexpr const char* kPlain[] = {"semafory/sem_3k", "slupy/slup_trakcyjny",
                                               "wskazniki/w8", "ogrodzenia/plot_betonowy"};
      line("include obiekty/%s.inc %.3f %.3f %.3f %.1f S%d end", kPlain[below(4)], p.x, p.y, p.z,
           uniform(0, 360), below(99));
    } else if (kind < 99) {
      const int object = below(kObjects);
      if (line("include obiekty/obiekt_%d.scm %.3f %.3f %.3f %.1f end", object, p.x, p.y, p.z,
               uniform(0, 360))) {
        included_.push_back("linia/obiekty/obiekt_" + std::to_string(object) + ".scm");
      }
    } else {
      line("include obiekty/brak_%d.scm %.3f %.3f %.3f %.1f end", below(30), p.x, p.y, p.z,
           uniform(0, 360));
    }
  }

  void models() {
    const Point p = beside(uniform(-80, 80));
    static constexpr const char* kModels[] = {"drzewa/sosna1", "drzewa/brzoza2", "budynki/dom_12",
                                              "infrastruktura/lampa_3"};
    line("node %d 0 m%d model %.3f %.3f %.3f %.1f %s.t3d none endmodel", 300 + below(1700),
         ++models_, p.x, p.y, p.z, uniform(0, 360), kModels[below(4)]);
  }

  // Comments, events and the words an editor joined with ';'.
  void leftovers() {
    switch (below(3)) {
      case 0:
        line("// odcinek %d km %.3f", ++sections_, uniform(0, 200));
        break;
      case 1:
        line("event e_%d multiple 0 none p_%d t%d endevent", sections_, sections_, tracks_);
        break;
      default:
        line("node 1000 0 przejazd_%d dynamic PKP/przejazd brak 0 none 0 0 enddynamic", models_);
    }
  }

  // One line outside the nodes the reader reads. Some have their words joined with ';' (about
  // one line in fifteen of the whole file, as in a real scenery); returns false for those.
  template <typename... Args>
  bool line(const char* format, Args... args) {
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    const bool joined = ++plainLines_ % 4 == 0;
    if (joined) std::replace(text, text + std::char_traits<char>::length(text), ' ', ';');
    w_.line("%s", text);
    return !joined;
  }

  LineWriter& w_;
  std::mt19937& random_;
  std::array<std::size_t, kShareCount> written_{};
  Point at_{0, 150, 0};
  double dx_ = 1, dz_ = 0;
  int tracks_ = 0, models_ = 0, sections_ = 0;
  std::size_t plainLines_ = 0;
  std::vector<std::string> names_;
  std::vector<std::string> included_;
};

void WriteTrees(const fs::path& path, std::mt19937& random) {
  LineWriter w(path);
  std::uniform_real_distribution<double> spread(-2000, 2000), unit(0, 1);
  while (w.bytes() < kTreeBytes) {
    w.line("node 2000 0 none triangles drzewa/sosna_korona");
    for (int i = 0; i < 3 * 40; ++i) {
      w.line("%.2f %.2f %.2f 0 1 0 %.3f %.3f", spread(random), 150 + 20 * unit(random),
             spread(random), unit(random), unit(random));
    }
    w.line("endtri");
  }
}

void WriteObject(const fs::path& path, int number) {
  LineWriter w(path);
  w.line("// obiekt %d", number);
  for (int i = 0; i < 8; ++i) {
    w.line("node 500 0 o%d_%d model %d 0 %d 0 obiekty/o%d.t3d none endmodel", number, i, i * 3, i,
           number);
  }
  w.line("node 500 0 none triangles beton");
  for (int i = 0; i < 12; ++i) w.line("%d 0 %d 0 1 0 %d %d end", i, i % 3, i % 2, i % 5);
  w.line("endtri");
}

}  // namespace

fs::path GenerateRealShapedScenery(const fs::path& folder, int copies, unsigned seed,
                                   bool ownCopies) {
  const fs::path lineFolder = folder / "linia";
  fs::create_directories(lineFolder / "obiekty");
  std::mt19937 random(seed);
  for (int i = 0; i < kObjects; ++i) {
    WriteObject(lineFolder / "obiekty" / ("obiekt_" + std::to_string(i) + ".scm"), i);
  }
  WriteTrees(lineFolder / "drzewa.scm", random);
  std::vector<std::string> trackNames;
  std::vector<std::string> lineReads{"linia/linia.scn", "linia/drzewa.scm"};
  {
    LineWriter w(lineFolder / "linia.scn");
    w.line("include drzewa.scm");
    LineSceneryWriter line(w, random);
    line.write(kLineBytes);
    trackNames = line.trackNames();
    lineReads.insert(lineReads.end(), line.includedFiles().begin(), line.includedFiles().end());
  }

  // The folder each place includes its line from.
  const auto placeFolder = [&](int place) {
    return ownCopies ? "linia_" + std::to_string(place) : std::string("linia");
  };
  if (ownCopies) {
    for (int i = 0; i < copies; ++i) {
      fs::copy(lineFolder, folder / placeFolder(i), fs::copy_options::recursive);
    }
    fs::remove_all(lineFolder);
  }

  const fs::path mainPath = folder / "real.scn";
  LineWriter main(mainPath);
  main.line("// the same line at %d places", copies);
  main.line("atmo 128 128 160 800 3000 0 0 0 endatmo");
  for (int i = 0; i < copies; ++i) {
    main.line("origin %.1f 0 %.1f", (i % 8) * kSpacing, (i / 8) * kSpacing);
    main.line("include %s\\linia.scn", placeFolder(i).c_str());
    main.line("endorigin");
  }
  main.line("FirstInit");
  for (std::size_t t = 0; t < std::min<std::size_t>(40, trackNames.size()); ++t) {
    main.line("trainset pociag_%zu %s 0 40", t, trackNames[t * 7 % trackNames.size()].c_str());
    main.line("node -1 0 EP07-%zu dynamic PKP/EP07 EP07 EP07-174 0 headdriver 4 0 enddynamic", t);
    main.line("endtrainset");
  }
  std::vector<std::string> reads{"real.scn"};
  for (int i = 0; i < copies; ++i) {
    for (const std::string& read : lineReads) {
      reads.push_back(placeFolder(i) + read.substr(std::string("linia").size()));
    }
  }
  WriteReadOrder(folder, reads);
  return mainPath;
}

}  // namespace ktv::bench
