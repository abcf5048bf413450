#include "WindowsPath.h"

#include <system_error>
#include <vector>

#include "TextCodec.h"

namespace fs = std::filesystem;

namespace ktv {

namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

bool HasHighBytes(std::string_view s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// The spellings a component may have on disk: its bytes as written, and, for names with
// Polish letters, the same name in UTF-8.
std::vector<std::string> Spellings(std::string_view component) {
  if (!HasHighBytes(component)) return {std::string(component)};
#ifdef _WIN32
  return {Cp1250ToUtf8(component)};  // Windows file names are Unicode; raw bytes are no name
#else
  return {std::string(component), Cp1250ToUtf8(component)};
#endif
}

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

std::optional<fs::path> FindComponent(const fs::path& folder, std::string_view component,
                                      FolderListings* listings) {
  std::error_code ec;
  const std::vector<std::string> spellings = Spellings(component);
  for (const std::string& spelling : spellings) {
    fs::path candidate = folder / PathFromUtf8(spelling);
    if (fs::exists(candidate, ec)) return candidate;
  }
  if (listings != nullptr) {
    // In the order of the spellings, as the walk below matches them entry by entry: a folder
    // holding both spellings is no case either gets right.
    for (const std::string& spelling : spellings) {
      fs::path found = listings->find(folder, LowerAscii(spelling));
      if (!found.empty()) return folder / found;
    }
    return std::nullopt;
  }
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string entry = PathToUtf8(it->path().filename());
    for (const std::string& spelling : spellings) {
      if (EqualIgnoringAsciiCase(entry, spelling)) return folder / it->path().filename();
    }
  }
  return std::nullopt;
}

}  // namespace

fs::path FolderListings::find(const fs::path& folder, const std::string& lowerName) {
  auto [it, listed] = folders_.try_emplace(PathToUtf8(folder));
  if (listed) {
    std::error_code ec;
    fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, ec);
    for (; !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
      const fs::path name = entry->path().filename();
      it->second.try_emplace(LowerAscii(PathToUtf8(name)), name);  // the first one listed
    }
  }
  const auto found = it->second.find(lowerName);
  return found == it->second.end() ? fs::path() : found->second;
}

namespace {

// How far `name` leads from `folder`: the path it reached, and whether that is the whole name.
struct Walk {
  fs::path reached;
  bool whole = false;
};

Walk WalkWindowsPath(const fs::path& folder, std::string_view name, FolderListings* listings) {
  Walk walk{folder};
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t stop = name.find_first_of("\\/", start);
    if (stop == std::string_view::npos) stop = name.size();
    const std::string_view component = name.substr(start, stop - start);
    start = stop + 1;
    if (component.empty() || component == ".") continue;  // Windows collapses "a\\b" and ".\"
    if (component == "..") {
      walk.reached /= "..";
      continue;
    }
    const std::optional<fs::path> found = FindComponent(walk.reached, component, listings);
    if (!found) return walk;
    walk.reached = *found;
  }
  walk.whole = true;
  return walk;
}

}  // namespace

std::optional<fs::path> ResolveWindowsPath(const fs::path& folder, std::string_view name,
                                           FolderListings* listings) {
  Walk walk = WalkWindowsPath(folder, name, listings);
  if (!walk.whole) return std::nullopt;
  return std::move(walk.reached);
}

fs::path DeepestFolderOnTheWay(const fs::path& folder, std::string_view name,
                               FolderListings* listings) {
  const Walk walk = WalkWindowsPath(folder, name, listings);
  fs::path reached = walk.whole ? walk.reached.parent_path() : walk.reached;
  // A ".." past a folder that is gone leads nowhere that exists: up to what does.
  std::error_code ec;
  while (!reached.empty() && !fs::is_directory(reached, ec)) {
    fs::path parent = reached.parent_path();
    if (parent == reached) break;
    reached = std::move(parent);
  }
  return reached;
}

std::string PathToUtf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {reinterpret_cast<const char*>(text.data()), text.size()};
}

fs::path PathFromUtf8(std::string_view text) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

}  // namespace ktv
