#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ktv {

// A line with too few words. `message` is the dialog's whole text.
struct ParseErrorReport {
  std::string message;
  std::string filePath;  // UTF-8
  std::size_t lineNumber = 0;
};

// An include line naming a scenery file that does not exist; the read goes on without it.
struct MissingIncludeReport {
  std::string filePath;  // the including file, UTF-8
  std::size_t lineNumber = 0;
  std::string name;  // as written on the line, UTF-8, shortened for messages
  // Where the file would be: the folder the name is looked up from and the name's own bytes.
  std::filesystem::path folder;
  std::string writtenName;
};

enum class ParseErrorAnswer { Stop, Ignore };  // the dialog's OK and Ignore

// Everything a load asks the user or shows them. The main window answers with message boxes and
// the status bar; the command-line tool and the tests answer from a script. All texts are UTF-8.
class LoadInteraction {
 public:
  virtual ~LoadInteraction() = default;

  virtual void showStatus(std::string_view text) = 0;
  virtual ParseErrorAnswer parseError(const ParseErrorReport& report) = 0;
  // A trainset's track was not found (author mode): Yes to assign it by hand.
  virtual bool askAssignTrack(std::string_view question) = 0;
  // The input box; nullopt for Cancel.
  virtual std::optional<std::string> inputTrackName(std::string_view title, std::string_view prompt,
                                                    std::string_view initialText) = 0;
  // The window skips missing includes without a word; tools for authors list them.
  virtual void missingInclude(const MissingIncludeReport&) {}
  // Each file the load reads, the main file first, once per time it is read; also a file it
  // tries to read and cannot.
  virtual void fileRead(const std::filesystem::path&) {}
};

}  // namespace ktv
