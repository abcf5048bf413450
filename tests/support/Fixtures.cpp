#include "Fixtures.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "model/WindowsPath.h"

namespace fs = std::filesystem;

namespace ktv::test {

// Names are UTF-8 here, as everywhere in the code: a plain narrow string would be taken in the
// system's ANSI code page on Windows.
fs::path FixturePath(std::string_view relative) {
  return PathFromUtf8(KTV_TEST_DATA_DIR) / PathFromUtf8(relative);
}
fs::path ExamplePath(std::string_view relative) {
  return PathFromUtf8(KTV_EXAMPLES_DIR) / PathFromUtf8(relative);
}

std::string ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  path_ = fs::temp_directory_path() /
          ("ktv-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path TempFolder::write(std::string_view relative, std::string_view bytes) const {
  const fs::path target = (path_ / PathFromUtf8(relative)).make_preferred();
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return target;
}

}  // namespace ktv::test
