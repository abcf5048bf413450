#include "KeyValueFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "FileWriting.h"

namespace ktv {

namespace {

// A settings file is a few kilobytes; anything this large is no file of ours, and reading it
// whole must not exhaust memory.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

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
    return;
  }
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) {
    state_ = State::Unreadable;
    return;
  }
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  if (file.error() != QFileDevice::NoError) {
    state_ = State::Unreadable;
    return;
  }
  if (bytes.size() > kMaxFileSize) {
    state_ = State::Corrupt;
    corruptLine_ = 1;
    return;
  }
  state_ = parse(bytes) ? State::Loaded : State::Corrupt;
}

bool KeyValueFile::parse(const QByteArray& bytes) {
  keys_.clear();
  corruptLine_ = 0;
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(bytes);
  const auto fail = [this](int line) {
    keys_.clear();
    corruptLine_ = line;
    return false;
  };
  if (decoder.hasError()) return fail(1);

  QString current;  // the root key until the first section
  const QStringList lines = text.split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QStringView line = lines[i];
    if (line.endsWith(u'\r')) line.chop(1);
    const int lineNumber = static_cast<int>(i) + 1;
    qsizetype pos = 0;
    SkipBlanks(line, pos);
    if (pos == line.size() || line[pos] == u';' || line[pos] == u'#') continue;

    if (line[pos] == u'[') {
      qsizetype end = line.size();
      while (end > pos && IsBlank(line[end - 1])) --end;
      if (end - pos < 2 || line[end - 1] != u']') return fail(lineNumber);
      QStringView inside = line.sliced(pos + 1, end - pos - 2);
      QString path;
      if (inside.startsWith(u'"')) {
        qsizetype at = 0;
        const std::optional<QString> quoted = Unquote(inside, at);
        if (!quoted || at != inside.size()) return fail(lineNumber);
        path = *quoted;
      } else {
        path = inside.toString();
      }
      current = NormalizeKeyPath(path);
      keyFor(current).created = true;
      continue;
    }

    QString name;
    QString value;
    if (line[pos] == u'"') {
      const std::optional<QString> quotedName = Unquote(line, pos);
      if (!quotedName) return fail(lineNumber);
      SkipBlanks(line, pos);
      if (pos == line.size() || line[pos] != u'=') return fail(lineNumber);
      ++pos;
      SkipBlanks(line, pos);
      const std::optional<QString> quotedValue = Unquote(line, pos);
      if (!quotedValue) return fail(lineNumber);
      SkipBlanks(line, pos);
      if (pos != line.size()) return fail(lineNumber);
      name = *quotedName;
      value = *quotedValue;
    } else {
      const qsizetype equals = line.indexOf(u'=', pos);
      if (equals < 0) return fail(lineNumber);
      name = Trimmed(line.sliced(pos, equals - pos));
      if (name.isEmpty()) return fail(lineNumber);
      if (name == u"@") name.clear();
      value = Trimmed(line.sliced(equals + 1));
    }
    Key& key = keyFor(current);
    bool replaced = false;
    for (Value& existing : key.values) {
      if (Fold(existing.name) == Fold(name)) {
        existing.text = value;  // a repeated name: the later line wins, as in other INI readers
        replaced = true;
      }
    }
    if (!replaced) key.values.push_back({name, value});
  }
  return true;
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
  const QString folded = Fold(name);
  for (const Value& v : it->second.values) {
    if (Fold(v.name) == folded) return v.text;
  }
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
  for (Value& v : k.values) {
    if (Fold(v.name) == folded) {
      if (v.text != text) {
        v.text = text;
        changed_ = true;
      }
      return;
    }
  }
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
  // A file we could not understand may have been edited by hand: keep it for its owner rather
  // than lose it to the rewrite.
  if (state_ == State::Corrupt) {
    QFile::remove(backupPath());
    if (!QFile::copy(path_, backupPath())) {
      return QStringLiteral("%1: cannot keep a copy of the file that could not be read")
          .arg(backupPath());
    }
  }
  if (std::optional<QString> failure = WriteFileAtomically(path_, serialize())) return failure;
  state_ = State::Loaded;
  changed_ = false;
  return std::nullopt;
}

}  // namespace ktv
