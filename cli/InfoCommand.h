#pragma once

#include <cstdint>
#include <string>

#include "model/Scenery.h"
#include "model/SceneryLoad.h"

namespace ktv::cli {

// The summary `ktv-tool info` prints: one JSON object, keys in a fixed order.
std::string SummaryJson(const Scenery& scenery, const LoadOutcome& outcome,
                        std::uint16_t curveSteps);

}  // namespace ktv::cli
