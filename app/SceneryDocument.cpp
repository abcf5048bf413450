#include "SceneryDocument.h"

#include <algorithm>

namespace ktv {

namespace {

// Hands everything to the window's interaction and keeps the files the load reads.
class RecordingInteraction : public LoadInteraction {
 public:
  RecordingInteraction(LoadInteraction& inner, std::vector<std::filesystem::path>& files)
      : inner_(inner), files_(files) {}

  void showStatus(std::string_view text) override { inner_.showStatus(text); }
  ParseErrorAnswer parseError(const ParseErrorReport& report) override {
    return inner_.parseError(report);
  }
  bool askAssignTrack(std::string_view question) override {
    return inner_.askAssignTrack(question);
  }
  std::optional<std::string> inputTrackName(std::string_view title, std::string_view prompt,
                                            std::string_view initialText) override {
    return inner_.inputTrackName(title, prompt, initialText);
  }
  void missingInclude(const MissingIncludeReport& report) override {
    inner_.missingInclude(report);
  }
  void fileRead(const std::filesystem::path& path) override {
    if (std::find(files_.begin(), files_.end(), path) == files_.end()) files_.push_back(path);
    inner_.fileRead(path);
  }

 private:
  LoadInteraction& inner_;
  std::vector<std::filesystem::path>& files_;
};

}  // namespace

LoadOutcome SceneryDocument::load(const std::filesystem::path& path, LoadInteraction& ui,
                                  const std::function<void()>& afterFinishing) {
  bool read = false;
  std::vector<std::filesystem::path> files;
  RecordingInteraction recording(ui, files);
  const LoadOutcome outcome = LoadScenery(scenery_, path, work_, recording, [&] {
    sourceFiles_ = std::move(files);
    read = true;
    ++revision_;
    statisticsStale = true;
    index_.build(scenery_, revision_);
    view_.rect = WholeSceneryView(scenery_);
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
