/*
 * Pure geometry for taking the map to a named track, handed the view rectangle by the caller: find
 * the first segment of the name, let the caller shrink the view while AnimatedZoomGoesOn holds,
 * then set the final rectangle around the track.
 */
#include "ShowTrack.h"

#include <algorithm>
#include <cmath>

#include "render/MapView.h"

namespace ktv {

std::optional<ShowTrackTarget> FindShowTrackTarget(const SegmentList& tracks,
                                                   std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (const TrackSegment& s : tracks) {
    if (s.name() != name) continue;
    return ShowTrackTarget{
        {(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2}, std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1)};
  }
  return std::nullopt;
}

bool AnimatedZoomGoesOn(const SceneryExtents& view, const ShowTrackTarget& target) {
  const double w = static_cast<double>(view.maxX) - view.minX;
  const double h = static_cast<double>(view.maxY) - view.minY;
  return w / 2 > target.dx && h / 2 > target.dy && w > kShowTrackMinimumSide &&
         h > kShowTrackMinimumSide;
}

void ShrinkForAnimatedZoom(SceneryExtents& view) {
  // The right edge is cut from the width that the moved left edge leaves: 0..1000 becomes
  // 250..812.5.
  view.minX = static_cast<float>(view.minX + (view.maxX - view.minX) * 0.25);
  view.maxX = static_cast<float>(view.maxX - (view.maxX - view.minX) * 0.25);
  view.minY = static_cast<float>(view.minY + (view.maxY - view.minY) * 0.25);
  view.maxY = static_cast<float>(view.maxY - (view.maxY - view.minY) * 0.25);
}

SceneryExtents FinalTrackView(const ShowTrackTarget& target) {
  // A 500 m track gets 520 m, and a 100 m one gets the 200 m floor.
  const double w = std::max(target.dx * 1.04, kShowTrackMinimumSide);
  const double h = std::max(target.dy * 1.04, kShowTrackMinimumSide);
  SceneryExtents view;
  view.maxX = static_cast<float>(w);
  view.maxY = static_cast<float>(h);
  CenterView(view, target.centre);
  return view;
}

}  // namespace ktv
