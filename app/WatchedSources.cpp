/*
 * Keeps the set of watched paths in step with the disk: a file that a load read is watched as a
 * file, and a file that is not there is queued under the deepest existing folder on its way. reset
 * fills both from a load's lists; fileChanged moves a vanished file into the queue; folderChanged
 * looks at a folder's queue again and moves files found there back to files_. files_ and
 * fileIndex_ mirror each other, and awaited_ and folderPaths_ share their keys.
 */
#include "WatchedSources.h"

#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace ktv {

namespace {

// An absolute path is returned as given; a relative one is made absolute and lexically normalised,
// or kept relative when fs::absolute fails.
fs::path Absolute(const fs::path& path) {
  if (path.is_absolute()) return path;
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return ec ? path : absolute.lexically_normal();
}

// The nearest folder that exists, `folder` itself or one above it.
fs::path ExistingFolder(fs::path folder) {
  std::error_code ec;
  // An error from is_directory counts as not a folder; e.g. /s/a/b with only /s existing gives /s,
  // while the root or a relative path with no parent left ends the climb.
  while (!fs::is_directory(folder, ec)) {
    fs::path parent = folder.parent_path();
    if (parent == folder || parent.empty()) break;
    folder = std::move(parent);
  }
  return folder;
}

}  // namespace

void WatchedSources::clear() {
  files_.clear();
  fileIndex_.clear();
  awaited_.clear();
  folderPaths_.clear();
}

bool WatchedSources::reset(const std::vector<SceneryDocument::SourceFile>& read,
                           const std::vector<SceneryDocument::MissingFile>& missing,
                           bool loadRead) {
  clear();
  // One FolderListings serves the whole pass, so many missing files of one folder share it.
  FolderListings listings;
  bool changed = false;
  files_.reserve(read.size());
  fileIndex_.reserve(read.size());
  for (const SceneryDocument::SourceFile& file : read) {
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(file.path, ec);
    if (ec) {  // gone since
      // An unreadable write time counts as gone; the file is then awaited by its exact name.
      const fs::path path = Absolute(file.path);
      await({path.parent_path(), PathToUtf8(path.filename()), false}, listings);
      if (loadRead) changed = true;
      continue;
    }
    // Without a recorded write time no comparison is made.
    if (loadRead && file.written && written != *file.written) changed = true;
    watchFile(Absolute(file.path));
  }
  for (const SceneryDocument::MissingFile& file : missing) {
    if (await({Absolute(file.folder), file.name, true}, listings) && loadRead) changed = true;
  }
  return changed;
}

bool WatchedSources::fileChanged(const fs::path& path) {
  const auto found = fileIndex_.find(path.native());
  if (found == fileIndex_.end()) return false;
  std::error_code ec;
  // A file still there was written again, so the watched paths stay as they are.
  if (fs::exists(path, ec)) return false;
  // The last file takes the place of the one gone.
  const std::size_t at = found->second;
  fileIndex_.erase(found);
  // E.g. removing A from [A, B, C] moves C to slot 0, giving [C, B].
  if (at + 1 != files_.size()) {
    files_[at] = std::move(files_.back());
    fileIndex_[files_[at].native()] = at;
  }
  files_.pop_back();
  const fs::path absolute = Absolute(path);
  FolderListings listings;
  await({absolute.parent_path(), PathToUtf8(absolute.filename()), false}, listings);
  return true;
}

bool WatchedSources::folderChanged(const fs::path& folder) {
  const auto found = awaited_.find(folder.native());
  if (found == awaited_.end()) return false;
  // The queue and both keys go before re-awaiting, so a folder that gets nothing back is no longer
  // watched.
  std::vector<Awaited> waiting = std::move(found->second);
  awaited_.erase(found);
  folderPaths_.erase(folder.native());
  FolderListings listings;
  bool back = false;
  // await comes first in the expression so it runs for every file, even after one was found.
  for (Awaited& awaited : waiting) back = await(std::move(awaited), listings) || back;
  return back;
}

bool WatchedSources::await(Awaited awaited, FolderListings& listings) {
  std::error_code ec;
  if (awaited.windowsName) {
    const std::optional<fs::path> found = ResolveWindowsPath(awaited.base, awaited.name, &listings);
    if (found && fs::is_regular_file(*found, ec)) {
      watchFile(found->lexically_normal());
      return true;
    }
  } else {
    const fs::path path = awaited.base / PathFromUtf8(awaited.name);
    if (fs::is_regular_file(path, ec)) {
      watchFile(path);
      return true;
    }
  }
  const fs::path folder = awaited.windowsName
                              ? DeepestFolderOnTheWay(awaited.base, awaited.name, &listings)
                              : ExistingFolder(awaited.base);
  folderPaths_.try_emplace(folder.native(), folder);
  awaited_[folder.native()].push_back(std::move(awaited));
  return false;
}

void WatchedSources::watchFile(const fs::path& path) {
  // try_emplace fails on a path already watched, so files_ gets no duplicate; otherwise the index
  // is the slot push_back fills.
  if (fileIndex_.try_emplace(path.native(), files_.size()).second) files_.push_back(path);
}

std::vector<fs::path> WatchedSources::folders() const {
  std::vector<fs::path> paths;
  paths.reserve(folderPaths_.size());
  // The order follows the unordered map and is unspecified.
  for (const auto& [key, path] : folderPaths_) paths.push_back(path);
  return paths;
}

}  // namespace ktv
