#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ktv::cli {

// Reads one command's arguments in order. An option is a word starting with "-" (but not "-"
// alone, which names standard input the usual way); "--name=value" and "--name value" give the
// same option and value.
class ArgumentReader {
 public:
  explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}

  // Moves to the next argument; false when none is left.
  bool next();
  bool isOption() const;
  // The option without "=value", or the whole word of an argument that is not an option.
  const std::string& name() const { return name_; }
  // Whether the option was written with "=value".
  bool hasAttachedValue() const { return attached_.has_value(); }
  // The option's value: the text after "=", else the next argument (which is then used up).
  std::optional<std::string> takeValue();

 private:
  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  std::string name_;
  std::optional<std::string> attached_;
};

// Answers "--help" (or "-h") and "--version" wherever they stand among the arguments: prints the
// usage or the version line on standard output and returns the exit status 0. Returns nothing
// when neither was asked for.
std::optional<int> AnswerHelpOrVersion(const std::vector<std::string>& args,
                                       std::string_view usage);

// "ktv-tool" and the viewer's name and version, as saved pictures carry them.
std::string VersionLine();

}  // namespace ktv::cli
