#include <gtest/gtest.h>

#include "model/WindowsPath.h"
#include "tests/support/Fixtures.h"

namespace ktv {
namespace {

TEST(ResolveWindowsPath, FindsWhatWindowsWouldFind) {
  test::TempFolder folder;
  const auto station = folder.write("Tory/Stacja.scn", "");
  const auto meadow = folder.write("\xC5\x82\xC4\x85ka.scn", "");  // "łąka.scn" named in UTF-8
  const auto above = folder.write("wspolne.scn", "");
  const auto sub = folder.path() / "Tory";

  const struct {
    const char* what;
    std::filesystem::path from;
    const char* name;
    std::optional<std::filesystem::path> found;
  } cases[] = {
      {"as written", folder.path(), "Tory\\Stacja.scn", station},
      {"forward slashes", folder.path(), "Tory/Stacja.scn", station},
      {"other letter case", folder.path(), "tory\\STACJA.scn", station},
      {"doubled backslash", folder.path(), "Tory\\\\Stacja.scn", station},
      {"parent folder", sub, "..\\WSPOLNE.SCN", above},
      {"Windows-1250 name", folder.path(), "\xB3\xB9ka.scn", meadow},
      {"missing", folder.path(), "Tory\\brak.scn", std::nullopt},
      {"missing folder", folder.path(), "Brak\\Stacja.scn", std::nullopt},
  };
  FolderListings listings;
  for (FolderListings* cache : {static_cast<FolderListings*>(nullptr), &listings, &listings}) {
    for (const auto& c : cases) {
      const auto got = ResolveWindowsPath(c.from, c.name, cache);
      ASSERT_EQ(got.has_value(), c.found.has_value()) << c.what << (cache ? " (listed)" : "");
      if (got) {
        EXPECT_TRUE(std::filesystem::equivalent(*got, *c.found)) << c.what;
      }
    }
  }
  // A folder is listed once, for the span of a load: on a file system that tells letter cases
  // apart, a file that appears later is not seen in another letter case. Where the file system
  // ignores letter case (Windows, and Wine on any), the system finds the name as written and the
  // listing is never asked.
  folder.write("Tory/Nowy.scn", "");
  const bool ignoresCase = std::filesystem::exists(folder.path() / "TORY");
  EXPECT_EQ(ResolveWindowsPath(folder.path(), "Tory\\NOWY.scn", &listings).has_value(),
            ignoresCase);
  EXPECT_TRUE(ResolveWindowsPath(folder.path(), "Tory\\Nowy.scn", &listings).has_value());
  EXPECT_TRUE(ResolveWindowsPath(folder.path(), "Tory\\NOWY.scn").has_value());
}

}  // namespace
}  // namespace ktv
