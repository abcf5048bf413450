#pragma once

#include <QImage>

namespace ktv {

// The tree pictures of the track properties window, 21 × 15 pixels, indexed by the vehicle kind:
// 0 unoccupied locomotive, 1 occupied locomotive, 2 unoccupied car, 3 occupied car. An occupied
// vehicle has a driver (a yellow figure) in its window.
QImage VehiclePicture(int kind);
inline constexpr int kVehiclePictureCount = 4;

// The pictures of the named-track list's buttons, 16 × 16 pixels: 0 the animated zoom (a
// magnifier with motion lines), 1 the properties window, 2 showing the track on the map.
QImage TrackListButtonPicture(int index);

}  // namespace ktv
