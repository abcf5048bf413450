#include "FileAssociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <vector>

#include "DesktopEntry.h"
#include "FileWriting.h"
#include "Shell.h"

namespace ktv {

namespace {

const QString kClass = QString::fromUtf16(kSceneryFileClass);

QString ClassKey(const QString& subkey) {
  return subkey.isEmpty() ? kClass : kClass + u'\\' + subkey;
}

// The verbs a desktop entry can offer, in the order its actions are listed.
const char* const kVerbs[] = {"open", "print", "edit"};

QString VerbCommandValue(const KeyValueStore& classes, const QString& verb) {
  // The Edit verb's command key is spelled "Command"; key names ignore case anyway.
  return classes.value(ClassKey(QStringLiteral("shell\\%1\\command").arg(verb)), QString())
      .value_or(QString());
}

// The verb's command as desktop Exec arguments: "%1" (and "%L", the long form) become the file.
QStringList ExecArguments(const QString& command) {
  QStringList arguments = SplitWindowsCommandLine(command);
  for (QString& argument : arguments) {
    if (argument == u"%1" || argument == u"%L" || argument == u"%l")
      argument = QStringLiteral("%f");
  }
  return arguments;
}

#ifndef _WIN32

// Writes `bytes` unless the file holds them already, so that repeated registration at every
// start-up neither touches the disk nor wakes the desktop's caches. Returns whether it wrote.
// Only a plain file is read: opening a pipe in its place would hold the start up for good.
bool WriteIfChanged(const QString& path, const QByteArray& bytes) {
  QFile existing(path);
  if (QFileInfo(path).isFile() && existing.open(QIODevice::ReadOnly) &&
      existing.size() == bytes.size() && existing.readAll() == bytes) {
    return false;
  }
  if (const auto failure = WriteFileAtomically(path, bytes)) throw RegistryError(path, *failure);
  return true;
}

// Runs a cache tool of the desktop when it is installed; the desktop finds the files without the
// cache too, only later, so a missing or failing tool is no error.
void RunCacheTool(const char* tool, const QString& folder) {
  const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  if (program.isEmpty()) return;
  QProcess process;
  process.setProgram(program);
  process.setArguments({folder});
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start();
  // These tools take well under a second; a hung one must not hold up the viewer's start.
  if (process.waitForStarted() && !process.waitForFinished(15000)) process.kill();
  process.waitForFinished();
}

void WriteMimeType() {
  if (WriteIfChanged(MimePackagePath(), SceneryMimePackage())) {
    RunCacheTool("update-mime-database", DataHomeFolder() + QStringLiteral("/mime"));
  }
}

void WriteDesktopEntry(const KeyValueStore& classes) {
  const QByteArray entry = SceneryDesktopEntry(classes);
  if (entry.isEmpty()) return;
  if (WriteIfChanged(DesktopEntryPath(), entry)) {
    RunCacheTool("update-desktop-database", DataHomeFolder() + QStringLiteral("/applications"));
  }
}

#endif

void Save(KeyValueStore& classes, const QString& firstKey) {
  if (!classes.hasChanges()) return;
  if (const auto failure = classes.save()) throw RegistryError(firstKey, *failure);
}

}  // namespace

RegistryError::RegistryError(const QString& key, const QString& failure)
    : std::runtime_error((QStringLiteral("Failed to create key ") + key +
                          (failure.isEmpty() ? QString() : QStringLiteral(" (") + failure + u')'))
                             .toStdString()) {}

QString VerbCommand(const QString& programPath, const QString& verbSwitch) {
  return QStringLiteral("\"%1\" %2 \"%3\"").arg(programPath, verbSwitch, QStringLiteral("%1"));
}

void RegisterSceneryFileType(KeyValueStore& classes, const QString& programPath) {
  const QString extension = QString::fromUtf16(kSceneryExtensionKey);
  const bool extensionMissing = !classes.keyExists(extension);
  const bool classMissing = !classes.keyExists(kClass);
  if (extensionMissing) classes.setValue(extension, QString(), kClass);
  if (classMissing) {
    const QString quotedProgram = QStringLiteral("\"%1\"").arg(programPath);
    classes.setValue(kClass, QString(), kClass);
    classes.setValue(ClassKey(QStringLiteral("DefaultIcon")), QString(), quotedProgram);
    classes.setValue(ClassKey(QStringLiteral("shell")), QString(), QStringLiteral("open"));
    classes.setValue(ClassKey(QStringLiteral("shell\\open")), QString(),
                     QStringLiteral("Otwórz z KTV"));
    classes.setValue(ClassKey(QStringLiteral("shell\\open\\command")), QString(),
                     VerbCommand(programPath, QStringLiteral("/o")));
    classes.setValue(ClassKey(QStringLiteral("shell\\print")), QString(),
                     QStringLiteral("Drukuj z KTV"));
    classes.setValue(ClassKey(QStringLiteral("shell\\print\\command")), QString(),
                     VerbCommand(programPath, QStringLiteral("/p")));
  }
  Save(classes, extensionMissing ? extension : kClass);
#ifndef _WIN32
  if (extensionMissing) WriteMimeType();
  if (classMissing) WriteDesktopEntry(classes);
#endif
}

void RegisterSceneryFileType(const QString& programPath) {
  const std::unique_ptr<KeyValueStore> classes = OpenStore(StoreRoot::Classes);
  RegisterSceneryFileType(*classes, programPath);
}

bool RegisterEditVerb(KeyValueStore& classes, const QString& programPath, const QString& editorName,
                      const QString& editorProgram) {
  if (editorName.isEmpty() || !QFileInfo(editorProgram).isFile()) return false;
  classes.setValue(kClass, QString(), kClass);
  classes.setValue(ClassKey(QStringLiteral("shell\\edit")), QString(),
                   QStringLiteral("Edytuj w ") + editorName);
  classes.setValue(ClassKey(QStringLiteral("shell\\edit\\Command")), QString(),
                   VerbCommand(programPath, QStringLiteral("/e")));
  Save(classes, kClass);
#ifndef _WIN32
  WriteDesktopEntry(classes);
#endif
  return true;
}

bool RegisterEditVerb(const QString& programPath, const QString& editorName,
                      const QString& editorProgram) {
  const std::unique_ptr<KeyValueStore> classes = OpenStore(StoreRoot::Classes);
  return RegisterEditVerb(*classes, programPath, editorName, editorProgram);
}

QString MimePackagePath() {
  return DataHomeFolder() + QStringLiteral("/mime/packages/velkarsoft-ktv.xml");
}

QString DesktopEntryPath() {
  return DataHomeFolder() + QStringLiteral("/applications/velkarsoft-ktv.desktop");
}

QString DesktopIconPath() {
  return DataHomeFolder() + QStringLiteral("/icons/hicolor/128x128/apps/velkarsoft-ktv.png");
}

QByteArray SceneryMimePackage() {
  // A subclass of plain text, so that text editors are offered for sceneries too.
  return QByteArrayLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"") +
         QByteArray(kSceneryMimeType) +
         QByteArrayLiteral(
             "\">\n"
             "    <comment>RA07 Scenery File</comment>\n"
             "    <sub-class-of type=\"text/plain\"/>\n"
             "    <glob pattern=\"*.scn\"/>\n"
             "  </mime-type>\n"
             "</mime-info>\n");
}

QByteArray SceneryDesktopEntry(const KeyValueStore& classes) {
  QString mainVerb =
      classes.value(ClassKey(QStringLiteral("shell")), QString()).value_or(QString());
  if (mainVerb.isEmpty()) mainVerb = QStringLiteral("open");
  const QString mainCommand = VerbCommandValue(classes, mainVerb);
  if (mainCommand.isEmpty()) return {};

  struct Action {
    QString verb;
    QString name;
    QString command;
  };
  std::vector<Action> actions;
  for (const char* verb : kVerbs) {
    const QString name = QString::fromLatin1(verb);
    if (name.compare(mainVerb, Qt::CaseInsensitive) == 0) continue;
    const QString command = VerbCommandValue(classes, name);
    if (command.isEmpty()) continue;
    const QString caption =
        classes.value(ClassKey(QStringLiteral("shell\\") + name), QString()).value_or(name);
    actions.push_back({name, caption.isEmpty() ? name : caption, command});
  }

  QString text = QStringLiteral(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Tarvo Track Viewer\n");
  text += QStringLiteral("Exec=%1\n").arg(DesktopExecValue(ExecArguments(mainCommand)));
  // By its full path: the desktop finds the file without looking through icon themes.
  text += QStringLiteral("Icon=%1\n").arg(EscapeDesktopString(DesktopIconPath()));
  text += QStringLiteral("MimeType=%1;\n").arg(QString::fromLatin1(kSceneryMimeType));
  text += QStringLiteral("Terminal=false\nCategories=Graphics;Viewer;\n");
  if (!actions.empty()) {
    QStringList ids;
    for (const Action& action : actions) ids << action.verb;
    text += QStringLiteral("Actions=%1;\n").arg(ids.join(u';'));
  }
  for (const Action& action : actions) {
    text += QStringLiteral("\n[Desktop Action %1]\n").arg(action.verb);
    text += QStringLiteral("Name=%1\n").arg(EscapeDesktopString(action.name));
    text += QStringLiteral("Exec=%1\n").arg(DesktopExecValue(ExecArguments(action.command)));
  }
  return text.toUtf8();
}

}  // namespace ktv
