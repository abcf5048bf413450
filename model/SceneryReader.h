#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LoadInteraction.h"
#include "Scenery.h"
#include "SceneryFiles.h"
#include "SegmentListBuilder.h"
#include "WindowsPath.h"
#include "WorkMode.h"

namespace ktv {

// Origin offsets in force; the scenery format sums them in single precision.
struct OriginOffsets {
  float x = 0, y = 0, z = 0;
};

// What one read may take before it ends with an error (SceneryFileError) instead of hanging:
// files including others many times over can ask for exponentially many reads without any
// cycle. (A file that includes itself, directly or through others, is not followed.) The
// largest sceneries in use read a few hundred megabytes; a gigabyte of the shortest lines takes
// some twenty seconds.
struct ReadLimits {
  std::size_t files = 200000;                      // include lines followed, found or not
  std::uintmax_t bytes = std::uintmax_t{1} << 30;  // bytes of all files read
  std::size_t depth = 64;                          // files open at once, the main file included
};

// Reads a scenery file and everything it includes into a Scenery whose lists are empty. Parse
// errors and missing tracks are asked through the interaction; a word that is not a number
// throws ConversionError, which ends the whole read. Whatever way the read ends, finish() makes
// the lists whole (merged-away segments removed, trainsets pointing at their tracks).
class SceneryReader {
 public:
  SceneryReader(Scenery& scenery, const WorkSettings& work, LoadInteraction& ui,
                ReadLimits limits = {});
  ~SceneryReader();
  SceneryReader(const SceneryReader&) = delete;
  SceneryReader& operator=(const SceneryReader&) = delete;

  void read(const std::filesystem::path& mainFile);
  void finish();

  std::size_t parseErrors() const { return parseErrors_; }
  // Include lines naming a scenery file that does not exist (each also told to the interaction).
  std::size_t missingIncludes() const { return missingIncludes_; }
  // Whether any Track, Road or River segment (stored or not) set the extents.
  bool extentsTaken() const { return extentsTaken_; }

  // Called with every segment as it is added, before it is merged; for measuring the merge.
  using AddObserver = std::function<void(SegmentKind, const TrackSegment&)>;
  void observeAdds(AddObserver observer) { observer_ = std::move(observer); }

  // Bytes held now by the segment lists, names, curves and the merge index.
  std::size_t heldBytes() const;

 private:
  class File;
  friend class File;
  struct ParsedFile;

  void readFile(const SceneryFiles::Target& target, bool firstFlag, OriginOffsets base);
  // Reads the file's text, or replays what an earlier read of it recorded.
  void readText(const SceneryFiles::Target& target, const TextBuffer& text, bool firstFlag,
                OriginOffsets base);
  // Stores the segment (with its name and curve, when it has them) unless its ends coincide.
  void addSegment(SegmentKind kind, TrackSegment segment, std::string_view name,
                  const CurveControls* controls);
  void attachTrainset(std::string_view name, std::string_view trackName);
  SegmentListBuilder& builder(SegmentKind kind) { return *builders_[static_cast<int>(kind)]; }
  bool anyTrackRoadOrRiver() const;

  Scenery& scenery_;
  WorkSettings work_;
  LoadInteraction& ui_;
  std::array<std::unique_ptr<SegmentListBuilder>, kSegmentKindCount> builders_;
  std::vector<std::pair<std::size_t, std::uint32_t>> trainsetTracks_;  // trainset, track index
  std::vector<std::filesystem::path> openFiles_;
  std::size_t parseErrors_ = 0;
  std::size_t missingIncludes_ = 0;
  std::size_t includedFiles_ = 0;
  std::uintmax_t bytesRead_ = 0;
  ReadLimits limits_;
  SceneryFiles files_;
  std::unordered_map<const SceneryFiles::Known*, std::unique_ptr<ParsedFile>> parsed_;
  bool finished_ = false;
  bool extentsTaken_ = false;
  AddObserver observer_;
};

}  // namespace ktv
