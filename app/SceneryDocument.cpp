#include "SceneryDocument.h"

namespace ktv {

LoadOutcome SceneryDocument::load(const std::filesystem::path& path, LoadInteraction& ui,
                                  const std::function<void()>& afterFinishing) {
  bool read = false;
  const LoadOutcome outcome = LoadScenery(scenery_, path, work_, ui, [&] {
    read = true;
    ++revision_;
    statisticsStale = true;
    index_.build(scenery_, revision_);
    view_.rect = scenery_.view;
    loaded_ = true;
    if (afterFinishing) afterFinishing();
  });
  if (!read && outcome.status != LoadOutcome::Status::FileMissing) {
    // Cleared but not finished: never leave an index of lists that are gone.
    ++revision_;
    index_.clear();
  }
  return outcome;
}

void SceneryDocument::clear() {
  scenery_.clear();
  ++revision_;
  index_.clear();
  statisticsStale = true;
}

}  // namespace ktv
