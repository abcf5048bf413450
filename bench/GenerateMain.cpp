/*
 * Parses a count and a folder, then writes either a track-only generated scenery or, after
 * `--real`, a real-shaped one, and prints the path of its main file. A bad count, a mode's option
 * given in the other mode, or any other unknown option prints the usage and exits with 64.
 */
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "SceneryGenerator.h"

namespace {

constexpr const char* kUsage =
    "usage: ktv-generate SEGMENTS FOLDER [--seed N] [--no-names]\n"
    "       ktv-generate --real COPIES FOLDER [--seed N] [--own-copies]\n";

bool ParseCount(std::string_view text, std::size_t& count) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
  // Accepts only when every character is consumed: "12x" stops before 'x' and fails, and an empty
  // text fails.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Track only (SEGMENTS segments), or real-shaped (a line scenery included COPIES times).
int main(int argc, char** argv) {
  const bool real = argc > 1 && std::strcmp(argv[1], "--real") == 0;
  // With `--real` the count and folder shift one place: "--real 64 out" reads 64 from argv[2] and
  // the folder from argv[3].
  const int first = real ? 2 : 1;
  if (argc < first + 2) {
    std::fputs(kUsage, stderr);
    return 64;
  }
  ktv::bench::GeneratorOptions options;
  bool ownCopies = false;
  if (!ParseCount(argv[first], options.segments)) {
    std::fprintf(stderr, "ktv-generate: '%s' is not a number\n%s", argv[first], kUsage);
    return 64;
  }
  for (int i = first + 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-names") == 0 && !real) {
      options.names = false;
    } else if (std::strcmp(argv[i], "--own-copies") == 0 && real) {
      ownCopies = true;
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr, "ktv-generate: unknown option '%s'\n%s", argv[i], kUsage);
      return 64;
    }
  }
  const char* folder = argv[first + 1];
  // In real mode `options.segments` holds COPIES.
  const auto main = real ? ktv::bench::GenerateRealShapedScenery(
                               folder, static_cast<int>(options.segments), options.seed, ownCopies)
                         : ktv::bench::GenerateScenery(folder, options);
  std::printf("%s\n", main.string().c_str());
  return 0;
}
