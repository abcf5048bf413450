#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Scenery.h"
#include "model/WorkMode.h"
#include "render/DisplayOptions.h"
#include "render/PictureFiles.h"

namespace ktv::cli {

// What `ktv-tool render` was asked for. Defaults are those of a fresh installation.
struct RenderRequest {
  std::string sceneryFile;  // UTF-8
  std::string outFile;      // UTF-8
  PictureFormat format = PictureFormat::Png;
  int width = 800;
  int height = 600;
  DisplayOptions options;  // layers, markers, map type, overlays, transparency
  bool legend = false;
  bool miniMap = false;
  std::optional<SceneryExtents> view;  // the whole scenery when absent
  WorkMode mode = WorkMode::User;
  int accuracy = 0;  // 0: the mode's default
};

// Reads the arguments after "render". On a mistake returns nothing and sets `error` to one line
// saying what is wrong.
std::optional<RenderRequest> ParseRenderArguments(const std::vector<std::string>& args,
                                                  std::string& error);

}  // namespace ktv::cli
