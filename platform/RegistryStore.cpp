/*
 * Reads and writes string values in the Windows registry below a fixed root and base path.
 * createKey and setValue only queue entries in pending_, in call order. Reads look at the queue
 * first, so a value set before save() reads back at once; only then do they ask the registry.
 * save() replays the queue in order and then clears it.
 */
#ifdef _WIN32

#include "RegistryStore.h"

#include "KeyValueFile.h"  // NormalizeKeyPath

namespace ktv {

namespace {

bool SameName(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString ErrorText(LONG code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // trimmed() drops the line break around the system text; a code without text is shown as its
  // number.
  QString text = length ? QString::fromWCharArray(buffer, length).trimmed()
                        : QStringLiteral("error %1").arg(code);
  if (buffer) LocalFree(buffer);
  return text;
}

}  // namespace

RegistryStore::RegistryStore(HKEY root, QString base) : root_(root), base_(std::move(base)) {}

std::wstring RegistryStore::fullPath(const QString& key) const {
  const QString normalized = NormalizeKeyPath(key);
  // With an empty base the normalized key is the whole path, and an empty key names the root
  // itself.
  if (base_.isEmpty()) return normalized.toStdWString();
  if (normalized.isEmpty()) return base_.toStdWString();
  return (base_ + u'\\' + normalized).toStdWString();
}

const RegistryStore::Pending* RegistryStore::pendingValue(const QString& key,
                                                          const QString& name) const {
  const QString normalized = NormalizeKeyPath(key);
  // Searched newest first, so of two writes to one name the later wins, as it will after save().
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
    if (it->hasValue && SameName(it->key, normalized) && SameName(it->name, name)) return &*it;
  }
  return nullptr;
}

bool RegistryStore::keyExists(const QString& key) const {
  const QString normalized = NormalizeKeyPath(key);
  for (const Pending& p : pending_) {
    // Queuing "KTV\Bounds" makes "KTV" exist too, since save() creates every key above it.
    if (SameName(p.key, normalized) || p.key.startsWith(normalized + u'\\', Qt::CaseInsensitive)) {
      return true;
    }
  }
  HKEY handle = nullptr;
  if (RegOpenKeyExW(root_, fullPath(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(handle);
  return true;
}

std::optional<QString> RegistryStore::value(const QString& key, const QString& name) const {
  if (const Pending* p = pendingValue(key, name)) return p->text;
  HKEY handle = nullptr;
  if (RegOpenKeyExW(root_, fullPath(key).c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  const std::wstring valueName = name.toStdWString();
  // A null name addresses the key's default value, which the empty name stands for.
  const wchar_t* namePtr = name.isEmpty() ? nullptr : valueName.c_str();
  DWORD type = 0;
  DWORD size = 0;
  std::optional<QString> result;
  // Values of other types read as missing.
  if (RegQueryValueExW(handle, namePtr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // One extra character allows for data stored without a nul. A value that grew between the two
    // queries fails the second one and reads as missing.
    std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(handle, namePtr, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                         &bytes) == ERROR_SUCCESS) {
      buffer.resize(bytes / sizeof(wchar_t));
      while (!buffer.empty() && buffer.back() == L'\0') buffer.pop_back();
      result = QString::fromStdWString(buffer);
    }
  }
  RegCloseKey(handle);
  return result;
}

void RegistryStore::createKey(const QString& key) {
  // hasValue is false, so pendingValue skips this entry and only keyExists sees it.
  pending_.push_back({NormalizeKeyPath(key), false, {}, {}});
}

void RegistryStore::setValue(const QString& key, const QString& name, const QString& text) {
  pending_.push_back({NormalizeKeyPath(key), true, name, text});
}

std::optional<QString> RegistryStore::save() {
  std::optional<QString> failure;
  for (const Pending& p : pending_) {
    HKEY handle = nullptr;
    LONG result =
        RegCreateKeyExW(root_, fullPath(p.key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &handle, nullptr);
    if (result == ERROR_SUCCESS && p.hasValue) {
      const std::wstring name = p.name.toStdWString();
      const std::wstring text = p.text.toStdWString();
      result = RegSetValueExW(handle, p.name.isEmpty() ? nullptr : name.c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    if (handle) RegCloseKey(handle);
    // Only the first failure is reported; later entries are still tried.
    if (result != ERROR_SUCCESS && !failure) {
      failure = QStringLiteral("%1\\%2: %3").arg(location(), p.key, ErrorText(result));
    }
  }
  // Cleared even after a failure, so failed writes are not retried and hasChanges() turns false.
  pending_.clear();
  return failure;
}

QString RegistryStore::location() const {
  // Any root other than HKEY_LOCAL_MACHINE is named HKEY_CLASSES_ROOT.
  const QString rootName = root_ == HKEY_LOCAL_MACHINE ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                                       : QStringLiteral("HKEY_CLASSES_ROOT");
  return base_.isEmpty() ? rootName : rootName + u'\\' + base_;
}

}  // namespace ktv

#endif  // _WIN32
