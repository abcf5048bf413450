#include "HeadlessInteraction.h"

#include <cstdio>
#include <string>

namespace ktv::cli {

ParseErrorAnswer HeadlessInteraction::parseError(const ParseErrorReport& report) {
  // The dialog's text spans lines ("Błąd parsowania!" LF CR rest count); one line reads better.
  std::string text;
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

}  // namespace ktv::cli
