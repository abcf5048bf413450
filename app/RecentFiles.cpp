/*
 * Keeps the recent-files slots: restore fills them from stored text, and record moves a path to
 * slot 0 by shifting each entry before the path's old place down one.
 */
#include "RecentFiles.h"

#include <algorithm>

namespace ktv {

RecentFiles::RecentFiles(int count) : count_(std::clamp(count, 0, kRecentFileMenuSlots)) {}

void RecentFiles::restore(int i, const QString& caption, const QString& path) {
  if (i < 0 || i >= count_) return;
  slots_[static_cast<std::size_t>(i)] = {caption, path, !path.isEmpty()};
}

void RecentFiles::record(const QString& path) {
  // With no slot in use there is nowhere to record.
  if (count_ == 0) return;
  // When the path is not in the list, the last slot in use is overwritten; e.g. with count 5,
  // slots 0..3 move to 1..4 and the old slot 4 is dropped.
  int found = count_ - 1;
  for (int i = 0; i < count_; ++i) {
    if (slots_[static_cast<std::size_t>(i)].path == path) {
      found = i;
      break;
    }
  }
  if (found == 0 && slots_[0].path == path) return;
  for (int k = found; k >= 1; --k) {
    slots_[static_cast<std::size_t>(k)] = slots_[static_cast<std::size_t>(k - 1)];
  }
  slots_[0] = {RecentFileCaption(path), path, true};
}

QString RecentFileCaption(const QString& path) {
  qsizetype cut = -1;
  for (const QChar separator : {QChar('\\'), QChar('/'), QChar(':')}) {
    cut = std::max(cut, path.lastIndexOf(separator));
  }
  return path.mid(cut + 1);
}

}  // namespace ktv
