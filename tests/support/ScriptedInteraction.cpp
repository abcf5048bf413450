/*
 * Each answering method first records what the load showed, then takes the front of its own queue.
 * An empty queue gives the cautious answer, so a test queues only the answers it cares about.
 */
#include "ScriptedInteraction.h"

namespace ktv::test {

void ScriptedInteraction::showStatus(std::string_view text) { statusTexts.emplace_back(text); }

ParseErrorAnswer ScriptedInteraction::parseError(const ParseErrorReport& report) {
  parseErrors.push_back(report);
  // Out of queued answers: Ignore.
  if (parseErrorAnswers.empty()) return ParseErrorAnswer::Ignore;
  const ParseErrorAnswer answer = parseErrorAnswers.front();
  parseErrorAnswers.pop_front();
  return answer;
}

bool ScriptedInteraction::askAssignTrack(std::string_view question) {
  questions.emplace_back(question);
  if (assignTrackAnswers.empty()) return false;
  const bool answer = assignTrackAnswers.front();
  assignTrackAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedInteraction::inputTrackName(std::string_view title,
                                                               std::string_view prompt,
                                                               std::string_view initialText) {
  // Joined with '|', e.g. title "T", prompt "P" and text "x" give "T|P|x".
  inputBoxes.push_back(std::string(title) + "|" + std::string(prompt) + "|" + std::string(initialText));
  // No answer left means Cancel; a queued nullopt cancels too.
  if (trackNameAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = trackNameAnswers.front();
  trackNameAnswers.pop_front();
  return answer;
}

}  // namespace ktv::test
