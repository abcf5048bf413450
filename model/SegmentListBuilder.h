#pragma once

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
// The builder finds the same partner in constant time instead: for a segment S, the end-point
// and direction conditions of each case fix Q's end point and direction completely, so Q can be
// looked up in hash tables of the segments' start and end points keyed with their direction,
// speed and (in author mode) height change and name. Chains of equal keys are kept newest first,
// so the newest candidate - the first the walk would meet - is at hand.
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
  struct Links {
    std::uint32_t startNext, startPrev, endNext, endPrev;
  };
  struct Key {
    double x, y, dx, dy, dh;
    std::uint8_t speed;
    std::string_view name;
  };
  enum class Side : std::uint8_t { Start, End };

  class Table {
   public:
    std::uint32_t find(const Key& key, std::size_t hash, const SegmentListBuilder& b) const;
    void setHead(const Key& key, std::size_t hash, std::uint32_t head, const SegmentListBuilder& b);
    void erase(const Key& key, std::size_t hash, const SegmentListBuilder& b);
    std::size_t bytes() const { return slots_.capacity() * sizeof(std::uint32_t); }

   private:
    std::size_t slotOf(const Key& key, std::size_t hash, const SegmentListBuilder& b) const;
    void grow(const SegmentListBuilder& b);
    std::vector<std::uint32_t> slots_;  // chain head + 1; 0 is empty
    std::size_t used_ = 0;
    Side side_ = Side::Start;
    friend class SegmentListBuilder;
  };

  Key keyOf(const TrackSegment& s, Side side) const;
  std::size_t hashOf(const Key& key) const;
  bool equal(const Key& a, const Key& b) const;
  const TrackSegment& at(std::uint32_t i) const { return list_.readingOrder()[i]; }
  TrackSegment& at(std::uint32_t i) { return list_.readingOrder()[i]; }

  std::uint32_t findPartner(const TrackSegment& s) const;
  void link(std::uint32_t i);
  void unlink(std::uint32_t i);
  void unlinkSide(std::uint32_t i, Side side);
  std::uint32_t survivorOf(std::uint32_t index) const;

  SegmentList& list_;
  bool authorMode_;
  ChunkedVector<Links> links_;
  std::vector<bool> dead_;
  std::size_t liveCount_ = 0;
  Table startTable_, endTable_;

  bool nameIndexBuilt_ = false;
  std::unordered_map<std::string_view, std::uint32_t> newestByName_;
  // Trainset references: the segments referred to, which segment absorbed a referenced one.
  std::unordered_set<std::uint32_t> referenced_;
  std::unordered_map<std::uint32_t, std::uint32_t> absorbedBy_;
  std::vector<std::uint32_t> keptReferences_;
};

}  // namespace ktv
