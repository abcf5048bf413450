/*
 * Wraps a key-value store that an opener creates at each open(), turning typed reads and writes
 * into string values; a missing value or a text that does not convert reads as the caller's
 * fallback. Every read and write goes through store(), which throws std::logic_error while the
 * store is closed. close() releases the store, saves only when something changed, and turns a
 * failed save into a message for the user. The damage found at open() is kept past close(), so
 * takeDamageNotice() can report it once.
 */
#include "SettingsStore.h"

#include <stdexcept>

#include "ColorText.h"

namespace ktv {

// The default store is opened afresh at each open(), so each open sees the settings as they are
// then.
SettingsStore::SettingsStore() : SettingsStore([] { return OpenStore(StoreRoot::Settings); }) {}

SettingsStore::SettingsStore(Opener opener) : opener_(std::move(opener)) {}

SettingsStore::~SettingsStore() = default;

void SettingsStore::open() {
  // Replaces any store still held from an earlier open, which is destroyed here without going
  // through close().
  store_ = opener_();
  // Copied out because close() gives up store_, and damage() and takeDamageNotice() must still
  // answer afterwards.
  damage_ = store_->damage();
}

KeyValueStore& SettingsStore::store() const {
  // Every read and write needs open() first; after close() this throws.
  if (!store_) throw std::logic_error("SettingsStore used while closed");
  return *store_;
}

QString SettingsStore::readString(const QString& key, const QString& name,
                                  const QString& fallback) const {
  return store().value(key, name).value_or(fallback);
}

int SettingsStore::readInteger(const QString& key, const QString& name, int fallback) const {
  const std::optional<QString> text = store().value(key, name);
  if (!text) return fallback;
  // A missing value and an unconvertible text both give the fallback: with fallback 5, a stored
  // "abc" reads as 5.
  return IntegerFromText(*text).value_or(fallback);
}

bool SettingsStore::readBoolean(const QString& key, const QString& name, bool fallback) const {
  // The fallback goes in as 1 or 0, so a missing or unconvertible value gives back the fallback
  // itself; a stored "2" reads as true.
  return readInteger(key, name, fallback ? 1 : 0) != 0;
}

QColor SettingsStore::readColor(const QString& key, const QString& name,
                                const QColor& fallback) const {
  const std::optional<QString> text = store().value(key, name);
  if (!text) return fallback;
  return ColorFromText(*text).value_or(fallback);
}

void SettingsStore::writeString(const QString& key, const QString& name, const QString& text) {
  store().setValue(key, name, text);
}

void SettingsStore::writeInteger(const QString& key, const QString& name, int value) {
  writeString(key, name, IntegerToText(value));
}

void SettingsStore::writeBoolean(const QString& key, const QString& name, bool value) {
  writeString(key, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsStore::writeColor(const QString& key, const QString& name, const QColor& color) {
  writeString(key, name, ColorToText(color));
}

std::optional<QString> SettingsStore::close() {
  if (!store_) return std::nullopt;
  // Moving the store out first releases it on every return below, a failed save included, so
  // isOpen() is false afterwards.
  std::unique_ptr<KeyValueStore> store = std::move(store_);
  // Without writes nothing is saved, so a session that only reads never creates or touches the
  // settings.
  if (!store->hasChanges()) return std::nullopt;
  if (const std::optional<QString> failure = store->save()) {
    // The store's own failure text is put into the message shown to the user.
    return QStringLiteral("Nie udało się zapisać ustawień (%1).").arg(*failure);
  }
  return std::nullopt;
}

std::optional<QString> SettingsStore::takeDamageNotice() {
  const StoreDamage& d = damage_;
  // damageNoticed_ is never reset, so one SettingsStore gives at most one notice, even when a
  // later open finds damage again.
  if (d.kind == StoreDamage::Kind::None || damageNoticed_) return std::nullopt;
  damageNoticed_ = true;
  if (d.kind == StoreDamage::Kind::Unreadable) {
    return QStringLiteral(
               "Nie udało się odczytać pliku ustawień %1 (%2). Wszystkie ustawienia przyjęły "
               "wartości domyślne, a przy zamknięciu programu plik nie zostanie zastąpiony.")
        .arg(d.location, d.reason);
  }
  QString notice = QStringLiteral(
                       "Plik ustawień %1 był uszkodzony. Ustawienia z wierszy, których nie "
                       "udało się odczytać, przyjęły wartości domyślne.")
                       .arg(d.location);
  // An empty backupPath means no copy of the file could be kept.
  if (!d.backupPath.isEmpty()) {
    notice += QStringLiteral(" Kopię całego pliku zachowano jako %1.").arg(d.backupPath);
  } else {
    notice += QStringLiteral(
        " Nie udało się zachować kopii pliku, dlatego przy zamknięciu nie zostanie on "
        "zastąpiony.");
  }
  return notice;
}

}  // namespace ktv
