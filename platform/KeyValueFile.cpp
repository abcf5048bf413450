#include "KeyValueFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <climits>
#include <vector>

#include "FileErrors.h"
#include "FileWriting.h"

namespace ktv {

namespace {

// A settings file is a few kilobytes; anything this large is no file of ours, and reading it
// whole must not exhaust memory.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

// Copies of damaged files with different contents kept beside the file, at most.
constexpr int kMaxBackups = 99;

constexpr char kHeaderComment[] =
    "; Tarvo Track Viewer keeps these keys here in place of the Windows registry.\n"
    "; Each line after a [key] is name=value, the value exactly as stored; @ is the key's default\n"
    "; value. Lines in the form \"name\"=\"value\" use \\\\, \\\", \\n, \\r, \\t and \\xHH "
    "escapes.\n";

bool IsBlank(QChar c) {
  return c == u' ' || c == u'\t';
}

bool IsControl(QChar c) {
  return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool IsHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

QString Fold(const QString& text) {
  return text.toCaseFolded();
}

bool HasControl(const QString& text) {
  for (const QChar c : text) {
    if (IsControl(c)) return true;
  }
  return false;
}

bool HasOuterBlanks(const QString& text) {
  return !text.isEmpty() && (IsBlank(text.front()) || IsBlank(text.back()));
}

QString Trimmed(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.sliced(begin, end - begin).toString();
}

QString Quote(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'\\':
        out += QStringLiteral("\\\\");
        break;
      case u'"':
        out += QStringLiteral("\\\"");
        break;
      case u'\n':
        out += QStringLiteral("\\n");
        break;
      case u'\r':
        out += QStringLiteral("\\r");
        break;
      case u'\t':
        out += QStringLiteral("\\t");
        break;
      default:
        if (IsControl(c)) {
          out += QStringLiteral("\\x") +
                 QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        } else {
          out += c;
        }
    }
  }
  out += u'"';
  return out;
}

// Reads a quoted text starting at `pos` (on the opening quote); leaves `pos` after the closing one.
std::optional<QString> Unquote(QStringView line, qsizetype& pos) {
  if (pos >= line.size() || line[pos] != u'"') return std::nullopt;
  QString out;
  for (++pos; pos < line.size(); ++pos) {
    const QChar c = line[pos];
    if (c == u'"') {
      ++pos;
      return out;
    }
    if (c != u'\\') {
      out += c;
      continue;
    }
    if (++pos >= line.size()) return std::nullopt;
    switch (line[pos].unicode()) {
      case u'\\':
        out += u'\\';
        break;
      case u'"':
        out += u'"';
        break;
      case u'n':
        out += u'\n';
        break;
      case u'r':
        out += u'\r';
        break;
      case u't':
        out += u'\t';
        break;
      case u'x': {
        if (pos + 2 >= line.size() || !IsHexDigit(line[pos + 1]) || !IsHexDigit(line[pos + 2])) {
          return std::nullopt;
        }
        out += QChar(static_cast<char16_t>(line.sliced(pos + 1, 2).toUInt(nullptr, 16)));
        pos += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;  // no closing quote
}

void SkipBlanks(QStringView line, qsizetype& pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
}

// A name a plain line can carry: trimming and the first "=" would otherwise change it, and "@",
// "[", ";", "#" and a quote at its start would make the line mean something else.
bool PlainName(const QString& name) {
  if (name.isEmpty() || name == u"@" || HasControl(name) || HasOuterBlanks(name)) return false;
  if (name.contains(u'=')) return false;
  const QChar first = name.front();
  return first != u'[' && first != u';' && first != u'#' && first != u'"';
}

bool PlainValue(const QString& text) {
  return !HasControl(text) && !HasOuterBlanks(text);
}

bool PlainKeyPath(const QString& path) {
  return !HasControl(path) && !path.startsWith(u'"') && !path.endsWith(u']');
}

}  // namespace

// A "name=value" or quoted "name"="value" line from `pos` (its first non-blank); nothing when it
// is neither. The name "@" (or "") stands for the key's default value.
std::optional<KeyValueFile::Value> KeyValueFile::ParseValueLine(QStringView line, qsizetype pos) {
  Value v;
  if (line[pos] == u'"') {
    const std::optional<QString> quotedName = Unquote(line, pos);
    if (!quotedName) return std::nullopt;
    SkipBlanks(line, pos);
    if (pos == line.size() || line[pos] != u'=') return std::nullopt;
    ++pos;
    SkipBlanks(line, pos);
    const std::optional<QString> quotedValue = Unquote(line, pos);
    if (!quotedValue) return std::nullopt;
    SkipBlanks(line, pos);
    if (pos != line.size()) return std::nullopt;
    v.name = *quotedName;
    v.text = *quotedValue;
    return v;
  }
  const qsizetype equals = line.indexOf(u'=', pos);
  if (equals < 0) return std::nullopt;
  v.name = Trimmed(line.sliced(pos, equals - pos));
  if (v.name.isEmpty()) return std::nullopt;
  if (v.name == u"@") v.name.clear();
  v.text = Trimmed(line.sliced(equals + 1));
  return v;
}

QString NormalizeKeyPath(const QString& key) {
  QStringList names;
  for (const QString& part : key.split(u'\\')) {
    const QString name = Trimmed(part);
    if (!name.isEmpty()) names << name;
  }
  return names.join(u'\\');
}

KeyValueFile::KeyValueFile(QString path) : path_(std::move(path)) {
  load();
}

void KeyValueFile::load() {
  const QFileInfo info(path_);
  if (!info.exists()) {
    state_ = State::Missing;
    return;
  }
  // A folder, a device or a pipe in the file's place: opening a pipe would wait forever and a
  // device may never end, so only a plain file is read.
  if (!info.isFile()) {
    state_ = State::Unreadable;
    unreadableReason_ =
        info.isDir() ? FailureReason(std::errc::is_a_directory) : NotAPlainFileReason();
    return;
  }
  QFile file(path_);
  ClearSystemError();
  if (!file.open(QIODevice::ReadOnly)) {
    state_ = State::Unreadable;
    unreadableReason_ = FailureReason(file, LastSystemError());
    return;
  }
  ClearSystemError();
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  if (file.error() != QFileDevice::NoError) {
    state_ = State::Unreadable;
    unreadableReason_ = FailureReason(file, LastSystemError());
    return;
  }
  if (bytes.size() > kMaxFileSize) {
    state_ = State::Corrupt;
    corruptLine_ = 1;
    lostLines_ = static_cast<int>(std::min<qsizetype>(bytes.count('\n') + 1, INT_MAX));
  } else {
    parse(bytes);
    state_ = lostLines_ > 0 ? State::Corrupt : State::Loaded;
  }
  if (state_ == State::Corrupt) keepBackup(bytes, info.size());
}

void KeyValueFile::keepBackup(const QByteArray& head, qint64 size) {
  // The store is opened several times in a run; each open finds the same damage and must not
  // leave a further copy of it.
  for (int n = 1; n <= kMaxBackups; ++n) {
    const QString candidate =
        path_ + (n == 1 ? QStringLiteral(".bad") : QStringLiteral(".bad%1").arg(n));
    const QFileInfo info(candidate);
    if (!info.exists() && !info.isSymLink()) {
      if (QFile::copy(path_, candidate)) backupPath_ = candidate;
      return;
    }
    if (info.isFile() && info.size() == size) {
      QFile earlier(candidate);
      if (earlier.open(QIODevice::ReadOnly) && earlier.read(head.size()) == head) {
        backupPath_ = candidate;
        return;
      }
    }
  }
}

void KeyValueFile::parse(const QByteArray& bytes) {
  keys_.clear();
  corruptLine_ = 0;
  lostLines_ = 0;
  const auto lose = [this](int line) {
    if (corruptLine_ == 0) corruptLine_ = line;
    ++lostLines_;
  };

  QString current;  // the root key until the first section
  bool inLostSection = false;
  // Decoded whole when it is all UTF-8 (the usual case), else line by line so that a byte that is
  // not UTF-8 loses only its line.
  QStringList lines;
  std::vector<bool> notUtf8;
  QStringDecoder whole(QStringDecoder::Utf8);
  const QString text = whole(bytes);
  if (!whole.hasError()) {
    lines = text.split(u'\n');
  } else {
    for (const QByteArray& raw : bytes.split('\n')) {
      QStringDecoder decoder(QStringDecoder::Utf8);
      lines << decoder(raw);
      notUtf8.push_back(decoder.hasError());
    }
  }
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(std::min<qsizetype>(i + 1, INT_MAX));
    if (!notUtf8.empty() && notUtf8[static_cast<std::size_t>(i)]) {
      lose(lineNumber);
      continue;
    }
    QStringView line = lines[i];
    if (line.endsWith(u'\r')) line.chop(1);
    qsizetype pos = 0;
    SkipBlanks(line, pos);
    if (pos == line.size() || line[pos] == u';' || line[pos] == u'#') continue;

    if (line[pos] == u'[') {
      qsizetype end = line.size();
      while (end > pos && IsBlank(line[end - 1])) --end;
      std::optional<QString> path;
      if (end - pos >= 2 && line[end - 1] == u']') {
        QStringView inside = line.sliced(pos + 1, end - pos - 2);
        if (!inside.startsWith(u'"')) {
          path = inside.toString();
        } else {
          qsizetype at = 0;
          path = Unquote(inside, at);
          if (at != inside.size()) path.reset();
        }
      }
      // Values below a section line not understood would land in the wrong key: they are lost
      // with it.
      inLostSection = !path.has_value();
      if (inLostSection) {
        lose(lineNumber);
        continue;
      }
      current = NormalizeKeyPath(*path);
      keyFor(current).created = true;
      continue;
    }
    if (inLostSection) {
      lose(lineNumber);
      continue;
    }

    std::optional<Value> read = ParseValueLine(line, pos);
    if (!read) {
      lose(lineNumber);
      continue;
    }
    Key& key = keyFor(current);
    // A repeated name: the later line wins, as in other INI readers.
    if (Value* existing = key.find(Fold(read->name))) {
      existing->text = std::move(read->text);
    } else {
      key.byFoldedName.insert(Fold(read->name), key.values.size());
      key.values.push_back(std::move(*read));
    }
  }
}

KeyValueFile::Value* KeyValueFile::Key::find(const QString& foldedName) {
  const auto it = byFoldedName.constFind(foldedName);
  return it == byFoldedName.constEnd() ? nullptr : &values[*it];
}

const KeyValueFile::Value* KeyValueFile::Key::find(const QString& foldedName) const {
  const auto it = byFoldedName.constFind(foldedName);
  return it == byFoldedName.constEnd() ? nullptr : &values[*it];
}

KeyValueFile::Key& KeyValueFile::keyFor(const QString& normalizedPath) {
  auto [it, inserted] = keys_.try_emplace(Fold(normalizedPath));
  if (inserted) it->second.path = normalizedPath;
  return it->second;
}

bool KeyValueFile::keyExists(const QString& key) const {
  const QString folded = Fold(NormalizeKeyPath(key));
  if (folded.isEmpty()) return true;  // the root
  if (keys_.count(folded)) return true;
  // A key exists also when only keys below it were written.
  const QString prefix = folded + u'\\';
  const auto below = keys_.lower_bound(prefix);
  return below != keys_.end() && below->first.startsWith(prefix);
}

std::optional<QString> KeyValueFile::value(const QString& key, const QString& name) const {
  const auto it = keys_.find(Fold(NormalizeKeyPath(key)));
  if (it == keys_.end()) return std::nullopt;
  if (const Value* v = it->second.find(Fold(name))) return v->text;
  return std::nullopt;
}

void KeyValueFile::createKey(const QString& key) {
  const QString path = NormalizeKeyPath(key);
  if (keyExists(path)) return;
  keyFor(path).created = true;
  changed_ = true;
}

void KeyValueFile::setValue(const QString& key, const QString& name, const QString& text) {
  Key& k = keyFor(NormalizeKeyPath(key));
  const QString folded = Fold(name);
  if (Value* v = k.find(folded)) {
    if (v->text != text) {
      v->text = text;
      changed_ = true;
    }
    return;
  }
  k.byFoldedName.insert(folded, k.values.size());
  k.values.push_back({name, text});
  changed_ = true;
}

QByteArray KeyValueFile::serialize() const {
  QString out = QString::fromLatin1(kHeaderComment);
  for (const auto& [folded, key] : keys_) {
    if (key.values.empty() && !key.created) continue;
    if (!key.path.isEmpty()) {
      out += u'\n';
      out += u'[';
      out += PlainKeyPath(key.path) ? key.path : Quote(key.path);
      out += QStringLiteral("]\n");
    }
    for (const Value& v : key.values) {
      if ((v.name.isEmpty() || PlainName(v.name)) && PlainValue(v.text)) {
        out += v.name.isEmpty() ? QStringLiteral("@") : v.name;
        out += u'=';
        out += v.text;
      } else {
        out += Quote(v.name);
        out += u'=';
        out += Quote(v.text);
      }
      out += u'\n';
    }
  }
  return out.toUtf8();
}

std::optional<QString> KeyValueFile::save() {
  // Whatever is there may hold settings we could not see; only its owner may replace it.
  if (state_ == State::Unreadable) {
    return FileFailure(
        path_, QStringLiteral("nie udało się go odczytać (%1), więc pozostawiono go bez zmian")
                   .arg(unreadableReason_));
  }
  // A file read only in part may have been edited by hand: it is replaced only once a copy of it
  // is safe.
  if (state_ == State::Corrupt && backupPath_.isEmpty()) {
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) keepBackup(file.read(kMaxFileSize + 1), file.size());
    if (backupPath_.isEmpty()) {
      return FileFailure(path_, QStringLiteral("nie udało się zachować kopii pliku, którego "
                                               "część była nieczytelna"));
    }
  }
  if (std::optional<QString> failure = WriteFileAtomically(path_, serialize())) return failure;
  state_ = State::Loaded;
  changed_ = false;
  return std::nullopt;
}

StoreDamage KeyValueFile::damage() const {
  StoreDamage d;
  d.location = path_;
  if (state_ == State::Unreadable) {
    d.kind = StoreDamage::Kind::Unreadable;
    d.reason = unreadableReason_;
  }
  if (state_ == State::Corrupt) {
    d.kind = StoreDamage::Kind::Damaged;
    d.lostLines = lostLines_;
    d.backupPath = backupPath_;
  }
  return d;
}

}  // namespace ktv
