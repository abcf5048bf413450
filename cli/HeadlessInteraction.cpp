/*
 * Reports load problems on standard error in a "file:line: text" form, without asking anyone.
 */
#include "HeadlessInteraction.h"

#include <cstdio>
#include <string>

namespace ktv::cli {

ParseErrorAnswer HeadlessInteraction::parseError(const ParseErrorReport& report) {
  // The dialog's text spans lines ("Błąd parsowania!" LF CR rest count); one line reads better.
  std::string text;
  // Example: "a\n\rb" becomes "a: b".
  for (const char c : report.message) {
    if (c == '\n') {
      text += ": ";
    } else if (c != '\r') {
      text += c;
    }
  }
  std::fprintf(stderr, "%s:%zu: %s\n", report.filePath.c_str(), report.lineNumber, text.c_str());
  return ParseErrorAnswer::Ignore;
}

void HeadlessInteraction::missingInclude(const MissingIncludeReport& report) {
  std::fprintf(stderr, "%s:%zu: include not found: %s\n", report.filePath.c_str(),
               report.lineNumber, report.name.c_str());
}

std::string PlacedMessage(const LoadOutcome& outcome) {
  if (outcome.errorLine == 0) return outcome.errorMessage;
  return outcome.errorFile + ":" + std::to_string(outcome.errorLine) + ": " + outcome.errorMessage;
}

}  // namespace ktv::cli
