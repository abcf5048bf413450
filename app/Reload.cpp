#include "Reload.h"

namespace ktv {

std::optional<std::chrono::milliseconds> ReloadDueAt(
    std::optional<std::chrono::milliseconds> lastChange, std::chrono::milliseconds quiet) {
  if (!lastChange) return std::nullopt;
  return *lastChange + quiet;
}

bool ReloadDue(std::optional<std::chrono::milliseconds> lastChange, std::chrono::milliseconds now,
               std::chrono::milliseconds quiet) {
  const auto due = ReloadDueAt(lastChange, quiet);
  return due && now >= *due;
}

}  // namespace ktv
