#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "SceneryDocument.h"
#include "model/WindowsPath.h"

namespace ktv {

// What the reload on change watches of the loaded scenery: the files its last load read, and,
// for each file that is not there (an include line's file that was never found, the scenery's
// own file or an included one deleted since), the deepest folder on the way to it that exists,
// until the file is back. A file that goes away is awaited from then on, never forgotten.
class WatchedSources {
 public:
  // After a load: the files of the scenery from now on. When the load read them (`loadRead`;
  // not when it found the scenery's file missing and kept what was loaded before), returns
  // whether one changed after the load read it or found it missing: written again, gone, or a
  // missing one there now. The load then did not see the files as they are, and one more reload
  // is due.
  bool reset(const std::vector<SceneryDocument::SourceFile>& read,
             const std::vector<SceneryDocument::MissingFile>& missing, bool loadRead);
  void clear();

  // A watched file changed: when it is gone, it is awaited from now on. Returns whether the
  // watched paths changed.
  bool fileChanged(const std::filesystem::path& path);
  // A watched folder changed: returns whether an awaited file is there now (it is watched as a
  // file from then on). The files awaited in it move to the deepest folder that exists on their
  // way now, deeper when a folder on the way was made, higher when the folder went away.
  bool folderChanged(const std::filesystem::path& folder);

  // The paths to watch.
  const std::vector<std::filesystem::path>& files() const { return files_; }
  std::vector<std::filesystem::path> folders() const;

 private:
  // A file looked for: `name` in `base`, as an include line names it (a Windows path, found
  // whatever its letter case) or, for a file once read, exactly.
  struct Awaited {
    std::filesystem::path base;
    std::string name;
    bool windowsName = true;
  };
  using Key = std::filesystem::path::string_type;

  // Watches the file if it is there, else waits for it in the deepest folder on its way.
  // Returns whether it is there. `listings` serve the looks into folders of one pass: a scenery
  // may miss thousands of files of one folder.
  bool await(Awaited awaited, FolderListings& listings);
  void watchFile(const std::filesystem::path& path);

  std::vector<std::filesystem::path> files_;
  std::unordered_map<Key, std::size_t> fileIndex_;         // where in files_
  std::unordered_map<Key, std::vector<Awaited>> awaited_;  // by the folder they wait in
  std::unordered_map<Key, std::filesystem::path> folderPaths_;
};

}  // namespace ktv
