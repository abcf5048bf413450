#include <gtest/gtest.h>

#include <filesystem>

#include "app/SettingsStore.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScopedEnvironment.h"

namespace ktv {
namespace {

namespace fs = std::filesystem;
using test::Q;

TEST(SettingsStore, DamagedFileIsToldOnceWithWhereItsCopyIs) {
  test::TempFolder folder;
  test::ScopedEnvironment env;
  const fs::path file = folder.write("settings.ini", "[KTV]\nMapType=2\nbroken\n");
  env.set(kSettingsFileVariable, Q(file));
  SettingsStore store;
  store.open();
  EXPECT_EQ(store.readInteger("KTV", "MapType", 1), 2);
  store.close();
  EXPECT_EQ(store.damage().kind, StoreDamage::Kind::Damaged);
  EXPECT_EQ(store.takeDamageNotice(),
            "Plik ustawień " + Q(file) +
                " był uszkodzony. Ustawienia z wierszy, których nie udało się odczytać, przyjęły "
                "wartości domyślne. Kopię całego pliku zachowano jako " +
                Q(file) + ".bad.");
  // The later opens of the same run find the same damage; the user was told already.
  store.open();
  EXPECT_EQ(store.takeDamageNotice(), std::nullopt);
  store.writeInteger("KTV", "MapType", 3);
  EXPECT_EQ(store.close(), std::nullopt);

  SettingsStore nextRun;
  nextRun.open();
  EXPECT_EQ(nextRun.damage().kind, StoreDamage::Kind::None);
  EXPECT_EQ(nextRun.takeDamageNotice(), std::nullopt);
  EXPECT_EQ(nextRun.readInteger("KTV", "MapType", 1), 3);
}

TEST(SettingsStore, UnreadableFileIsReportedAtCloseNotReplaced) {
  test::TempFolder folder;
  test::ScopedEnvironment env;
  const fs::path place = folder.path() / "settings.ini";
  fs::create_directories(place);
  env.set(kSettingsFileVariable, Q(place));
  SettingsStore store;
  store.open();
  EXPECT_EQ(store.damage().kind, StoreDamage::Kind::Unreadable);
  EXPECT_EQ(store.takeDamageNotice(), std::nullopt);
  store.writeInteger("KTV", "MapType", 3);
  const std::optional<QString> failure = store.close();
  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(failure->startsWith("Nie udało się zapisać ustawień (" + Q(place)))
      << failure->toStdString();
  EXPECT_TRUE(fs::is_directory(place));
}

}  // namespace
}  // namespace ktv
