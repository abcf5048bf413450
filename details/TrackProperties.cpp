/*
 * Gathers the texts of the track properties window for one track name. The first segment of that
 * name gives the speed, both ends, length and gradient, and a second one is read as a switch
 * branch giving the third end. The first trainset of the list order on a track of that name gives
 * the vehicle tree and its counts.
 */
#include "TrackProperties.h"

#include <algorithm>

#include "NumberTexts.h"
#include "model/Geometry.h"
#include "model/TextCodec.h"

namespace ktv {

namespace {

QString Text(std::string_view cp1250) {
  return QString::fromStdString(Cp1250ToUtf8(cp1250));
}

void FillEnd(EndPointCells& cells, double x, double y, double h, double vx, double vy) {
  cells.x = GeneralNumberText(x);
  cells.y = GeneralNumberText(y);
  cells.h = GeneralNumberText(h);
  cells.vx = GeneralNumberText(vx);
  cells.vy = GeneralNumberText(vy);
}

}  // namespace

TrackProperties ComputeTrackProperties(const Scenery& scenery, std::string_view name,
                                       std::uint16_t curveSteps) {
  TrackProperties p;
  p.name = Text(name);
  // An empty name yields properties that hold nothing but that name.
  if (name.empty()) return p;

  int found = 0;
  for (const TrackSegment& s : scenery.tracks) {
    if (s.name() != name) continue;
    // A straight segment shows default-constructed control values.
    const CurveControls c = s.curved() ? *s.controls : CurveControls{};
    if (found == 0) {
      p.speed = TrackSpeedText(s.speed);
      FillEnd(p.p1, s.x1, s.y1, s.h1, c.c1X, c.c1Y);
      FillEnd(p.p2, s.x2, s.y2, s.h2, c.c2X, c.c2Y);
      p.l12 = TrackLengthText(SegmentLength(s, false, curveSteps));
      p.kat12 = TrackGradientText(SegmentGradient(s, curveSteps));
    } else {
      p.switchBranch = true;
      // Only the second segment's far end is read; segments after it are never looked at.
      FillEnd(p.p3, s.x2, s.y2, s.h2, c.c2X, c.c2Y);
      p.l13 = TrackLengthText(SegmentLength(s, false, curveSteps));
      p.kat13 = TrackGradientText(SegmentGradient(s, curveSteps));
      break;
    }
    ++found;
  }

  for (const Trainset& t : scenery.trainsetsInListOrder()) {
    if (t.track == nullptr || t.track->name() != name) continue;
    p.trainset = true;
    p.trainsetName = Text(t.name);
    // The vehicle list runs against the file and each node goes in first, so the tree reads as
    // the file does; the counts grow along the list.
    for (const Vehicle& v : t.vehiclesInListOrder()) {
      const int kind = static_cast<int>(v.kind);
      p.vehicles.push_back(VehicleNode{Text(v.name), kind});
      // Kinds 0 and 1 count as locomotives, with 1 drivable; every other kind counts as a car,
      // with 3 drivable.
      if (kind <= 1) {
        ++p.locomotives;
        if (kind == 1) ++p.drivableLocomotives;
      } else {
        ++p.cars;
        if (kind == 3) ++p.drivableCars;
      }
    }
    std::reverse(p.vehicles.begin(), p.vehicles.end());
    // The value is 0 with a locomotive and 2 without, plus 1 when any vehicle is drivable: two
    // cars, one of them of kind 3, give 3.
    p.rootPicture =
        (p.locomotives > 0 ? 0 : 2) + (p.drivableLocomotives + p.drivableCars > 0 ? 1 : 0);
    break;
  }
  return p;
}

}  // namespace ktv
