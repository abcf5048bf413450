/*
 * Steps through command words, splitting "--name=value" into option and value, and answers help
 * and version before any command runs.
 */
#include "Arguments.h"

#include <cstdio>

#include "render/TitleLine.h"

namespace ktv::cli {

bool ArgumentReader::next() {
  if (next_ == args_.size()) return false;
  const std::string& word = args_[next_++];
  attached_.reset();
  name_ = word;
  // Only words that start with "--" and have more after it split, at the first '=': "--a=b=c"
  // gives "--a" and "b=c".
  if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
    const std::size_t equals = word.find('=');
    if (equals != std::string::npos) {
      name_ = word.substr(0, equals);
      attached_ = word.substr(equals + 1);
    }
  }
  return true;
}

// "-" alone is not an option.
bool ArgumentReader::isOption() const {
  return name_.size() > 1 && name_[0] == '-';
}

std::optional<std::string> ArgumentReader::takeValue() {
  // An attached value does not advance; otherwise the next word is taken even if it starts with
  // "-".
  if (attached_) return attached_;
  if (next_ == args_.size()) return std::nullopt;
  return args_[next_++];
}

std::optional<int> AnswerHelpOrVersion(const std::vector<std::string>& args,
                                       std::string_view usage) {
  // The first help or version word found wins.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::fwrite(usage.data(), 1, usage.size(), stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("%s\n", VersionLine().c_str());
      return 0;
    }
  }
  return std::nullopt;
}

std::string VersionLine() {
  return "ktv-tool (" + std::string(kTitleLine) + ")";
}

}  // namespace ktv::cli
