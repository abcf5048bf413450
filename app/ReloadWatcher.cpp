#include "ReloadWatcher.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace ktv {

namespace {

constexpr int kFolderLookDelay = 50;  // ms

}  // namespace

ReloadWatcher::ReloadWatcher(std::function<void()> reload)
    : reload_(std::move(reload)),
      watcher_({[this](const fs::path& path) { fileChanged(path); },
                [this](const fs::path& folder) { folderChanged(folder); }}) {
  clock_.start();
  settleTimer_.setSingleShot(true);
  QObject::connect(&settleTimer_, &QTimer::timeout, [this] { settled(); });
  folderTimer_.setSingleShot(true);
  folderTimer_.setInterval(kFolderLookDelay);
  QObject::connect(&folderTimer_, &QTimer::timeout, [this] { lookIntoFolders(); });
  rewatchTimer_.setSingleShot(true);
  rewatchTimer_.setInterval(0);
  QObject::connect(&rewatchTimer_, &QTimer::timeout, [this] { rewatch(); });
}

void ReloadWatcher::setEnabled(bool on, const SceneryDocument& document) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) {
    // Files written since the load read them show at once.
    if (sources_.reset(document.sourceFiles(), document.missingFiles(), true)) changed();
    rewatch();
    return;
  }
  sources_.clear();
  changedFolders_.clear();
  schedule_.clear();
  settleTimer_.stop();
  folderTimer_.stop();
  rewatchTimer_.stop();
  watcher_.watch({}, {});
}

void ReloadWatcher::loadStarted() {
  schedule_.loadStarted();
}

void ReloadWatcher::filesKnown(const SceneryDocument& document, bool loadRead) {
  if (!enabled_) return;
  changedFolders_.clear();
  // What the load read stays watched without a gap: a notice on its way still arrives.
  if (sources_.reset(document.sourceFiles(), document.missingFiles(), loadRead)) changed();
  rewatch();
}

void ReloadWatcher::loadEnded() {
  schedule_.loadEnded();
  arm();
}

void ReloadWatcher::fileChanged(const fs::path& path) {
  if (!enabled_) return;
  // An empty path: notices were lost, any file may have changed.
  if (!path.empty() && sources_.fileChanged(path)) rewatchTimer_.start();
  changed();
}

void ReloadWatcher::folderChanged(const fs::path& folder) {
  if (!enabled_) return;
  changedFolders_.insert(folder.native());
  if (!folderTimer_.isActive()) folderTimer_.start();
}

void ReloadWatcher::lookIntoFolders() {
  bool back = false;
  for (const fs::path::string_type& folder : changedFolders_) {
    back = sources_.folderChanged(fs::path(folder)) || back;
  }
  changedFolders_.clear();
  rewatch();
  if (back) changed();
}

void ReloadWatcher::rewatch() {
  rewatchTimer_.stop();
  watcher_.watch(sources_.files(), sources_.folders());
}

void ReloadWatcher::changed() {
  schedule_.changed(now());
  arm();
}

void ReloadWatcher::arm() {
  // A load running now ends with loadEnded(), which arms the timer again.
  const std::optional<ReloadSchedule::Time> due = schedule_.dueAt();
  if (!due || schedule_.loading()) return;
  settleTimer_.start(static_cast<int>(std::max<long long>(0, (*due - now()).count())));
}

void ReloadWatcher::settled() {
  if (schedule_.due(now())) {
    schedule_.clear();  // the reload's load takes it in (there is none without a scenery)
    reload_();
    return;
  }
  arm();
}

}  // namespace ktv
