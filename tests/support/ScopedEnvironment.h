/*
 * Each set or unset first records the variable's current state, and the destructor replays those
 * records to put the environment back.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace ktv::test {

// Sets environment variables for one test and puts the old values back when it goes.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    // Restores in reverse order: setting A to x and then to y saves [original, x], so x comes back
    // first and the original last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->wasSet) {
        qputenv(it->name.constData(), it->value);
      } else {
        qunsetenv(it->name.constData());
      }
    }
  }

  void set(const char* name, const QString& value) {
    remember(name);
    qputenv(name, value.toLocal8Bit());
  }
  void unset(const char* name) {
    remember(name);
    qunsetenv(name);
  }

 private:
  struct Saved {
    QByteArray name;
    bool wasSet;
    QByteArray value;
  };
  void remember(const char* name) {
    // wasSet is kept apart from the value because an unset variable and an empty one both read
    // back as an empty value.
    saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
  }
  std::vector<Saved> saved_;
};

}  // namespace ktv::test
