#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/KeyValueFile.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScopedEnvironment.h"

#ifdef __unix__
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace ktv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

using test::Q;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Texts a plain line could not carry, and texts it must carry untouched.
struct RoundTripCase {
  const char* label;
  QString key;
  QString name;
  QString text;
};

// Named by its label in test names and messages.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
  *out << c.label;
}

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, ValueComesBackExactlyAfterSaveAndReopen) {
  const RoundTripCase& c = GetParam();
  TempFolder folder;
  const fs::path file = folder.path() / "nested" / "settings.ini";
  {
    KeyValueFile store(Q(file));
    EXPECT_EQ(store.state(), KeyValueFile::State::Missing);
    store.setValue(c.key, c.name, c.text);
    store.setValue(QStringLiteral("KTV"), QStringLiteral("Neighbour"), QStringLiteral("kept"));
    ASSERT_EQ(store.save(), std::nullopt);
  }
  KeyValueFile reopened(Q(file));
  ASSERT_EQ(reopened.state(), KeyValueFile::State::Loaded) << ReadBytes(file);
  EXPECT_EQ(reopened.value(c.key, c.name), c.text) << ReadBytes(file);
  EXPECT_EQ(reopened.value(QStringLiteral("KTV"), QStringLiteral("Neighbour")), QString("kept"));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTrip,
    testing::Values(
        RoundTripCase{"WindowsPathWithPolishLetters", "KTV", "SimFile",
                      QStringLiteral("C:\\Gry\\Łódź Żółć\\ra07.exe")},
        RoundTripCase{"DollarAndPercent", "KTV\\Colors", "Traction", "$000080FF"},
        RoundTripCase{"Template", "KTV", "RunSimParam", "-s %r%s -v %v"},
        RoundTripCase{"Empty", "KTV\\MRUList", "Item1File", ""},
        RoundTripCase{"OuterBlanks", "KTV", "RunSimParam", "  -s %s \t"},
        RoundTripCase{"LineBreaks", "KTV\\Editors", "Param0", "a\nb\r\nc"},
        RoundTripCase{"ControlCharacter", "KTV", "X", QStringLiteral("a") + QChar(1) + "b"},
        RoundTripCase{"LeadingQuote", "KTV\\Editors", "Exe0", "\"C:\\Program Files\\e.exe\" -x"},
        RoundTripCase{"EqualsInValue", "KTV", "X", "a=b=c"},
        RoundTripCase{"EqualsInName", "KTV", "a=b", "c"},
        RoundTripCase{"NameLikeDefault", "KTV", "@", "not the default"},
        RoundTripCase{"DefaultValue", "RA07 Scenery File\\shell\\open\\command", "",
                      "\"/opt/ktv/ktv\" /o \"%1\""},
        RoundTripCase{"NameLikeSection", "KTV", "[x]", "y"},
        RoundTripCase{"NameLikeComment", "KTV", ";x", "y"},
        RoundTripCase{"RootKey", "", "Version", "1"},
        RoundTripCase{"KeyEndingInBracket", "KTV\\odd]", "v", "w"}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.label; });

TEST(KeyValueFile, PlainValuesStandInTheFileAsTheyAreStored) {
  TempFolder folder;
  const fs::path file = folder.path() / "settings.ini";
  KeyValueFile store(Q(file));
  store.setValue(QStringLiteral("KTV\\Bounds"), QStringLiteral("MFX1"), QStringLiteral("-4"));
  store.setValue(QStringLiteral("KTV"), QStringLiteral("SimFile"),
                 QStringLiteral("C:\\Gry\\Łódź\\ra07.exe"));
  store.setValue(QStringLiteral("KTV\\Colors"), QStringLiteral("Traction"),
                 QStringLiteral("$000080FF"));
  ASSERT_EQ(store.save(), std::nullopt);

  const std::string text = ReadBytes(file);
  EXPECT_NE(text.find("[KTV]\nSimFile=C:\\Gry\\\xC5\x81\xC3\xB3\x64\xC5\xBA\\ra07.exe\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[KTV\\Bounds]\nMFX1=-4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[KTV\\Colors]\nTraction=$000080FF\n"), std::string::npos) << text;
}

TEST(KeyValueFile, ReadsAFileEditedByHand) {
  TempFolder folder;
  const fs::path file = folder.write("settings.ini",
                                     "\xEF\xBB\xBF; written by hand\r\n"
                                     "Top = level\r\n"
                                     "\r\n"
                                     "  # another comment\n"
                                     "[ktv\\bounds]\n"
                                     "  MFX1 = 100  \n"
                                     "mfx1=120\n"
                                     "[KTV\\Editors]\n"
                                     "Name0=Notatnik\n"
                                     "\"Param0\" = \"%f\\t\\x41\"\n"
                                     "@=default\n");
  KeyValueFile store(Q(file));
  ASSERT_EQ(store.state(), KeyValueFile::State::Loaded);
  EXPECT_EQ(store.value("", "Top"), QString("level"));
  // Key and value names ignore letter case, as in the registry; a repeated name: the last wins.
  EXPECT_EQ(store.value("KTV\\Bounds", "MFX1"), QString("120"));
  EXPECT_EQ(store.value("KTV\\EDITORS", "name0"), QString("Notatnik"));
  EXPECT_EQ(store.value("KTV\\Editors", "Param0"), QString("%f\tA"));
  EXPECT_EQ(store.value("KTV\\Editors", ""), QString("default"));
  EXPECT_EQ(store.value("KTV\\Editors", "Exe0"), std::nullopt);
  EXPECT_EQ(store.value("KTV\\Missing", "Exe0"), std::nullopt);
  EXPECT_TRUE(store.keyExists("KTV"));  // only keys below it are written
  EXPECT_TRUE(store.keyExists("\\KTV\\\\Bounds\\"));
  EXPECT_FALSE(store.keyExists("KTV\\Bound"));
  EXPECT_FALSE(store.keyExists("KT"));
  EXPECT_FALSE(store.hasChanges());
}

TEST(KeyValueFile, ChangesOnlyWhenSomethingDiffers) {
  TempFolder folder;
  const fs::path file = folder.write("settings.ini", "[KTV]\nMapType=1\n");
  KeyValueFile store(Q(file));
  store.setValue("ktv", "maptype", "1");
  store.createKey("KTV");
  EXPECT_FALSE(store.hasChanges());
  store.createKey("KTV\\Legend");
  EXPECT_TRUE(store.hasChanges());
  EXPECT_TRUE(store.keyExists("KTV\\Legend"));
  ASSERT_EQ(store.save(), std::nullopt);
  EXPECT_FALSE(store.hasChanges());
  // A created key without values is kept, as an empty registry key is.
  EXPECT_TRUE(KeyValueFile(Q(file)).keyExists("KTV\\Legend"));
}

struct CorruptCase {
  const char* label;
  std::string bytes;
  int line;
};

// Named by its label in test names and messages.
void PrintTo(const CorruptCase& c, std::ostream* out) {
  *out << c.label;
}

class CorruptFile : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptFile, ReadsEmptyAndIsKeptWhenTheNextSaveReplacesIt) {
  const CorruptCase& c = GetParam();
  TempFolder folder;
  const fs::path file = folder.write("settings.ini", c.bytes);
  KeyValueFile store(Q(file));
  EXPECT_EQ(store.state(), KeyValueFile::State::Corrupt);
  EXPECT_EQ(store.corruptLine(), c.line);
  EXPECT_EQ(store.value("KTV", "MapType"), std::nullopt);
  EXPECT_FALSE(store.keyExists("KTV"));
  EXPECT_EQ(ReadBytes(file), c.bytes) << "reading must not touch the file";

  store.setValue("KTV", "MapType", "2");
  ASSERT_EQ(store.save(), std::nullopt);
  EXPECT_EQ(ReadBytes(store.backupPath().toStdString()), c.bytes);
  EXPECT_EQ(KeyValueFile(Q(file)).value("KTV", "MapType"), QString("2"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptFile,
    testing::Values(CorruptCase{"LineWithoutEquals", "[KTV]\nMapType=1\nMapType 2\n", 3},
                    CorruptCase{"EmptyName", "[KTV]\n=1\n", 2},
                    CorruptCase{"SectionNotClosed", "[KTV\nMapType=1\n", 1},
                    CorruptCase{"QuoteNotClosed", "[KTV]\n\"MapType\"=\"1\n", 2},
                    CorruptCase{"UnknownEscape", "[KTV]\n\"MapType\"=\"\\q\"\n", 2},
                    CorruptCase{"ShortHexEscape", "[KTV]\n\"MapType\"=\"\\x4\"\n", 2},
                    CorruptCase{"TextAfterQuotedValue", "[KTV]\n\"MapType\"=\"1\" 2\n", 2},
                    CorruptCase{"NotUtf8", "[KTV]\nSimFile=C:\\\xA3\xF3\x64\x9F\n", 1},
                    CorruptCase{"BinaryData", std::string("\x00\x01\x02\xFF", 4), 1}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.label; });

TEST(KeyValueFile, FolderInThePlaceOfTheFileIsUnreadableAndLeftAlone) {
  TempFolder folder;
  const fs::path place = folder.path() / "settings.ini";
  fs::create_directories(place / "inside");
  KeyValueFile store(Q(place));
  EXPECT_EQ(store.state(), KeyValueFile::State::Unreadable);
  EXPECT_EQ(store.value("KTV", "MapType"), std::nullopt);
  store.setValue("KTV", "MapType", "2");
  const std::optional<QString> failure = store.save();
  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(failure->contains(Q(place)));
  EXPECT_TRUE(fs::is_directory(place / "inside"));
}

#ifdef __unix__

TEST(KeyValueFile, PipeInThePlaceOfTheFileIsNeitherWaitedOnNorReplaced) {
  TempFolder folder;
  const fs::path pipe = folder.path() / "settings.ini";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  KeyValueFile store(Q(pipe));  // opening a pipe to read would wait for a writer forever
  EXPECT_EQ(store.state(), KeyValueFile::State::Unreadable);
  store.setValue("KTV", "MapType", "2");
  EXPECT_TRUE(store.save().has_value());
  EXPECT_TRUE(fs::is_fifo(pipe));
}

// Stands in for a full disk: the process may not write files beyond a few bytes, so writing
// fails part way as it does when the device fills up (root ignores folder rights, so these are
// the failures a test can cause for everyone).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // report the failure instead of ending the process
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(KeyValueFile, FailedWriteLeavesTheOldFileAsItWas) {
  TempFolder folder;
  const std::string old = "[KTV]\nMapType=2\n";
  const fs::path file = folder.write("settings.ini", old);
  KeyValueFile store(Q(file));
  for (int i = 0; i < 100; ++i)
    store.setValue("KTV\\MRUList", QStringLiteral("Item%1").arg(i), "x");

  std::optional<QString> failure;
  {
    FileSizeLimit limit(64);
    failure = store.save();
  }
  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(store.hasChanges());
  EXPECT_EQ(ReadBytes(file), old);
  // No half-written temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

  ASSERT_EQ(store.save(), std::nullopt) << "the changes are still there to be saved";
  EXPECT_EQ(KeyValueFile(Q(file)).value("KTV\\MRUList", "Item99"), QString("x"));
}

TEST(KeyValueFile, LinkedFileIsWrittenThroughItsLink) {
  // Settings kept elsewhere and linked into the config folder stay where their owner put them.
  TempFolder folder;
  const fs::path target = folder.write("dotfiles/settings.ini", "[KTV]\nMapType=2\n");
  const fs::path link = folder.path() / "settings.ini";
  fs::create_symlink(target, link);
  KeyValueFile store(Q(link));
  EXPECT_EQ(store.value("KTV", "MapType"), QString("2"));
  store.setValue("KTV", "MapType", "3");
  ASSERT_EQ(store.save(), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(KeyValueFile(Q(target)).value("KTV", "MapType"), QString("3"));
}

#endif

TEST(KeyValueFile, FolderThatCannotBeCreatedIsReported) {
  TempFolder folder;
  const fs::path blocker = folder.write("blocker", "a file where a folder should be");
  KeyValueFile store(Q(blocker / "VelkarSoft" / "settings.ini"));
  store.setValue("KTV", "MapType", "2");
  EXPECT_TRUE(store.save().has_value());
  EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
}

TEST(KeyValueFile, KeysAreListedSortedAndValuesInTheOrderWritten) {
  TempFolder folder;
  const fs::path file = folder.path() / "settings.ini";
  KeyValueFile store(Q(file));
  store.setValue("KTV\\Paint", "Track", "1");
  store.setValue("KTV\\Bounds", "MFX1", "1");
  store.setValue("KTV\\Bounds", "MFY1", "2");
  store.setValue("KTV\\Bounds", "MFX2", "3");
  store.setValue("KTV", "MapType", "1");
  ASSERT_EQ(store.save(), std::nullopt);
  const std::string text = ReadBytes(file);
  const auto at = [&](const char* s) { return text.find(s); };
  EXPECT_LT(at("[KTV]"), at("[KTV\\Bounds]"));
  EXPECT_LT(at("[KTV\\Bounds]"), at("[KTV\\Paint]"));
  EXPECT_NE(at("MFX1=1\nMFY1=2\nMFX2=3\n"), std::string::npos) << text;
}

TEST(StoreLocation, FollowsTheVariableOrTheFreedesktopFolders) {
  TempFolder folder;
  test::ScopedEnvironment env;
  const QString root = Q(folder.path());

  env.set(kSettingsFileVariable, root + "/elsewhere/my.ini");
  EXPECT_EQ(SettingsFilePath(), root + "/elsewhere/my.ini");
  EXPECT_EQ(ClassesFilePath(), root + "/elsewhere/classes.ini");

  env.unset(kSettingsFileVariable);
  env.set("XDG_CONFIG_HOME", root + "/cfg");
  env.set("XDG_DATA_HOME", root + "/data");
  EXPECT_EQ(SettingsFilePath(), root + "/cfg/VelkarSoft/settings.ini");
  EXPECT_EQ(ClassesFilePath(), root + "/cfg/VelkarSoft/classes.ini");
  EXPECT_EQ(DataHomeFolder(), root + "/data");

  // A relative folder in the variables does not count: the home folder's defaults do.
  env.set("XDG_CONFIG_HOME", "relative/cfg");
  env.set("XDG_DATA_HOME", "");
  env.set("HOME", root + "/home");
  EXPECT_EQ(SettingsFilePath(), root + "/home/.config/VelkarSoft/settings.ini");
  EXPECT_EQ(DataHomeFolder(), root + "/home/.local/share");
}

TEST(StoreLocation, OpenStoreReadsTheFileTheVariableNames) {
  TempFolder folder;
  test::ScopedEnvironment env;
  const fs::path file = folder.write("s.ini", "[KTV]\nMapType=3\n");
  folder.write("classes.ini", "[.scn]\n@=RA07 Scenery File\n");
  env.set(kSettingsFileVariable, Q(file));
  EXPECT_EQ(OpenStore(StoreRoot::Settings)->value("KTV", "MapType"), QString("3"));
  EXPECT_EQ(OpenStore(StoreRoot::Classes)->value(".scn", ""), QString("RA07 Scenery File"));
}

}  // namespace
}  // namespace ktv
