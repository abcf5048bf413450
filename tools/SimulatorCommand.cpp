#include "SimulatorCommand.h"

#include <vector>

#include "platform/Shell.h"

namespace ktv {

namespace {

// A piece of the template: text the user wrote, or one placeholder.
struct Piece {
  QChar placeholder;  // 's', 'r', 'p', 'v'; null for text
  QString text;       // the text, or what the placeholder became
};

// One argument of the template, in pieces; an argument may be empty ("" in the template).
using Argument = std::vector<Piece>;

Argument SplitPlaceholders(const QString& argument) {
  Argument pieces;
  QString text;
  for (qsizetype i = 0; i < argument.size(); ++i) {
    const QChar c = argument[i];
    const QChar next = i + 1 < argument.size() ? argument[i + 1] : QChar();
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

QStringList Texts(const std::vector<Argument>& arguments) {
  QStringList texts;
  for (const Argument& pieces : arguments) {
    QString text;
    for (const Piece& p : pieces) text += p.text;
    texts << text;
  }
  return texts;
}

void Expand(std::vector<Argument>& arguments, QChar placeholder, const QString& text) {
  for (Argument& pieces : arguments) {
    for (Piece& p : pieces) {
      if (p.placeholder == placeholder) p.text = text;
    }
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

std::variant<QStringList, RelativePathError> ExpandSimulatorParameters(
    const QString& parameterTemplate, const SimulatorContext& context,
    Qt::CaseSensitivity pathCase) {
  std::vector<Argument> arguments;
  for (const QString& argument : SplitWindowsCommandLine(parameterTemplate)) {
    arguments.push_back(SplitPlaceholders(argument));
  }
  const QString sceneryFolder = FolderPart(context.sceneryShortPath);
  Expand(arguments, u's', FileNamePart(context.sceneryShortPath));

  // Relative to the simulator: its folder must begin the scenery's folder, and is cut off there.
  const QString simulatorFolder = FolderPart(context.simulatorShortPath);
  for (Argument& pieces : arguments) {
    for (Piece& p : pieces) {
      if (p.placeholder != u'r') continue;
      p.text = sceneryFolder;
      if (!sceneryFolder.startsWith(simulatorFolder, pathCase)) {
        return RelativePathError{
            QStringLiteral("Nie można utworzyć relatywnej ścieżki dostępu do pliku ") +
            context.sceneryShortPath + u'\r' + simulatorFolder + u'\r' +
            JoinWindowsCommandLine(Texts(arguments))};
      }
      p.text = sceneryFolder.mid(simulatorFolder.size());
    }
  }
  Expand(arguments, u'p', sceneryFolder);
  Expand(arguments, u'v', context.vehicle);

  QStringList texts = Texts(arguments);
  for (QString& text : texts) text.replace(u'\\', u'/');
  return texts;
}

}  // namespace ktv
