#include "SimulatorCommand.h"

#include <vector>

namespace ktv {

namespace {

// A piece of the template: text the user wrote, or one placeholder.
struct Piece {
  QChar placeholder;  // 's', 'r', 'p', 'v'; null for text
  QString text;       // the text, or what the placeholder became
};

std::vector<Piece> Split(const QString& parameterTemplate) {
  std::vector<Piece> pieces;
  QString text;
  for (qsizetype i = 0; i < parameterTemplate.size(); ++i) {
    const QChar c = parameterTemplate[i];
    const QChar next = i + 1 < parameterTemplate.size() ? parameterTemplate[i + 1] : QChar();
    if (c == u'%' && (next == u's' || next == u'r' || next == u'p' || next == u'v')) {
      if (!text.isEmpty()) pieces.push_back({QChar(), text});
      text.clear();
      pieces.push_back({next, QStringLiteral("%") + next});
      ++i;
      continue;
    }
    text += c;
  }
  if (!text.isEmpty()) pieces.push_back({QChar(), text});
  return pieces;
}

QString Join(const std::vector<Piece>& pieces) {
  QString joined;
  for (const Piece& p : pieces) joined += p.text;
  return joined;
}

void Expand(std::vector<Piece>& pieces, QChar placeholder, const QString& text) {
  for (Piece& p : pieces) {
    if (p.placeholder != placeholder) continue;
    p.text = text;
  }
}

qsizetype LastSeparator(const QString& path) {
  const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  // "C:x.scn": the drive is a folder of its own.
  if (slash < 0 && path.size() >= 2 && path[1] == u':' && path[0].isLetter()) return 1;
  return slash;
}

}  // namespace

QString DefaultRunParams() {
  return QStringLiteral("-s %s -v %v");
}

QString OldVersionRunParams() {
  return QStringLiteral("-s %r%s -v %v");
}

QString FolderPart(const QString& path) {
  return path.left(LastSeparator(path) + 1);
}

QString FileNamePart(const QString& path) {
  return path.mid(LastSeparator(path) + 1);
}

QString ProgramWorkingFolder(const QString& programPath) {
  QString folder = FolderPart(programPath);
  const bool isRoot = folder == u"/" || folder == u"\\" ||
                      (folder.size() == 3 && folder[1] == u':' && folder[0].isLetter());
  if (!isRoot && (folder.endsWith(u'/') || folder.endsWith(u'\\'))) folder.chop(1);
  return folder;
}

std::variant<QString, RelativePathError> ExpandSimulatorParameters(const QString& parameterTemplate,
                                                                   const SimulatorContext& context,
                                                                   Qt::CaseSensitivity pathCase) {
  std::vector<Piece> pieces = Split(parameterTemplate);
  const QString sceneryFolder = FolderPart(context.sceneryShortPath);
  Expand(pieces, u's', FileNamePart(context.sceneryShortPath));

  // Relative to the simulator: its folder must begin the scenery's folder, and is cut off there.
  const QString simulatorFolder = FolderPart(context.simulatorShortPath);
  for (Piece& p : pieces) {
    if (p.placeholder != u'r') continue;
    p.text = sceneryFolder;
    if (!sceneryFolder.startsWith(simulatorFolder, pathCase)) {
      return RelativePathError{
          QStringLiteral("Nie można utworzyć relatywnej ścieżki dostępu do pliku ") +
          context.sceneryShortPath + u'\r' + simulatorFolder + u'\r' + Join(pieces)};
    }
    p.text = sceneryFolder.mid(simulatorFolder.size());
  }
  Expand(pieces, u'p', sceneryFolder);
  Expand(pieces, u'v', context.vehicle);

  QString params = Join(pieces);
  params.replace(u'\\', u'/');
  return params;
}

}  // namespace ktv
