#pragma once

#include <optional>
#include <string_view>

#include "model/Scenery.h"

namespace ktv {

// Where the named-track list takes the map for a track: the middle of the first segment of that
// name in the Track list and the segment's extent along each axis.
struct ShowTrackTarget {
  MapPoint centre;
  double dx = 0;  // |x2 - x1|
  double dy = 0;  // |y2 - y1|
};

// The first segment of the list (from its head) named exactly `name`; none for an empty name or
// when no segment has it.
std::optional<ShowTrackTarget> FindShowTrackTarget(const SegmentList& tracks,
                                                   std::string_view name);

// The view shows no less than this many metres either way.
inline constexpr double kShowTrackMinimumSide = 200;

// Whether the animated zoom takes another step from `view`: while half the view is still wider
// and higher than the track and the view is above the floor either way.
bool AnimatedZoomGoesOn(const SceneryExtents& view, const ShowTrackTarget& target);

// One step of the animation: a quarter off the left, then a quarter of what is left off the
// right; the same vertically. Each step leaves 9/16 of the width and height.
void ShrinkForAnimatedZoom(SceneryExtents& view);

// The view that ends show-track: the track with 2 % to spare at either end (at least 200 m each
// way), centred on it.
SceneryExtents FinalTrackView(const ShowTrackTarget& target);

}  // namespace ktv
