#pragma once

// A named pipe that tells whether anything opened it for reading. A reader's open() of a pipe
// waits until a writer comes; a helper thread keeps offering a writer, so such a reader is let go
// at once (it reads an empty file) and is counted. The verdict does not depend on timing: code
// that opens the pipe cannot get past the open before the helper has let it go, and code that
// never opens it is never waited for. (Windows has no such pipes in its file system: there the
// trap is a path to nothing, and counts nothing.)
#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ktv::test {

class FifoTrap {
 public:
  explicit FifoTrap(std::filesystem::path path) : path_(std::move(path)) {
#ifndef _WIN32
    if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    writer_ = std::thread([this] { offerWriter(); });
#endif
  }
  ~FifoTrap() {
    stop();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  FifoTrap(const FifoTrap&) = delete;
  FifoTrap& operator=(const FifoTrap&) = delete;

  const std::filesystem::path& path() const {
    return path_;
  }

  // Stops offering a writer and returns how many times a reader opened the pipe. Counted once
  // the helper has stopped: it counts a reader just after letting it go.
  int stop() {
    stop_ = true;
    if (writer_.joinable()) writer_.join();
    return opened_;
  }

 private:
#ifndef _WIN32
  void offerWriter() {
    while (!stop_) {
      // Without a reader waiting, a non-blocking writer's open fails (ENXIO) and nothing happens.
      const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        ++opened_;
        close(fd);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
  }
#endif

  std::filesystem::path path_;
  std::atomic<bool> stop_{false};
  std::atomic<int> opened_{0};
  std::thread writer_;
};

}  // namespace ktv::test
