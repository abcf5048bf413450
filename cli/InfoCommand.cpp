#include "InfoCommand.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "Commands.h"
#include "HeadlessInteraction.h"
#include "Json.h"
#include "model/SceneryStatistics.h"
#include "model/TextCodec.h"
#include "model/WindowsPath.h"
#include "model/WorkMode.h"

namespace ktv::cli {

namespace {

constexpr int kExitMissingFile = 1;
constexpr int kExitReadingStopped = 2;
constexpr int kExitUsage = 64;

int UsageError(const std::string& why) {
  std::fprintf(stderr, "ktv-tool info: %s\nusage: ktv-tool info [--author] [--accuracy N] FILE\n",
               why.c_str());
  return kExitUsage;
}

void WritePair(JsonWriter& json, std::string_view key, double a, double b) {
  json.beginArray(key).element(a).element(b).endArray();
}

}  // namespace

std::string SummaryJson(const Scenery& scenery, const LoadOutcome& outcome,
                        std::uint16_t curveSteps) {
  const SceneryStatistics stats = ComputeSceneryStatistics(scenery, curveSteps);
  long long curved = 0, named = 0;
  for (const TrackSegment& s : scenery.tracks) {
    curved += s.curved();
    named += s.nameLength != 0;
  }
  long long onTrack = 0, vehicles = 0;
  for (const Trainset& t : scenery.trainsets) {
    onTrack += t.track != nullptr;
    vehicles += static_cast<long long>(t.vehicles.size());
  }
  const auto count = [](const SegmentList& list) { return static_cast<long long>(list.size()); };

  JsonWriter json;
  json.beginObject()
      .value("tracks", count(scenery.tracks))
      .value("roads", count(scenery.roads))
      .value("rivers", count(scenery.rivers))
      .value("traction", count(scenery.traction))
      .value("curved_tracks", curved)
      .value("named_tracks", named)
      .value("trainsets", static_cast<long long>(scenery.trainsets.size()))
      .value("trainsets_on_track", onTrack)
      .value("vehicles", vehicles);
  const SceneryExtents& e = scenery.extents;
  json.beginArray("extents")
      .element(e.minX)
      .element(e.minY)
      .element(e.maxX)
      .element(e.maxY)
      .endArray();
  const SceneryRanges& r = scenery.ranges;
  json.beginObject("ranges");
  WritePair(json, "speed", r.speedMin, r.speedMax);
  WritePair(json, "height", r.heightMin, r.heightMax);
  WritePair(json, "gradient", r.gradientMin, r.gradientMax);
  json.endObject();
  json.beginObject("length_km")
      .value("track", stats.tracks.lengthMetres / 1000)
      .value("road", stats.roads.lengthMetres / 1000)
      .value("river", stats.rivers.lengthMetres / 1000)
      .value("traction", stats.traction.lengthMetres / 1000)
      .endObject();
  if (stats.meanSpeedKmh) {
    json.value("mean_speed_kmh", static_cast<long long>(*stats.meanSpeedKmh));
    json.value("mean_gradient_permille", static_cast<long long>(*stats.meanGradientPermille));
  } else {
    json.null("mean_speed_kmh").null("mean_gradient_permille");
  }
  json.value("parse_errors", static_cast<long long>(outcome.parseErrors))
      .value("load_ms", static_cast<long long>(outcome.elapsed.count()));
  if (outcome.status == LoadOutcome::Status::ReadingStopped) {
    json.value("error", outcome.errorMessage);
  }
  json.endObject();
  return json.text();
}

int RunInfoCommand(const std::vector<std::string>& args) {
  WorkMode mode = WorkMode::User;
  int accuracy = 0;
  std::string file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--author") {
      mode = WorkMode::Author;
    } else if (a == "--accuracy") {
      if (++i == args.size()) return UsageError("--accuracy needs a number from 1 to 10");
      const std::string& n = args[i];
      const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), accuracy);
      if (ec != std::errc() || end != n.data() + n.size() || accuracy < kMinAccuracy ||
          accuracy > kMaxAccuracy) {
        return UsageError("--accuracy needs a number from 1 to 10, not '" + QuotedUtf8Word(n) +
                          "'");
      }
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      return UsageError("unknown option '" + QuotedUtf8Word(a) + "'");
    } else if (file.empty()) {
      file = a;
    } else {
      return UsageError("only one FILE, please");
    }
  }
  if (file.empty()) return UsageError("no FILE given");
  if (accuracy == 0) accuracy = DefaultAccuracy(mode);
  const WorkSettings work = WorkSettings::For(mode, accuracy);

  Scenery scenery;
  HeadlessInteraction ui;
  const LoadOutcome outcome = LoadScenery(scenery, PathFromUtf8(file), work, ui);
  if (outcome.status == LoadOutcome::Status::FileMissing) {
    std::fprintf(stderr, "%s\n", outcome.errorMessage.c_str());
    return kExitMissingFile;
  }
  std::printf("%s\n", SummaryJson(scenery, outcome, work.curveSteps).c_str());
  if (outcome.status == LoadOutcome::Status::ReadingStopped) {
    std::fprintf(stderr, "%s\n", outcome.errorMessage.c_str());
    return kExitReadingStopped;
  }
  return 0;
}

}  // namespace ktv::cli
