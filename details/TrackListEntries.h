#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Scenery.h"

namespace ktv {

// One line of the named-track list: the track name, or the name, " - " and the trainset standing
// on the track (Windows-1250 bytes), with its key for sorting and filtering without case.
struct TrackListEntry {
  std::string text;
  std::string key;  // TrackListKey(text)
};

// The entries in the order of the Track list, one per run of neighbouring segments with one
// non-empty name (the two segments of a switch give one entry; equal names apart give one each).
// The trainset named is the first of the trainset list standing on a track of that name.
std::vector<TrackListEntry> CollectTrackListEntries(const Scenery& scenery);

// Ascending by key (case and nothing else ignored), equal keys by their bytes.
void SortTrackListEntries(std::vector<TrackListEntry>& entries);

// Both steps: what the list window shows after a load.
std::vector<TrackListEntry> BuildTrackListEntries(const Scenery& scenery);

// A key of the same length as `bytes`: each Windows-1250 byte becomes its rank in the order of
// letters without case, a letter with a diacritic right after its base letter (a, ą, b, c, ć...),
// digits and punctuation before the letters. Comparing keys bytewise sorts as the list shows;
// a key of a part of a text is a part of the text's key.
std::string TrackListKey(std::string_view bytes);

// The track name of an entry: its text up to, not including, its first space; the whole text
// without one. Names read from a scenery hold no space, so this cuts off " - " and the trainset.
std::string_view SelectedTrackName(std::string_view entryText);

// The positions (into `entries`) of the entries whose text holds `filter` (Windows-1250 bytes)
// without regard to case, in list order; every entry for an empty filter.
std::vector<std::uint32_t> FilterTrackListEntries(const std::vector<TrackListEntry>& entries,
                                                  std::string_view filter);

}  // namespace ktv
