/*
 * Implements the info command. RunInfoCommand answers help or version first, then parses the
 * arguments into an InfoRequest and loads the scenery with a HeadlessInteraction. It then prints
 * SummaryJson as one line on stdout and chooses the exit status. The summary is printed even when
 * reading stopped, so a partial load still reports what it read; only a missing file prints no
 * JSON. StrictFailure is consulted last, and only with --strict on a load that ran to its end.
 */
#include "InfoCommand.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "Arguments.h"
#include "Commands.h"
#include "HeadlessInteraction.h"
#include "Json.h"
#include "model/SceneryStatistics.h"
#include "model/TextCodec.h"
#include "model/WindowsPath.h"
#include "model/WorkMode.h"

namespace ktv::cli {

namespace {

// A missing file gives 1. A stopped read and a failed strict check share 2. Argument mistakes give
// 64.
constexpr int kExitMissingFile = 1;
constexpr int kExitReadingStopped = 2;
constexpr int kExitUsage = 64;

constexpr std::string_view kUsage =
    "usage: ktv-tool info [--author] [--accuracy N] [--strict] FILE\n"
    "  --author      read in the author work mode (track names kept, curves sampled finely)\n"
    "  --accuracy N  the accuracy slider position, 1 to 10 (2, or 7 with --author)\n"
    "  --strict      exit with status 2 on missing includes, parse errors or an empty scenery\n";

// Joins a count to the matching noun: Plural(1, "parse error", "parse errors") gives "1 parse
// error", and 3 gives "3 parse errors"; zero takes the plural form.
std::string Plural(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Writes a keyed two-element array, such as "speed":[min,max].
void WritePair(JsonWriter& json, std::string_view key, double a, double b) {
  json.beginArray(key).element(a).element(b).endArray();
}

}  // namespace

std::string SummaryJson(const Scenery& scenery, const LoadOutcome& outcome,
                        std::uint16_t curveSteps) {
  const SceneryStatistics stats = ComputeSceneryStatistics(scenery, curveSteps);
  long long curved = 0, named = 0;
  for (const TrackSegment& s : scenery.tracks) {
    // curved() is added as 0 or 1, so this counts curved segments.
    curved += s.curved();
    // A track counts as named when its nameLength is nonzero.
    named += s.nameLength != 0;
  }
  long long onTrack = 0, vehicles = 0;
  for (const Trainset& t : scenery.trainsets) {
    // A trainset counts as on a track when its track pointer is set.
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
  // Each length in metres is divided by 1000 to give kilometres.
  json.beginObject("length_km")
      .value("track", stats.tracks.lengthMetres / 1000)
      .value("road", stats.roads.lengthMetres / 1000)
      .value("river", stats.rivers.lengthMetres / 1000)
      .value("traction", stats.traction.lengthMetres / 1000)
      .endObject();
  // The two means are written or nulled together, so the object's set of keys stays the same
  // either way; a present meanSpeedKmh is taken to mean meanGradientPermille is present too.
  if (stats.meanSpeedKmh) {
    json.value("mean_speed_kmh", static_cast<long long>(*stats.meanSpeedKmh));
    json.value("mean_gradient_permille", static_cast<long long>(*stats.meanGradientPermille));
  } else {
    json.null("mean_speed_kmh").null("mean_gradient_permille");
  }
  json.value("parse_errors", static_cast<long long>(outcome.parseErrors))
      .value("missing_includes", static_cast<long long>(outcome.missingIncludes))
      .value("load_ms", static_cast<long long>(outcome.elapsed.count()));
  // Error keys appear only for a stopped read, and error_file and error_line only when the outcome
  // has a nonzero line, so a message without a place gives "error" alone.
  if (outcome.status == LoadOutcome::Status::ReadingStopped) {
    json.value("error", outcome.errorMessage);
    if (outcome.errorLine != 0) {
      json.value("error_file", outcome.errorFile)
          .value("error_line", static_cast<long long>(outcome.errorLine));
    }
  }
  json.endObject();
  return json.text();
}

// Later values overwrite earlier ones, and repeating a flag is harmless. The first argument that
// is not an option becomes FILE, and a second one is refused.
std::optional<InfoRequest> ParseInfoArguments(const std::vector<std::string>& args,
                                              std::string& error) {
  InfoRequest r;
  // Returns std::nullopt, which converts to an empty optional<InfoRequest> at each return site.
  const auto fail = [&](std::string why) {
    error = std::move(why);
    return std::nullopt;
  };
  ArgumentReader arg(args);
  while (arg.next()) {
    const std::string& a = arg.name();
    if (a == "--accuracy") {
      const std::optional<std::string> n = arg.takeValue();
      if (!n) return fail("--accuracy needs a number from 1 to 10");
      // The whole value must be digits: "7x" fails because end stops at the x, and "11" parses but
      // fails the range check.
      const auto [end, ec] = std::from_chars(n->data(), n->data() + n->size(), r.accuracy);
      if (n->empty() || ec != std::errc() || end != n->data() + n->size() ||
          r.accuracy < kMinAccuracy || r.accuracy > kMaxAccuracy) {
        return fail("--accuracy needs a number from 1 to 10, not '" + QuotedUtf8Word(*n) + "'");
      }
    } else if ((a == "--author" || a == "--strict") && arg.hasAttachedValue()) {
      return fail(a + " takes no value");
    } else if (a == "--author") {
      r.mode = WorkMode::Author;
    } else if (a == "--strict") {
      r.strict = true;
    } else if (arg.isOption()) {
      return fail("unknown option '" + QuotedUtf8Word(a) + "'");
    } else if (r.sceneryFile.empty()) {
      r.sceneryFile = a;
    } else {
      return fail("only one FILE, please");
    }
  }
  if (r.sceneryFile.empty()) return fail("no FILE given");
  return r;
}

// The scenery counts as empty only when all four segment lists are empty; trainsets are not looked
// at. For example, one parse error in an empty scenery gives "1 parse error, no segment of any
// kind".
std::optional<std::string> StrictFailure(const Scenery& scenery, const LoadOutcome& outcome) {
  std::string reasons;
  const auto add = [&](const std::string& reason) {
    // The first reason gets no separator; each later one is preceded by ", ".
    reasons += (reasons.empty() ? "" : ", ") + reason;
  };
  if (outcome.missingIncludes != 0) {
    add(Plural(outcome.missingIncludes, "missing include", "missing includes"));
  }
  if (outcome.parseErrors != 0) add(Plural(outcome.parseErrors, "parse error", "parse errors"));
  if (scenery.tracks.empty() && scenery.roads.empty() && scenery.rivers.empty() &&
      scenery.traction.empty()) {
    add("no segment of any kind");
  }
  if (reasons.empty()) return std::nullopt;
  return reasons;
}

int RunInfoCommand(const std::vector<std::string>& args) {
  // Help and version are answered before parsing, so --help is not refused as an unknown option.
  if (const std::optional<int> answered = AnswerHelpOrVersion(args, kUsage)) return *answered;
  std::string error;
  const std::optional<InfoRequest> request = ParseInfoArguments(args, error);
  if (!request) {
    std::fprintf(stderr, "ktv-tool info: %s (ktv-tool info --help)\n", error.c_str());
    return kExitUsage;
  }
  const InfoRequest& r = *request;
  // An accuracy of 0 means none was given, and the mode's default is used.
  const WorkSettings work =
      WorkSettings::For(r.mode, r.accuracy == 0 ? DefaultAccuracy(r.mode) : r.accuracy);

  Scenery scenery;
  HeadlessInteraction ui;
  const LoadOutcome outcome = LoadScenery(scenery, PathFromUtf8(r.sceneryFile), work, ui);
  // Nothing was read, so no JSON is printed; only the message goes to stderr.
  if (outcome.status == LoadOutcome::Status::FileMissing) {
    std::fprintf(stderr, "%s\n", outcome.errorMessage.c_str());
    return kExitMissingFile;
  }
  // Printed before the stopped-read check, so the summary with its error keys reaches stdout
  // before exit status 2.
  std::printf("%s\n", SummaryJson(scenery, outcome, work.curveSteps).c_str());
  if (outcome.status == LoadOutcome::Status::ReadingStopped) {
    std::fprintf(stderr, "%s\n", PlacedMessage(outcome).c_str());
    return kExitReadingStopped;
  }
  // Reached only after a load that ran to its end, since a stopped read has already returned 2.
  if (r.strict) {
    if (const std::optional<std::string> failure = StrictFailure(scenery, outcome)) {
      std::fprintf(stderr, "ktv-tool info: strict check failed: %s\n", failure->c_str());
      return kExitReadingStopped;
    }
  }
  return 0;
}

}  // namespace ktv::cli
