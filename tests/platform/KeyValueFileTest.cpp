/*
 * Checks KeyValueFile, an INI-like store of registry-style keys (backslash paths, with sections as
 * keys) and named values. Texts that a plain line cannot hold must survive a save and a reopen,
 * while plain values must stay readable as name=value. Hand-edited files are read with comments,
 * BOMs, CRLFs, quoting and names that ignore letter case. Damaged files lose only the lines that
 * cannot be read and get a numbered copy, and a pipe, a folder or an unreadable file in the file's
 * place is never replaced. Saving is all or nothing, follows links, and the file's place comes
 * from environment variables.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <filesystem>
#include <ostream>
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
#include <unistd.h>
#endif

namespace ktv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

using test::Q;

// Texts a plain line could not carry, and texts it must carry untouched.
struct RoundTripCase {
  // Gives the case its name in test names and messages, through PrintTo.
  const char* label;
  // A backslash key path; an empty path is the root key.
  QString key;
  // The value name; an empty name is the key's default value.
  QString name;
  QString text;
};

// Named by its label in test names and messages.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
  *out << c.label;
}

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

// The file lies in a nested folder that does not exist yet, so save must create it; a neighbour
// value shows the escaped text does not spill into other lines.
TEST_P(RoundTrip, ValueComesBackExactlyAfterSaveAndReopen) {
  const RoundTripCase& c = GetParam();
  TempFolder folder;
  const fs::path file = folder.path() / "nested" / "settings.ini";
  {
    KeyValueFile store(Q(file));
    // Nothing is on disk yet, so the store is Missing, not Unreadable.
    EXPECT_EQ(store.state(), KeyValueFile::State::Missing);
    store.setValue(c.key, c.name, c.text);
    store.setValue(QStringLiteral("KTV"), QStringLiteral("Neighbour"), QStringLiteral("kept"));
    // save() returns nullopt on success and an error text otherwise.
    ASSERT_EQ(store.save(), std::nullopt);
  }
  KeyValueFile reopened(Q(file));
  // The file's raw bytes are printed on failure, to show how the text was written.
  ASSERT_EQ(reopened.state(), KeyValueFile::State::Loaded) << test::ReadFileBytes(file);
  EXPECT_EQ(reopened.value(c.key, c.name), c.text) << test::ReadFileBytes(file);
  EXPECT_EQ(reopened.value(QStringLiteral("KTV"), QStringLiteral("Neighbour")), QString("kept"));
}

// The cases cover what a naive name=value line would break: blanks at either end, line breaks,
// control characters, a leading quote, "=" in the name or value, names that look like "@", a
// section or a comment, and the empty root key.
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

// Plain values keep a readable file: no quotes are added, and backslashes and "$" are not escaped.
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

  // The Polish letters appear as plain bytes, not as escapes.
  const std::string text = test::ReadFileBytes(file);
  EXPECT_NE(text.find("[KTV]\nSimFile=C:\\Gry\\\xC5\x81\xC3\xB3\x64\xC5\xBA\\ra07.exe\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[KTV\\Bounds]\nMFX1=-4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[KTV\\Colors]\nTraction=$000080FF\n"), std::string::npos) << text;
}

// The file has a BOM, CRLF line ends, blank and indented comment lines with ";" and "#", blanks
// around "=", a lower-case section, a repeated name, a quoted name and value with escapes, and "@"
// as a name.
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
  // A value that comes before any section belongs to the root key, read with an empty path.
  EXPECT_EQ(store.value("", "Top"), QString("level"));
  // Key and value names ignore letter case, as in the registry; a repeated name: the last wins.
  EXPECT_EQ(store.value("KTV\\Bounds", "MFX1"), QString("120"));
  // Both the key path and the value name match regardless of letter case.
  EXPECT_EQ(store.value("KTV\\EDITORS", "name0"), QString("Notatnik"));
  // The \t and \x41 escapes inside quotes are decoded, as the expected text shows.
  EXPECT_EQ(store.value("KTV\\Editors", "Param0"), QString("%f\tA"));
  // "@" in the file reads back as the empty name.
  EXPECT_EQ(store.value("KTV\\Editors", ""), QString("default"));
  EXPECT_EQ(store.value("KTV\\Editors", "Exe0"), std::nullopt);
  EXPECT_EQ(store.value("KTV\\Missing", "Exe0"), std::nullopt);
  // KTV was never a section, yet it exists because keys below it do.
  EXPECT_TRUE(store.keyExists("KTV"));  // only keys below it are written
  // Leading, trailing and doubled backslashes do not change which key is meant.
  EXPECT_TRUE(store.keyExists("\\KTV\\\\Bounds\\"));
  // A prefix of a key name is not a key.
  EXPECT_FALSE(store.keyExists("KTV\\Bound"));
  EXPECT_FALSE(store.keyExists("KT"));
  // Reading a file alone never counts as a change.
  EXPECT_FALSE(store.hasChanges());
}

// Setting an equal value under another spelling, or creating a key that exists, leaves the store
// unchanged; only a new key marks a change, and save clears the mark.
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
  std::string bad;  // lines between two good sections
  // How many lines the store drops as unreadable.
  int lost;
};

// Named by its label in test names and messages.
void PrintTo(const CorruptCase& c, std::ostream* out) {
  *out << c.label;
}

class CorruptFile : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptFile, LosesOnlyTheLinesNotUnderstoodAndKeepsACopy) {
  const CorruptCase& c = GetParam();
  TempFolder folder;
  const std::string bytes = "[KTV]\nMapType=2\n" + c.bad + "[KTV\\Paint]\nTrack=0\n";
  const fs::path file = folder.write("settings.ini", bytes);
  KeyValueFile store(Q(file));
  EXPECT_EQ(store.state(), KeyValueFile::State::Corrupt);
  EXPECT_EQ(store.corruptLine(), 3);
  EXPECT_EQ(store.lostLines(), c.lost);
  EXPECT_EQ(store.value("KTV", "MapType"), QString("2"));
  EXPECT_EQ(store.value("KTV\\Paint", "Track"), QString("0"));
  // The damaged file is copied to .bad but left untouched on disk until a save.
  EXPECT_EQ(test::ReadFileBytes(file), bytes) << "reading must not change the file";
  EXPECT_EQ(store.backupPath(), Q(file) + ".bad");
  EXPECT_EQ(test::ReadFileBytes(file.string() + ".bad"), bytes);

  store.setValue("KTV", "OwnerMode", "1");
  ASSERT_EQ(store.save(), std::nullopt);
  // The save writes a clean file and leaves the copy as it was.
  EXPECT_EQ(test::ReadFileBytes(file.string() + ".bad"), bytes);
  const KeyValueFile reopened(Q(file));
  EXPECT_EQ(reopened.state(), KeyValueFile::State::Loaded);
  EXPECT_EQ(reopened.value("KTV", "MapType"), QString("2"));
  EXPECT_EQ(reopened.value("KTV", "OwnerMode"), QString("1"));
  EXPECT_EQ(reopened.value("KTV\\Paint", "Track"), QString("0"));
}

// SectionNotClosed loses three lines, the broken header and its two values, while NotUtf8 loses
// only its own line and keeps the next one. BinaryData passes an explicit length so that its NUL
// byte is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptFile,
    testing::Values(CorruptCase{"LineWithoutEquals", "MapType 2\n", 1},
                    CorruptCase{"EmptyName", "=1\n", 1},
                    CorruptCase{"QuoteNotClosed", "\"Legend\"=\"1\n", 1},
                    CorruptCase{"UnknownEscape", "\"Legend\"=\"\\q\"\n", 1},
                    CorruptCase{"ShortHexEscape", "\"Legend\"=\"\\x4\"\n", 1},
                    CorruptCase{"TextAfterQuotedValue", "\"Legend\"=\"1\" 2\n", 1},
                    CorruptCase{"NotUtf8", "SimFile=C:\\\xA3\xF3\x64\x9F\nRunSimParam=x\n", 1},
                    CorruptCase{"BinaryData", std::string("\x00\x01\x02\xFF\n", 5), 1},
                    // Its values would land in the key above: they are lost with it.
                    CorruptCase{"SectionNotClosed", "[KTV\\Legend\nShow=1\nOnMap=0\n", 3}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.label; });

// A copy named .bad already exists, so this damage gets .bad2, and opening it again before a save
// finds the same .bad2 instead of making .bad3.
TEST(KeyValueFile, EarlierCopiesAreNeverReplacedNorCopiedTwice) {
  TempFolder folder;
  const std::string bytes = "[KTV]\nMapType=2\nbroken\n";
  const fs::path file = folder.write("settings.ini", bytes);
  folder.write("settings.ini.bad", "an earlier copy");
  {
    KeyValueFile store(Q(file));
    EXPECT_EQ(store.backupPath(), Q(file) + ".bad2");
    // The store is opened again in the same run (and at the next start, until a save): the
    // same damage finds its copy.
    EXPECT_EQ(KeyValueFile(Q(file)).backupPath(), Q(file) + ".bad2");
    store.setValue("KTV", "MapType", "3");
    ASSERT_EQ(store.save(), std::nullopt);
  }
  EXPECT_EQ(test::ReadFileBytes(file.string() + ".bad"), "an earlier copy");
  EXPECT_EQ(test::ReadFileBytes(file.string() + ".bad2"), bytes);
  EXPECT_FALSE(fs::exists(file.string() + ".bad3"));

  // A later, different damage gets a name of its own.
  folder.write("settings.ini", "[KTV]\nMapType=4\nbroken again\n");
  // After the save, a different damage takes the next free number, and the earlier copies stay as
  // they were.
  EXPECT_EQ(KeyValueFile(Q(file)).backupPath(), Q(file) + ".bad3");
  EXPECT_EQ(test::ReadFileBytes(file.string() + ".bad2"), bytes);
}

TEST(KeyValueFile, AmongManyNamesEachIsFoundInAnyCaseAndTheLastOfTwoSpellingsWins) {
  // A damaged or hand-made file may hold any number of names. Among a hundred thousand, a name
  // is found whatever its letter case, the later of two spellings of one name holds its value,
  // and a value set under another spelling replaces it.
  TempFolder folder;
  // 100000 distinct names, then ITEM5 at the end as a second spelling of Item5.
  std::string text = "[KTV\\MRUList]\n";
  for (int i = 0; i < 100000; ++i)
    text += "Item" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  text += "ITEM5=again\n";
  const fs::path file = folder.write("settings.ini", text);
  KeyValueFile store(Q(file));
  ASSERT_EQ(store.state(), KeyValueFile::State::Loaded);
  EXPECT_EQ(store.value("KTV\\MRUList", "item99999"), QString("99999"));
  EXPECT_EQ(store.value("KTV\\MRUList", "Item5"), QString("again"));
  // Setting a value under a lower-case spelling replaces the stored Item0 and does not add a
  // second name.
  store.setValue("KTV\\MRUList", "item0", "first");
  EXPECT_EQ(store.value("KTV\\MRUList", "Item0"), QString("first"));
}

// A folder in the file's place makes the store Unreadable with a reason, reads no values, and
// makes save fail with a message holding the path, and the folder is left as it was.
TEST(KeyValueFile, FolderInThePlaceOfTheFileIsUnreadableAndLeftAlone) {
  TempFolder folder;
  const fs::path place = folder.path() / "settings.ini";
  fs::create_directories(place / "inside");
  KeyValueFile store(Q(place));
  EXPECT_EQ(store.state(), KeyValueFile::State::Unreadable);
  EXPECT_EQ(store.damage().reason, "to jest folder, a nie plik");
  EXPECT_EQ(store.value("KTV", "MapType"), std::nullopt);
  store.setValue("KTV", "MapType", "2");
  const std::optional<QString> failure = store.save();
  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(failure->contains(Q(place)));
  EXPECT_TRUE(fs::is_directory(place / "inside"));
}

#ifdef __unix__

// The store must see that the path is not a regular file before it opens it, and it must not
// replace the pipe when saving.
TEST(KeyValueFile, PipeInThePlaceOfTheFileIsNeitherWaitedOnNorReplaced) {
  TempFolder folder;
  const fs::path pipe = folder.path() / "settings.ini";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  KeyValueFile store(Q(pipe));  // opening a pipe to read would wait for a writer forever
  EXPECT_EQ(store.state(), KeyValueFile::State::Unreadable);
  EXPECT_EQ(store.damage().reason, "to nie jest zwykły plik");
  store.setValue("KTV", "MapType", "2");
  EXPECT_TRUE(store.save().has_value());
  EXPECT_TRUE(fs::is_fifo(pipe));
}

// Stands in for a full disk: the process may not write files beyond a few bytes, so writing
// fails part way as it does when the device fills up (root ignores folder rights, so these are
// the failures a test can cause for everyone).
class FileSizeLimit {
 public:
  // Lowers only the soft limit, so the destructor may raise it back under the unchanged hard
  // limit.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Under the default handler, SIGXFSZ would end the process when a write goes past the limit;
    // ignored, the write fails with an error that save can report.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // report the failure instead of ending the process
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores the old limit, then the old handler.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

// EXPECT_EXIT runs the block in a child process, so dropping to another user there leaves the test
// process as it was; exit codes 3 to 6 show which step failed.
TEST(KeyValueFile, PlainFileThatCannotBeReadIsNeverReplaced) {
  TempFolder folder;
  // The folder stays writable, so nothing but the file's own permissions stops a replacement.
  fs::permissions(folder.path(), fs::perms::all);  // the folder stays writable for anyone
  const std::string old = "[KTV]\nMapType=2\n";
  const fs::path file = folder.write("settings.ini", old);
  fs::permissions(file, fs::perms::none);
  // Root reads any file: the store is opened by a process of another user.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(3);
        KeyValueFile store(Q(file));
        if (store.state() != KeyValueFile::State::Unreadable) std::_Exit(4);
        if (store.damage().kind != StoreDamage::Kind::Unreadable) std::_Exit(5);
        store.setValue("KTV", "MapType", "3");
        const std::optional<QString> failure = store.save();
        std::_Exit(
            failure && failure->contains(Q(file)) && failure->contains("brak uprawnień") ? 0 : 6);
      },
      testing::ExitedWithCode(0), "");
  // The owner's rights are restored so that the parent can read the file and see it unchanged.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(test::ReadFileBytes(file), old);
}

// One hundred values make the text far longer than the 64-byte limit, so the write fails part way.
TEST(KeyValueFile, FailedWriteLeavesTheOldFileAsItWas) {
  TempFolder folder;
  const std::string old = "[KTV]\nMapType=2\n";
  const fs::path file = folder.write("settings.ini", old);
  KeyValueFile store(Q(file));
  for (int i = 0; i < 100; ++i)
    store.setValue("KTV\\MRUList", QStringLiteral("Item%1").arg(i), "x");

  std::optional<QString> failure;
  {
    // The limit holds only while save runs; the old file is 16 bytes and is not rewritten.
    FileSizeLimit limit(64);
    failure = store.save();
  }
  ASSERT_TRUE(failure.has_value());
  // A failed save keeps the unsaved changes.
  EXPECT_TRUE(store.hasChanges());
  EXPECT_EQ(test::ReadFileBytes(file), old);
  // No half-written temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

  // With the limit lifted, the same changes save in full.
  ASSERT_EQ(store.save(), std::nullopt) << "the changes are still there to be saved";
  EXPECT_EQ(KeyValueFile(Q(file)).value("KTV\\MRUList", "Item99"), QString("x"));
}

// Saving must write the link's target and leave the link as a link.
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

// A plain file stands where a parent folder must be created; save fails and the file keeps its
// bytes.
TEST(KeyValueFile, FolderThatCannotBeCreatedIsReported) {
  TempFolder folder;
  const fs::path blocker = folder.write("blocker", "a file where a folder should be");
  KeyValueFile store(Q(blocker / "VelkarSoft" / "settings.ini"));
  store.setValue("KTV", "MapType", "2");
  EXPECT_TRUE(store.save().has_value());
  EXPECT_EQ(test::ReadFileBytes(blocker), "a file where a folder should be");
}

// Sections come out sorted by path, but values keep the order they were set: MFX2 comes after MFY1
// even though it sorts before it.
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
  const std::string text = test::ReadFileBytes(file);
  const auto at = [&](const char* s) { return text.find(s); };
  EXPECT_LT(at("[KTV]"), at("[KTV\\Bounds]"));
  EXPECT_LT(at("[KTV\\Bounds]"), at("[KTV\\Paint]"));
  EXPECT_NE(at("MFX1=1\nMFY1=2\nMFX2=3\n"), std::string::npos) << text;
}

// When the variable is set, the classes file is classes.ini beside the settings file it names.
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
  // Without the variable, both files go into a subfolder of XDG_CONFIG_HOME.
  EXPECT_EQ(SettingsFilePath(), root + "/cfg/VelkarSoft/settings.ini");
  EXPECT_EQ(ClassesFilePath(), root + "/cfg/VelkarSoft/classes.ini");
  EXPECT_EQ(DataHomeFolder(), root + "/data");

  // A relative folder in the variables does not count: the home folder's defaults do.
  env.set("XDG_CONFIG_HOME", "relative/cfg");
  // An empty data-home value counts as unset, like a relative one.
  env.set("XDG_DATA_HOME", "");
  env.set("HOME", root + "/home");
  EXPECT_EQ(SettingsFilePath(), root + "/home/.config/VelkarSoft/settings.ini");
  EXPECT_EQ(DataHomeFolder(), root + "/home/.local/share");
}

// Both roots follow the variable: the classes store is classes.ini in the settings file's folder.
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
