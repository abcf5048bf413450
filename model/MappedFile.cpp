#include "MappedFile.h"

#if defined(__unix__) || defined(__APPLE__)  // as kMappedFilesAvailable tells
#define KTV_MAPPED_FILES 1
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#endif

namespace ktv {

#if KTV_MAPPED_FILES

namespace {

// The mappings whose lost pages are caught, read lock-free by the signal handler. A slot is free
// while `begin` is 0 and being filled while it is 1.
struct Watch {
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> damaged{false};
};
constexpr std::size_t kWatches = 256;
std::array<Watch, kWatches> watches;
std::size_t pageSize = 4096;
struct sigaction previousAction {};

void OnBusError(int signal, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Watch& watch : watches) {
    const std::uintptr_t begin = watch.begin.load(std::memory_order_acquire);
    if (begin <= 1 || address < begin || address >= watch.end.load(std::memory_order_acquire)) {
      continue;
    }
    // A page of zeros where the lost one was; the touch is tried again and reads it.
    void* page = reinterpret_cast<void*>(address & ~(pageSize - 1));
    if (mmap(page, pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
             0) == MAP_FAILED) {
      break;
    }
    watch.damaged.store(true, std::memory_order_release);
    return;
  }
  // Not a page of ours: whoever watched before takes it, or the program ends as it would have.
  if ((previousAction.sa_flags & SA_SIGINFO) != 0 && previousAction.sa_sigaction != nullptr) {
    previousAction.sa_sigaction(signal, info, context);
  } else if ((previousAction.sa_flags & SA_SIGINFO) == 0 && previousAction.sa_handler != SIG_DFL &&
             previousAction.sa_handler != SIG_IGN) {
    previousAction.sa_handler(signal);
  } else {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGBUS, &fallback, nullptr);  // the touch is tried again, and ends the program
  }
}

bool WatchForLostPages() {
  static const bool installed = [] {
    pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &previousAction) == 0;
  }();
  return installed;
}

int StartWatch(const char* base, std::size_t length) {
  for (std::size_t i = 0; i < kWatches; ++i) {
    std::uintptr_t free = 0;
    if (!watches[i].begin.compare_exchange_strong(free, 1, std::memory_order_acq_rel)) continue;
    watches[i].damaged.store(false, std::memory_order_relaxed);
    watches[i].end.store(reinterpret_cast<std::uintptr_t>(base) + length,
                         std::memory_order_release);
    watches[i].begin.store(reinterpret_cast<std::uintptr_t>(base), std::memory_order_release);
    return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::unique_ptr<MappedFile> MappedFile::map(const std::filesystem::path& path,
                                            std::size_t padding, char fill) {
  if (!WatchForLostPages()) return nullptr;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
    close(fd);
    return nullptr;
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  const std::size_t fileLength = (size + pageSize - 1) & ~(pageSize - 1);
  const std::size_t length = fileLength + ((padding + pageSize - 1) & ~(pageSize - 1));
  // Room for the file and its padding first, then the file over the start of it: the pages past
  // the file's last one are plain memory, not pages of a file that might be lost.
  void* room = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  auto* base = static_cast<char*>(room);
  const int watch = StartWatch(base, length);
  void* file = watch < 0 ? MAP_FAILED
                         : mmap(base, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, 0);
  close(fd);
  if (file == MAP_FAILED) {
    if (watch >= 0) watches[static_cast<std::size_t>(watch)].begin.store(0);
    munmap(base, length);
    return nullptr;
  }
  std::memset(base + size, fill, padding);
  std::memset(base + fileLength, fill, padding);
  return std::unique_ptr<MappedFile>(new MappedFile(base, size, length, watch));
}

MappedFile::~MappedFile() {
  // Unwatched first: once unmapped, the addresses may be handed to someone else's mapping.
  watches[static_cast<std::size_t>(watch_)].begin.store(0, std::memory_order_release);
  munmap(base_, length_);
}

bool MappedFile::damaged() const {
  return watches[static_cast<std::size_t>(watch_)].damaged.load(std::memory_order_acquire);
}

#else

std::unique_ptr<MappedFile> MappedFile::map(const std::filesystem::path&, std::size_t, char) {
  return nullptr;
}

MappedFile::~MappedFile() = default;

bool MappedFile::damaged() const {
  return false;
}

#endif

MappedFile::MappedFile(char* base, std::size_t size, std::size_t length, int watch)
    : base_(base), size_(size), length_(length), watch_(watch) {}

}  // namespace ktv
