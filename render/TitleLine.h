#pragma once

#include <string_view>

namespace ktv {

// The program's name and version as it appears on saved and printed pictures. A header of its
// own, without Qt, so that the parts of ktv-tool that draw nothing can name the program too.
inline constexpr std::string_view kTitleLine = "Tarvo Track Viewer 0.9.16.120 PreFEx";

}  // namespace ktv
