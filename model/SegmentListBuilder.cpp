#include "SegmentListBuilder.h"

#include <bit>
#include <cassert>
#include <cstring>

#include "Geometry.h"

namespace ktv {

namespace {

std::uint64_t Bits(double v) {
  v += 0.0;  // -0.0 and 0.0 compare equal, so they must hash alike
  return std::bit_cast<std::uint64_t>(v);
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 31);
}

}  // namespace

SegmentListBuilder::SegmentListBuilder(SegmentList& list, bool authorMode)
    : list_(list), authorMode_(authorMode) {
  assert(list_.empty());
  startTable_.side_ = Side::Start;
  endTable_.side_ = Side::End;
}

SegmentListBuilder::Key SegmentListBuilder::keyOf(const TrackSegment& s, Side side) const {
  Key k{};
  k.x = side == Side::Start ? s.x1 : s.x2;
  k.y = side == Side::Start ? s.y1 : s.y2;
  k.dx = s.x2 - s.x1;
  k.dy = s.y2 - s.y1;
  k.speed = s.speed;
  if (authorMode_) {
    k.dh = s.h2 - s.h1;
    k.name = s.name();
  }
  return k;
}

std::size_t SegmentListBuilder::hashOf(const Key& k) const {
  std::uint64_t h = k.speed;
  h = Mix(h, Bits(k.x));
  h = Mix(h, Bits(k.y));
  h = Mix(h, Bits(k.dx));
  h = Mix(h, Bits(k.dy));
  if (authorMode_) {
    h = Mix(h, Bits(k.dh));
    for (const char c : k.name) h = Mix(h, static_cast<unsigned char>(c));
  }
  return static_cast<std::size_t>(h);
}

bool SegmentListBuilder::equal(const Key& a, const Key& b) const {
  return a.x == b.x && a.y == b.y && a.dx == b.dx && a.dy == b.dy && a.speed == b.speed &&
         (!authorMode_ || (a.dh == b.dh && a.name == b.name));
}

// Linear probing; returns the slot holding the key or the empty slot where it would go.
std::size_t SegmentListBuilder::Table::slotOf(const Key& key, std::size_t hash,
                                              const SegmentListBuilder& b) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint32_t v = slots_[i];
    if (v == 0 || b.equal(b.keyOf(b.at(v - 1), side_), key)) return i;
  }
}

std::uint32_t SegmentListBuilder::Table::find(const Key& key, std::size_t hash,
                                              const SegmentListBuilder& b) const {
  if (slots_.empty()) return kNone;
  const std::uint32_t v = slots_[slotOf(key, hash, b)];
  return v == 0 ? kNone : v - 1;
}

void SegmentListBuilder::Table::setHead(const Key& key, std::size_t hash, std::uint32_t head,
                                        const SegmentListBuilder& b) {
  if ((used_ + 1) * 10 > slots_.size() * 7) grow(b);
  const std::size_t i = slotOf(key, hash, b);
  if (slots_[i] == 0) ++used_;
  slots_[i] = head + 1;
}

void SegmentListBuilder::Table::erase(const Key& key, std::size_t hash,
                                      const SegmentListBuilder& b) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = slotOf(key, hash, b);
  if (slots_[hole] == 0) return;
  slots_[hole] = 0;
  --used_;
  // Backward-shift deletion keeps every probe sequence unbroken without tombstones.
  for (std::size_t i = (hole + 1) & mask; slots_[i] != 0; i = (i + 1) & mask) {
    const std::size_t home = b.hashOf(b.keyOf(b.at(slots_[i] - 1), side_)) & mask;
    const bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
    if (movable) {
      slots_[hole] = slots_[i];
      slots_[i] = 0;
      hole = i;
    }
  }
}

void SegmentListBuilder::Table::grow(const SegmentListBuilder& b) {
  std::vector<std::uint32_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
  const std::size_t mask = slots_.size() - 1;
  for (const std::uint32_t v : old) {
    if (v == 0) continue;
    std::size_t i = b.hashOf(b.keyOf(b.at(v - 1), side_)) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = v;
  }
}

std::uint32_t SegmentListBuilder::findPartner(const TrackSegment& s) const {
  const Key start = keyOf(s, Side::Start);
  const Key end = keyOf(s, Side::End);
  Key reversedStart = start;
  reversedStart.dx = -start.dx, reversedStart.dy = -start.dy, reversedStart.dh = -start.dh;
  Key reversedEnd = end;
  reversedEnd.dx = -end.dx, reversedEnd.dy = -end.dy, reversedEnd.dh = -end.dh;

  // Q's start at S's end, same direction (case 1); Q's end at S's end, opposite (case 2);
  // Q's start at S's start, opposite (case 3); Q's end at S's start, same direction (case 4).
  Key sameAtEnd = end;
  Key sameAtStart = start;
  const std::uint32_t candidates[4] = {
      startTable_.find(sameAtEnd, hashOf(sameAtEnd), *this),
      endTable_.find(reversedEnd, hashOf(reversedEnd), *this),
      startTable_.find(reversedStart, hashOf(reversedStart), *this),
      endTable_.find(sameAtStart, hashOf(sameAtStart), *this),
  };
  std::uint32_t best = kNone;
  for (const std::uint32_t c : candidates) {
    if (c != kNone && (best == kNone || c > best)) best = c;
  }
  return best;
}

void SegmentListBuilder::link(std::uint32_t i) {
  Links& l = links_[i];
  const Key ks = keyOf(at(i), Side::Start);
  const std::size_t hs = hashOf(ks);
  l.startPrev = kNone;
  l.startNext = startTable_.find(ks, hs, *this);
  if (l.startNext != kNone) links_[l.startNext].startPrev = i;
  startTable_.setHead(ks, hs, i, *this);

  const Key ke = keyOf(at(i), Side::End);
  const std::size_t he = hashOf(ke);
  l.endPrev = kNone;
  l.endNext = endTable_.find(ke, he, *this);
  if (l.endNext != kNone) links_[l.endNext].endPrev = i;
  endTable_.setHead(ke, he, i, *this);
}

void SegmentListBuilder::unlinkSide(std::uint32_t i, Side side) {
  Links& l = links_[i];
  std::uint32_t& next = side == Side::Start ? l.startNext : l.endNext;
  std::uint32_t& prev = side == Side::Start ? l.startPrev : l.endPrev;
  const auto prevOf = [&](std::uint32_t j) -> std::uint32_t& {
    return side == Side::Start ? links_[j].startPrev : links_[j].endPrev;
  };
  const auto nextOf = [&](std::uint32_t j) -> std::uint32_t& {
    return side == Side::Start ? links_[j].startNext : links_[j].endNext;
  };
  if (next != kNone) prevOf(next) = prev;
  if (prev != kNone) {
    nextOf(prev) = next;
  } else {
    Table& table = side == Side::Start ? startTable_ : endTable_;
    const Key k = keyOf(at(i), side);
    const std::size_t h = hashOf(k);
    if (next != kNone) {
      table.setHead(k, h, next, *this);
    } else {
      table.erase(k, h, *this);
    }
  }
  next = prev = kNone;
}

void SegmentListBuilder::unlink(std::uint32_t i) {
  unlinkSide(i, Side::Start);
  unlinkSide(i, Side::End);
}

std::uint32_t SegmentListBuilder::add(const TrackSegment& segment) {
  const auto index = static_cast<std::uint32_t>(list_.readingOrder().size());
  list_.readingOrder().push_back(segment);
  links_.push_back(Links{kNone, kNone, kNone, kNone});
  dead_.push_back(false);
  ++liveCount_;
  TrackSegment& s = at(index);

  if (nameIndexBuilt_ && s.nameLength != 0) newestByName_[s.name()] = index;
  if (s.curved()) return index;  // curves never merge

  for (std::uint32_t q = findPartner(s); q != kNone; q = findPartner(s)) {
    const MergeCase mergeCase = FindMergeCase(s, at(q), authorMode_);
    assert(mergeCase != MergeCase::None);
    if (mergeCase == MergeCase::None) break;
    unlink(q);
    ApplyMerge(s, at(q), mergeCase);
    dead_[q] = true;
    --liveCount_;
    if (!referenced_.empty() && referenced_.contains(q)) {
      // A trainset standing on Q now stands on S, which took Q's place.
      absorbedBy_[q] = index;
      referenced_.insert(index);
    }
  }
  link(index);
  return index;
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
  dead_.clear();
  dead_.shrink_to_fit();
  startTable_ = Table{};
  endTable_ = Table{};
  startTable_.side_ = Side::Start;
  endTable_.side_ = Side::End;
  newestByName_.clear();
  nameIndexBuilt_ = false;
  referenced_.clear();
  absorbedBy_.clear();
  keptReferences_.clear();
  liveCount_ = storage.size();
  return references;
}

std::size_t SegmentListBuilder::indexBytes() const {
  return links_.capacityBytes() + dead_.capacity() / 8 + startTable_.bytes() + endTable_.bytes();
}

}  // namespace ktv
