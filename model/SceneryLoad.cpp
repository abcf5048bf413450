/*
 * Loads a scenery file into the model. Missing files are refused before anything changes.
 * Otherwise the model is cleared, the ranges start at sentinels, the reader fills the model and is
 * always finished, even after a stopping error. The ranges are then rounded, the extents widened
 * and copied to the view, and the elapsed time is shown.
 */
#include "SceneryLoad.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>
#include <system_error>

#include "Numbers.h"
#include "SceneryReader.h"
#include "WindowsPath.h"

namespace fs = std::filesystem;

namespace ktv {

namespace {

// The minimums start at the int16 maximum and the maximums at its minimum, so the first value
// replaces both. A field still at its sentinel saw no segment.
constexpr std::int16_t kMinSentinel = std::numeric_limits<std::int16_t>::max();
constexpr std::int16_t kMaxSentinel = std::numeric_limits<std::int16_t>::min();

std::int16_t RoundTimesTen(double x) {
  return RoundToInt16(RoundHalfEven(x) * 10.0);
}

}  // namespace

void FinishRanges(SceneryRanges& r) {
  for (std::int16_t* v : {&r.speedMin, &r.heightMin, &r.gradientMin}) {
    if (*v == kMinSentinel) *v = 0;
  }
  for (std::int16_t* v : {&r.speedMax, &r.heightMax, &r.gradientMax}) {
    if (*v == kMaxSentinel) *v = 0;
  }
  // Integer division truncates toward zero: 47 gives 40, -47 gives -40.
  r.speedMin = static_cast<std::int16_t>(r.speedMin / 10 * 10);
  // 163 gives 16.799, rounded to 17, so 170. 160 gives 16.499, so it stays 160.
  r.speedMax = RoundTimesTen(r.speedMax * 0.1 + 0.499);
  // -23 gives -2.79999, rounded to -3, so -30. 20 gives 1.50001, so it stays 20.
  r.heightMin = RoundTimesTen(r.heightMin * 0.1 - 0.49999);
  r.heightMax = RoundTimesTen(r.heightMax * 0.1 + 0.49999);
  r.gradientMin = static_cast<std::int16_t>(r.gradientMin / 10 * 10);
  r.gradientMax = RoundTimesTen(r.gradientMax * 0.1 + 0.49999);
  if (r.gradientMax > 50) r.gradientMax = 50;
}

namespace {

// Extents near the ends of the float range stay finite when widened.
float ToSingle(double x) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(x, -kMax, kMax));
}

}  // namespace

void WidenExtents(SceneryExtents& e) {
  e.minX = ToSingle(e.minX - (static_cast<double>(e.maxX) - e.minX) * 0.02);
  e.minY = ToSingle(e.minY - (static_cast<double>(e.maxY) - e.minY) * 0.02);
  // This uses the minX already widened above: with minX 0 and maxX 100, minX becomes -2 and maxX
  // becomes 100 + 102 × 0.02 = 102.04.
  e.maxX = ToSingle(e.maxX + (static_cast<double>(e.maxX) - e.minX) * 0.02);
  e.maxY = ToSingle(e.maxY + (static_cast<double>(e.maxY) - e.minY) * 0.02);
}

std::string FormatElapsed(std::string_view label, std::chrono::milliseconds elapsed) {
  // Negative durations show as zero. 75123 ms gives "1:15.123".
  const long long ms = elapsed.count() < 0 ? 0 : elapsed.count();
  char text[64];
  std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", ms / 60000, ms / 1000 % 60, ms % 1000);
  return std::string(label) + text;
}

LoadOutcome LoadScenery(Scenery& scenery, const fs::path& path, const WorkSettings& work,
                        LoadInteraction& ui, const std::function<void()>& afterFinishing) {
  LoadOutcome outcome;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    outcome.status = LoadOutcome::Status::FileMissing;
    outcome.errorMessage = "Plik o nazwie " + PathToUtf8(path) + " nie istnieje!";
    return outcome;
  }
  const auto started = std::chrono::steady_clock::now();
  ui.showStatus("Wczytywanie scenerii...");

  scenery.clear();
  // Order follows the struct: speed, height, gradient, each as min then max.
  scenery.ranges = SceneryRanges{kMinSentinel, kMaxSentinel, kMinSentinel,
                                 kMaxSentinel, kMinSentinel, kMaxSentinel};
  {
    SceneryReader reader(scenery, work, ui);
    try {
      reader.read(path);
    } catch (const ConversionError& e) {
      outcome.status = LoadOutcome::Status::ReadingStopped;
      outcome.errorMessage = e.what();
      outcome.errorFile = e.filePath();
      outcome.errorLine = e.lineNumber();
    } catch (const SceneryFileError& e) {
      outcome.status = LoadOutcome::Status::ReadingStopped;
      outcome.errorMessage = e.what();
    } catch (const std::bad_alloc&) {
      outcome.status = LoadOutcome::Status::ReadingStopped;
      outcome.errorMessage = "Za mało pamięci, by wczytać całą scenerię.";
    }
    // Runs after any caught error too, so trainsets get their tracks and the partial model is
    // complete. Uncaught exceptions leave this to the reader's destructor.
    reader.finish();
    outcome.parseErrors = reader.parseErrors();
    outcome.missingIncludes = reader.missingIncludes();
    // Nothing set the extents: start from zero rather than from whatever was loaded before.
    if (!reader.extentsTaken()) scenery.extents = SceneryExtents{};
  }

  FinishRanges(scenery.ranges);
  WidenExtents(scenery.extents);
  scenery.view = scenery.extents;
  scenery.fileName = PathToUtf8(path);
  // Runs before the time is taken, so the shown time includes it.
  if (afterFinishing) afterFinishing();

  outcome.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  ui.showStatus(FormatElapsed("Wczyt.+Optymaliz.+Rys.: ", outcome.elapsed));
  return outcome;
}

}  // namespace ktv
