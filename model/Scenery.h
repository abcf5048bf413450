#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ChunkedVector.h"

namespace ktv {

// A pair of iterators usable in range-for (kept simple so every compiler in use accepts it).
template <typename Iterator>
struct IteratorRange {
  Iterator first, last;
  Iterator begin() const { return first; }
  Iterator end() const { return last; }
};

template <typename Container>
auto ReversedRange(const Container& c) {
  return IteratorRange<typename Container::const_reverse_iterator>{c.rbegin(), c.rend()};
}

// Map plane: X = -(x + origin x), Y = -(z + origin z) of the scenery file; metres.
struct MapPoint {
  double X = 0;
  double Y = 0;
};

// C1 is relative to a segment's first end point, C2 to its second (both mirrored like points).
struct CurveControls {
  double c1X = 0;
  double c1Y = 0;
  double c2X = 0;
  double c2Y = 0;
};

enum class SegmentKind : std::uint8_t { Track = 0, Road = 1, River = 2, Traction = 3 };
inline constexpr int kSegmentKindCount = 4;

// One straight or curved piece of track, road, river or traction wire. Names are Windows-1250
// bytes (at most 255), held in the scenery's name storage; controls likewise. A segment is
// trivially copyable so the lists can be stored and compacted cheaply.
struct TrackSegment {
  double x1 = 0, y1 = 0;  // first end point
  double x2 = 0, y2 = 0;  // second end point
  double h1 = 0, h2 = 0;  // heights at the end points
  const CurveControls* controls = nullptr;  // present exactly when the segment is curved
  const char* nameBytes = nullptr;
  std::uint8_t nameLength = 0;
  std::uint8_t speed = 0;  // km/h, low 8 bits of the rounded value

  bool curved() const { return controls != nullptr; }
  std::string_view name() const { return {nameBytes, nameLength}; }
  MapPoint start() const { return {x1, y1}; }
  MapPoint end() const { return {x2, y2}; }
};

// Kept with its track-list segment, the one a train stands on.
using TractionSegment = TrackSegment;

enum class VehicleKind : std::uint8_t {
  VehicleUnoccupied = 0,  // driver word head/reardriver, type contains "dumb"
  VehicleOccupied = 1,    // driver word head/reardriver
  CarUnoccupied = 2,      // any other driver word
  CarOccupied = 3,        // driver word "passenger"
};

struct Vehicle {
  std::string name;  // Windows-1250 bytes
  VehicleKind kind = VehicleKind::CarUnoccupied;
};

struct Trainset {
  std::string name;                      // Windows-1250 bytes
  const TrackSegment* track = nullptr;   // into the Track list; null when none was found
  std::vector<Vehicle> vehicles;         // reading order; list order is the reverse

  auto vehiclesInListOrder() const { return ReversedRange(vehicles); }
};

struct SceneryExtents {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool operator==(const SceneryExtents&) const = default;
};

struct SceneryRanges {
  std::int16_t speedMin = 0, speedMax = 0;
  std::int16_t heightMin = 0, heightMax = 0;
  std::int16_t gradientMin = 0, gradientMax = 0;
  bool operator==(const SceneryRanges&) const = default;
};

// A list of segments of one kind. New segments go to the head, so the list order (what begin()
// walks, head first) is the reverse of the reading order. Storage is kept in reading order;
// readingOrder() exposes it for code that wants the oldest first.
class SegmentList {
 public:
  using Storage = ChunkedVector<TrackSegment>;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TrackSegment;
    using difference_type = std::ptrdiff_t;
    using pointer = const TrackSegment*;
    using reference = const TrackSegment&;

    Iterator() = default;
    Iterator(const Storage* storage, std::size_t remaining) : s_(storage), n_(remaining) {}
    reference operator*() const { return (*s_)[n_ - 1]; }
    pointer operator->() const { return &(*s_)[n_ - 1]; }
    Iterator& operator++() {
      --n_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      --n_;
      return old;
    }
    bool operator==(const Iterator& o) const { return n_ == o.n_; }

   private:
    const Storage* s_ = nullptr;
    std::size_t n_ = 0;
  };

  Iterator begin() const { return {&storage_, storage_.size()}; }
  Iterator end() const { return {&storage_, 0}; }
  std::size_t size() const { return storage_.size(); }
  bool empty() const { return storage_.empty(); }
  // The head: the segment read last.
  const TrackSegment& head() const { return storage_.back(); }

  const Storage& readingOrder() const { return storage_; }
  Storage& readingOrder() { return storage_; }

  void clear() { storage_.clear(); }

 private:
  Storage storage_;
};

// Stable storage for names and curve controls: what a segment points to never moves while the
// scenery lives.
class SceneryArena {
 public:
  // Copies the bytes (at most 255) and returns stable storage for them; empty stays null.
  const char* storeName(std::string_view bytes);
  const CurveControls* storeControls(const CurveControls& controls);
  void clear();
  std::size_t bytesHeld() const;

 private:
  std::vector<std::unique_ptr<char[]>> nameBlocks_;
  std::size_t nameBlockUsed_ = 0;
  ChunkedVector<CurveControls, 10> controls_;
};

class Scenery {
 public:
  std::string fileName;      // the last loaded main file (a native path)
  SceneryExtents extents;    // end points of Track, Road and River segments
  SceneryExtents view;       // the visible rectangle of the map
  SceneryRanges ranges;
  SegmentList tracks, roads, rivers, traction;
  std::vector<Trainset> trainsets;  // reading order; list order is the reverse
  SceneryArena arena;

  SegmentList& list(SegmentKind kind);
  const SegmentList& list(SegmentKind kind) const;

  auto trainsetsInListOrder() const { return ReversedRange(trainsets); }

  // Frees every segment, trainset and vehicle. Extents, view and ranges stay as they are.
  void clear();
};

}  // namespace ktv
