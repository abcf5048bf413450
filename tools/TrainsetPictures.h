#pragma once

#include <QPixmap>
#include <QSize>

namespace ktv {

inline constexpr QSize kTrainsetPictureSize{21, 15};

// The pictures of the trainset tree, 21 × 15 pixels: 0 a locomotive, 1 a locomotive with its
// driver, 2 a car, 3 a car with passengers, 4 the free camera ("ghostview"). Occupied vehicles
// are drawn in colour, empty ones in grey.
QPixmap TrainsetPicture(int index);

}  // namespace ktv
