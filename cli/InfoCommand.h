#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Scenery.h"
#include "model/SceneryLoad.h"
#include "model/WorkMode.h"

namespace ktv::cli {

// What `ktv-tool info` was asked for.
struct InfoRequest {
  std::string sceneryFile;  // UTF-8
  WorkMode mode = WorkMode::User;
  int accuracy = 0;  // 0: the mode's default
  // Missing includes, parse errors and an empty scenery fail the command too.
  bool strict = false;
};

// Reads the arguments after "info". On a mistake returns nothing and sets `error` to one line
// saying what is wrong.
std::optional<InfoRequest> ParseInfoArguments(const std::vector<std::string>& args,
                                              std::string& error);

// Why a strict check fails the load ("2 missing includes, 1 parse error"), or nothing when it
// passes. A stopped read is not among the reasons: it fails every check on its own.
std::optional<std::string> StrictFailure(const Scenery& scenery, const LoadOutcome& outcome);

// The summary `ktv-tool info` prints: one JSON object, keys in a fixed order.
std::string SummaryJson(const Scenery& scenery, const LoadOutcome& outcome,
                        std::uint16_t curveSteps);

}  // namespace ktv::cli
