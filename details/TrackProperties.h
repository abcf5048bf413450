#pragma once

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/Scenery.h"

namespace ktv {

// The five cells of one end point row: position, curve control vector and height.
struct EndPointCells {
  QString x, y, vx, vy, h;
};

// One node of the trainset tree below the root, in the order of the scenery file.
struct VehicleNode {
  QString name;
  int picture = 0;  // the vehicle's kind
};

// Everything the track properties window shows for one track name, as texts.
struct TrackProperties {
  QString name;
  QString speed;  // "80 km/h"
  EndPointCells p1, p2, p3;
  QString l12, kat12, l13, kat13;
  bool switchBranch = false;  // a second segment of the name filled P3 and the right column

  bool trainset = false;  // a trainset stands on the track
  QString trainsetName;
  int rootPicture = 0;
  std::vector<VehicleNode> vehicles;
  int locomotives = 0, drivableLocomotives = 0, cars = 0, drivableCars = 0;
};

// The first segment named exactly `name` (from the head of the Track list) fills P1, P2 and the
// left column; a second one, the other branch of a switch, fills P3 and the right column. The
// trainset is the first of the trainset list standing on a track of that name.
TrackProperties ComputeTrackProperties(const Scenery& scenery, std::string_view name,
                                       std::uint16_t curveSteps);

}  // namespace ktv
