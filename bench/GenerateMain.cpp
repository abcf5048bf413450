#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "SceneryGenerator.h"

// ktv-generate SEGMENTS FOLDER [--seed N] [--no-names]
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: ktv-generate SEGMENTS FOLDER [--seed N] [--no-names]\n", stderr);
    return 64;
  }
  ktv::bench::GeneratorOptions options;
  const std::string_view count = argv[1];
  if (std::from_chars(count.data(), count.data() + count.size(), options.segments).ec != std::errc()) {
    std::fprintf(stderr, "ktv-generate: '%s' is not a number of segments\n", argv[1]);
    return 64;
  }
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-names") == 0) {
      options.names = false;
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr, "ktv-generate: unknown option '%s'\n", argv[i]);
      return 64;
    }
  }
  std::printf("%s\n", ktv::bench::GenerateScenery(argv[2], options).string().c_str());
  return 0;
}
