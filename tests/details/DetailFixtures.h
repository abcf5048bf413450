#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/Scenery.h"

namespace ktv::test {

// A segment for hand-made sceneries; the name is stored in the scenery's arena.
inline TrackSegment Segment(Scenery& scenery, std::string_view name, double x1, double y1,
                            double x2, double y2, double h1 = 0, double h2 = 0,
                            std::uint8_t speed = 100) {
  TrackSegment s;
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  s.h1 = h1;
  s.h2 = h2;
  s.speed = speed;
  s.nameBytes = scenery.arena.storeName(name);
  s.nameLength = static_cast<std::uint8_t>(name.size());
  return s;
}

// Adds tracks as read, in reading order (the list runs the other way).
inline void ReadTracks(Scenery& scenery, std::initializer_list<std::string_view> names) {
  double x = 0;
  for (std::string_view name : names) {
    scenery.tracks.readingOrder().push_back(Segment(scenery, name, x, 0, x + 10, 0));
    x += 10;
  }
}

// The first segment of the list named `trackName` (nullptr when there is none).
inline const TrackSegment* TrackNamed(const Scenery& scenery, std::string_view trackName) {
  for (const TrackSegment& s : scenery.tracks) {
    if (s.name() == trackName) return &s;
  }
  return nullptr;
}

inline Trainset MakeTrainset(std::string name, const TrackSegment* track,
                             std::initializer_list<Vehicle> vehicles = {}) {
  Trainset t;
  t.name = std::move(name);
  t.track = track;
  t.vehicles = vehicles;
  return t;
}

}  // namespace ktv::test
