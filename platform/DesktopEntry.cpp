/*
 * Writes and reads the desktop-entry string escapes, Exec values and key groups. DesktopExecValue
 * quotes each argument and then applies the string escapes; SplitDesktopExec undoes them in the
 * reverse order, first unescaping, then parsing quotes and "%%". ReadDesktopGroup reads one group
 * line by line and keeps raw values for those two to decode.
 */
#include "DesktopEntry.h"

#include <QFile>
#include <QStringDecoder>

namespace ktv {

namespace {

// Desktop files are small; a large one is not worth reading.
constexpr qint64 kMaxDesktopFileSize = 1024 * 1024;

}  // namespace

bool IsDesktopFieldCode(const QString& argument) {
  // Only a whole argument counts, so "%f.txt" gets quoted.
  static const QStringList kCodes = {
      QStringLiteral("%f"), QStringLiteral("%F"), QStringLiteral("%u"), QStringLiteral("%U"),
      QStringLiteral("%i"), QStringLiteral("%c"), QStringLiteral("%k"), QStringLiteral("%d"),
      QStringLiteral("%D"), QStringLiteral("%n"), QStringLiteral("%N"), QStringLiteral("%v"),
      QStringLiteral("%m")};
  return kCodes.contains(argument);
}

QString EscapeDesktopString(const QString& text) {
  QString out;
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'\\':
        out += QStringLiteral("\\\\");
        break;
      case u'\n':
        out += QStringLiteral("\\n");
        break;
      case u'\t':
        out += QStringLiteral("\\t");
        break;
      case u'\r':
        out += QStringLiteral("\\r");
        break;
      default:
        out += c;
    }
  }
  // A leading blank would be taken for the blank after "=".
  if (out.startsWith(u' ')) out.replace(0, 1, QStringLiteral("\\s"));
  return out;
}

QString UnescapeDesktopString(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A backslash at the very end is kept as it is.
    if (text[i] != u'\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (text[++i].unicode()) {
      case u's':
        out += u' ';
        break;
      case u'n':
        out += u'\n';
        break;
      case u't':
        out += u'\t';
        break;
      case u'r':
        out += u'\r';
        break;
      case u'\\':
        out += u'\\';
        break;
      default:  // not a string escape: left for the Exec quoting rules
        out += u'\\';
        out += text[i];
    }
  }
  return out;
}

QString DesktopExecValue(const QStringList& arguments) {
  QStringList parts;
  for (const QString& argument : arguments) {
    if (IsDesktopFieldCode(argument)) {
      parts << argument;
      continue;
    }
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
      // Inside quotes these four characters take a backslash, and "%" is doubled so it cannot be
      // read as a field code. For example, a$b% becomes "a\$b%%", and the string escape then makes
      // it "a\\$b%%".
      if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
      if (c == u'%') quoted += u'%';
      quoted += c;
    }
    quoted += u'"';
    parts << quoted;
  }
  // The quoting above is undone after the string escapes, so its backslashes are escaped again.
  return EscapeDesktopString(parts.join(u' '));
}

std::optional<QStringList> SplitDesktopExec(const QString& value) {
  const QString text = UnescapeDesktopString(value);
  QStringList arguments;
  QString current;
  bool inArgument = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // Unquoted blanks end an argument. inArgument lets "" count as an empty argument, while a run
    // of blanks adds none.
    if (c == u' ' || c == u'\t' || c == u'\n') {
      if (inArgument) arguments << current;
      current.clear();
      inArgument = false;
    } else if (c == u'"') {
      // A quoted part adds to the current argument, so a"b c" gives the single argument "ab c".
      inArgument = true;
      for (++i;; ++i) {
        if (i >= text.size()) return std::nullopt;  // no closing quote
        if (text[i] == u'"') break;
        // A backslash takes the next character literally; a backslash at the end counts as broken
        // quoting.
        if (text[i] == u'\\') {
          if (++i >= text.size()) return std::nullopt;
        } else if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] == u'%') {
          ++i;
        }
        current += text[i];
      }
    } else if (c == u'%' && i + 1 < text.size() && text[i + 1] == u'%') {
      current += u'%';
      ++i;
      inArgument = true;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) arguments << current;
  return arguments;
}

QMap<QString, QString> ReadDesktopGroup(const QString& path, const QString& group) {
  QMap<QString, QString> keys;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return keys;
  // Anything past the limit is ignored.
  const QByteArray bytes = file.read(kMaxDesktopFileSize);
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(bytes);
  const QString header = QStringLiteral("[%1]").arg(group);
  bool inGroup = false;
  for (QStringView line : QStringView(text).split(u'\n')) {
    // Trimming also drops the "\r" of CRLF line ends.
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[')) {
      inGroup = line == header;
      continue;
    }
    if (!inGroup) continue;
    const qsizetype equals = line.indexOf(u'=');
    // Lines with no "=", or with "=" first, are skipped.
    if (equals <= 0) continue;
    const QString key = line.first(equals).trimmed().toString();
    // Localized keys such as "Name[pl]" are skipped.
    if (key.contains(u'[')) continue;
    if (!keys.contains(key)) keys.insert(key, line.sliced(equals + 1).trimmed().toString());
  }
  return keys;
}

}  // namespace ktv
