/*
 * Works out the due time as the last change plus the quiet time, and holds the reload back while a
 * load runs.
 */
#include "Reload.h"

namespace ktv {

std::optional<ReloadSchedule::Time> ReloadSchedule::dueAt() const {
  if (!lastChange_) return std::nullopt;
  return *lastChange_ + quiet_;
}

bool ReloadSchedule::due(Time now) const {
  const std::optional<Time> at = dueAt();
  return at && !loading_ && now >= *at;
}

}  // namespace ktv
