#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace ktv {

// A tree of keys holding named string values, shaped like the Windows registry: a key is a path of
// names separated by backslashes ("KTV\Bounds"), relative to the store's root, and names of keys
// and values compare without regard to letter case. The empty value name stands for the key's
// default (unnamed) value.
//
// Changes are collected and made lasting together by save(), so that a failure can be reported
// once and, for the file store, never leaves a half-written file.
// What opening a store found wrong with it.
struct StoreDamage {
  enum class Kind {
    None,
    Unreadable,  // exists but could not be read: reads as empty and is never replaced
    Damaged,     // read in part: the lines not understood are left out
  };
  Kind kind = Kind::None;
  int lostLines = 0;   // for Damaged
  QString location;    // the store's file
  QString reason;      // for Unreadable: why it could not be read, in the user's words
  QString backupPath;  // for Damaged: the copy of the whole file; empty when none could be made
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual bool keyExists(const QString& key) const = 0;
  virtual std::optional<QString> value(const QString& key, const QString& name) const = 0;
  // Both create the key, and the keys above it, when missing.
  virtual void createKey(const QString& key) = 0;
  virtual void setValue(const QString& key, const QString& name, const QString& text) = 0;

  // True when something was created or changed since opening or the last successful save.
  virtual bool hasChanges() const = 0;
  // Makes the changes lasting. Returns what went wrong, or nothing on success.
  virtual std::optional<QString> save() = 0;
  // Where the store lives, for messages ("/home/u/.config/VelkarSoft/settings.ini").
  virtual QString location() const = 0;
  // What opening found wrong; the registry is never damaged in this sense.
  virtual StoreDamage damage() const { return {}; }
};

// The two roots the viewer uses: HKEY_LOCAL_MACHINE\SOFTWARE\VelkarSoft for its settings and
// HKEY_CLASSES_ROOT for the file type of sceneries.
enum class StoreRoot { Settings, Classes };

// The environment variable that names the settings file instead of the user's; the classes file
// then lies beside it. Tests always set it, so that they never touch the user's own files.
inline constexpr char kSettingsFileVariable[] = "KTV_SETTINGS_FILE";

// Opens the store of `root`: on Windows the registry, unless the variable above names a file;
// elsewhere (and then) a text file. Never fails: a store that cannot be read reads as empty.
std::unique_ptr<KeyValueStore> OpenStore(StoreRoot root);

// The files that stand in for the registry: the variable above, else
// $XDG_CONFIG_HOME/VelkarSoft/settings.ini (~/.config when unset); classes.ini beside it.
QString SettingsFilePath();
QString ClassesFilePath();

// $XDG_CONFIG_HOME and $XDG_DATA_HOME with their fallbacks ~/.config and ~/.local/share. The
// freedesktop rules ignore a relative path in these variables.
QString ConfigHomeFolder();
QString DataHomeFolder();

}  // namespace ktv
