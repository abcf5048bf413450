#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace ktv {

// Tells when watched files change (written, their attributes changed, deleted, renamed away)
// and when the entries of watched folders change (made, deleted, renamed). Runs in the event
// loop of the thread that made it.
//
// On Linux it asks the kernel's inotify directly and keeps every path in hash tables: a scenery
// may read tens of thousands of files, and Qt's QFileSystemWatcher keeps its paths in lists
// (adding 20,000 files took it 7 s). Elsewhere, or when the system refuses another inotify
// instance, QFileSystemWatcher does the watching. A path that neither will take (the system's
// limit of watches reached) is looked at once a second instead.
class FileWatcher {
 public:
  using Handler = std::function<void(const std::filesystem::path&)>;
  struct Handlers {
    // A watched file changed. An empty path: the system lost track of some changes (too many at
    // once), so any watched file may have changed.
    Handler fileChanged;
    Handler folderChanged;
  };
  enum class Backend { System, Qt };

  explicit FileWatcher(Handlers handlers, Backend backend = Backend::System);
  ~FileWatcher();
  FileWatcher(const FileWatcher&) = delete;
  FileWatcher& operator=(const FileWatcher&) = delete;

  // Watches exactly these files and folders from now on. A path watched before stays watched
  // without a gap, so a change already on its way is still told. A file replaced by another
  // (an editor saving through a new file renamed over the old one) is told, and the new file is
  // watched from then on.
  void watch(const std::vector<std::filesystem::path>& files,
             const std::vector<std::filesystem::path>& folders);

  // How many of the watched paths the system tells of, and how many are looked at by polling.
  std::size_t toldCount() const;
  std::size_t polledCount() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ktv
