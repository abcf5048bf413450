#pragma once

#include <QString>
#include <array>

namespace ktv {

inline constexpr int kRecentFileMenuSlots = 9;

// One entry of "Ostatnio otwarte": the caption is the file name, the path (also the item's hint)
// the full path as it was loaded.
struct RecentFile {
  QString caption;
  QString path;
  bool visible = false;

  bool operator==(const RecentFile&) const = default;
};

// The recent-files list: nine slots of which the first `count` (0..9, the "MRUListPos" setting)
// are in use; slot 0 is the most recent.
class RecentFiles {
 public:
  explicit RecentFiles(int count = 5);

  int count() const { return count_; }
  const RecentFile& slot(int i) const { return slots_.at(static_cast<std::size_t>(i)); }

  // Fills a slot from the stored caption and path; shown when the path is not empty. Slots beyond
  // the count are left alone.
  void restore(int i, const QString& caption, const QString& path);

  // Puts `path` at the top: a path already in the list (same text, letter case counts) moves up
  // from where it was, a new one pushes the last entry out; at the top already, nothing changes.
  void record(const QString& path);

 private:
  int count_;
  std::array<RecentFile, kRecentFileMenuSlots> slots_{};
};

// The text after the last backslash, slash or colon of a path.
QString RecentFileCaption(const QString& path);

}  // namespace ktv
