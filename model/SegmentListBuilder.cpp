#include "SegmentListBuilder.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "Geometry.h"

namespace ktv {

namespace {

constexpr std::uint32_t kNoHalfEdge = 0xFFFFFFFFu;

std::uint64_t Bits(double v) {
  v += 0.0;  // -0.0 and 0.0 compare equal, so they must hash alike
  return std::bit_cast<std::uint64_t>(v);
}

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

}  // namespace

SegmentListBuilder::SegmentListBuilder(SegmentList& list, bool authorMode)
    : list_(list), authorMode_(authorMode) {
  assert(list_.empty());
}

SegmentListBuilder::Key SegmentListBuilder::keyOf(HalfEdge h) const {
  const TrackSegment& s = segment(h >> 1);
  const bool atEnd = (h & 1) != 0;
  Key k{};
  k.x = atEnd ? s.x2 : s.x1;
  k.y = atEnd ? s.y2 : s.y1;
  // Negation is exact, so "leaves along -D" compares exactly like the rule's D(Q) = -D(S).
  k.dx = atEnd ? -(s.x2 - s.x1) : s.x2 - s.x1;
  k.dy = atEnd ? -(s.y2 - s.y1) : s.y2 - s.y1;
  k.speed = s.speed;
  if (authorMode_) {
    k.dh = atEnd ? -(s.h2 - s.h1) : s.h2 - s.h1;
    k.name = s.name();
  }
  return k;
}

std::uint64_t SegmentListBuilder::hashOf(const Key& k) const {
  std::uint64_t h = Bits(k.x) * 0x9E3779B97F4A7C15ull;
  h ^= Bits(k.y) * 0xC2B2AE3D27D4EB4Full;
  h ^= Bits(k.dx) * 0x165667B19E3779F9ull;
  h ^= Bits(k.dy) * 0x27D4EB2F165667C5ull;
  h ^= k.speed;
  if (authorMode_) {
    h ^= Bits(k.dh) * 0x94D049BB133111EBull;
    for (const char c : k.name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  }
  return Mix(h);
}

bool SegmentListBuilder::equal(const Key& a, const Key& b) const {
  return a.x == b.x && a.y == b.y && a.dx == b.dx && a.dy == b.dy && a.speed == b.speed &&
         (!authorMode_ || (a.dh == b.dh && a.name == b.name));
}

std::size_t SegmentListBuilder::slotOf(const Key& key, std::uint32_t fingerprint) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = fingerprint & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.head == 0) return i;
    if (slot.fingerprint == fingerprint && equal(keyOf(slot.head - 1), key)) return i;
  }
}

void SegmentListBuilder::growTable() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{0, 0});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.head == 0) continue;
    std::size_t i = slot.fingerprint & mask;
    while (slots_[i].head != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
  rebuildFilter();
}

// Four bits for every slot; set afresh from the keys in the table when the bits of keys gone
// since would make it answer "maybe" too often.
void SegmentListBuilder::rebuildFilter() {
  filter_.assign(slots_.size() * 4 / 64, 0);
  filterBitsSet_ = 0;
  for (const Slot& slot : slots_) {
    if (slot.head != 0) markInFilter(slot.fingerprint);
  }
}

void SegmentListBuilder::markInFilter(std::uint32_t fingerprint) {
  const std::size_t bit = fingerprint & (filter_.size() * 64 - 1);
  std::uint64_t& word = filter_[bit / 64];
  const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
  if ((word & mask) == 0) {
    word |= mask;
    ++filterBitsSet_;
  }
}

bool SegmentListBuilder::mayHold(std::uint32_t fingerprint) const {
  const std::size_t bit = fingerprint & (filter_.size() * 64 - 1);
  return ((filter_[bit / 64] >> (bit % 64)) & 1) != 0;
}

SegmentListBuilder::HalfEdge SegmentListBuilder::newestWith(const Key& key) const {
  if (slots_.empty()) return kNoHalfEdge;
  const auto fingerprint = static_cast<std::uint32_t>(hashOf(key) >> 32);
  if (!mayHold(fingerprint)) return kNoHalfEdge;  // most lookups find nothing: no table fetch
  const Slot& slot = slots_[slotOf(key, fingerprint)];
  return slot.head == 0 ? kNoHalfEdge : slot.head - 1;
}

// Puts the half-edge at the head of the chain of its key. It always belongs to the newest
// segment, so chains stay ordered newest first.
void SegmentListBuilder::link(HalfEdge h) {
  if ((usedSlots_ + 1) * 10 > slots_.size() * 7) growTable();
  const Key key = keyOf(h);
  const auto fingerprint = static_cast<std::uint32_t>(hashOf(key) >> 32);
  Slot& slot = slots_[slotOf(key, fingerprint)];
  Links& l = links_[h];
  l.prev = kNoHalfEdge;
  l.next = slot.head == 0 ? kNoHalfEdge : slot.head - 1;
  if (l.next != kNoHalfEdge) links_[l.next].prev = h;
  const bool newKey = slot.head == 0;
  slot = Slot{h + 1, fingerprint};
  if (newKey) {
    ++usedSlots_;
    markInFilter(fingerprint);
    if (filterBitsSet_ * 3 > filter_.size() * 64) rebuildFilter();
  }
}

void SegmentListBuilder::unlink(HalfEdge h) {
  Links& l = links_[h];
  if (l.next != kNoHalfEdge) links_[l.next].prev = l.prev;
  if (l.prev != kNoHalfEdge) {
    links_[l.prev].next = l.next;
    l.next = l.prev = kNoHalfEdge;
    return;
  }
  // The head of its chain: the slot now holds the next one, or goes when there is none.
  const Key key = keyOf(h);
  std::size_t hole = slotOf(key, static_cast<std::uint32_t>(hashOf(key) >> 32));
  if (l.next != kNoHalfEdge) {
    slots_[hole].head = l.next + 1;
    l.next = kNoHalfEdge;
    return;
  }
  slots_[hole] = Slot{0, 0};
  --usedSlots_;
  // Backward-shift deletion keeps every probe sequence unbroken without tombstones.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = (hole + 1) & mask; slots_[i].head != 0; i = (i + 1) & mask) {
    const std::size_t home = slots_[i].fingerprint & mask;
    const bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
    if (movable) {
      slots_[hole] = slots_[i];
      slots_[i] = Slot{0, 0};
      hole = i;
    }
  }
}

std::uint32_t SegmentListBuilder::add(const TrackSegment& added) {
  const auto index = static_cast<std::uint32_t>(list_.readingOrder().size());
  list_.readingOrder().push_back(added);
  links_.push_back(Links{kNoHalfEdge, kNoHalfEdge});
  links_.push_back(Links{kNoHalfEdge, kNoHalfEdge});
  dead_.push_back(false);
  ++liveCount_;
  TrackSegment& s = segment(index);

  if (nameIndexBuilt_ && s.nameLength != 0) newestByName_[s.name()] = index;
  if (s.curved()) return index;  // curves never merge and are never merged into

  for (;;) {
    // A partner leaves S's end along +D, or S's start along -D: the keys of S's own half-edges
    // with the vector turned round.
    Key atEnd = keyOf(2 * index + 1);
    atEnd.dx = -atEnd.dx, atEnd.dy = -atEnd.dy, atEnd.dh = -atEnd.dh;
    Key atStart = keyOf(2 * index);
    atStart.dx = -atStart.dx, atStart.dy = -atStart.dy, atStart.dh = -atStart.dh;
    std::uint32_t q = kNone;
    const int r = newestRecentPartner(s, atEnd, atStart);
    if (r >= 0) {
      q = recent_[r];  // newer than anything in the table, so the first partner the walk meets
    } else {
      const HalfEdge e = newestWith(atEnd);
      const HalfEdge b = newestWith(atStart);
      const HalfEdge partner = e == kNoHalfEdge ? b : (b == kNoHalfEdge || e > b ? e : b);
      if (partner == kNoHalfEdge) break;
      q = partner >> 1;
    }

    const MergeCase mergeCase = FindMergeCase(s, segment(q), authorMode_);
    assert(mergeCase != MergeCase::None);
    if (mergeCase == MergeCase::None) break;
    if (r >= 0) {
      std::copy(recent_.begin() + r + 1, recent_.begin() + recentCount_, recent_.begin() + r);
      --recentCount_;
    } else {
      unlink(2 * q);
      unlink(2 * q + 1);
    }
    ApplyMerge(s, segment(q), mergeCase);
    dead_[q] = true;
    --liveCount_;
    if (!referenced_.empty() && referenced_.contains(q)) {
      // A trainset standing on Q now stands on S, which took Q's place.
      absorbedBy_[q] = index;
      referenced_.insert(index);
    }
  }
  // S joins the recent segments; when they are too many, the oldest goes into the table.
  if (recentCount_ == kRecent) {
    link(2 * recent_[0]);
    link(2 * recent_[0] + 1);
    std::copy(recent_.begin() + 1, recent_.end(), recent_.begin());
    --recentCount_;
  }
  recent_[recentCount_++] = index;
  return index;
}

int SegmentListBuilder::newestRecentPartner(const TrackSegment& s, const Key& atEnd,
                                            const Key& atStart) const {
  for (int r = recentCount_ - 1; r >= 0; --r) {
    const TrackSegment& q = segment(recent_[r]);
    // Sharing an end point comes first: cheap, and rare unless it is the partner.
    const bool touches = (q.x1 == s.x2 && q.y1 == s.y2) || (q.x2 == s.x2 && q.y2 == s.y2) ||
                         (q.x1 == s.x1 && q.y1 == s.y1) || (q.x2 == s.x1 && q.y2 == s.y1);
    if (!touches) continue;
    const Key start = keyOf(2 * recent_[r]);
    const Key end = keyOf(2 * recent_[r] + 1);
    if (equal(start, atEnd) || equal(end, atEnd) || equal(start, atStart) || equal(end, atStart)) {
      return r;
    }
  }
  return -1;
}

std::uint32_t SegmentListBuilder::findNewestByName(std::string_view name) {
  if (name.empty()) return kNone;
  if (!nameIndexBuilt_) {
    const auto& storage = list_.readingOrder();
    for (std::uint32_t i = 0; i < storage.size(); ++i) {
      if (!dead_[i] && storage[i].nameLength != 0) newestByName_[storage[i].name()] = i;
    }
    nameIndexBuilt_ = true;
  }
  const auto found = newestByName_.find(name);
  return found == newestByName_.end() ? kNone : found->second;
}

void SegmentListBuilder::keepReference(std::uint32_t index) {
  referenced_.insert(index);
  keptReferences_.push_back(index);
}

std::uint32_t SegmentListBuilder::survivorOf(std::uint32_t index) const {
  for (auto it = absorbedBy_.find(index); it != absorbedBy_.end(); it = absorbedBy_.find(index)) {
    index = it->second;
  }
  return index;
}

std::unordered_map<std::uint32_t, const TrackSegment*> SegmentListBuilder::finish() {
  auto& storage = list_.readingOrder();
  std::unordered_map<std::uint32_t, std::uint32_t> compactedIndex;  // survivor -> new index
  for (const std::uint32_t kept : keptReferences_) compactedIndex.emplace(survivorOf(kept), kNone);

  std::size_t write = 0;
  for (std::size_t read = 0; read < storage.size(); ++read) {
    if (dead_[read]) continue;
    if (read != write) storage[write] = storage[read];
    if (!compactedIndex.empty()) {
      const auto it = compactedIndex.find(static_cast<std::uint32_t>(read));
      if (it != compactedIndex.end()) it->second = static_cast<std::uint32_t>(write);
    }
    ++write;
  }
  storage.truncate(write);

  std::unordered_map<std::uint32_t, const TrackSegment*> references;
  for (const std::uint32_t kept : keptReferences_) {
    references.emplace(kept, &storage[compactedIndex.at(survivorOf(kept))]);
  }

  links_.clear();
  recentCount_ = 0;
  dead_.clear();
  dead_.shrink_to_fit();
  slots_.clear();
  slots_.shrink_to_fit();
  usedSlots_ = 0;
  filter_.clear();
  filter_.shrink_to_fit();
  filterBitsSet_ = 0;
  newestByName_.clear();
  nameIndexBuilt_ = false;
  referenced_.clear();
  absorbedBy_.clear();
  keptReferences_.clear();
  liveCount_ = storage.size();
  return references;
}

std::size_t SegmentListBuilder::indexBytes() const {
  return links_.capacityBytes() + dead_.capacity() / 8 + slots_.capacity() * sizeof(Slot) +
         filter_.capacity() * sizeof(std::uint64_t);
}

}  // namespace ktv
