/*
 * Decides where the settings and classes stores live and opens the matching one. On Windows, while
 * the settings-file variable is empty, both roots are registry stores. Otherwise both are text
 * files, with the classes file beside the settings file, whose default folder follows the XDG
 * config rule.
 */
#include "KeyValueStore.h"

#include <QDir>
#include <QFileInfo>

#include "KeyValueFile.h"
#ifdef _WIN32
#include "RegistryStore.h"
#endif

namespace ktv {

namespace {

// The freedesktop base directory rule: an absolute path in the variable, else the fallback below
// the home folder.
QString XdgFolder(const char* variable, const QString& fallbackBelowHome) {
  const QString value = qEnvironmentVariable(variable);
  // A relative or empty value falls back to the home folder, and cleanPath turns "/tmp/cfg/" into
  // "/tmp/cfg".
  if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
  return QDir::homePath() + u'/' + fallbackBelowHome;
}

}  // namespace

QString ConfigHomeFolder() {
  return XdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString DataHomeFolder() {
  return XdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString SettingsFilePath() {
  const QString named = qEnvironmentVariable(kSettingsFileVariable);
  // A relative name is resolved against the working folder at the time of this call.
  if (!named.isEmpty()) return QFileInfo(named).absoluteFilePath();
  return ConfigHomeFolder() + QStringLiteral("/VelkarSoft/settings.ini");
}

QString ClassesFilePath() {
  return QFileInfo(SettingsFilePath()).absolutePath() + QStringLiteral("/classes.ini");
}

std::unique_ptr<KeyValueStore> OpenStore(StoreRoot root) {
#ifdef _WIN32
  // Any non-empty value of the variable moves Windows to the file stores as well.
  if (qEnvironmentVariableIsEmpty(kSettingsFileVariable)) {
    return root == StoreRoot::Settings
               ? std::make_unique<RegistryStore>(HKEY_LOCAL_MACHINE,
                                                 QStringLiteral("SOFTWARE\\VelkarSoft"))
               : std::make_unique<RegistryStore>(HKEY_CLASSES_ROOT, QString());
  }
#endif
  return std::make_unique<KeyValueFile>(root == StoreRoot::Settings ? SettingsFilePath()
                                                                    : ClassesFilePath());
}

}  // namespace ktv
