#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "KeyValueStore.h"

namespace ktv {

// The registry stand-in as one text file that a person can read and edit:
//
//   ; comment
//   [KTV\Bounds]
//   MFX1=120
//   @=the key's default value
//   "name with = or control characters"="C-style escaped text\n"
//
// A plain line holds a value exactly as stored (backslashes, "$", "%" and Polish letters in
// UTF-8 kept as they are); only the blanks around name and value are dropped. Text that a plain
// line could not carry - line breaks and other control characters, blanks at either end, a name
// with "=" - is written in the quoted form instead, with \\ \" \n \r \t and \xHH escapes.
// Values before the first section belong to the root key.
class KeyValueFile : public KeyValueStore {
 public:
  enum class State {
    Missing,     // no file yet: every value reads as missing
    Loaded,      // read and understood
    Unreadable,  // exists but could not be read (no rights, a folder or a pipe in its place)
    Corrupt,     // read, but some lines were not understood and are left out
  };

  // Reads the file at once. A file that cannot be read reads as empty and is never replaced. Of a
  // file read only in part, only the lines not understood are lost: the whole file is first
  // copied to a backup beside it (backupPath()), and saving replaces it.
  explicit KeyValueFile(QString path);

  State state() const { return state_; }
  // The line of the first thing not understood, for a Corrupt file (1-based).
  int corruptLine() const { return corruptLine_; }
  // How many lines of a Corrupt file were left out.
  int lostLines() const { return lostLines_; }
  // Where the copy of a Corrupt file is: settings.ini.bad, or settings.ini.bad2 and on when an
  // earlier copy with other contents is there (never replaced). Empty when no copy could be made;
  // save() then refuses to replace the file.
  QString backupPath() const { return backupPath_; }

  bool keyExists(const QString& key) const override;
  std::optional<QString> value(const QString& key, const QString& name) const override;
  void createKey(const QString& key) override;
  void setValue(const QString& key, const QString& name, const QString& text) override;
  bool hasChanges() const override { return changed_; }
  // Writes the whole file to a temporary file beside it and renames that over the old one, so a
  // failure (a full disk, no rights) leaves the old file as it was. Refuses to replace anything
  // that is not a plain file, or a file that could not be read.
  std::optional<QString> save() override;
  StoreDamage damage() const override;
  QString location() const override { return path_; }

  // The file's text for the current contents; save() writes exactly this.
  QByteArray serialize() const;

 private:
  struct Value {
    QString name;
    QString text;
  };
  struct Key {
    QString path;               // spelled as first created
    bool created = false;       // created explicitly, so it is written even without values
    std::vector<Value> values;  // in the order they were first written
    QHash<QString, std::size_t> byFoldedName;  // index into values

    Value* find(const QString& foldedName);
    const Value* find(const QString& foldedName) const;
  };

  static std::optional<Value> ParseValueLine(QStringView line, qsizetype pos);
  Key& keyFor(const QString& normalizedPath);
  void load();
  // Fills the contents from `bytes`, leaving out (and counting) the lines not understood: those
  // not valid UTF-8, those of no known form, and the values below a section line not understood.
  void parse(const QByteArray& bytes);
  // Copies the file to the first backup name that is free or holds a copy already (the same
  // size, beginning with `head`).
  void keepBackup(const QByteArray& head, qint64 size);

  QString path_;
  State state_ = State::Missing;
  QString unreadableReason_;  // for Unreadable: why (FailureReason())
  int corruptLine_ = 0;
  int lostLines_ = 0;
  QString backupPath_;
  bool changed_ = false;
  std::map<QString, Key> keys_;  // by case-folded path, so the file lists them sorted
};

// "KTV\\Bounds\\" and "\\KTV\\\\Bounds" both name "KTV\Bounds": empty names between
// backslashes are dropped, as are blanks around each name.
QString NormalizeKeyPath(const QString& key);

}  // namespace ktv
