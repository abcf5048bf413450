/*
 * Checks how SettingsStore handles a settings file whose path comes from an environment variable,
 * when that file is damaged or cannot be read. TempFolder and ScopedEnvironment give each case its
 * own file and variable. takeDamageNotice gives its message once and std::nullopt afterwards,
 * including after a later open. close returns std::nullopt when it saved, or else a message saying
 * why it did not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#ifdef __unix__
#include <sys/stat.h>
#endif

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
  // The line "broken" has no key and value, so the file counts as damaged, yet the readable
  // MapType=2 above it still loads.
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
  // Saving over the damaged file is allowed, so close reports nothing.
  EXPECT_EQ(store.close(), std::nullopt);

  // A second store stands for the next run: the file written by the close above is no longer
  // damaged and holds 3.
  SettingsStore nextRun;
  nextRun.open();
  EXPECT_EQ(nextRun.damage().kind, StoreDamage::Kind::None);
  EXPECT_EQ(nextRun.takeDamageNotice(), std::nullopt);
  EXPECT_EQ(nextRun.readInteger("KTV", "MapType", 1), 3);
}

// A folder or a pipe in the file's place (opening the pipe would wait for a writer for good).
TEST(SettingsStore, UnreadableFileIsToldOnceAtStartAndNeverReplaced) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  // The pipe case exists only where __unix__ provides mkfifo.
  const Case cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directories(p); },
       "to jest folder, a nie plik"},
#ifdef __unix__
      {"pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "to nie jest zwykły plik"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    test::ScopedEnvironment env;
    const fs::path place = folder.path() / "settings.ini";
    c.make(place);
    env.set(kSettingsFileVariable, Q(place));
    SettingsStore store;
    store.open();
    EXPECT_EQ(store.damage().kind, StoreDamage::Kind::Unreadable);
    EXPECT_EQ(store.takeDamageNotice(),
              "Nie udało się odczytać pliku ustawień " + Q(place) + " (" +
                  QString::fromUtf8(c.reason) +
                  "). Wszystkie ustawienia przyjęły wartości domyślne, a przy zamknięciu "
                  "programu plik nie zostanie zastąpiony.");
    EXPECT_EQ(store.takeDamageNotice(), std::nullopt);
    store.writeInteger("KTV", "MapType", 3);
    // Instead of replacing the folder or pipe, close returns a message that repeats the read error
    // as its reason.
    EXPECT_EQ(store.close(), "Nie udało się zapisać ustawień (" + Q(place) +
                                 ": nie udało się go odczytać (" + QString::fromUtf8(c.reason) +
                                 "), więc pozostawiono go bez zmian).");
    // The checks confirm close left the place as a folder or a pipe, not a regular file.
    EXPECT_EQ(fs::status(place).type(),
              c.what == std::string("folder") ? fs::file_type::directory : fs::file_type::fifo);
  }
}

}  // namespace
}  // namespace ktv
