#include "SceneryFiles.h"

#include <system_error>

namespace fs = std::filesystem;

namespace ktv {

namespace {

// Files kept for later reads: each at most this large, all of them together at most this much.
constexpr std::uintmax_t kMaxKeptFile = std::uintmax_t{16} << 20;
constexpr std::size_t kMaxKeptBytes = std::size_t{64} << 20;

[[noreturn]] void ThrowUnreadable(const fs::path& path) {
  throw SceneryFileError("Nie można odczytać pliku " + PathToUtf8(path));
}

}  // namespace

const SceneryFiles::Target& SceneryFiles::targetFor(fs::path path) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(path, ec);
  if (ec) canonical = path;
  std::unique_ptr<Known>& known = known_[canonical.native()];
  if (!known) known = std::make_unique<Known>();
  return targets_.emplace_back(Target{std::move(path), std::move(canonical), known.get()});
}

const SceneryFiles::Target* SceneryFiles::resolve(const fs::path& folder, std::string_view name) {
  // The folder as the system spells paths (wide on Windows), a nul, and the name's bytes, each one
  // character: a key for each pair, without converting the folder on every include line.
  fs::path::string_type key = folder.native();
  key += fs::path::value_type{0};
  key.append(name.begin(), name.end());
  const auto found = byName_.find(key);
  if (found != byName_.end()) return found->second;

  const Target* target = nullptr;
  const std::optional<fs::path> path = ResolveWindowsPath(folder, name, &listings_);
  std::error_code ec;
  if (path && fs::is_regular_file(*path, ec)) target = &targetFor(*path);
  byName_.emplace(std::move(key), target);
  return target;
}

const SceneryFiles::Target& SceneryFiles::mainFile(const fs::path& path) {
  return targetFor(path);
}

std::uintmax_t SceneryFiles::size(const Target& target) {
  if (target.known->kept) return target.known->kept->size();
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(target.path, ec);
  return ec ? 0 : size;
}

TextBuffer& SceneryFiles::levelBuffer(std::size_t level) {
  while (levels_.size() <= level) levels_.push_back(std::make_unique<TextBuffer>());
  return *levels_[level];
}

const TextBuffer& SceneryFiles::text(const Target& target, std::size_t level, std::uintmax_t size) {
  Known& known = *target.known;
  ++known.reads;
  if (known.kept) return *known.kept;

  // A file read a second time is likely to be read again: kept when there is room.
  const bool keep = known.reads >= 2 && size <= kMaxKeptFile && keptBytes_ + size <= kMaxKeptBytes;
  std::unique_ptr<TextBuffer> kept = keep ? std::make_unique<TextBuffer>() : nullptr;
  TextBuffer& into = keep ? *kept : levelBuffer(level);
  switch (into.readFile(target.path)) {
    case TextBuffer::ReadResult::Read:
      break;
    case TextBuffer::ReadResult::CannotOpen:
      throw SceneryFileError("Nie można otworzyć pliku " + PathToUtf8(target.path));
    case TextBuffer::ReadResult::CannotRead:
      ThrowUnreadable(target.path);
  }
  if (!keep) return into;
  keptBytes_ += kept->size();
  known.kept = std::move(kept);
  return *known.kept;
}

void SceneryFiles::checkIntact(const Target& target, const TextBuffer& text) {
  if (text.damaged()) ThrowUnreadable(target.path);
}

}  // namespace ktv
