/*
 * Stores segment names in 64 KiB blocks filled front to back, and curve controls in a chunked
 * vector, so the pointers a segment keeps stay put until clear() frees them all. Also maps a
 * segment kind to the scenery's list for it and clears the whole model.
 */
#include "Scenery.h"

#include <algorithm>
#include <cstring>

namespace ktv {

namespace {
constexpr std::size_t kNameBlockSize = 64 * 1024;
}

const char* SceneryArena::storeName(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  // Longer names are cut to 255 bytes so their length fits a segment's 8-bit nameLength. The bytes
  // are not nul-terminated, so readers need that length.
  bytes = bytes.substr(0, 255);
  // A name that does not fit the rest of the current block starts a new block, and that tail stays
  // unused.
  if (nameBlocks_.empty() || nameBlockUsed_ + bytes.size() > kNameBlockSize) {
    nameBlocks_.push_back(std::make_unique_for_overwrite<char[]>(kNameBlockSize));
    nameBlockUsed_ = 0;
  }
  char* at = nameBlocks_.back().get() + nameBlockUsed_;
  std::memcpy(at, bytes.data(), bytes.size());
  nameBlockUsed_ += bytes.size();
  return at;
}

const CurveControls* SceneryArena::storeControls(const CurveControls& controls) {
  return &controls_.push_back(controls);
}

void SceneryArena::clear() {
  nameBlocks_.clear();
  nameBlockUsed_ = 0;
  controls_.clear();
}

std::size_t SceneryArena::bytesHeld() const {
  // Whole blocks are counted, unused tails included.
  return nameBlocks_.size() * kNameBlockSize + controls_.capacityBytes();
}

SegmentList& Scenery::list(SegmentKind kind) {
  switch (kind) {
    case SegmentKind::Track: return tracks;
    case SegmentKind::Road: return roads;
    case SegmentKind::River: return rivers;
    case SegmentKind::Traction: break;
  }
  // Traction, and any value outside the enum, lands here.
  return traction;
}

const SegmentList& Scenery::list(SegmentKind kind) const {
  return const_cast<Scenery*>(this)->list(kind);
}

void Scenery::clear() {
  tracks.clear();
  roads.clear();
  rivers.clear();
  traction.clear();
  trainsets.clear();
  // clear() alone keeps the capacity; this also frees it.
  trainsets.shrink_to_fit();
  arena.clear();
}

}  // namespace ktv
