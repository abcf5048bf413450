#include "SegmentListBuilder.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#if defined(_MSC_VER)
#include <xmmintrin.h>
#endif

#include "Geometry.h"

namespace ktv {

namespace {

constexpr std::uint32_t kNoHalfEdge = 0xFFFFFFFFu;

std::uint64_t Bits(double v) {
  v += 0.0;  // -0.0 and 0.0 compare equal, so they must hash alike
  return std::bit_cast<std::uint64_t>(v);
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

// The top bit of the lowest zero byte of v is set, and no lower bit; higher bytes may be marked
// falsely.
std::uint64_t ZeroBytes(std::uint64_t v) {
  return (v - kEveryByte) & ~v & (kEveryByte << 7);
}

// Equal for equal points (both coordinates compare equal).
std::uint64_t PointFingerprint(double x, double y) {
  return ((Bits(x) ^ std::rotl(Bits(y), 29)) * 0x9E3779B97F4A7C15ull) >> 56;
}

// The lowest n bytes set.
std::uint64_t LowBytes(int n) {
  return n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
}

// Byte r goes; the bytes above it move down by one.
std::uint64_t WithoutByte(std::uint64_t bytes, int r) {
  const std::uint64_t below = LowBytes(r);
  return (bytes & below) | ((bytes >> 8) & ~below);
}

// Asks the processor to fetch the cache line at `address`.
void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
  // Says that the call does something: whole-program optimisation would otherwise take a function
  // that only prefetches for one without effect, and leave out every call of it.
  asm volatile("" : : "r"(address));
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
  _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
  (void)address;
#endif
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

std::uint64_t SegmentListBuilder::PointHash(double x, double y) {
  return Mix(Bits(x) * 0x9E3779B97F4A7C15ull ^ Bits(y) * 0xC2B2AE3D27D4EB4Full);
}

SegmentListBuilder::Hash SegmentListBuilder::hashOf(const Key& k) const {
  const std::uint64_t point = PointHash(k.x, k.y);
  std::uint64_t h = point;
  h ^= Bits(k.dx) * 0x165667B19E3779F9ull;
  h ^= Bits(k.dy) * 0x27D4EB2F165667C5ull;
  h ^= k.speed;
  if (authorMode_) {
    h ^= Bits(k.dh) * 0x94D049BB133111EBull;
    for (const char c : k.name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  }
  h = Mix(h);
  const auto tag = static_cast<std::uint8_t>(h);
  const std::uint64_t home = pointHomes_ ? point : h;
  return Hash{static_cast<std::uint32_t>(home >> 32), tag == 0 ? std::uint8_t{1} : tag};
}

bool SegmentListBuilder::equal(const Key& a, const Key& b) const {
  return a.x == b.x && a.y == b.y && a.dx == b.dx && a.dy == b.dy && a.speed == b.speed &&
         (!authorMode_ || (a.dh == b.dh && a.name == b.name));
}

std::uint64_t SegmentListBuilder::tagGroup(std::size_t i) const {
  std::uint64_t group = 0;
  std::memcpy(&group, tags_.data() + i, sizeof group);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t reversed = 0;
    for (std::size_t k = 0; k < kGroup; ++k)
      reversed |= ((group >> (8 * k)) & 0xFF) << (56 - 8 * k);
    group = reversed;
  }
  return group;
}

void SegmentListBuilder::setTag(std::size_t i, std::uint8_t tag) {
  tags_[i] = tag;
  if (i < kGroup - 1) tags_[slots_.size() + i] = tag;
}

// Reads the tags a group at a time, so that whether a key is there is mostly decided without a
// branch per slot: most lookups find an empty slot before any equal tag.
std::size_t SegmentListBuilder::slotOf(const Key& key, Hash hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint64_t wanted = kEveryByte * hash.tag;
  for (std::size_t i = hash.high & mask;; i = (i + kGroup) & mask) {
    const std::uint64_t group = tagGroup(i);
    const std::uint64_t empty = ZeroBytes(group);
    std::uint64_t equalTags = ZeroBytes(group ^ wanted);
    if (empty != 0) equalTags &= (empty & (~empty + 1)) - 1;  // only those before the empty slot
    for (; equalTags != 0; equalTags &= equalTags - 1) {
      const std::size_t j = (i + static_cast<std::size_t>(std::countr_zero(equalTags)) / 8) & mask;
      if (tags_[j] == hash.tag && slots_[j].high == hash.high &&
          equal(keyOf(slots_[j].head), key)) {
        return j;
      }
    }
    if (empty != 0) return (i + static_cast<std::size_t>(std::countr_zero(empty)) / 8) & mask;
  }
}

std::size_t SegmentListBuilder::slotHeadedBy(HalfEdge h) const {
  const Hash hash = hashOf(keyOf(h));
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash.high & mask;
  while (tags_[i] != 0 && !(tags_[i] == hash.tag && slots_[i].head == h)) i = (i + 1) & mask;
  assert(tags_[i] != 0);
  return i;
}

void SegmentListBuilder::growTable() {
  const std::vector<Slot> oldSlots = std::move(slots_);
  const std::vector<std::uint8_t> oldTags = std::move(tags_);
  const std::size_t size = oldSlots.empty() ? 1024 : oldSlots.size() * 2;
  slots_.resize(size);
  tags_.assign(size + kGroup - 1, 0);
  const std::size_t mask = size - 1;
  for (std::size_t old = 0; old < oldSlots.size(); ++old) {
    if (oldTags[old] == 0) continue;
    std::size_t i = oldSlots[old].high & mask;
    while (tags_[i] != 0) i = (i + 1) & mask;
    slots_[i] = oldSlots[old];
    setTag(i, oldTags[old]);
  }
}

std::pair<SegmentListBuilder::HalfEdge, std::size_t> SegmentListBuilder::newestWith(
    const Key& key) const {
  if (usedSlots_ == 0) return {kNoHalfEdge, kNoSlot};
  const Hash hash = hashOf(key);
  // Most lookups end here: the home slot's group has an empty slot before any equal tag.
  const std::uint64_t group = tagGroup(hash.high & (slots_.size() - 1));
  const std::uint64_t firstEmpty = ZeroBytes(group) & (~ZeroBytes(group) + 1);
  if (firstEmpty != 0 && (ZeroBytes(group ^ (kEveryByte * hash.tag)) & (firstEmpty - 1)) == 0) {
    return {kNoHalfEdge, kNoSlot};
  }
  const std::size_t slot = slotOf(key, hash);
  if (tags_[slot] == 0) return {kNoHalfEdge, kNoSlot};
  return {slots_[slot].head, slot};
}

// Puts the half-edge at the head of the chain of its key. It always belongs to the newest
// segment, so chains stay ordered newest first.
void SegmentListBuilder::link(HalfEdge h) {
  if ((usedSlots_ + 1) * 10 > slots_.size() * 7) growTable();
  const Key key = keyOf(h);
  const Hash hash = hashOf(key);
  const std::size_t slot = slotOf(key, hash);
  Links& l = links_[h];
  l.prev = kNoHalfEdge;
  if (tags_[slot] == 0) {
    l.next = kNoHalfEdge;
    setTag(slot, hash.tag);
    slots_[slot].high = hash.high;
    ++usedSlots_;
  } else {
    l.next = slots_[slot].head;
    links_[l.next].prev = h;
  }
  slots_[slot].head = h;
  // Keys crowding round one point (many segments meeting there, as only a made-up scenery has
  // them) would make every lookup there walk them all: then the keys go home by the whole key.
  if (pointHomes_ &&
      ((slot - (hash.high & (slots_.size() - 1))) & (slots_.size() - 1)) > kCrowdedProbe) {
    spreadKeys();
  }
}

void SegmentListBuilder::spreadKeys() {
  pointHomes_ = false;
  const std::vector<Slot> oldSlots = std::move(slots_);
  const std::vector<std::uint8_t> oldTags = std::move(tags_);
  slots_.assign(oldSlots.size(), Slot{});
  tags_.assign(oldSlots.size() + kGroup - 1, 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t old = 0; old < oldSlots.size(); ++old) {
    if (oldTags[old] == 0) continue;
    const Hash hash = hashOf(keyOf(oldSlots[old].head));
    std::size_t i = hash.high & mask;
    while (tags_[i] != 0) i = (i + 1) & mask;
    slots_[i] = Slot{oldSlots[old].head, hash.high};
    setTag(i, hash.tag);
  }
}

void SegmentListBuilder::unlink(HalfEdge h, std::size_t slot) {
  Links& l = links_[h];
  if (l.next != kNoHalfEdge) links_[l.next].prev = l.prev;
  if (l.prev != kNoHalfEdge) {
    links_[l.prev].next = l.next;
    l.next = l.prev = kNoHalfEdge;
    return;
  }
  // The head of its chain: the slot now holds the next one, or goes when there is none.
  if (slot == kNoSlot) slot = slotHeadedBy(h);
  if (l.next != kNoHalfEdge) {
    slots_[slot].head = l.next;
    l.next = kNoHalfEdge;
    return;
  }
  emptySlot(slot);
}

// Backward-shift deletion keeps every probe sequence unbroken without tombstones.
void SegmentListBuilder::emptySlot(std::size_t hole) {
  setTag(hole, 0);
  --usedSlots_;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = (hole + 1) & mask; tags_[i] != 0; i = (i + 1) & mask) {
    const std::size_t home = slots_[i].high & mask;
    const bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
    if (movable) {
      slots_[hole] = slots_[i];
      setTag(hole, tags_[i]);
      setTag(i, 0);
      hole = i;
    }
  }
}

std::uint32_t SegmentListBuilder::store(const TrackSegment& segment, std::uint32_t index) {
  const auto position = static_cast<std::uint32_t>(list_.readingOrder().size());
  list_.readingOrder().push_back(segment);
  storedIndex_.push_back(index);
  links_.push_back(Links{kNoHalfEdge, kNoHalfEdge});
  links_.push_back(Links{kNoHalfEdge, kNoHalfEdge});
  if ((position & 63) == 0) live_.push_back(0);
  live_[position >> 6] |= std::uint64_t{1} << (position & 63);
  return position;
}

void SegmentListBuilder::prefetchHome(double x, double y) const {
  if (usedSlots_ == 0 || !pointHomes_) return;
  const std::size_t home = (PointHash(x, y) >> 32) & (slots_.size() - 1);
  Prefetch(tags_.data() + home);
}

std::uint32_t SegmentListBuilder::add(const TrackSegment& added) {
  const std::uint32_t index = added_++;
  // The very first is stored at once: the list is empty exactly while nothing has been added.
  if (index == 0) {
    merge(added, index);
    return index;
  }
  if (!added.curved()) {
    prefetchHome(added.x1, added.y1);
    prefetchHome(added.x2, added.y2);
  }
  if (waitingCount_ == kAhead) {
    const Waiting& oldest = waiting_[waitingFirst_];
    merge(oldest.segment, oldest.index);
    waitingFirst_ = (waitingFirst_ + 1) % kAhead;
    --waitingCount_;
  }
  Waiting& held = waiting_[(waitingFirst_ + waitingCount_) % kAhead];
  held.segment = added;
  held.index = index;
  ++waitingCount_;
  return index;
}

void SegmentListBuilder::mergeWaiting() {
  for (; waitingCount_ > 0; --waitingCount_) {
    const Waiting& oldest = waiting_[waitingFirst_];
    merge(oldest.segment, oldest.index);
    waitingFirst_ = (waitingFirst_ + 1) % kAhead;
  }
}

void SegmentListBuilder::merge(const TrackSegment& added, std::uint32_t index) {
  ++liveCount_;
  if (nameIndexBuilt_ && added.nameLength != 0) newestByName_[added.name()] = index;
  TrackSegment s = added;
  const bool first = list_.readingOrder().empty();
  if (first) store(s, index);  // nothing to merge with: it stays as it is

  // Curves never merge and are never merged into.
  while (!s.curved()) {
    const TrackSegment* q = nullptr;
    std::uint32_t qIndex = kNone;
    HalfEdge partner = kNoHalfEdge;
    std::size_t partnerSlot = kNoSlot;
    const int r = newestRecentPartner(s);
    if (r >= 0) {
      // Newer than anything in the table, so the first partner the walk meets.
      q = &recent(r).segment;
      qIndex = recent(r).index;
    } else {
      // A partner leaves S's end along +D, or S's start along -D.
      const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
      const double dh = authorMode_ ? s.h2 - s.h1 : 0.0;
      const std::string_view name = authorMode_ ? s.name() : std::string_view();
      const auto [e, eSlot] = newestWith(Key{s.x2, s.y2, dx, dy, dh, s.speed, name});
      const auto [b, bSlot] = newestWith(Key{s.x1, s.y1, -dx, -dy, -dh, s.speed, name});
      if (e == kNoHalfEdge && b == kNoHalfEdge) break;
      const bool atEnd = b == kNoHalfEdge || (e != kNoHalfEdge && e > b);
      partner = atEnd ? e : b;
      partnerSlot = atEnd ? eSlot : bSlot;
      q = &segment(partner >> 1);
      qIndex = storedIndex_[partner >> 1];
    }

    const MergeCase mergeCase = FindMergeCase(s, *q, authorMode_);
    assert(mergeCase != MergeCase::None);
    if (mergeCase == MergeCase::None) break;
    ApplyMerge(s, *q, mergeCase);
    if (r >= 0) {
      if (recent(r).stored) markDead(0);
      removeRecent(r);
    } else {
      // The found half-edge first: its slot is known, and only the other's unlink moves slots.
      unlink(partner, partnerSlot);
      unlink(partner ^ 1, kNoSlot);
      markDead(partner >> 1);
    }
    --liveCount_;
    if (!referenced_.empty() && referenced_.contains(qIndex)) {
      // A trainset standing on Q now stands on S, which took Q's place.
      absorbedBy_[qIndex] = index;
      referenced_.insert(index);
    }
  }
  if (recentCount_ == kRecent) retireOldestRecent();
  recentStarts_ |= PointFingerprint(s.x1, s.y1) << (8 * recentCount_);
  recentEnds_ |= PointFingerprint(s.x2, s.y2) << (8 * recentCount_);
  // Field by field: a whole Recent built first is copied with wide loads of its freshly written
  // narrow fields, which stalls.
  Recent& held = recent(recentCount_++);
  held.segment = s;
  held.index = index;
  held.stored = first;
}

void SegmentListBuilder::retireOldestRecent() {
  const Recent& oldest = recent(0);
  const std::uint32_t position = oldest.stored ? 0 : store(oldest.segment, oldest.index);
  if (!oldest.segment.curved()) {
    link(2 * position);
    link(2 * position + 1);
  }
  removeRecent(0);
}

void SegmentListBuilder::removeRecent(int r) {
  recentStarts_ = WithoutByte(recentStarts_, r);
  recentEnds_ = WithoutByte(recentEnds_, r);
  if (r == 0) {
    recentFirst_ = (recentFirst_ + 1) % kRecent;
  } else {
    for (; r + 1 < recentCount_; ++r) recent(r) = recent(r + 1);
  }
  --recentCount_;
}

int SegmentListBuilder::newestRecentPartner(const TrackSegment& s) const {
  // Sharing an end point comes first: rare unless it is the partner. A byte marked for each
  // recent segment whose fingerprints match (and maybe some above those, rejected below).
  const std::uint64_t start = kEveryByte * PointFingerprint(s.x1, s.y1);
  const std::uint64_t end = kEveryByte * PointFingerprint(s.x2, s.y2);
  std::uint64_t touching = ZeroBytes(recentStarts_ ^ end) | ZeroBytes(recentEnds_ ^ end) |
                           ZeroBytes(recentStarts_ ^ start) | ZeroBytes(recentEnds_ ^ start);
  touching &= LowBytes(recentCount_);
  while (touching != 0) {
    const int r = (std::bit_width(touching) - 1) / 8;  // the newest first
    touching &= LowBytes(r);
    const TrackSegment& q = recent(r).segment;
    if (q.speed != s.speed || q.curved()) continue;
    // Q leaves S's end along D or S's start along -D (the keys of the table): the same direction
    // where their unlike ends meet, the opposite one where like ends meet.
    const double sdx = s.x2 - s.x1, sdy = s.y2 - s.y1;
    const double qdx = q.x2 - q.x1, qdy = q.y2 - q.y1;
    bool same = qdx == sdx && qdy == sdy;
    bool opposite = qdx == -sdx && qdy == -sdy;
    if (authorMode_ && (same || opposite)) {
      if (q.name() != s.name()) continue;
      const double sdh = s.h2 - s.h1, qdh = q.h2 - q.h1;
      same = same && qdh == sdh;
      opposite = opposite && qdh == -sdh;
    }
    const bool unlikeEndsMeet = (q.x1 == s.x2 && q.y1 == s.y2) || (q.x2 == s.x1 && q.y2 == s.y1);
    const bool likeEndsMeet = (q.x2 == s.x2 && q.y2 == s.y2) || (q.x1 == s.x1 && q.y1 == s.y1);
    if ((unlikeEndsMeet && same) || (likeEndsMeet && opposite)) return r;
  }
  return -1;
}

std::uint32_t SegmentListBuilder::findNewestByName(std::string_view name) {
  mergeWaiting();
  if (name.empty()) return kNone;
  if (!nameIndexBuilt_) {
    // In reading order: the list, then the recent segments not in it.
    const auto& storage = list_.readingOrder();
    for (std::uint32_t i = 0; i < storage.size(); ++i) {
      if (live(i) && storage[i].nameLength != 0) newestByName_[storage[i].name()] = storedIndex_[i];
    }
    for (int r = 0; r < recentCount_; ++r) {
      const Recent& held = recent(r);
      if (!held.stored && held.segment.nameLength != 0)
        newestByName_[held.segment.name()] = held.index;
    }
    nameIndexBuilt_ = true;
  }
  const auto found = newestByName_.find(name);
  return found == newestByName_.end() ? kNone : found->second;
}

void SegmentListBuilder::keepReference(std::uint32_t index) {
  // The segment and all before it are merged: later merges follow it.
  mergeWaiting();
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
  mergeWaiting();
  auto& storage = list_.readingOrder();
  for (int r = 0; r < recentCount_; ++r) {
    if (!recent(r).stored) store(recent(r).segment, recent(r).index);
  }
  recentFirst_ = recentCount_ = 0;
  recentStarts_ = recentEnds_ = 0;
  // Survivors by their position in the list, which is in reading order.
  const auto positionOf = [&](std::uint32_t index) {
    std::size_t low = 0, high = storedIndex_.size();
    while (high - low > 1) {
      const std::size_t middle = (low + high) / 2;
      (storedIndex_[middle] <= index ? low : high) = middle;
    }
    assert(storedIndex_[low] == index);
    return static_cast<std::uint32_t>(low);
  };
  std::unordered_map<std::uint32_t, std::uint32_t> compactedIndex;  // position -> new one
  for (const std::uint32_t kept : keptReferences_) {
    compactedIndex.emplace(positionOf(survivorOf(kept)), kNone);
  }

  std::size_t write = 0;
  for (std::size_t word = 0; word < live_.size(); ++word) {
    for (std::uint64_t bits = live_[word]; bits != 0; bits &= bits - 1) {
      const std::size_t read = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      if (read != write) storage[write] = storage[read];
      if (!compactedIndex.empty()) {
        const auto it = compactedIndex.find(static_cast<std::uint32_t>(read));
        if (it != compactedIndex.end()) it->second = static_cast<std::uint32_t>(write);
      }
      ++write;
    }
  }
  storage.truncate(write);

  std::unordered_map<std::uint32_t, const TrackSegment*> references;
  for (const std::uint32_t kept : keptReferences_) {
    references.emplace(kept, &storage[compactedIndex.at(positionOf(survivorOf(kept)))]);
  }

  links_.clear();
  storedIndex_.clear();
  added_ = 0;
  live_.clear();
  live_.shrink_to_fit();
  slots_.clear();
  slots_.shrink_to_fit();
  tags_.clear();
  tags_.shrink_to_fit();
  usedSlots_ = 0;
  newestByName_.clear();
  nameIndexBuilt_ = false;
  referenced_.clear();
  absorbedBy_.clear();
  keptReferences_.clear();
  liveCount_ = storage.size();
  return references;
}

std::size_t SegmentListBuilder::indexBytes() const {
  return links_.capacityBytes() + storedIndex_.capacityBytes() +
         live_.capacity() * sizeof(std::uint64_t) + slots_.capacity() * sizeof(Slot) +
         tags_.capacity();
}

}  // namespace ktv
