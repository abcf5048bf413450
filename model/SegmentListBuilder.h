#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ChunkedVector.h"
#include "Scenery.h"

namespace ktv {

// Fills one segment list while a scenery is read: every added segment goes to the head and is
// merged at once with the straight segments it continues (Geometry.h, FindMergeCase).
//
// The merge rule is stated as a walk over the whole list after every add, which is quadratic.
// The builder finds the same partner in constant time instead. Every straight segment has two
// half-edges: at its start, leaving along D = end - start; at its end, leaving along -D. The four
// cases of the rule come down to two questions: is there a segment leaving S's end along +D
// (cases 1 and 2), or leaving S's start along -D (cases 3 and 4)? Half-edges are kept in one hash
// table keyed by point, outgoing vector, speed and, in author mode, the height change and the
// name; equal keys form a chain, newest first, so the first partner the walk would meet is at
// hand. A segment meets at most one case with any partner, so nothing else needs deciding.
//
// Pieces of a line mostly come one after the other, each continuing the one before, and merge
// into ever longer runs within a few steps. So the newest straight segments (kRecent of them)
// stay out of the table: being newer than any in the table, the newest of them that matches is
// the partner, and what merges among them never touches the table at all.
//
// Merged-away segments are only marked during reading and removed by finish().
class SegmentListBuilder {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  // The list must be empty.
  SegmentListBuilder(SegmentList& list, bool authorMode);
  SegmentListBuilder(const SegmentListBuilder&) = delete;
  SegmentListBuilder& operator=(const SegmentListBuilder&) = delete;

  // Puts the segment at the head of the list and merges it. Returns its reading index.
  std::uint32_t add(const TrackSegment& segment);

  // The newest live segment with exactly this name, or kNone. Empty names match nothing.
  std::uint32_t findNewestByName(std::string_view name);

  // Keeps track of a reference to a segment (a trainset's track) through later merges.
  void keepReference(std::uint32_t index);

  // Removes the merged-away segments from the list. Returns where each kept reference ended up.
  std::unordered_map<std::uint32_t, const TrackSegment*> finish();

  std::size_t liveCount() const { return liveCount_; }
  // Bytes of the index and bookkeeping, for memory measurements.
  std::size_t indexBytes() const;

 private:
  // A half-edge is 2 * segment index + 0 at the start, + 1 at the end.
  using HalfEdge = std::uint32_t;
  struct Key {
    double x, y, dx, dy, dh;
    std::uint8_t speed;
    std::string_view name;
  };
  struct Links {
    HalfEdge next, prev;  // along the chain of equal keys, newest first
  };
  // Open addressing with linear probing. A slot keeps its chain's head and the high half of the
  // key's hash: its low bits are the home slot, the rest tells keys apart without fetching
  // segments.
  struct Slot {
    HalfEdge head;  // + 1; 0 is an empty slot
    std::uint32_t fingerprint;
  };

  Key keyOf(HalfEdge h) const;
  std::uint64_t hashOf(const Key& key) const;
  bool equal(const Key& a, const Key& b) const;
  TrackSegment& segment(std::uint32_t i) { return list_.readingOrder()[i]; }
  const TrackSegment& segment(std::uint32_t i) const { return list_.readingOrder()[i]; }

  std::size_t slotOf(const Key& key, std::uint32_t fingerprint) const;
  void growTable();
  // A bit per fingerprint (several fingerprints share one), set for every key in the table: a
  // clear bit means the key is not there. It stays in the processor's cache where the table does
  // not, and spares the table fetch of the lookups that find nothing, which are most.
  void rebuildFilter();
  void markInFilter(std::uint32_t fingerprint);
  bool mayHold(std::uint32_t fingerprint) const;
  HalfEdge newestWith(const Key& key) const;
  // The index in recent_ of the newest recent segment S can merge with, or -1.
  int newestRecentPartner(const TrackSegment& s, const Key& atEnd, const Key& atStart) const;
  void link(HalfEdge h);
  void unlink(HalfEdge h);
  std::uint32_t survivorOf(std::uint32_t index) const;

  SegmentList& list_;
  bool authorMode_;
  ChunkedVector<Links> links_;  // by half-edge
  std::vector<bool> dead_;
  // The newest straight live segments, oldest first; not in the table.
  static constexpr int kRecent = 8;
  std::array<std::uint32_t, kRecent> recent_{};
  int recentCount_ = 0;
  std::size_t liveCount_ = 0;
  std::vector<Slot> slots_;
  std::size_t usedSlots_ = 0;
  std::vector<std::uint64_t> filter_;
  std::size_t filterBitsSet_ = 0;

  bool nameIndexBuilt_ = false;
  std::unordered_map<std::string_view, std::uint32_t> newestByName_;
  // Trainset references: the segments referred to, which segment absorbed a referenced one.
  std::unordered_set<std::uint32_t> referenced_;
  std::unordered_map<std::uint32_t, std::uint32_t> absorbedBy_;
  std::vector<std::uint32_t> keptReferences_;
};

}  // namespace ktv
