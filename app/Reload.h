#pragma once

#include <chrono>
#include <optional>

namespace ktv {

// Editors write a file in steps (and often several files at once): the reload waits until the
// files have been quiet this long.
inline constexpr std::chrono::milliseconds kReloadQuiet{500};

// When the reload on change runs. Every change pushes the reload to a quiet time after it, so a
// burst of writes gives one reload. A load (a reload, or any other) takes in what changed before
// it started; what changes while it runs - the files it reads are not read all at once - is
// kept for one more reload once it has ended.
class ReloadSchedule {
 public:
  using Time = std::chrono::milliseconds;

  explicit ReloadSchedule(Time quiet = kReloadQuiet) : quiet_(quiet) {}

  // A watched file changed, went away or came back at `now`.
  void changed(Time now) { lastChange_ = now; }
  void loadStarted() {
    lastChange_.reset();
    loading_ = true;
  }
  void loadEnded() { loading_ = false; }
  // Nothing waits any more (the reload on change was turned off).
  void clear() { lastChange_.reset(); }

  bool loading() const { return loading_; }
  // When the next reload is due; nothing while no change waits. It may be due while a load
  // runs: it then runs once that load has ended.
  std::optional<Time> dueAt() const;
  // Whether to reload at `now`: a change waits, its quiet time is over and no load runs.
  bool due(Time now) const;

 private:
  Time quiet_;
  std::optional<Time> lastChange_;
  bool loading_ = false;
};

}  // namespace ktv
