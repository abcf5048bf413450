#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/LoadInteraction.h"

namespace ktv::test {

// Answers a load's questions from queues and records everything it was shown. When a queue runs
// out it answers like a cautious user: Ignore, No, Cancel.
class ScriptedInteraction : public LoadInteraction {
 public:
  std::deque<ParseErrorAnswer> parseErrorAnswers;
  std::deque<bool> assignTrackAnswers;
  std::deque<std::optional<std::string>> trackNameAnswers;

  std::vector<std::string> statusTexts;
  std::vector<ParseErrorReport> parseErrors;
  std::vector<std::string> questions;
  std::vector<std::string> inputBoxes;  // title | prompt | initial text
  std::vector<MissingIncludeReport> missingIncludes;

  void showStatus(std::string_view text) override;
  ParseErrorAnswer parseError(const ParseErrorReport& report) override;
  bool askAssignTrack(std::string_view question) override;
  std::optional<std::string> inputTrackName(std::string_view title, std::string_view prompt,
                                            std::string_view initialText) override;
  void missingInclude(const MissingIncludeReport& report) override {
    missingIncludes.push_back(report);
  }
};

}  // namespace ktv::test
