/*
 * Implements the render command: it parses the arguments into a RenderRequest, loads the scenery,
 * draws its map with Qt and writes a picture file. A load that is missing or stopped ends the
 * command before any drawing. Otherwise, Qt's console output is filtered and the GUI application
 * is ensured. Then a MapPaintContext is filled, with the optional legend and minimap pictures
 * attached by pointer. ComposeSavedPicture draws the map and WritePictureFile saves it. The
 * command exits with 0, 1 for a missing file, 2 for a stopped read, 3 when no picture is written
 * and 64 for argument mistakes.
 */
#include "RenderCommand.h"

#include <QtGlobal>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string_view>

#include "Arguments.h"
#include "Commands.h"
#include "HeadlessInteraction.h"
#include "model/SceneryLoad.h"
#include "model/TextCodec.h"
#include "model/WindowsPath.h"
#include "render/HeadlessGui.h"
#include "render/LegendPicture.h"
#include "render/MapView.h"
#include "render/MiniMap.h"
#include "render/PictureExport.h"

namespace ktv::cli {

namespace {

// Status 3 covers both a cancelled drawing and any exception while drawing or writing.
constexpr int kExitMissingFile = 1;
constexpr int kExitReadingStopped = 2;
constexpr int kExitNotWritten = 3;
constexpr int kExitUsage = 64;

// The minimap of a fresh installation's window, without its frame.
constexpr int kMiniMapWidth = 160;
constexpr int kMiniMapHeight = 120;

constexpr std::string_view kUsage =
    "usage: ktv-tool render FILE --out PICTURE [--format bmp|gif|jpg|png] [--size WxH]\n"
    "         [--type speed|height|gradient|normal] [--layers track,road,river,traction]\n"
    "         [--markers speed,gradient] [--legend] [--minimap] [--opaque]\n"
    "         [--view minX,minY,maxX,maxY] [--author] [--accuracy N]\n";

// Empty text gives no parts, so an empty --layers value turns every layer off. Otherwise each
// comma splits, so "track," gives "track" and "", and callers refuse the empty part as unknown.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  if (text.empty()) return parts;
  for (;;) {
    const std::size_t comma = text.find(',');
    parts.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return parts;
}

// The whole text must be the number: "12px" fails, and so does empty text. from_chars takes no
// leading '+', and callers range-check a leading '-'.
bool ParseInt(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Parsed as a double and then narrowed, so a value beyond float range such as "1e39" becomes
// infinite and is refused, and so are "inf" and "nan".
bool ParseFloat(std::string_view text, float& value) {
  double d = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  value = static_cast<float>(d);
  return std::isfinite(value);
}

}  // namespace

std::optional<RenderRequest> ParseRenderArguments(const std::vector<std::string>& args,
                                                  std::string& error) {
  RenderRequest r;
  // Needed because r.format's default of Png cannot show whether --format was given.
  bool formatGiven = false;
  const auto fail = [&](std::string why) {
    error = std::move(why);
    return std::nullopt;
  };
  ArgumentReader arg(args);
  while (arg.next()) {
    const std::string& a = arg.name();
    // All eight of these options take a value, and a missing value fails before the per-option
    // branch.
    if (a == "--out" || a == "--format" || a == "--size" || a == "--type" || a == "--layers" ||
        a == "--markers" || a == "--view" || a == "--accuracy") {
      const std::optional<std::string> value = arg.takeValue();
      if (!value) return fail(a + " needs a value");
      const std::string& v = *value;
      if (a == "--out") {
        if (v.empty()) return fail("--out needs a file name");
        r.outFile = v;
      } else if (a == "--format") {
        const auto format = PictureFormatFromName(v);
        if (!format)
          return fail("unknown format '" + QuotedUtf8Word(v) + "' (bmp, gif, jpg or png)");
        r.format = *format;
        formatGiven = true;
      } else if (a == "--size") {
        // Splits at the first x or X: "800x600" gives 800 and 600, while "800x" and "800x600x2"
        // fail because the height text is empty or not a whole number.
        const std::size_t x = v.find_first_of("xX");
        int w = 0, h = 0;
        if (x == std::string::npos || !ParseInt(std::string_view(v).substr(0, x), w) ||
            !ParseInt(std::string_view(v).substr(x + 1), h)) {
          return fail("--size needs WIDTHxHEIGHT, not '" + QuotedUtf8Word(v) + "'");
        }
        // The range is checked only after both numbers parsed, so the message can tell a bad form
        // from a bad size.
        if (w < kMinPictureSide || w > kMaxPictureSide || h < kMinPictureSide ||
            h > kMaxPictureSide) {
          return fail("size " + v + " out of range: width and height must be 10 to 3000");
        }
        r.width = w;
        r.height = h;
      } else if (a == "--type") {
        if (v == "speed") {
          r.options.mapType = MapType::Velocity;
        } else if (v == "height") {
          r.options.mapType = MapType::Hipsometric;
        } else if (v == "gradient") {
          r.options.mapType = MapType::Elevation;
        } else if (v == "normal") {
          r.options.mapType = MapType::Normal;
        } else {
          return fail("unknown map type '" + QuotedUtf8Word(v) +
                      "' (speed, height, gradient or normal)");
        }
      } else if (a == "--layers") {
        DisplayOptions& o = r.options;
        // The list replaces the layer set rather than adding to it, so "--layers road" paints
        // roads alone, and a repeated --layers keeps only its last list.
        o.paintTrack = o.paintRoad = o.paintRiver = o.paintTraction = false;
        for (const std::string_view layer : SplitCommas(v)) {
          if (layer == "track") {
            o.paintTrack = true;
          } else if (layer == "road") {
            o.paintRoad = true;
          } else if (layer == "river") {
            o.paintRiver = true;
          } else if (layer == "traction") {
            o.paintTraction = true;
          } else {
            return fail("unknown layer '" + QuotedUtf8Word(layer) +
                        "' (track, road, river or traction)");
          }
        }
      } else if (a == "--markers") {
        // As with layers, the listed markers replace the defaults.
        r.options.paintSpeedLimit = r.options.paintElevation = false;
        for (const std::string_view marker : SplitCommas(v)) {
          if (marker == "speed") {
            r.options.paintSpeedLimit = true;
          } else if (marker == "gradient") {
            r.options.paintElevation = true;
          } else {
            return fail("unknown marker '" + QuotedUtf8Word(marker) + "' (speed or gradient)");
          }
        }
      } else if (a == "--view") {
        const auto parts = SplitCommas(v);
        SceneryExtents view;
        // Exactly four parts in the order minX,minY,maxX,maxY; any part that is not a finite float
        // fails.
        if (parts.size() != 4 || !ParseFloat(parts[0], view.minX) ||
            !ParseFloat(parts[1], view.minY) || !ParseFloat(parts[2], view.maxX) ||
            !ParseFloat(parts[3], view.maxY)) {
          return fail("--view needs four numbers minX,minY,maxX,maxY, not '" + QuotedUtf8Word(v) +
                      "'");
        }
        // Equal bounds are refused too: "0,0,0,5" fails because minX equals maxX.
        if (!(view.minX < view.maxX && view.minY < view.maxY)) {
          return fail("--view needs minX < maxX and minY < maxY");
        }
        r.view = view;
      } else {  // --accuracy
        if (!ParseInt(v, r.accuracy) || r.accuracy < kMinAccuracy || r.accuracy > kMaxAccuracy) {
          return fail("--accuracy needs a number from 1 to 10, not '" + QuotedUtf8Word(v) + "'");
        }
      }
    } else if ((a == "--legend" || a == "--minimap" || a == "--opaque" || a == "--author") &&
               arg.hasAttachedValue()) {
      return fail(a + " takes no value");
    } else if (a == "--legend") {
      r.legend = true;
    } else if (a == "--minimap") {
      r.miniMap = true;
    } else if (a == "--opaque") {
      r.options.paintTransparent = false;
    } else if (a == "--author") {
      r.mode = WorkMode::Author;
    } else if (arg.isOption()) {
      return fail("unknown option '" + QuotedUtf8Word(a) + "'");
    } else if (r.sceneryFile.empty()) {
      r.sceneryFile = a;
    } else {
      return fail("only one FILE, please");
    }
  }
  if (r.sceneryFile.empty()) return fail("no FILE given");
  // Checked after the loop because --out may appear anywhere among the arguments.
  if (r.outFile.empty()) return fail("no --out PICTURE given");
  // The viewer's naming rule of pictures: a known extension decides the format. A command line
  // names its output exactly, though: a name without one keeps it, and --format says the format.
  const std::optional<PictureFormat> given =
      formatGiven ? std::optional<PictureFormat>(r.format) : std::nullopt;
  const std::optional<PictureTarget> target = ChoosePictureTarget(PathFromUtf8(r.outFile), given);
  // No target means neither the file name nor --format settled the format.
  if (!target) {
    return fail("cannot tell the format from '" + QuotedUtf8Word(r.outFile) +
                "': give --format bmp, gif, jpg or png");
  }
  // A --format that disagrees with the format chosen from the name is refused rather than
  // overridden.
  if (given && target->format != *given) {
    return fail("'" + QuotedUtf8Word(r.outFile) + "' names a " +
                std::string(PictureExtension(target->format)) + " picture, not " +
                std::string(PictureExtension(*given)) + ": change the name or leave out --format");
  }
  // The final format comes from the target, so it follows the name even without --format.
  r.format = target->format;
  // The flags are copied into the options so the painter sees which overlays to place on the map.
  r.options.legendOnMap = r.legend;
  r.options.miniMapOnMap = r.miniMap;
  return r;
}

int RunRenderCommand(const std::vector<std::string>& args) {
  // Answered before parsing, so --help works without FILE or --out.
  if (const std::optional<int> answered = AnswerHelpOrVersion(args, kUsage)) return *answered;
  std::string error;
  const std::optional<RenderRequest> request = ParseRenderArguments(args, error);
  if (!request) {
    std::fprintf(stderr, "ktv-tool render: %s (ktv-tool render --help)\n", error.c_str());
    return kExitUsage;
  }
  const RenderRequest& r = *request;
  const WorkSettings work =
      WorkSettings::For(r.mode, r.accuracy == 0 ? DefaultAccuracy(r.mode) : r.accuracy);

  Scenery scenery;
  HeadlessInteraction ui;
  const LoadOutcome outcome = LoadScenery(scenery, PathFromUtf8(r.sceneryFile), work, ui);
  if (outcome.status == LoadOutcome::Status::FileMissing) {
    std::fprintf(stderr, "ktv-tool render: %s\n", outcome.errorMessage.c_str());
    return kExitMissingFile;
  }
  if (outcome.status == LoadOutcome::Status::ReadingStopped) {
    // A map of part of the scenery would pass for the whole; nothing is written.
    std::fprintf(stderr, "ktv-tool render: %s\n", PlacedMessage(outcome).c_str());
    return kExitReadingStopped;
  }

  try {
    // Qt's notes about the environment (no runtime folder, no display) are no business of a
    // pipeline; real failures reach the user as exceptions.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "ktv-tool render: %s\n", message.toLocal8Bit().constData());
      }
    });
    // Must come before any QImage or painting below.
    EnsureGuiApplication();
    const ColorScheme colors;
    MapPaintContext context{scenery, colors};
    context.options = r.options;
    context.curveSteps = work.curveSteps;
    QImage legend;
    // The context keeps only a pointer to legend, which lives in this block and so outlives
    // ComposeSavedPicture; miniMap is held the same way.
    if (r.legend) {
      legend = DrawLegend(r.options.mapType, scenery.ranges, colors);
      context.legend = &legend;
    }
    // An explicit --view wins; otherwise the whole scenery is shown.
    SceneryExtents view = r.view.value_or(WholeSceneryView(scenery));
    MiniMap miniMap;
    if (r.miniMap) {
      // The minimap is drawn at a fixed 160 × 120 pixels. Its frame marks the view as fitted to
      // the output picture's width and height.
      miniMap.resize(QSize(kMiniMapWidth, kMiniMapHeight));
      miniMap.render(context);
      miniMap.drawFrame(FittedView(view, r.width, r.height));
      context.miniMapPicture = &miniMap.picture();
    }
    PaintResult paint;
    const QImage picture = ComposeSavedPicture(r.width, r.height, view, context, &paint);
    // A cancelled drawing writes no file, even if a picture came back.
    if (paint.outcome == PaintOutcome::Cancelled) {
      std::fprintf(stderr, "ktv-tool render: drawing stopped, nothing written\n");
      return kExitNotWritten;
    }
    WritePictureFile(picture, PathFromUtf8(r.outFile), r.format);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ktv-tool render: cannot write the picture: %s\n", e.what());
    return kExitNotWritten;
  }
  return 0;
}

}  // namespace ktv::cli
