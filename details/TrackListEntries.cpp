/*
 * Builds the lines of the named-track list and the byte keys that sort and filter them without
 * case. A rank table for the 256 Windows-1250 bytes is made once from Qt's case folding and
 * canonical decomposition. TrackListKey maps each byte through that table, so a key keeps its
 * text's length, and a part of a text keys to a part of the key. CollectTrackListEntries makes one
 * entry per run of a name, SortTrackListEntries orders entries by key, and FilterTrackListEntries
 * looks for the filter's key inside each entry's key.
 */
#include "TrackListEntries.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "model/TextCodec.h"

namespace ktv {

namespace {

// The letter a character sorts with: its case-folded form without a diacritic.
char32_t BaseLetter(char32_t folded) {
  // ł and đ have no canonical decomposition, so their base letters are given here.
  switch (folded) {
    case U'ł':
      return U'l';
    case U'đ':
      return U'd';
    default:
      break;
  }
  // Characters that one QChar cannot hold are returned unchanged.
  if (folded > 0xFFFF) return folded;
  const QString decomposed = QChar(static_cast<char16_t>(folded)).decomposition();
  // Compatibility decompositions are not followed, so such characters keep their own folded form.
  if (decomposed.isEmpty() ||
      QChar(static_cast<char16_t>(folded)).decompositionTag() != QChar::Canonical) {
    return folded;
  }
  // The first character of the decomposition is the base letter: ą gives a.
  return decomposed.at(0).toCaseFolded().unicode();
}

// Rank of every Windows-1250 byte in the order without case; equal ranks for the two cases of
// a letter.
std::array<unsigned char, 256> MakeRanks() {
  struct Weight {
    char32_t base = 0;
    char32_t folded = 0;
    bool operator<(const Weight& o) const {
      // Base letter first, then the folded character: a comes before ą, which comes before b,
      // while A and a weigh the same.
      return base != o.base ? base < o.base : folded < o.folded;
    }
    bool operator==(const Weight&) const = default;
  };
  std::array<Weight, 256> weights;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const QString text = QString::fromStdString(Cp1250ToUtf8(std::string_view(&byte, 1)));
    // A byte that decodes to nothing weighs as 0.
    const char32_t folded = text.isEmpty() ? 0 : text.at(0).toCaseFolded().unicode();
    weights[b] = {BaseLetter(folded), folded};
  }
  std::array<Weight, 256> order = weights;
  std::sort(order.begin(), order.end());
  // Equal weights collapse, so each rank is the weight's place among the distinct weights and fits
  // in a byte.
  const auto distinctEnd = std::unique(order.begin(), order.end());
  std::array<unsigned char, 256> ranks{};
  for (int b = 0; b < 256; ++b) {
    ranks[b] = static_cast<unsigned char>(std::lower_bound(order.begin(), distinctEnd, weights[b]) -
                                          order.begin());
  }
  return ranks;
}

const std::array<unsigned char, 256>& Ranks() {
  static const std::array<unsigned char, 256> ranks = MakeRanks();
  return ranks;
}

}  // namespace

std::string TrackListKey(std::string_view bytes) {
  const auto& ranks = Ranks();
  std::string key(bytes.size(), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    key[i] = static_cast<char>(ranks[static_cast<unsigned char>(bytes[i])]);
  }
  return key;
}

std::vector<TrackListEntry> CollectTrackListEntries(const Scenery& scenery) {
  // The first trainset of the list order on each track name, looked up once instead of walking
  // the trainset list for every entry.
  std::unordered_map<std::string_view, const Trainset*> trainsetOnTrack;
  for (const Trainset& t : scenery.trainsetsInListOrder()) {
    // emplace leaves a name already present alone, so the first trainset of the list order on that
    // name wins.
    if (t.track != nullptr) trainsetOnTrack.emplace(t.track->name(), &t);
  }

  std::vector<TrackListEntry> entries;
  const SegmentList& tracks = scenery.tracks;
  for (auto it = tracks.begin(); it != tracks.end();) {
    const std::string_view name = it->name();
    ++it;
    // Empty names are skipped, and a name equal to the next segment's waits for the last segment
    // of its run: names A, A, B, A give A, B, A.
    if (name.empty() || (it != tracks.end() && it->name() == name)) continue;
    TrackListEntry entry;
    entry.text.assign(name);
    const auto found = trainsetOnTrack.find(name);
    if (found != trainsetOnTrack.end() && !found->second->name.empty()) {
      entry.text += " - ";
      entry.text += found->second->name;
    }
    entry.key = TrackListKey(entry.text);
    entries.push_back(std::move(entry));
  }
  return entries;
}

void SortTrackListEntries(std::vector<TrackListEntry>& entries) {
  // Sorted as small items: the first sixteen key bytes as two numbers decide nearly every
  // comparison without touching the strings (names are mostly shorter); the entries are then
  // moved once, into their sorted places.
  struct Item {
    std::uint64_t high, low;
    std::uint32_t index;
  };
  const auto keyBytes = [](const std::string& key, std::size_t from) {
    std::uint64_t v = 0;
    for (std::size_t b = from; b < from + 8; ++b) {
      // Bytes are packed with the first byte highest, and short keys are padded with 0. Because 0
      // is also a real rank, equal numbers still need the full comparison below.
      v = (v << 8) | (b < key.size() ? static_cast<unsigned char>(key[b]) : 0u);
    }
    return v;
  };
  std::vector<Item> items(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string& key = entries[i].key;
    items[i] = {keyBytes(key, 0), keyBytes(key, 8), static_cast<std::uint32_t>(i)};
  }
  std::sort(items.begin(), items.end(), [&entries](const Item& a, const Item& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    const TrackListEntry& ea = entries[a.index];
    const TrackListEntry& eb = entries[b.index];
    const int byKey = ea.key.compare(eb.key);
    // Equal keys are ordered by their raw bytes.
    return byKey != 0 ? byKey < 0 : ea.text < eb.text;
  });
  std::vector<TrackListEntry> sorted;
  sorted.reserve(entries.size());
  for (const Item& item : items) sorted.push_back(std::move(entries[item.index]));
  entries.swap(sorted);
}

std::vector<TrackListEntry> BuildTrackListEntries(const Scenery& scenery) {
  std::vector<TrackListEntry> entries = CollectTrackListEntries(scenery);
  SortTrackListEntries(entries);
  return entries;
}

std::string_view SelectedTrackName(std::string_view entryText) {
  // With no space, npos cuts nothing, giving the whole text.
  return entryText.substr(0, entryText.find(' '));
}

std::vector<std::uint32_t> FilterTrackListEntries(const std::vector<TrackListEntry>& entries,
                                                  std::string_view filter) {
  std::vector<std::uint32_t> shown;
  shown.reserve(entries.size());
  const std::string key = TrackListKey(filter);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Case is all that the key ignores: a does not find ą.
    if (key.empty() || entries[i].key.find(key) != std::string::npos) {
      shown.push_back(static_cast<std::uint32_t>(i));
    }
  }
  return shown;
}

}  // namespace ktv
