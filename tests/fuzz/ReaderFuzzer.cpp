// libFuzzer target of the scenery reader and what reads its model: the input is a scenery file,
// loaded in both work modes; each load's statistics are computed and its map painted small, once
// whole and once zoomed in around a point of the input. The file is also written as "inc.scn"
// beside the main file, so includes (and include cycles) are followed. Answers to the load's
// questions vary with the input so both dialog buttons run.
#include <unistd.h>

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "model/SceneryLoad.h"
#include "model/SceneryStatistics.h"
#include "render/ColorScheme.h"
#include "render/HeadlessGui.h"
#include "render/PaintMap.h"
#include "render/SceneryIndex.h"

namespace {

class FuzzInteraction : public ktv::LoadInteraction {
 public:
  explicit FuzzInteraction(std::uint8_t seed) : seed_(seed) {}
  void showStatus(std::string_view) override {}
  ktv::ParseErrorAnswer parseError(const ktv::ParseErrorReport&) override {
    return (seed_ + ++calls_) % 3 == 0 ? ktv::ParseErrorAnswer::Stop
                                       : ktv::ParseErrorAnswer::Ignore;
  }
  bool askAssignTrack(std::string_view) override { return ++calls_ % 4 != 0; }
  std::optional<std::string> inputTrackName(std::string_view, std::string_view,
                                            std::string_view initial) override {
    // Give up after a few tries, as a person would.
    if (++calls_ % 5 == 0) return std::nullopt;
    return std::string(initial) + "x";
  }

 private:
  std::uint8_t seed_;
  unsigned calls_ = 0;
};

void RemoveFolder();

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / ("ktv-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
  // Registered once the path exists, so that it runs at exit while the path still does.
  [[maybe_unused]] static const int removal = std::atexit(RemoveFolder);
  return folder;
}

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
}

void Write(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Display options from one byte of the input, so every layer, marker and map type is drawn.
ktv::DisplayOptions OptionsFrom(std::uint8_t bits) {
  ktv::DisplayOptions o;
  o.paintTraction = (bits & 1) != 0;
  o.paintSpeedLimit = (bits & 2) != 0;
  o.paintElevation = (bits & 4) != 0;
  o.mapType = static_cast<ktv::MapType>((bits >> 3) & 3);
  return o;
}

void PaintSmall(const ktv::Scenery& scenery, std::uint16_t curveSteps, std::uint8_t bits) {
  const ktv::ColorScheme colors;
  const ktv::SceneryIndex index(scenery);
  ktv::MapPaintContext context{scenery, colors};
  context.options = OptionsFrom(bits);
  context.curveSteps = curveSteps;
  context.index = (bits & 0x20) != 0 ? &index : nullptr;
  QImage picture(64, 48, QImage::Format_RGB32);
  ktv::SceneryExtents view = scenery.view;
  ktv::PaintMap(picture, view, ktv::PaintRequest::Screen(), context);
  // A few metres around the newest track's start: wide pens and markers.
  if (scenery.tracks.empty()) return;
  const ktv::TrackSegment& s = scenery.tracks.head();
  const double half = (bits & 0x40) != 0 ? 2 : 0.001;
  ktv::SceneryExtents zoomed{static_cast<float>(s.x1 - half), static_cast<float>(s.y1 - half),
                             static_cast<float>(s.x1 + half), static_cast<float>(s.y1 + half)};
  ktv::PaintMap(picture, zoomed, {.printMode = (bits & 0x80) != 0}, context);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ktv::EnsureGuiApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto main = Folder() / "main.scn";
  Write(main, data, size);
  Write(Folder() / "inc.scn", data, size);
  const std::uint8_t seed = size > 0 ? data[0] : 0;
  const std::uint8_t bits = size > 1 ? data[size - 1] : 0;
  for (const ktv::WorkMode mode : {ktv::WorkMode::User, ktv::WorkMode::Author}) {
    ktv::Scenery scenery;
    FuzzInteraction ui(seed);
    const ktv::WorkSettings work = ktv::WorkSettings::For(mode, 3);
    ktv::LoadScenery(scenery, main, work, ui);
    ktv::ComputeSceneryStatistics(scenery, work.curveSteps);
    PaintSmall(scenery, work.curveSteps, bits);
  }
  return 0;
}
