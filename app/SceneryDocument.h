#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/LoadInteraction.h"
#include "model/Scenery.h"
#include "model/SceneryLoad.h"
#include "model/WorkMode.h"
#include "render/MapView.h"
#include "render/SceneryIndex.h"

namespace ktv {

// The one loaded scenery of the viewer and what belongs with it: its spatial index, the view of
// the main window, the work mode the next load reads with, and the flags the windows share. The
// main window owns it for the whole run and hands it to every window that shows the scenery;
// there is no other copy.
class SceneryDocument {
 public:
  const Scenery& scenery() const { return scenery_; }

  // The index of the scenery as it is now; every load and clear rebuilds or drops it.
  const SceneryIndex* index() const { return index_.builtFor(revision_) ? &index_ : nullptr; }

  // Bumped by every load and clear: a window that caches something computed from the scenery
  // compares the revision it computed it for.
  std::uint64_t revision() const { return revision_; }

  // The work mode and curve sampling loads use; the work mode window changes them.
  WorkSettings& work() { return work_; }
  const WorkSettings& work() const { return work_; }

  MapView& view() { return view_; }
  const MapView& view() const { return view_; }

  // Whether a scenery file has been read in this run (the commands that need one are enabled).
  bool loaded() const { return loaded_; }

  // Set by every load; the scenery properties window computes its statistics again when set.
  bool statisticsStale = true;
  // Set while the named-track list is being built or is moving the map, to keep its handlers
  // from running into each other.
  bool trackListBusy = false;

  // Loads `path` (the model side: check, clear, read, finish ranges and extents) with the current
  // work settings, rebuilds the index, resets the view to the whole scenery and then runs
  // `afterFinishing` (the window's repaint and the rest), before the timing text. A missing
  // file changes nothing.
  LoadOutcome load(const std::filesystem::path& path, LoadInteraction& ui,
                   const std::function<void()>& afterFinishing = {});

  // A file the last load read (lexically normal, so each file is named once however the include
  // lines spelled it), and when it was last written as it was read (nullopt: not known).
  struct SourceFile {
    std::filesystem::path path;
    std::optional<std::filesystem::file_time_type> written;
  };
  // The files the last load read, the main file first, each once.
  const std::vector<SourceFile>& sourceFiles() const { return sourceFiles_; }

  // An include line of the last load that named no existing file: where the file would be.
  struct MissingFile {
    std::filesystem::path folder;  // the folder `name` is looked up from
    std::string name;              // as written (a Windows path)
  };
  // The missing files of the last load, each once.
  const std::vector<MissingFile>& missingFiles() const { return missingFiles_; }

  // Empties the scenery (the main window does this when it is destroyed).
  void clear();

 private:
  Scenery scenery_;
  SceneryIndex index_;
  std::uint64_t revision_ = 0;
  WorkSettings work_;
  MapView view_;
  bool loaded_ = false;
  std::vector<SourceFile> sourceFiles_;
  std::vector<MissingFile> missingFiles_;
};

}  // namespace ktv
