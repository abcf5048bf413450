#pragma once

// The merge of straight segments exactly as the rule is stated: the new segment S goes to the
// head; the list is walked from the element after S to the end for the first Q that merges with
// S; S takes Q's place and the walk starts again. Quadratic; kept as the oracle the indexed
// merge is checked and measured against.

#include <vector>

#include "model/Geometry.h"

namespace ktv::test {

// `list` holds the segments in reading order: the head is back(), the walk goes towards front().
inline void LiteralMergeAdd(std::vector<TrackSegment>& list, const TrackSegment& segment,
                            bool authorMode) {
  list.push_back(segment);
  for (;;) {
    TrackSegment& s = list.back();
    std::size_t q = list.size() - 1;
    MergeCase mergeCase = MergeCase::None;
    while (q-- > 0) {
      mergeCase = FindMergeCase(s, list[q], authorMode);
      if (mergeCase != MergeCase::None) break;
    }
    if (mergeCase == MergeCase::None) return;
    ApplyMerge(s, list[q], mergeCase);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(q));
  }
}

}  // namespace ktv::test
