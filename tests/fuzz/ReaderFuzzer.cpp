// libFuzzer target of the scenery reader and what reads its model: the input is a scenery file,
// loaded in both work modes; each load's statistics are computed and its map painted small, once
// whole (with the legend and the minimap on it) and once zoomed in around the newest track, where
// the speed and gradient markers show. Answers to the load's questions vary with the input so
// both dialog buttons run.
//
// Every load reads a folder laid out afresh from the input, so that include lines (the dictionary
// holds them) reach each way a file can be found or fail:
//   main.scn          the input; with a first byte of 0xF0 or more, the input repeated past the
//                     size from which files are mapped, and with an odd first byte also cut
//                     short by "another program" just as its reading starts
//   inc.scn           the input (includes and include cycles)
//   Tory/Stacja.Scn   the input, in another letter case than "tory\stacja.scn" names it
//   Łódź.scn          the input, named in UTF-8 while a scenery writes Windows-1250
//   znika.scn         the input; removed once read, so that a second include finds it gone
//   pamiec.scn        a link to /proc/self/mem, a file that opens but whose read fails
//   stan.scn          a link to /proc/self/status, a file that tells its size as 0 but has text
#include <unistd.h>

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "model/SceneryLoad.h"
#include "model/SceneryStatistics.h"
#include "model/TextLines.h"
#include "render/ColorScheme.h"
#include "render/HeadlessGui.h"
#include "render/LegendPicture.h"
#include "render/MiniMap.h"
#include "render/PaintMap.h"
#include "render/SceneryIndex.h"

namespace fs = std::filesystem;

namespace {

const char* const kVanishing = "znika.scn";

class FuzzInteraction : public ktv::LoadInteraction {
 public:
  FuzzInteraction(std::uint8_t seed, std::optional<std::uintmax_t> shortenMainTo)
      : seed_(seed), shortenMainTo_(shortenMainTo) {}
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
  // Called once a file's bytes are at hand, before its lines are read: where another program
  // would change the file under the reader.
  void fileRead(const fs::path& path) override {
    std::error_code ec;
    if (path.filename() == kVanishing) {
      fs::remove(path, ec);
    } else if (shortenMainTo_ && path.filename() == "main.scn") {
      fs::resize_file(path, *shortenMainTo_, ec);
      shortenMainTo_.reset();
    }
  }

 private:
  std::uint8_t seed_;
  unsigned calls_ = 0;
  std::optional<std::uintmax_t> shortenMainTo_;
};

void RemoveFolder();

const fs::path& Folder() {
  static const fs::path folder = [] {
    auto f = fs::temp_directory_path() / ("ktv-fuzz-" + std::to_string(getpid()));
    fs::create_directories(f / "Tory");
#ifdef __linux__
    std::error_code ec;
    fs::create_symlink("/proc/self/mem", f / "pamiec.scn", ec);
    fs::create_symlink("/proc/self/status", f / "stan.scn", ec);
#endif
    return f;
  }();
  // Registered once the path exists, so that it runs at exit while the path still does.
  [[maybe_unused]] static const int removal = std::atexit(RemoveFolder);
  return folder;
}

void RemoveFolder() {
  std::error_code ec;
  fs::remove_all(Folder(), ec);
}

void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input written over and over to a little past the size from which files are mapped: how far
// past (0 to 16 KB in steps of 64 bytes, page multiples among them) comes from `extra`.
std::string Repeated(std::string_view input, std::uint8_t extra) {
  const std::size_t size = ktv::TextBuffer::kMapAtLeast + std::size_t{extra} * 64;
  std::string text;
  text.reserve(size);
  while (text.size() < size) text.append(input.substr(0, size - text.size()));
  return text;
}

void LayOutFolder(std::string_view input, std::string_view mainText) {
  const fs::path& folder = Folder();
  Write(folder / "main.scn", mainText);
  Write(folder / "inc.scn", input);
  Write(folder / "Tory" / "Stacja.Scn", input);
  Write(folder / fs::path(u8"Łódź.scn"), input);
  Write(folder / kVanishing, input);
}

// Display options from one byte of the input, so every layer, marker and map type is drawn.
ktv::DisplayOptions OptionsFrom(std::uint8_t bits) {
  ktv::DisplayOptions o;
  o.paintTraction = (bits & 1) != 0;
  o.paintSpeedLimit = (bits & 2) != 0;
  o.paintElevation = (bits & 4) != 0;
  o.mapType = static_cast<ktv::MapType>((bits >> 3) & 3);
  o.legendOnMap = o.miniMapOnMap = (bits & 0x40) != 0;
  return o;
}

// What a paint tells the user; the runaway box is answered Ignore or Cancel as the input says.
class FuzzPaintStatus : public ktv::PaintStatus {
 public:
  explicit FuzzPaintStatus(bool ignoreRunaway) : ignoreRunaway_(ignoreRunaway) {}
  ktv::RunawayAnswer runawayDetected(std::string_view) override {
    return ignoreRunaway_ ? ktv::RunawayAnswer::Ignore : ktv::RunawayAnswer::Cancel;
  }

 private:
  bool ignoreRunaway_;
};

// `bits` chooses what is shown; `zoom` the zoomed view, and how the paint is watched:
//   bits 0-2  half a side of 10^(n - 3) metres, so the 64 x 48 picture shows 24000 down to 0.0024
//             pixels per metre: markers are drawn from 0.5 to 2000, the scale bar counts
//             kilometres below 0.05, and far control points of curves leave the picture
//   bit 3     the newest track's name highlighted
//   bits 4-5  the runaway box after 1 to 3 segments (0: never), bit 6 answering it Ignore
//   bit 7     the paint traced
void PaintSmall(const ktv::Scenery& scenery, std::uint16_t curveSteps, std::uint8_t bits,
                std::uint8_t zoom) {
  const ktv::ColorScheme colors;
  const ktv::SceneryIndex index(scenery);
  ktv::MapPaintContext context{scenery, colors};
  context.options = OptionsFrom(bits);
  context.curveSteps = curveSteps;
  context.index = (bits & 0x20) != 0 ? &index : nullptr;
  const QImage legend = ktv::DrawLegend(context.options.mapType, scenery.ranges, colors);
  context.legend = &legend;
  ktv::MiniMap miniMap;
  miniMap.resize(QSize(40, 30));
  miniMap.redraw(true, scenery.view, context);
  context.miniMapPicture = &miniMap.picture();
  FuzzPaintStatus status((zoom & 0x40) != 0);
  context.status = &status;

  QImage picture(64, 48, QImage::Format_RGB32);
  ktv::SceneryExtents view = scenery.view;
  ktv::PaintMap(picture, view, ktv::PaintRequest::Screen(), context);
  if (scenery.tracks.empty()) return;
  const ktv::TrackSegment& s = scenery.tracks.head();
  double half = 0.001;
  for (int i = 0; i < (zoom & 7); ++i) half *= 10;
  ktv::SceneryExtents zoomed{static_cast<float>(s.x1 - half), static_cast<float>(s.y1 - half),
                             static_cast<float>(s.x1 + half), static_cast<float>(s.y1 + half)};
  context.options.paintSpeedLimit = context.options.paintElevation = true;
  if ((zoom & 0x30) != 0) context.runawayLimit = (zoom >> 4) & 3;
  ktv::PaintTrace trace;
  if ((zoom & 0x80) != 0) context.trace = &trace;
  const auto highlight = (zoom & 0x08) != 0 ? s.name() : std::string_view();
  if ((bits & 0x80) != 0) {
    // The printed page's way: composed straight into the picture.
    ktv::ComposeMap(picture, zoomed, {.highlightName = highlight, .printMode = true}, context);
  } else {
    ktv::PaintMap(picture, zoomed, ktv::PaintRequest::Screen(highlight), context);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ktv::EnsureGuiApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto byte = [&](std::size_t i) { return i < size ? data[i] : std::uint8_t{0}; };
  const std::uint8_t seed = byte(0);
  const bool large = size > 0 && seed >= 0xF0;
  const std::string mainText = large ? Repeated(input, byte(1)) : std::string(input);
  std::optional<std::uintmax_t> shortenMainTo;
  if (large && (seed & 1) != 0) shortenMainTo = mainText.size() * byte(2) / 256;
  const std::uint8_t bits = size > 1 ? data[size - 1] : 0;
  const std::uint8_t zoom = size > 2 ? data[size - 2] : 0;
  const fs::path main = Folder() / "main.scn";
  for (const ktv::WorkMode mode : {ktv::WorkMode::User, ktv::WorkMode::Author}) {
    LayOutFolder(input, mainText);
    ktv::Scenery scenery;
    FuzzInteraction ui(seed, shortenMainTo);
    const ktv::WorkSettings work = ktv::WorkSettings::For(mode, 3);
    ktv::LoadScenery(scenery, main, work, ui);
    ktv::ComputeSceneryStatistics(scenery, work.curveSteps);
    PaintSmall(scenery, work.curveSteps, bits, zoom);
  }
  return 0;
}
