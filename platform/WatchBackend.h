#pragma once

// The ways FileWatcher is told of changes; only FileWatcher uses them.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace ktv::watch {

struct Event {
  std::filesystem::path path;  // empty: changes were lost
  bool folder = false;
  bool watchEnded = false;  // the path's file is gone or replaced; it is no longer watched
};
using EventSink = std::function<void(const std::vector<Event>&)>;

class Backend {
 public:
  virtual ~Backend() = default;
  // Whether the path is watched from now on.
  virtual bool add(const std::filesystem::path& path, bool folder) = 0;
  virtual void remove(const std::filesystem::path& path, bool folder) = 0;
};

// The system's own notices (inotify on Linux); nullptr where there are none or the system
// refuses them.
std::unique_ptr<Backend> MakeSystemBackend(EventSink sink);
std::unique_ptr<Backend> MakeQtBackend(EventSink sink);

}  // namespace ktv::watch
