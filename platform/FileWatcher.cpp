/*
 * Watches files and folders through a backend (the system one when asked for and available, else
 * QFileSystemWatcher), with paths kept in hash maps keyed by their native string. watch() syncs
 * these maps with the wanted lists. take() offers each new path to the backend and polls it once a
 * second when refused. Backend events reach onEvents() through the sink, and polling reaches
 * pollNow() from the timer. Both re-take entries whose watch ended or which came back, update the
 * timer, and only then call the handlers.
 */
#include "FileWatcher.h"

#include <QFileSystemWatcher>
#include <QTimer>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "WatchBackend.h"

namespace fs = std::filesystem;

namespace ktv {

namespace watch {

namespace {

// Both conversions go through UTF-8, so paths with non-ASCII names survive the trip between Qt and
// std::filesystem.
QString ToQt(const fs::path& path) {
  const std::u8string text = path.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(text.data()),
                           static_cast<qsizetype>(text.size()));
}

fs::path FromQt(const QString& path) {
  const QByteArray text = path.toUtf8();
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.constData()),
                                static_cast<std::size_t>(text.size())));
}

// Each of Qt's signals becomes one event. A path addPath() refuses makes add() return false, so
// the caller polls it.
class QtBackend : public Backend {
 public:
  explicit QtBackend(EventSink sink) : sink_(std::move(sink)) {
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged,
                     [this](const QString& path) { tell(path, false); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged,
                     [this](const QString& path) { tell(path, true); });
  }
  bool add(const fs::path& path, bool) override { return watcher_.addPath(ToQt(path)); }
  void remove(const fs::path& path, bool) override { watcher_.removePath(ToQt(path)); }

 private:
  void tell(const QString& path, bool folder) {
    // Qt stops watching a path whose file went away, and says so only by no longer listing it.
    const bool ended = !(folder ? watcher_.directories() : watcher_.files()).contains(path);
    sink_({Event{FromQt(path), folder, ended}});
  }

  EventSink sink_;
  QFileSystemWatcher watcher_;
};

}  // namespace

std::unique_ptr<Backend> MakeQtBackend(EventSink sink) {
  return std::make_unique<QtBackend>(std::move(sink));
}

}  // namespace watch

namespace {

constexpr int kPollInterval = 1000;  // ms

// What polling compares: whether the path exists, and when and how large it was written.
struct Stamp {
  bool exists = false;
  fs::file_time_type written{};
  std::uintmax_t size = 0;
  bool operator==(const Stamp&) const = default;
};

// A path whose write time cannot be read counts as missing (a default Stamp). Only a regular file
// has its size read; a folder keeps 0 and changes only by its write time.
Stamp StampOf(const fs::path& path) {
  std::error_code ec;
  Stamp stamp;
  stamp.written = fs::last_write_time(path, ec);
  if (ec) return {};
  stamp.exists = true;
  if (fs::is_regular_file(path, ec)) stamp.size = fs::file_size(path, ec);
  return stamp;
}

}  // namespace

class FileWatcher::Impl {
 public:
  Impl(Handlers handlers, Backend kind) : handlers_(std::move(handlers)) {
    const auto sink = [this](const std::vector<watch::Event>& events) { onEvents(events); };
    // MakeSystemBackend() may give nothing, and then the Qt backend is used.
    if (kind == Backend::System) backend_ = watch::MakeSystemBackend(sink);
    if (!backend_) backend_ = watch::MakeQtBackend(sink);
    poll_.setInterval(kPollInterval);
    QObject::connect(&poll_, &QTimer::timeout, [this] { pollNow(); });
  }

  void watch(const std::vector<fs::path>& files, const std::vector<fs::path>& folders) {
    sync(files_, files, false);
    sync(folders_, folders, true);
    updatePolling();
  }

  std::size_t count(bool polled) const {
    // polled_ is kept up to date by take() and sync(), so the told count is all entries minus the
    // polled ones.
    return polled ? polled_ : files_.size() + folders_.size() - polled_;
  }

 private:
  struct Entry {
    fs::path path;
    bool polled = false;
    Stamp stamp;  // while polled
  };
  using Entries = std::unordered_map<fs::path::string_type, Entry>;

  void sync(Entries& entries, const std::vector<fs::path>& wanted, bool folder) {
    // The views point into `wanted`'s paths and are valid only during this call.
    std::unordered_set<std::basic_string_view<fs::path::value_type>> keep;
    keep.reserve(wanted.size());
    for (const fs::path& path : wanted) keep.insert(path.native());
    // Entries no longer wanted are dropped first. A polled one is only uncounted; any other is
    // removed from the backend.
    for (auto it = entries.begin(); it != entries.end();) {
      if (keep.count(it->first) != 0) {
        ++it;
        continue;
      }
      if (it->second.polled) {
        --polled_;
      } else {
        backend_->remove(it->second.path, folder);
      }
      it = entries.erase(it);
    }
    for (const fs::path& path : wanted) {
      // A path already watched is left untouched, so its watch has no gap. A duplicate in `wanted`
      // yields one entry.
      const auto [it, added] = entries.try_emplace(path.native(), Entry{path, false, {}});
      if (added) take(it->second, folder);
    }
  }

  // Watched by the backend where it will, else polled.
  void take(Entry& entry, bool folder) {
    // take() also runs on entries already in place, so the old polled state is uncounted first to
    // keep polled_ exact.
    if (entry.polled) --polled_;
    entry.polled = !backend_->add(entry.path, folder);
    // The stamp is taken when polling starts, so the first poll compares against the state at that
    // moment.
    entry.stamp = entry.polled ? StampOf(entry.path) : Stamp{};
    if (entry.polled) ++polled_;
  }

  void onEvents(const std::vector<watch::Event>& events) {
    std::vector<std::pair<fs::path, bool>> tell;
    for (const watch::Event& event : events) {
      // An empty path means the system lost events. It goes to fileChanged with an empty path.
      if (event.path.empty()) {
        tell.emplace_back(fs::path(), false);
        continue;
      }
      Entries& entries = event.folder ? folders_ : files_;
      const auto found = entries.find(event.path.native());
      // Events for paths no longer watched are ignored.
      if (found == entries.end()) continue;
      // Taken again: a file renamed over the old one is another file at the same path. Gone,
      // it is polled until it is back.
      if (event.watchEnded) take(found->second, event.folder);
      tell.emplace_back(event.path, event.folder);
    }
    updatePolling();
    // Handlers run only after the maps and the timer are settled, never while an entry is being
    // looked at.
    for (const auto& [path, folder] : tell) {
      const Handler& handler = folder ? handlers_.folderChanged : handlers_.fileChanged;
      if (handler) handler(path);
    }
  }

  void pollNow() {
    std::vector<std::pair<fs::path, bool>> tell;
    for (auto* entries : {&files_, &folders_}) {
      const bool folder = entries == &folders_;
      for (auto& [key, entry] : *entries) {
        if (!entry.polled) continue;
        const Stamp now = StampOf(entry.path);
        // For example, when a polled file is deleted, its stamp changes from existing to missing:
        // that change is told and the missing stamp is kept. Later polls stay silent until the
        // file is back.
        if (now == entry.stamp) continue;
        tell.emplace_back(entry.path, folder);
        if (now.exists) {
          take(entry, folder);  // back: the backend may take it now
        } else {
          entry.stamp = now;
        }
      }
    }
    updatePolling();
    for (const auto& [path, folder] : tell) {
      const Handler& handler = folder ? handlers_.folderChanged : handlers_.fileChanged;
      if (handler) handler(path);
    }
  }

  void updatePolling() {
    // A running timer is not restarted, so its one-second rhythm is kept; it stops when nothing is
    // polled.
    if (polled_ != 0 && !poll_.isActive()) poll_.start();
    if (polled_ == 0) poll_.stop();
  }

  Handlers handlers_;
  std::unique_ptr<watch::Backend> backend_;
  Entries files_, folders_;
  std::size_t polled_ = 0;  // entries looked at by polling
  QTimer poll_;
};

FileWatcher::FileWatcher(Handlers handlers, Backend backend)
    : impl_(std::make_unique<Impl>(std::move(handlers), backend)) {}

FileWatcher::~FileWatcher() = default;

void FileWatcher::watch(const std::vector<fs::path>& files, const std::vector<fs::path>& folders) {
  impl_->watch(files, folders);
}

std::size_t FileWatcher::toldCount() const {
  return impl_->count(false);
}

std::size_t FileWatcher::polledCount() const {
  return impl_->count(true);
}

}  // namespace ktv
