#pragma once

#include <QString>
#include <string_view>

#include "model/SceneryStatistics.h"

namespace ktv {

struct ListTexts {
  QString count, length;
};

// The cells of the scenery properties window for computed statistics.
struct SceneryPropertiesTexts {
  QString fileName;
  QString area;    // "1 234 km2"
  QString memory;  // "0,25 MB"
  ListTexts tracks, traction, roads, rivers;
  QString meanSpeed;     // "87 km/h"; "0 km/h" without track
  QString meanGradient;  // "3‰"; "0‰" without track
};

// The texts before anything is computed.
SceneryPropertiesTexts ResetSceneryPropertiesTexts();

// `fileName` is the scenery's file as the user sees it.
SceneryPropertiesTexts FormatSceneryStatistics(const SceneryStatistics& statistics,
                                               const QString& fileName);

}  // namespace ktv
