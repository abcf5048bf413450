#pragma once

#include <chrono>
#include <optional>

namespace ktv {

// Editors write a file in steps (and often several files at once): the reload waits until the
// files have been quiet this long.
inline constexpr std::chrono::milliseconds kReloadQuiet{500};

// When the reload after changes seen at `lastChange` is due: a quiet time after the last change.
// Nothing before any change. Every new change pushes it later, so a burst of writes gives one
// reload.
std::optional<std::chrono::milliseconds> ReloadDueAt(
    std::optional<std::chrono::milliseconds> lastChange,
    std::chrono::milliseconds quiet = kReloadQuiet);

// Whether a reload is due at `now`.
bool ReloadDue(std::optional<std::chrono::milliseconds> lastChange, std::chrono::milliseconds now,
               std::chrono::milliseconds quiet = kReloadQuiet);

}  // namespace ktv
