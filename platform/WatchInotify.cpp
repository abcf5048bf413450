// The kernel's inotify as FileWatcher's way of being told of changes (Linux only).
#include "WatchBackend.h"

#if defined(__linux__)

#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <string>
#include <unordered_map>

namespace ktv::watch {

namespace {

// A file: written (truncation included), its attributes or link count changed, deleted or
// renamed away. A folder: an entry made, deleted or renamed, or the folder itself gone.
constexpr std::uint32_t kFileMask = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr std::uint32_t kFolderMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                      IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;
// After these the watch no longer follows the path.
constexpr std::uint32_t kEnded = IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT;

class InotifyBackend : public Backend {
 public:
  InotifyBackend(int fd, EventSink sink)
      : fd_(fd), sink_(std::move(sink)), notifier_(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readEvents(); });
  }
  ~InotifyBackend() override { close(fd_); }

  bool add(const std::filesystem::path& path, bool folder) override {
    const int wd = inotify_add_watch(fd_, path.c_str(), folder ? kFolderMask : kFileMask);
    if (wd < 0) return false;
    auto& byPath = folder ? folderWatches_ : fileWatches_;
    const auto [it, added] = byPath.try_emplace(path.native(), wd);
    if (!added) {
      if (it->second == wd) return true;
      forget(it->second, path, folder);  // the path names another file now
      it->second = wd;
    }
    Paths& paths = byWatch_[wd];
    (folder ? paths.folders : paths.files).push_back(path);
    return true;
  }

  void remove(const std::filesystem::path& path, bool folder) override {
    auto& byPath = folder ? folderWatches_ : fileWatches_;
    const auto it = byPath.find(path.native());
    if (it == byPath.end()) return;
    const int wd = it->second;
    byPath.erase(it);
    forget(wd, path, folder);
  }

 private:
  // The paths a watch stands for: several names of one file share it.
  struct Paths {
    std::vector<std::filesystem::path> files, folders;
  };

  // Drops `path` from the watch `wd`, and the watch when no path is left.
  void forget(int wd, const std::filesystem::path& path, bool folder) {
    const auto found = byWatch_.find(wd);
    if (found == byWatch_.end()) return;
    auto& list = folder ? found->second.folders : found->second.files;
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    if (found->second.files.empty() && found->second.folders.empty()) {
      inotify_rm_watch(fd_, wd);
      byWatch_.erase(found);
    }
  }

  void readEvents() {
    std::vector<Event> events;
    std::unordered_map<std::string, std::size_t> told;  // one event per path and read
    const auto tell = [&](const std::filesystem::path& path, bool folder, bool ended) {
      std::string key = (folder ? "d" : "f") + path.native();
      const auto [it, first] = told.try_emplace(std::move(key), events.size());
      if (first) {
        events.push_back({path, folder, ended});
      } else {
        events[it->second].watchEnded |= ended;
      }
    };
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;  // EAGAIN: all read
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if ((event->mask & IN_Q_OVERFLOW) != 0) {
          tell({}, false, false);
          continue;
        }
        const auto found = byWatch_.find(event->wd);
        if (found == byWatch_.end()) continue;  // removed meanwhile
        const bool ended = (event->mask & kEnded) != 0;
        const Paths paths = found->second;
        for (const auto& path : paths.files) tell(path, false, ended);
        for (const auto& path : paths.folders) tell(path, true, ended);
        if (!ended) continue;
        // The watch is gone with its file (or follows it elsewhere): no longer ours.
        inotify_rm_watch(fd_, event->wd);
        byWatch_.erase(event->wd);
        for (const auto& path : paths.files) fileWatches_.erase(path.native());
        for (const auto& path : paths.folders) folderWatches_.erase(path.native());
      }
    }
    // A file written after another was renamed over it (while the old one, still open
    // somewhere, lives on) is told of at the old one's watch, if at all: the path is watched
    // afresh, on whatever file it names now.
    for (Event& event : events) {
      if (event.folder || event.watchEnded || event.path.empty()) continue;
      if (add(event.path, false)) continue;
      remove(event.path, false);
      event.watchEnded = true;
    }
    if (!events.empty()) sink_(events);
  }

  int fd_;
  EventSink sink_;
  QSocketNotifier notifier_;
  std::unordered_map<int, Paths> byWatch_;
  std::unordered_map<std::string, int> fileWatches_, folderWatches_;
};

}  // namespace

std::unique_ptr<Backend> MakeSystemBackend(EventSink sink) {
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return nullptr;  // e.g. the user's limit of inotify instances reached
  return std::make_unique<InotifyBackend>(fd, std::move(sink));
}

}  // namespace ktv::watch

#else

namespace ktv::watch {

std::unique_ptr<Backend> MakeSystemBackend(EventSink) {
  return nullptr;
}

}  // namespace ktv::watch

#endif
