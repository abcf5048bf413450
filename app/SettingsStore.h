#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/KeyValueStore.h"

namespace ktv {

// The viewer's settings below the root key (HKEY_LOCAL_MACHINE\SOFTWARE\VelkarSoft, or the file
// that stands in for it), every value stored as a string:
//   string   the text itself
//   integer  decimal; read also from "$"-hexadecimal
//   boolean  "1" or "0"; read as an integer, any value other than 0 being true
//   colour   a colour name or "$" and eight hex digits (ColorText.h)
// A missing value, or a text that does not convert, reads as the caller's default.
//
// Each user opens the store, reads or writes, and closes it again; writes become lasting at
// close(), all together.
class SettingsStore {
 public:
  using Opener = std::function<std::unique_ptr<KeyValueStore>()>;

  // The user's store (OpenStore(StoreRoot::Settings)).
  SettingsStore();
  // Any store, opened by `opener` at each open().
  explicit SettingsStore(Opener opener);
  ~SettingsStore();

  // Opens the root key. A store that cannot be read reads as empty, so every value reads as its
  // default; nothing is created until a write is closed.
  void open();
  bool isOpen() const { return store_ != nullptr; }

  QString readString(const QString& key, const QString& name, const QString& fallback) const;
  int readInteger(const QString& key, const QString& name, int fallback) const;
  bool readBoolean(const QString& key, const QString& name, bool fallback) const;
  QColor readColor(const QString& key, const QString& name, const QColor& fallback) const;

  // A write creates its key when missing.
  void writeString(const QString& key, const QString& name, const QString& text);
  void writeInteger(const QString& key, const QString& name, int value);
  void writeBoolean(const QString& key, const QString& name, bool value);
  void writeColor(const QString& key, const QString& name, const QColor& color);

  // Releases the store, first making the writes lasting when there were any. Returns the text to
  // show the user when that failed (the old settings are then left as they were), else nothing.
  // A settings file that exists but could not be read is never replaced: close() then returns
  // its failure text.
  std::optional<QString> close();

  // What the last open() found wrong with the store, also after its close()
  // (StoreDamage::Kind::Unreadable: a close with writes reports instead of replacing the file;
  // Damaged: some lines were left out, and a copy of the whole file was kept).
  const StoreDamage& damage() const { return damage_; }

  // The warning to show the user once per run, when the last opened store was a settings file
  // read only in part: which file, that the lines not understood read as defaults, and where the
  // copy of the whole file is (or that none could be kept, so the file will not be replaced); or
  // a file that could not be read at all (a folder or a pipe in its place, no rights): which,
  // why, and that every setting reads as its default and the file will not be replaced.
  // Nothing when the store was sound, and after the first call that returned a notice.
  std::optional<QString> takeDamageNotice();

 private:
  KeyValueStore& store() const;

  Opener opener_;
  std::unique_ptr<KeyValueStore> store_;
  StoreDamage damage_;
  bool damageNoticed_ = false;
};

}  // namespace ktv
