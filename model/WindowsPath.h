#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ktv {

// The entries of folders by their ASCII-lower-cased names, each listed once when first asked
// for: a scenery names hundreds of files in a folder in another letter case, or missing, and
// each would otherwise read the whole folder again. For the span of one load, when the folders
// do not change.
class FolderListings {
 public:
  // The first entry of `folder` (in the order the folder lists them) whose name equals
  // `lowerName` without regard to ASCII letter case; empty when none does.
  std::filesystem::path find(const std::filesystem::path& folder, const std::string& lowerName);

 private:
  std::unordered_map<std::string, std::unordered_map<std::string, std::filesystem::path>> folders_;
};

// Finds the file a scenery names: `name` is a Windows path (backslashes, Windows-1250 bytes)
// relative to `folder`. Where a component does not exist as written - sceneries are written on
// Windows with inconsistent letter case - it is matched case-insensitively in its folder, using
// `listings` when given. Returns nullopt when nothing matches.
std::optional<std::filesystem::path> ResolveWindowsPath(const std::filesystem::path& folder,
                                                        std::string_view name,
                                                        FolderListings* listings = nullptr);

// Where a file that `name` (as above) names would appear once it is made: the deepest folder on
// the way to it that exists now. For a name that names an existing file, its folder.
std::filesystem::path DeepestFolderOnTheWay(const std::filesystem::path& folder,
                                            std::string_view name,
                                            FolderListings* listings = nullptr);

std::string PathToUtf8(const std::filesystem::path& path);
std::filesystem::path PathFromUtf8(std::string_view text);

}  // namespace ktv
