#pragma once

#include "model/LoadInteraction.h"

namespace ktv::cli {

// Loads without a person to ask: every parse error is answered Ignore and reported on standard
// error with its file and line; a missing track is answered No; status texts are dropped.
class HeadlessInteraction : public LoadInteraction {
 public:
  void showStatus(std::string_view) override {}
  ParseErrorAnswer parseError(const ParseErrorReport& report) override;
  bool askAssignTrack(std::string_view) override { return false; }
  std::optional<std::string> inputTrackName(std::string_view, std::string_view,
                                            std::string_view) override {
    return std::nullopt;
  }
};

}  // namespace ktv::cli
