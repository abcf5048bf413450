#include "SceneryDocument.h"

#include <system_error>
#include <unordered_set>

namespace ktv {

namespace {

// What a load found out about its files, each file once.
struct FilesOfALoad {
  std::vector<SceneryDocument::SourceFile> read;
  std::vector<SceneryDocument::MissingFile> missing;
  std::unordered_set<std::filesystem::path::string_type> readKeys;
  std::unordered_set<std::string> missingKeys;
};

// Hands everything to the window's interaction and keeps the files the load reads. A scenery
// may include the same files thousands of times, under as many spellings: each is looked up in
// a hash set, so the bookkeeping stays linear in the include lines.
class RecordingInteraction : public LoadInteraction {
 public:
  RecordingInteraction(LoadInteraction& inner, FilesOfALoad& files)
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
    std::string key = report.folder.lexically_normal().string();
    key += '\0';
    key += report.writtenName;
    if (files_.missingKeys.insert(std::move(key)).second) {
      files_.missing.push_back({report.folder.lexically_normal(), report.writtenName});
    }
    inner_.missingInclude(report);
  }
  void fileRead(const std::filesystem::path& path) override {
    // The spelling as read first: most files are read under one name, many times.
    if (lastRead_.native() != path.native()) {
      std::filesystem::path normal = path.lexically_normal();
      if (files_.readKeys.insert(normal.native()).second) {
        std::error_code ec;
        const auto written = std::filesystem::last_write_time(normal, ec);
        files_.read.push_back({std::move(normal), ec ? std::nullopt : std::optional(written)});
      }
      lastRead_ = path;
    }
    inner_.fileRead(path);
  }

 private:
  LoadInteraction& inner_;
  FilesOfALoad& files_;
  std::filesystem::path lastRead_;
};

}  // namespace

LoadOutcome SceneryDocument::load(const std::filesystem::path& path, LoadInteraction& ui,
                                  const std::function<void()>& afterFinishing) {
  bool read = false;
  FilesOfALoad files;
  RecordingInteraction recording(ui, files);
  const LoadOutcome outcome = LoadScenery(scenery_, path, work_, recording, [&] {
    sourceFiles_ = std::move(files.read);
    missingFiles_ = std::move(files.missing);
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
