#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "LoadInteraction.h"
#include "Scenery.h"
#include "WorkMode.h"

namespace ktv {

struct LoadOutcome {
  enum class Status {
    Loaded,          // read to the end (parse errors answered Ignore or OK included)
    FileMissing,     // nothing changed
    ReadingStopped,  // a conversion error or an unreadable file ended the read; the model holds
                     // what was read before it and is finished like a full load
  };
  Status status = Status::Loaded;
  std::string errorMessage;  // for FileMissing and ReadingStopped, the text the user sees
  // Where the word that did not convert stood: file (UTF-8) and line; empty and 0 otherwise.
  std::string errorFile;
  std::size_t errorLine = 0;
  std::size_t parseErrors = 0;
  std::size_t missingIncludes = 0;
  std::chrono::milliseconds elapsed{0};
};

// The model side of loading a scenery: checks the file, clears the model, reads it, rounds the
// ranges, widens the extents by 2 % and sets the view to them. `afterFinishing` runs after that
// and before the timing text (the window repaints there), so the timing covers it.
LoadOutcome LoadScenery(Scenery& scenery, const std::filesystem::path& path,
                        const WorkSettings& work, LoadInteraction& ui,
                        const std::function<void()>& afterFinishing = {});

// Ranges still at their sentinels become 0; then they are rounded outward to multiples of 10 and
// gradientMax is capped at 50.
void FinishRanges(SceneryRanges& ranges);

// Widens the extents by 2 % on each side, in single precision, in the order the format fixes.
void WidenExtents(SceneryExtents& extents);

// label + "m:ss.zzz": minutes without leading zero, two-digit seconds, three-digit milliseconds.
std::string FormatElapsed(std::string_view label, std::chrono::milliseconds elapsed);

}  // namespace ktv
