#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ktv {

// Finds the file a scenery names: `name` is a Windows path (backslashes, Windows-1250 bytes)
// relative to `folder`. Where a component does not exist as written - sceneries are written on
// Windows with inconsistent letter case - it is matched case-insensitively in its folder.
// Returns nullopt when nothing matches.
std::optional<std::filesystem::path> ResolveWindowsPath(const std::filesystem::path& folder,
                                                        std::string_view name);

std::string PathToUtf8(const std::filesystem::path& path);
std::filesystem::path PathFromUtf8(std::string_view text);

}  // namespace ktv
