// libFuzzer target of the scenery reader: the input is a scenery file, loaded in both work modes.
// It is also written as "inc.scn" beside the main file, so includes (and include cycles) are
// followed. Answers to the load's questions vary with the input so both dialog buttons run.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "model/SceneryLoad.h"

namespace {

class FuzzInteraction : public ktv::LoadInteraction {
 public:
  explicit FuzzInteraction(std::uint8_t seed) : seed_(seed) {}
  void showStatus(std::string_view) override {}
  ktv::ParseErrorAnswer parseError(const ktv::ParseErrorReport&) override {
    return (seed_ + ++calls_) % 3 == 0 ? ktv::ParseErrorAnswer::Stop : ktv::ParseErrorAnswer::Ignore;
  }
  bool askAssignTrack(std::string_view) override { return ++calls_ % 4 != 0; }
  std::optional<std::string> inputTrackName(std::string_view, std::string_view,
                                            std::string_view initial) override {
    // Give up after a few tries, as a person would.
    if (++calls_ % 5 == 0) return std::nullopt;
    return std::string(initial) + "x";
  }

 private:
  std::uint8_t seed_;
  unsigned calls_ = 0;
};

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / ("ktv-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

void Write(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto main = Folder() / "main.scn";
  Write(main, data, size);
  Write(Folder() / "inc.scn", data, size);
  for (const ktv::WorkMode mode : {ktv::WorkMode::User, ktv::WorkMode::Author}) {
    ktv::Scenery scenery;
    FuzzInteraction ui(size > 0 ? data[0] : 0);
    ktv::LoadScenery(scenery, main, ktv::WorkSettings::For(mode, 3), ui);
  }
  return 0;
}
