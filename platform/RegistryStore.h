#pragma once

#ifdef _WIN32

#include <windows.h>

#include <QString>
#include <vector>

#include "KeyValueStore.h"

namespace ktv {

// The Windows registry below `root`\`base`, every value a REG_SZ string. Writes are collected and
// carried out by save(), so the store behaves like the file store: one report for a failure.
class RegistryStore : public KeyValueStore {
 public:
  RegistryStore(HKEY root, QString base);

  bool keyExists(const QString& key) const override;
  std::optional<QString> value(const QString& key, const QString& name) const override;
  void createKey(const QString& key) override;
  void setValue(const QString& key, const QString& name, const QString& text) override;
  bool hasChanges() const override { return !pending_.empty(); }
  std::optional<QString> save() override;
  QString location() const override;

 private:
  struct Pending {
    QString key;  // normalized
    bool hasValue = false;
    QString name;
    QString text;
  };

  std::wstring fullPath(const QString& key) const;
  const Pending* pendingValue(const QString& key, const QString& name) const;

  HKEY root_;
  QString base_;
  std::vector<Pending> pending_;
};

}  // namespace ktv

#endif  // _WIN32
