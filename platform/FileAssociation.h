#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

#include "KeyValueStore.h"

namespace ktv {

// The file class that ties "*.scn" files to the viewer, and its key for the extension.
inline constexpr char16_t kSceneryExtensionKey[] = u".scn";
inline constexpr char16_t kSceneryFileClass[] = u"RA07 Scenery File";

// On Linux desktops the class is mirrored by a MIME type for "*.scn" and a desktop entry.
inline constexpr char kSceneryMimeType[] = "application/x-ra07-scenery";

// A key (or, on Linux, a desktop file) that could not be created. The text is the one the user
// sees: "Failed to create key " and the key's name, then in brackets the file that could not be
// written and why ("Failed to create key .scn (/home/u/.config/VelkarSoft/classes.ini: brak
// uprawnień)").
class RegistryError : public std::runtime_error {
 public:
  explicit RegistryError(const QString& key, const QString& failure = {});
};

// The command the shell runs for a verb: the program path in double quotes, a blank, the switch
// ("/o", "/p", "/e"), a blank and "%1" in double quotes.
QString VerbCommand(const QString& programPath, const QString& verbSwitch);

// The association written at start-up, each part only when missing and never updated when
// present (even when it names another program or an old path): ".scn" -> the class, and the class
// with its icon, its default verb "open", and the verbs open ("Otwórz z KTV", "/o") and print
// ("Drukuj z KTV", "/p"). On Linux a part that is written also writes what the desktop reads: the
// MIME type with ".scn", the desktop entry with the class. Throws RegistryError when a key or file
// cannot be created.
void RegisterSceneryFileType(KeyValueStore& classes, const QString& programPath);
// The same on the user's store (the registry's HKEY_CLASSES_ROOT, or its stand-in file).
void RegisterSceneryFileType(const QString& programPath);

// The Edit verb of the class for the first editor: only when `editorName` is not empty and
// `editorProgram` is an existing file. Creates the class key when missing and (re)writes its
// default value, "shell\edit" as "Edytuj w " + the name and "shell\edit\Command" with "/e";
// on Linux the desktop entry follows. Returns whether the verb was written; throws RegistryError
// when a key or file cannot be created.
bool RegisterEditVerb(KeyValueStore& classes, const QString& programPath, const QString& editorName,
                      const QString& editorProgram);
bool RegisterEditVerb(const QString& programPath, const QString& editorName,
                      const QString& editorProgram);

// What a Linux desktop reads, derived from the class key so that both always agree.
// $XDG_DATA_HOME/mime/packages/velkarsoft-ktv.xml and
// $XDG_DATA_HOME/applications/velkarsoft-ktv.desktop.
QString MimePackagePath();
QString DesktopEntryPath();
// The program icon the desktop entry names (written by the application, which draws it):
// $XDG_DATA_HOME/icons/hicolor/128x128/apps/velkarsoft-ktv.png.
QString DesktopIconPath();
QByteArray SceneryMimePackage();
// The desktop entry for the verbs the class holds in `classes`: the class's default verb as the
// entry's own command, the other verbs among open, print and edit as its actions, each named as
// its verb key and running its command with the file. Empty when the default verb has no command.
QByteArray SceneryDesktopEntry(const KeyValueStore& classes);

}  // namespace ktv
