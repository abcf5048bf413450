#pragma once

#include <QString>
#include <vector>

#include "model/Scenery.h"

namespace ktv {

// The pictures of the trainset tree: the vehicle kinds (0 unoccupied locomotive, 1 occupied
// locomotive, 2 unoccupied car, 3 occupied car) and the free camera.
inline constexpr int kGhostviewPicture = 4;
inline constexpr int kTrainsetPictureCount = 5;

// A node of the tree the simulator window shows: a trainset with its vehicles, or "ghostview".
struct TrainsetNode {
  QString text;
  int picture = 0;
  std::vector<TrainsetNode> children;
};

// The tree in the order of the scenery file, "ghostview" first. A trainset's label is its name;
// in the author work mode followed by " na " and the name of its track, or "(!ERROR)" when its
// track was not found; then " (" locomotives "+" cars ")". Its picture is the locomotive's (0)
// when it has one, else the car's (2), one more when any vehicle is occupied.
std::vector<TrainsetNode> BuildTrainsetNodes(const Scenery& scenery, bool authorMode);

// A node of that tree: `root` and, for a vehicle, `child`; root -1 for no selection.
struct TrainsetSelection {
  int root = -1;
  int child = -1;
};

// The trainset of the selection: the text of the trainset node (the parent of a vehicle) up to
// its first blank; "ghostview" for the free camera; empty for no selection.
QString SelectedTrainsetName(const std::vector<TrainsetNode>& tree, TrainsetSelection selection);

// The vehicle to drive: a vehicle node's text, a childless node's text ("ghostview"), or for a
// trainset its first occupied vehicle (empty when it has none); empty for no selection.
QString SelectedVehicleName(const std::vector<TrainsetNode>& tree, TrainsetSelection selection);

// Whether the simulator can start with the selection: an occupied vehicle, a trainset with one,
// or the free camera.
bool CanRunWith(const std::vector<TrainsetNode>& tree, TrainsetSelection selection);

// The status text of a selection: "Pociąg: <trainset>; Pojazd: <vehicle>".
QString SelectionStatus(const std::vector<TrainsetNode>& tree, TrainsetSelection selection);

}  // namespace ktv
