#pragma once

#include <string>

#include "model/LoadInteraction.h"
#include "model/SceneryLoad.h"

namespace ktv::cli {

// Loads without a person to ask: every parse error is answered Ignore and reported on standard
// error with its file and line, and so is every missing include; a missing track is answered No;
// status texts are dropped.
class HeadlessInteraction : public LoadInteraction {
 public:
  void showStatus(std::string_view) override {}
  ParseErrorAnswer parseError(const ParseErrorReport& report) override;
  bool askAssignTrack(std::string_view) override { return false; }
  std::optional<std::string> inputTrackName(std::string_view, std::string_view,
                                            std::string_view) override {
    return std::nullopt;
  }
  void missingInclude(const MissingIncludeReport& report) override;
};

// The message of a stopped read, after "<file>:<line>: " when the reader knows where it stood.
std::string PlacedMessage(const LoadOutcome& outcome);

}  // namespace ktv::cli
