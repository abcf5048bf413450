#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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
// into ever longer runs within a few steps. So the newest segments (kRecent of them) are held
// apart, out of the table and not yet in the list: being newer than any in the table, the newest
// of them that matches is the partner, and what merges among them touches neither the table nor
// the list. Most segments are merged away there, so the list only takes those that leave them.
// Segments are known outside by their reading index (their place among all segments added);
// in the list they stand in reading order, the dead ones among them until finish().
//
// The table is larger than the processor's nearest caches, and most lookups find nothing. So
// beside every slot a byte of its key's hash is kept in an array of its own, an eighth of the
// slots' size: a lookup reads eight of these bytes at once, mostly meets an empty slot before an
// equal byte and stops there, and reads the slots themselves (and the segments they name) only
// where a byte matches. A key's home slot comes from its point alone: the lookups that end the
// merges of a run of pieces, the links of its half-edges and the lookups of the pieces that
// continue it ask at the same few points again and again, and find those bytes fetched already.
// And an added segment waits a few adds (kAhead) before it is merged: the bytes at its end points
// are fetched as it arrives, and have come by the time its lookups read them. Should keys crowd
// round one point, so that lookups there would walk many of them, every key goes home by its
// whole key instead.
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

  std::size_t liveCount() {
    mergeWaiting();
    return liveCount_;
  }
  // Bytes of the index and bookkeeping, for memory measurements.
  std::size_t indexBytes() const;

 private:
  // A half-edge is 2 * position in the list + 0 at the start, + 1 at the end.
  using HalfEdge = std::uint32_t;
  struct Key {
    double x, y, dx, dy, dh;
    std::uint8_t speed;
    std::string_view name;
  };
  // A key's hash: the home slot comes from `high`, the byte kept beside the slot from `tag`.
  struct Hash {
    std::uint32_t high;
    std::uint8_t tag;  // never 0, which marks an empty slot
  };
  struct Links {
    HalfEdge next, prev;  // along the chain of equal keys, newest first
  };
  // Open addressing with linear probing. tags_[i] == 0 marks slot i empty; lookups read the tags
  // kGroup at a time, so the first kGroup - 1 tags are repeated after the last one.
  struct Slot {
    HalfEdge head;       // of the chain of the slot's key
    std::uint32_t high;  // of the key's hash, for moving the slot without reading segments
  };
  static constexpr std::size_t kGroup = 8;
  // The newest segments, oldest first from recentFirst_ on, round the array. Only the very first
  // is also in the list from the start, so that the list is empty exactly while nothing has been
  // added. Byte r of recentStarts_ and recentEnds_ is a fingerprint of the start and end point of
  // the r-th oldest (equal points, equal fingerprints), so that those sharing no end point with S
  // are passed over all at once.
  static constexpr int kRecent = 8;  // a byte each in a word
  struct Recent {
    TrackSegment segment;
    std::uint32_t index;  // reading index
    bool stored;
  };
  static constexpr std::size_t kNoSlot = ~std::size_t{0};
  // Added segments not yet merged, oldest first from waitingFirst_ on, round the array.
  static constexpr int kAhead = 16;
  struct Waiting {
    TrackSegment segment;
    std::uint32_t index;  // reading index
  };

  // The merge of an added segment (add() only queues it), for the oldest waiting one.
  void merge(const TrackSegment& added, std::uint32_t index);
  void mergeWaiting();
  // The hash of a point, whose high half places its keys in the table.
  static std::uint64_t PointHash(double x, double y);
  // Asks the processor to fetch the tags that lookups of keys at the point read first.
  void prefetchHome(double x, double y) const;
  Key keyOf(HalfEdge h) const;
  Hash hashOf(const Key& key) const;
  bool equal(const Key& a, const Key& b) const;
  TrackSegment& segment(std::uint32_t i) { return list_.readingOrder()[i]; }
  const TrackSegment& segment(std::uint32_t i) const { return list_.readingOrder()[i]; }
  bool live(std::uint32_t position) const {
    return ((live_[position >> 6] >> (position & 63)) & 1) != 0;
  }
  void markDead(std::uint32_t position) {
    live_[position >> 6] &= ~(std::uint64_t{1} << (position & 63));
  }
  // Appends the segment to the list; returns its position there.
  std::uint32_t store(const TrackSegment& segment, std::uint32_t index);

  // The slot of the key, or the empty slot where it would go.
  std::size_t slotOf(const Key& key, Hash hash) const;
  // The slot whose chain starts with h.
  std::size_t slotHeadedBy(HalfEdge h) const;
  // The tags of kGroup slots from i on, round the end, the first in the lowest byte.
  std::uint64_t tagGroup(std::size_t i) const;
  void setTag(std::size_t i, std::uint8_t tag);
  void growTable();
  // Puts every key in the slot its whole key hashes to, for good (see link()).
  void spreadKeys();
  // The newest half-edge with the key and its slot, or kNone and kNoSlot.
  std::pair<HalfEdge, std::size_t> newestWith(const Key& key) const;
  // The place (oldest 0) among the recent segments of the newest one S can merge with, or -1.
  int newestRecentPartner(const TrackSegment& s) const;
  Recent& recent(int r) { return recent_[(recentFirst_ + r) % kRecent]; }
  const Recent& recent(int r) const { return recent_[(recentFirst_ + r) % kRecent]; }
  void removeRecent(int r);
  // The oldest recent segment goes into the list and, when straight, into the table.
  void retireOldestRecent();
  void link(HalfEdge h);
  // `slot` is h's slot when known to hold it at its head, else kNoSlot.
  void unlink(HalfEdge h, std::size_t slot);
  void emptySlot(std::size_t hole);
  std::uint32_t survivorOf(std::uint32_t index) const;

  SegmentList& list_;
  bool authorMode_;
  std::uint32_t added_ = 0;
  ChunkedVector<std::uint32_t> storedIndex_;  // by position in the list: the reading index
  ChunkedVector<Links> links_;                // by half-edge
  std::vector<std::uint64_t> live_;           // a bit per position in the list
  std::array<Waiting, kAhead> waiting_{};
  int waitingFirst_ = 0;
  int waitingCount_ = 0;
  std::array<Recent, kRecent> recent_{};
  int recentFirst_ = 0;
  int recentCount_ = 0;
  std::uint64_t recentStarts_ = 0, recentEnds_ = 0;
  std::size_t liveCount_ = 0;
  std::vector<Slot> slots_;
  std::vector<std::uint8_t> tags_;  // by slot, then the first kGroup - 1 again
  std::size_t usedSlots_ = 0;
  // Keys are placed by their point (PointHash) until a point crowds; then by the whole key.
  bool pointHomes_ = true;
  static constexpr std::size_t kCrowdedProbe = 4096;

  bool nameIndexBuilt_ = false;
  std::unordered_map<std::string_view, std::uint32_t> newestByName_;
  // Trainset references: the segments referred to, which segment absorbed a referenced one.
  std::unordered_set<std::uint32_t> referenced_;
  std::unordered_map<std::uint32_t, std::uint32_t> absorbedBy_;
  std::vector<std::uint32_t> keptReferences_;
};

}  // namespace ktv
