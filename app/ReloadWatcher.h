#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <unordered_set>

#include "Reload.h"
#include "SceneryDocument.h"
#include "WatchedSources.h"
#include "platform/FileWatcher.h"

namespace ktv {

// "Przeładowuj po zmianie plików": watches the files of the loaded scenery and asks for a reload
// once they have been quiet for a while after a change. The main window tells it of every load
// (its own reloads included) and carries the reload out.
class ReloadWatcher {
 public:
  explicit ReloadWatcher(std::function<void()> reload);

  // Watches the document's files from now on, or stops watching.
  void setEnabled(bool on, const SceneryDocument& document);
  bool enabled() const { return enabled_; }

  // Around every load. A change seen between the start and the end is kept for one more reload
  // after it; so is one made to a file after the load read it. `loadRead` is false when the
  // load found the scenery's file missing and the document kept what it held.
  void loadStarted();
  void filesKnown(const SceneryDocument& document, bool loadRead);
  void loadEnded();

  // Whether a reload waits for the files to be quiet (or for a load to end).
  bool reloadPending() const { return schedule_.dueAt().has_value(); }
  const WatchedSources& sources() const { return sources_; }
  const FileWatcher& watcher() const { return watcher_; }

 private:
  ReloadSchedule::Time now() const { return ReloadSchedule::Time(clock_.elapsed()); }
  void fileChanged(const std::filesystem::path& path);
  void folderChanged(const std::filesystem::path& folder);
  void lookIntoFolders();
  void rewatch();
  void changed();
  void arm();
  void settled();

  std::function<void()> reload_;
  bool enabled_ = false;
  ReloadSchedule schedule_;
  WatchedSources sources_;
  FileWatcher watcher_;
  QElapsedTimer clock_;
  QTimer settleTimer_;
  QTimer folderTimer_;   // folder notices come in bursts: their folders are looked into at once
  QTimer rewatchTimer_;  // so do file notices: the watched paths are brought up to date once
  std::unordered_set<std::filesystem::path::string_type> changedFolders_;
};

}  // namespace ktv
