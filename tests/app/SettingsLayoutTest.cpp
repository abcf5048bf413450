/*
 * Checks the viewer's settings layout against a table of rows written out independently of the
 * program's own: for every value its key, name, read group, whether the close writes it, its
 * default, a stored text, what that text reads as and what the close writes. One fixture points
 * the settings file variable at a temporary folder and goes through the real store. The other
 * tests use RecordingStore, which logs each read and write into a shared Journal, to pin the exact
 * order of reads in the two start-up groups and of writes at close. Rounding of halved defaults,
 * clamping of stored counts, failed saves and the slot and kind checks of SettingValues are
 * covered too.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "app/SettingsLayout.h"
#include "platform/KeyValueFile.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QtPaths.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScopedEnvironment.h"

namespace ktv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using enum SettingId;

using test::Q;

// ---------------------------------------------------------------------------------------------
// Every value the viewer keeps, written out here once more, independently of the program's own
// table: key, name, read group, whether the close writes it, its default on a 1024 x 768 screen
// with the main window where that default puts it, a stored text other than the default, what
// that text reads as, and what the close writes for it.

const QSize kScreen(1024, 768);
const QRect kMainWindow(304, 164, 415, 440);  // (1024 - 415) / 2, (768 - 440) / 2

// One expected value. A slot of 0 marks a single value; recent files use slots 1 to 9 and editors
// 0 to 8, the ranges SettingValues enforces below.
struct Row {
  SettingId id;
  int slot;
  QString key;
  QString name;
  // Which start-up read fetches the value: the form-creation read or the finish-of-start-up read.
  ReadGroup group;
  bool written;
  SettingValue defaultValue;
  // A text placed in the file directly, chosen to differ from the default so that reading it is
  // visible.
  QString stored;
  SettingValue read;
  // Empty for values the close does not write. It may differ from `stored` where the same value
  // has another spelling: "2" for PaintSpeedLimit reads as true and is written as "1".
  QString writtenText;
};

std::vector<Row> AllRows() {
  using enum ReadGroup;
  const QString ktv = "KTV", bounds = "KTV\\Bounds", colors = "KTV\\Colors", paint = "KTV\\Paint";
  // Some rows show the encodings: "$10" reads as 16, as in hexadecimal; "$00123456" is
  // QColor(0x56, 0x34, 0x12), so the low byte is red; "255" reads as red and is written as
  // "clRed"; "clbtnface" reads as (212, 208, 200) and is written back as "$00C8D0D4".
  std::vector<Row> rows = {
      {MRUListPos, 0, ktv, "MRUListPos", FormCreate, false, 5, "$9", 9, ""},
      {MapType, 0, ktv, "MapType", FormCreate, true, 1, "2", 2, "2"},
      {PaintTransparent, 0, ktv, "PaintTransparent", FormCreate, true, true, "0", false, "0"},
      {SimFile, 0, ktv, "SimFile", FinishStartup, true, QString(),
       QStringLiteral("D:\\Symulator Łódź\\ra07.exe"),
       QStringLiteral("D:\\Symulator Łódź\\ra07.exe"),
       QStringLiteral("D:\\Symulator Łódź\\ra07.exe")},
      {RunSimParam, 0, ktv, "RunSimParam", FinishStartup, true, QString("-s %s -v %v"),
       "-s %r%s -v %v", QString("-s %r%s -v %v"), "-s %r%s -v %v"},
      {Editors, 0, ktv, "Editors", FinishStartup, false, 9, "12", 12, ""},
      {OwnerMode, 0, ktv, "OwnerMode", FinishStartup, true, false, "1", true, "1"},
      {InterpolateStepsMode, 0, ktv, "InterpolateStepsMode", FinishStartup, true, 2, "7", 7, "7"},
      {ReloadOnChange, 0, ktv, "ReloadOnChange", FinishStartup, true, false, "1", true, "1"},

      {MFX1, 0, bounds, "MFX1", FormCreate, true, 304, "-8", -8, "-8"},
      {MFY1, 0, bounds, "MFY1", FormCreate, true, 164, "$10", 16, "16"},
      {MFX2, 0, bounds, "MFX2", FormCreate, true, 415, "800", 800, "800"},
      {MFY2, 0, bounds, "MFY2", FormCreate, true, 440, "600", 600, "600"},
      {MFS, 0, bounds, "MFS", FormCreate, true, false, "1", true, "1"},
      {MMX1, 0, bounds, "MMX1", FinishStartup, true, 731, "901", 901, "901"},
      {MMY1, 0, bounds, "MMY1", FinishStartup, true, 164, "902", 902, "902"},
      {MMX2, 0, bounds, "MMX2", FinishStartup, true, 165, "903", 903, "903"},
      {MMY2, 0, bounds, "MMY2", FinishStartup, true, 140, "904", 904, "904"},
      {LX1, 0, bounds, "LX1", FinishStartup, true, 731, "905", 905, "905"},
      {LY1, 0, bounds, "LY1", FinishStartup, true, 316, "906", 906, "906"},   // 164 + 140 + 12
      {TLX1, 0, bounds, "TLX1", FinishStartup, true, 79, "907", 907, "907"},  // 304 - 213 - 12
      {TLY1, 0, bounds, "TLY1", FinishStartup, true, 164, "908", 908, "908"},
      {TLX2, 0, bounds, "TLX2", FinishStartup, true, 213, "909", 909, "909"},
      {TLY2, 0, bounds, "TLY2", FinishStartup, true, 440, "910", 910, "910"},
      {RSX1, 0, bounds, "RSX1", FinishStartup, true, 341, "911", 911, "911"},  // 304 + 75 / 2
      {RSY1, 0, bounds, "RSY1", FinishStartup, true, 204, "912", 912, "912"},  // 164 + 80 / 2
      {RSX2, 0, bounds, "RSX2", FinishStartup, true, 340, "913", 913, "913"},
      {RSY2, 0, bounds, "RSY2", FinishStartup, true, 360, "914", 914, "914"},

      {ColorBackground, 0, colors, "Background", FinishStartup, true, QColor(0, 128, 0), "clBlue",
       QColor(0, 0, 255), "clBlue"},
      {ColorTrack, 0, colors, "Track", FinishStartup, true, QColor(0, 0, 0), "$00123456",
       QColor(0x56, 0x34, 0x12), "$00123456"},
      {ColorSpeed1, 0, colors, "Speed1", FinishStartup, true, QColor(255, 0, 0), "clbtnface",
       QColor(212, 208, 200), "$00C8D0D4"},
      {ColorSpeed2, 0, colors, "Speed2", FinishStartup, true, QColor(255, 255, 0), "255",
       QColor(255, 0, 0), "clRed"},
      {ColorSpeed3, 0, colors, "Speed3", FinishStartup, true, QColor(0, 255, 0), "clMedGray",
       QColor(0xA0, 0xA0, 0xA4), "clMedGray"},
      {ColorSpeed4, 0, colors, "Speed4", FinishStartup, true, QColor(0, 0, 0), "clCream",
       QColor(0xFF, 0xFB, 0xF0), "clCream"},
      {ColorHipsometric1, 0, colors, "Hipsometric1", FinishStartup, true, QColor(0, 255, 255),
       "$00000001", QColor(1, 0, 0), "$00000001"},
      {ColorHipsometric2, 0, colors, "Hipsometric2", FinishStartup, true, QColor(0, 0, 0),
       "$00000002", QColor(2, 0, 0), "$00000002"},
      {ColorHipsometric3, 0, colors, "Hipsometric3", FinishStartup, true, QColor(255, 255, 0),
       "$00000003", QColor(3, 0, 0), "$00000003"},
      {ColorHipsometric4, 0, colors, "Hipsometric4", FinishStartup, true, QColor(255, 0, 0),
       "$00000004", QColor(4, 0, 0), "$00000004"},
      {ColorElevation1, 0, colors, "Elevation1", FinishStartup, true, QColor(0, 0, 0), "$00000005",
       QColor(5, 0, 0), "$00000005"},
      {ColorElevation2, 0, colors, "Elevation2", FinishStartup, true, QColor(0, 255, 0),
       "$00000006", QColor(6, 0, 0), "$00000006"},
      {ColorElevation3, 0, colors, "Elevation3", FinishStartup, true, QColor(255, 255, 0),
       "$00000007", QColor(7, 0, 0), "$00000007"},
      {ColorElevation4, 0, colors, "Elevation4", FinishStartup, true, QColor(255, 0, 0),
       "$00000008", QColor(8, 0, 0), "$00000008"},
      {ColorTraction, 0, colors, "Traction", FinishStartup, true, QColor(255, 128, 0), "clGreen",
       QColor(0, 128, 0), "clGreen"},
      {ColorRoad, 0, colors, "Road", FinishStartup, true, QColor(192, 192, 192), "$000080FF",
       QColor(255, 128, 0), "$000080FF"},
      {ColorRiver, 0, colors, "River", FinishStartup, true, QColor(0, 0, 255), "clWindow",
       QColor(255, 255, 255), "clWhite"},

      {PaintTrack, 0, paint, "Track", FormCreate, true, true, "0", false, "0"},
      {PaintRoad, 0, paint, "Road", FormCreate, true, true, "$0", false, "0"},
      {PaintRiver, 0, paint, "River", FormCreate, true, true, "0", false, "0"},
      {PaintTraction, 0, paint, "Traction", FormCreate, true, false, "1", true, "1"},
      {PaintSpeedLimit, 0, paint, "SpeedLimit", FormCreate, true, false, "2", true, "1"},
      {PaintElevation, 0, paint, "Elevation", FormCreate, true, false, "-1", true, "1"},
      {LegendShow, 0, "KTV\\Legend", "Show", FormCreate, true, true, "0", false, "0"},
      {LegendOnMap, 0, "KTV\\Legend", "OnMap", FormCreate, true, false, "1", true, "1"},
      {MiniMapShow, 0, "KTV\\MiniMap", "Show", FormCreate, true, true, "0", false, "0"},
      {MiniMapOnMap, 0, "KTV\\MiniMap", "OnMap", FormCreate, true, false, "1", true, "1"},
      {TrackListShow, 0, "KTV\\TrackList", "Show", FormCreate, true, false, "1", true, "1"},
      {TrackListAnimateZoom, 0, "KTV\\TrackList", "AnimateZoom", FormCreate, true, false, "1", true,
       "1"},
  };
  // Nine recent-file slots with two values each, both read with the window's creation. The names
  // carry non-ASCII letters, so they must survive a full round trip.
  for (int n = 1; n <= 9; ++n) {
    const QString name = QStringLiteral("Łódź %1.scn").arg(n);
    const QString file = QStringLiteral("C:\\Scenerie\\Łódź %1.scn").arg(n);
    rows.push_back({MruItemName, n, "KTV\\MRUList", QStringLiteral("Item%1Name").arg(n), FormCreate,
                    true, QString(), name, name, name});
    rows.push_back({MruItemFile, n, "KTV\\MRUList", QStringLiteral("Item%1File").arg(n), FormCreate,
                    true, QString(), file, file, file});
  }
  // Nine editor slots from 0, each with a name, a program and its parameters, read at the finish
  // of start-up.
  for (int n = 0; n <= 8; ++n) {
    const QString name = QStringLiteral("Edytor %1").arg(n);
    const QString exe = QStringLiteral("/usr/bin/ed%1").arg(n);
    const QString param = QStringLiteral("-n %f %1").arg(n);
    rows.push_back({EditorName, n, "KTV\\Editors", QStringLiteral("Name%1").arg(n),
                    ReadGroup::FinishStartup, true, QString(), name, name, name});
    rows.push_back({EditorExe, n, "KTV\\Editors", QStringLiteral("Exe%1").arg(n),
                    ReadGroup::FinishStartup, true, QString(), exe, exe, exe});
    rows.push_back({EditorParam, n, "KTV\\Editors", QStringLiteral("Param%1").arg(n),
                    ReadGroup::FinishStartup, true, QString(), param, param, param});
  }
  return rows;
}

// Names the row in SCOPED_TRACE, so a failed expectation says which key and name it was.
std::string Describe(const Row& row) {
  return (row.key + "\\" + row.name).toStdString();
}

// Settings in a file of a temporary folder, through the store the viewer itself uses.
class SettingsFile : public testing::Test {
 protected:
  // Every SettingsStore the tests make should read and write file(), which sits in a subfolder
  // that does not exist yet.
  SettingsFile() { env_.set(kSettingsFileVariable, Q(file())); }
  fs::path file() const { return folder_.path() / "VelkarSoft" / "settings.ini"; }

  // Both groups of the start-up, read as the windows read them.
  SettingValues ReadBoth(const std::vector<Row>& rows) {
    // One store serves both reads, as at start-up, and it must be closed again afterwards.
    SettingsStore store;
    const SettingValues first = ReadFormCreateSettings(store, kScreen);
    const SettingValues second = ReadFinishStartupSettings(store, kMainWindow);
    EXPECT_FALSE(store.isOpen());
    SettingValues all;
    // Each row is taken from the group that reads it. Rows absent from that group, such as recent
    // slots beyond the stored count, are left out rather than defaulted.
    for (const Row& row : rows) {
      const SettingValues& from = row.group == ReadGroup::FormCreate ? first : second;
      if (from.contains(row.id, row.slot)) all.set(row.id, from.at(row.id, row.slot), row.slot);
    }
    return all;
  }

  TempFolder folder_;
  test::ScopedEnvironment env_;
};

TEST_F(SettingsFile, EveryValueHasItsKeyDefaultEncodingAndOrder) {
  const std::vector<Row> rows = AllRows();

  // The program's table holds exactly these values.
  std::size_t tableValues = 0;
  for (const SettingDef& def : AllSettings()) {
    // A slotCount of 0 means a single value, counted once. Summed this way, the table must come
    // out at exactly the number of rows, so neither side can hold a value the other lacks.
    tableValues += def.slotCount ? static_cast<std::size_t>(def.slotCount) : 1;
  }
  EXPECT_EQ(tableValues, rows.size());
  for (const Row& row : rows) {
    SCOPED_TRACE(Describe(row));
    const SettingDef& def = Setting(row.id);
    EXPECT_EQ(def.id, row.id);
    EXPECT_EQ(def.key.toString(), row.key);
    EXPECT_EQ(SettingName(def, row.slot), row.name);
    EXPECT_EQ(def.readBy, row.group);
    EXPECT_EQ(def.writtenAtClose, row.written);
  }

  // No settings at all: every value read is its default. With the default count of five, the
  // recent-file slots 6 to 9 are not read.
  const SettingValues defaults = ReadBoth(rows);
  EXPECT_FALSE(fs::exists(file())) << "reading creates nothing";
  for (const Row& row : rows) {
    SCOPED_TRACE(Describe(row));
    // MRUListPos defaults to 5, so only slots 1 to 5 are read. Slots 6 to 9 are neither read nor
    // defaulted.
    if (row.id == MruItemName || row.id == MruItemFile) {
      EXPECT_EQ(defaults.contains(row.id, row.slot), row.slot <= 5);
      if (row.slot > 5) continue;
    }
    EXPECT_EQ(defaults.at(row.id, row.slot), row.defaultValue);
  }

  // Every value stored: each reads as its text says.
  {
    // The texts are written straight through KeyValueFile, bypassing the settings code. A save
    // that returns nullopt has succeeded.
    KeyValueFile stored(Q(file()));
    for (const Row& row : rows) stored.setValue(row.key, row.name, row.stored);
    ASSERT_EQ(stored.save(), std::nullopt);
  }
  const SettingValues read = ReadBoth(rows);
  for (const Row& row : rows) {
    SCOPED_TRACE(Describe(row));
    EXPECT_EQ(read.at(row.id, row.slot), row.read);
  }

  // The close writes each value in its encoding into a new file, and only the values it writes.
  fs::remove(file());
  SettingsStore store;
  // Nine recent slots are passed because MRUListPos was stored as "$9", so `read` holds all nine.
  ASSERT_EQ(WriteCloseSettings(store, read, 9), std::nullopt);
  const KeyValueFile written(Q(file()));
  ASSERT_EQ(written.state(), KeyValueFile::State::Loaded);
  const std::string text = test::ReadFileBytes(file());
  for (const Row& row : rows) {
    SCOPED_TRACE(Describe(row));
    if (!row.written) {
      EXPECT_EQ(written.value(row.key, row.name), std::nullopt);
      continue;
    }
    EXPECT_EQ(written.value(row.key, row.name), row.writtenText);
    // Readable by a person: the key as a section, the value as it is stored.
    EXPECT_NE(text.find(("[" + row.key + "]\n").toStdString()), std::string::npos);
    EXPECT_NE(text.find(("\n" + row.name + "=" + row.writtenText + "\n").toStdString()),
              std::string::npos);
  }

  // And what was written reads back as the values it was written from ("MRUListPos" is never
  // written: set from outside again, so that all nine slots are read).
  {
    // Without this, the default count of 5 would leave slots 6 to 9 unread and the comparison
    // below would fail on them.
    KeyValueFile stored(Q(file()));
    stored.setValue("KTV", "MRUListPos", "9");
    ASSERT_EQ(stored.save(), std::nullopt);
  }
  const SettingValues again = ReadBoth(rows);
  for (const Row& row : rows) {
    if (!row.written) continue;
    SCOPED_TRACE(Describe(row));
    // The result is compared with `read` rather than row.read, because a written text can differ
    // from the stored one and still mean the same value.
    EXPECT_EQ(again.at(row.id, row.slot), read.at(row.id, row.slot));
  }
}

TEST_F(SettingsFile, ExamplesOfTheStoredTexts) {
  {
    KeyValueFile stored(Q(file()));
    stored.setValue("KTV\\Colors", "Traction", "$000080FF");
    stored.setValue("KTV\\Colors", "Road", "green");  // neither a name nor a number
    stored.setValue("KTV", "OwnerMode", "2");
    stored.setValue("KTV", "MapType", "7");
    stored.setValue("KTV", "InterpolateStepsMode", "7 steps");  // not a number
    ASSERT_EQ(stored.save(), std::nullopt);
  }
  SettingsStore store;
  const SettingValues first = ReadFormCreateSettings(store, kScreen);
  const SettingValues second = ReadFinishStartupSettings(store, kMainWindow);
  // "$000080FF" follows the $00BBGGRR layout: blue 0, green 0x80, red 0xFF.
  EXPECT_EQ(second.color(ColorTraction), QColor(255, 128, 0));
  EXPECT_EQ(second.color(ColorRoad), QColor(192, 192, 192));  // the default
  // Any non-zero number reads as true, not only "1".
  EXPECT_TRUE(second.boolean(OwnerMode));
  // Text that is not a number falls back to the default of 2.
  EXPECT_EQ(second.integer(InterpolateStepsMode), 2);
  // The stored 7 stays 7 among the values. Only CheckedMapType turns an out-of-range type into 1.
  EXPECT_EQ(first.integer(MapType), 7);
  EXPECT_EQ(CheckedMapType(first.integer(MapType)), 1);  // "Prędkość szlakowa" stays checked

  // The writes only reach the file at close, which returns nullopt on success.
  store.open();
  store.writeColor("KTV\\Colors", "Traction", second.color(ColorTraction));
  store.writeColor("KTV\\Colors", "Background", QColor(0, 128, 0));
  ASSERT_EQ(store.close(), std::nullopt);
  const KeyValueFile written(Q(file()));
  EXPECT_EQ(written.value("KTV\\Colors", "Traction"), QString("$000080FF"));
  // A colour with a name is written as that name; Traction has none, so it goes out in
  // hexadecimal.
  EXPECT_EQ(written.value("KTV\\Colors", "Background"), QString("clGreen"));
}

TEST_F(SettingsFile, FailedCloseIsReportedOnceAndLeavesTheOldFile) {
  const fs::path place = file();
  // A directory now stands where the settings file belongs, so saving the file there has to fail.
  fs::create_directories(place / "in the way");
  SettingsStore store;
  // Builds a complete set of values: the form-creation values first, then the finish-of-start-up
  // ones, then defaults for whatever neither read supplied. The close throws when a value is
  // missing, so the set has to be complete before it can fail at the save.
  SettingValues values = ReadFormCreateSettings(store, kScreen);
  const SettingValues second = ReadFinishStartupSettings(store, kMainWindow);
  for (const SettingDef& def : AllSettings()) {
    for (int i = 0; i < std::max(def.slotCount, 1); ++i) {
      const int slot = def.firstSlot + i;
      if (!values.contains(def.id, slot)) {
        values.set(def.id,
                   second.contains(def.id, slot) ? second.at(def.id, slot)
                                                 : DefaultValue(def.id, {kScreen, kMainWindow, {}}),
                   slot);
      }
    }
  }
  // Five recent slots, matching the count the form-creation read used when nothing was stored.
  const std::optional<QString> failure = WriteCloseSettings(store, values, 5);
  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(failure->startsWith("Nie udało się zapisać ustawień")) << failure->toStdString();
  // The message names the path that could not be written.
  EXPECT_TRUE(failure->contains(Q(place)));
  EXPECT_FALSE(store.isOpen()) << "the close completes";
  // The directory in the way is left untouched by the failed close.
  EXPECT_TRUE(fs::is_directory(place / "in the way"));
}

TEST(SettingsDefaults, HalvingRoundsTowardZero) {
  // A screen narrower than the main window: (400 - 415) / 2 is -7, not -8.
  const DefaultContext small{QSize(400, 301), {}, {}};
  EXPECT_EQ(DefaultValue(MFX1, small), SettingValue(-7));
  // (301 - 440) / 2 is -139 / 2, which truncates to -69.
  EXPECT_EQ(DefaultValue(MFY1, small), SettingValue(-69));
  const DefaultContext odd{{}, QRect(10, 20, 401, 361), {}};
  EXPECT_EQ(DefaultValue(RSX1, odd), SettingValue(40));  // 10 + 61 / 2
  EXPECT_EQ(DefaultValue(RSY1, odd), SettingValue(20));  // 20 + 1 / 2
  // The track list is as tall as the main window, here 361.
  EXPECT_EQ(DefaultValue(TLY2, odd), SettingValue(361));
}

TEST(SettingsCounts, StoredNumbersThatWouldBreakTheWindows) {
  // "MRUListPos": the low 8 bits as an unsigned number, at most 9.
  const std::map<int, int> recent = {{5, 5},   {9, 9},  {12, 9},   {0, 0},   {256, 0},
                                     {261, 5}, {-1, 9}, {-256, 0}, {-251, 5}};
  for (const auto& [stored, count] : recent)
    EXPECT_EQ(RecentFileSlotCount(stored), count) << stored;
  // "Editors": between 1 and 9.
  const std::map<int, int> editors = {{9, 9},  {3, 3},  {1, 1},      {0, 1},
                                      {-5, 1}, {10, 9}, {INT_MAX, 9}};
  for (const auto& [stored, count] : editors) EXPECT_EQ(EditorSlotCount(stored), count) << stored;
  // "MapType": 0 to 3, anything else velocity.
  const std::map<int, int> types = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 1}, {-1, 1}, {4, 1}};
  for (const auto& [stored, type] : types) EXPECT_EQ(CheckedMapType(stored), type) << stored;
}

// ---------------------------------------------------------------------------------------------
// The orders, watched through a store that notes every read and write.

struct Journal {
  // Stored texts, looked up by the "key|name" string the store builds.
  std::map<QString, QString> values;  // "key|name"
  // Every read appears as "key|name", whether or not it found a value, and every write appears as
  // "key|name=text".
  QStringList log;
  // Counted even when the save fails, so a test can show the close saves exactly once.
  int saves = 0;
  bool failSave = false;
};

// A KeyValueStore over a Journal that is shared with the test, so the test can still inspect the
// journal after the store is gone. Every key is reported as existing and creating one does
// nothing, so only value reads, value writes and saves leave a trace.
class RecordingStore : public KeyValueStore {
 public:
  explicit RecordingStore(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
  bool keyExists(const QString&) const override { return true; }
  std::optional<QString> value(const QString& key, const QString& name) const override {
    journal_->log << key + "|" + name;
    const auto it = journal_->values.find(key + "|" + name);
    if (it == journal_->values.end()) return std::nullopt;
    return it->second;
  }
  void createKey(const QString&) override {}
  void setValue(const QString& key, const QString& name, const QString& text) override {
    journal_->log << key + "|" + name + "=" + text;
    journal_->values[key + "|" + name] = text;
    // Any write marks the store as changed; nothing clears the mark again.
    changed_ = true;
  }
  bool hasChanges() const override { return changed_; }
  // The failure text comes back in place of nullopt. The close wraps it in its own message, as
  // FailedCloseIsReportedOnce shows.
  std::optional<QString> save() override {
    ++journal_->saves;
    if (journal_->failSave) return QString("memory: disk full");
    return std::nullopt;
  }
  QString location() const override { return "memory"; }

 private:
  std::shared_ptr<Journal> journal_;
  bool changed_ = false;
};

// The factory hands out RecordingStores that all share one journal, so what one store wrote can be
// read through the next.
SettingsStore Recorded(const std::shared_ptr<Journal>& journal) {
  return SettingsStore([journal] { return std::make_unique<RecordingStore>(journal); });
}

QStringList Names(const QString& key, const QStringList& names) {
  QStringList out;
  for (const QString& name : names) out << key + "|" + name;
  return out;
}

// Drops the "=text" part of writes. Reads have no '=', so section() returns them whole.
QStringList WithoutValues(const QStringList& log) {
  QStringList out;
  for (const QString& entry : log) out << entry.section('=', 0, 0);
  return out;
}

const QStringList kColorsRead = Names(
    "KTV\\Colors", {"Background", "Track", "Speed1", "Speed2", "Speed3", "Speed4", "Hipsometric1",
                    "Hipsometric2", "Hipsometric3", "Hipsometric4", "Elevation1", "Elevation2",
                    "Elevation3", "Elevation4", "Traction", "Road", "River"});
// The same colours as kColorsRead, except that the close writes Elevation1 to 4 before
// Hipsometric1 to 4, while the read takes them the other way round.
const QStringList kColorsWritten = Names(
    "KTV\\Colors", {"Background", "Track", "Speed1", "Speed2", "Speed3", "Speed4", "Elevation1",
                    "Elevation2", "Elevation3", "Elevation4", "Hipsometric1", "Hipsometric2",
                    "Hipsometric3", "Hipsometric4", "Traction", "Road", "River"});
const QStringList kPaint =
    Names("KTV\\Paint", {"Track", "Road", "River", "Traction", "SpeedLimit", "Elevation"});
const QStringList kToolWindows = Names("KTV\\Legend", {"Show", "OnMap"}) +
                                 Names("KTV\\MiniMap", {"Show", "OnMap"}) +
                                 Names("KTV\\TrackList", {"Show", "AnimateZoom"});

TEST(SettingsOrder, FormCreateReads) {
  auto journal = std::make_shared<Journal>();
  // A stored count of 2, so the read fetches only recent slots 1 and 2.
  journal->values["KTV|MRUListPos"] = "2";
  SettingsStore store = Recorded(journal);
  ReadFormCreateSettings(store, kScreen);
  // MRUListPos is read first, since it decides how many recent slots follow. Within Bounds, the
  // main window's MFX2 and MFY2 are read before MFY1, MFX1 and MFS.
  const QStringList expected =
      Names("KTV", {"MRUListPos"}) +
      Names("KTV\\MRUList", {"Item1Name", "Item1File", "Item2Name", "Item2File"}) +
      Names("KTV\\Bounds", {"MFX2", "MFY2", "MFY1", "MFX1", "MFS"}) + kPaint +
      Names("KTV", {"MapType"}) + kToolWindows + Names("KTV", {"PaintTransparent"});
  EXPECT_EQ(journal->log, expected);
  EXPECT_EQ(journal->saves, 0) << "reading writes nothing";
}

TEST(SettingsOrder, FinishStartupReads) {
  auto journal = std::make_shared<Journal>();
  // A stored count of 2, so only editor slots 0 and 1 are read.
  journal->values["KTV|Editors"] = "2";
  SettingsStore store = Recorded(journal);
  ReadFinishStartupSettings(store, kMainWindow);
  const QStringList expected =
      kColorsRead +
      Names("KTV\\Bounds", {"MMX2", "MMY2", "MMY1", "MMX1", "LX1", "LY1", "TLX2", "TLY2", "TLY1",
                            "TLX1", "RSX2", "RSY2", "RSY1", "RSX1"}) +
      Names("KTV", {"SimFile", "RunSimParam", "Editors"}) +
      Names("KTV\\Editors", {"Name0", "Exe0", "Param0", "Name1", "Exe1", "Param1"}) +
      Names("KTV", {"OwnerMode", "InterpolateStepsMode", "ReloadOnChange"});
  EXPECT_EQ(journal->log, expected);
  EXPECT_EQ(journal->saves, 0);
}

// The values a window would hand to the close: everything at its default, with `recent`
// recent-file slots and all nine editor slots.
SettingValues CloseValues(int recent) {
  const DefaultContext context{kScreen, kMainWindow, QRect(731, 164, 165, 140)};
  SettingValues values;
  for (const SettingDef& def : AllSettings()) {
    if (!def.writtenAtClose) continue;
    // Only recent files follow `recent`. Other slotted values fill all their slots from firstSlot,
    // and single values use slot 0.
    const int count = def.id == MruItemName || def.id == MruItemFile ? recent
                      : def.slotCount                                ? def.slotCount
                                                                     : 1;
    for (int i = 0; i < count; ++i) {
      values.set(def.id, DefaultValue(def.id, context), def.slotCount ? def.firstSlot + i : 0);
    }
  }
  return values;
}

TEST(SettingsOrder, CloseWrites) {
  auto journal = std::make_shared<Journal>();
  SettingsStore store = Recorded(journal);
  // The count handed to the close has to match the slots CloseValues filled.
  ASSERT_EQ(WriteCloseSettings(store, CloseValues(2), 2), std::nullopt);
  QStringList editors;
  for (int n = 0; n <= 8; ++n) {
    editors << Names("KTV\\Editors", {QString("Name%1").arg(n), QString("Exe%1").arg(n),
                                      QString("Param%1").arg(n)});
  }
  // All nine editor slots are written even though none was ever read. MRUListPos and Editors never
  // appear, because the close does not write them.
  const QStringList expected =
      Names("KTV\\MRUList", {"Item1Name", "Item1File", "Item2Name", "Item2File"}) +
      Names("KTV\\Bounds",
            {"MFX1", "MFY1", "MFX2", "MFY2", "MFS", "MMX1", "MMY1", "MMX2", "MMY2", "LX1", "LY1",
             "TLX1", "TLY1", "TLX2", "TLY2", "RSX1", "RSY1", "RSX2", "RSY2"}) +
      kColorsWritten + kPaint + Names("KTV", {"MapType"}) + kToolWindows +
      Names("KTV", {"PaintTransparent", "SimFile", "RunSimParam"}) + editors +
      Names("KTV", {"OwnerMode", "InterpolateStepsMode", "ReloadOnChange"});
  EXPECT_EQ(WithoutValues(journal->log), expected);
  // The whole close ends in one save.
  EXPECT_EQ(journal->saves, 1);
}

TEST(SettingsOrder, RecentFileSlotCountLimitsReadsAndWrites) {
  // "12" is capped at 9, "0" reads no recent slot at all, and "3" is taken as it stands.
  for (const auto& [stored, expected] : std::map<QString, int>{{"12", 9}, {"0", 0}, {"3", 3}}) {
    SCOPED_TRACE(stored.toStdString());
    auto journal = std::make_shared<Journal>();
    journal->values["KTV|MRUListPos"] = stored;
    SettingsStore store = Recorded(journal);
    const SettingValues values = ReadFormCreateSettings(store, kScreen);
    // Each slot reads two values, a name and a file.
    EXPECT_EQ(journal->log.filter("KTV\\MRUList|").size(), 2 * expected);
    const int count = RecentFileSlotCount(values.integer(MRUListPos));
    EXPECT_EQ(count, expected);

    journal->log.clear();
    ASSERT_EQ(WriteCloseSettings(store, CloseValues(count), count), std::nullopt);
    EXPECT_EQ(journal->log.filter("KTV\\MRUList|").size(), 2 * expected);
    EXPECT_EQ(journal->log.filter("KTV\\Editors|").size(), 27) << "all nine editor slots";
    // The log was cleared before the close, so this shows the close never writes MRUListPos.
    EXPECT_TRUE(journal->log.filter("MRUListPos").isEmpty());
  }
}

TEST(SettingsOrder, EditorCountLimitsOnlyTheReads) {
  for (const auto& [stored, expected] :
       std::map<QString, int>{{"3", 3}, {"0", 1}, {"-4", 1}, {"15", 9}, {"x", 9}}) {
    SCOPED_TRACE(stored.toStdString());
    auto journal = std::make_shared<Journal>();
    journal->values["KTV|Editors"] = stored;
    SettingsStore store = Recorded(journal);
    const SettingValues values = ReadFinishStartupSettings(store, kMainWindow);
    EXPECT_EQ(journal->log.filter("KTV\\Editors|").size(), 3 * expected);
    // Editor slots beyond the count are absent from the values, not defaulted.
    for (int n = 0; n < 9; ++n) EXPECT_EQ(values.contains(EditorExe, n), n < expected) << n;
  }
}

TEST(SettingsOrder, WindowsArePlacedInOrderAndTheLegendFollowsThePlacedMinimap) {
  auto journal = std::make_shared<Journal>();
  // The minimap is stored only 50 pixels tall.
  journal->values["KTV\\Bounds|MMY2"] = "50";
  SettingsStore store = Recorded(journal);
  std::vector<std::pair<PlacedWindow, QRect>> placed;
  const PlaceWindow place = [&](PlacedWindow window, const QRect& bounds) {
    placed.emplace_back(window, bounds);
    // The minimap window cannot be lower than 100 pixels: it takes 100.
    return window == PlacedWindow::MiniMap ? bounds.adjusted(0, 0, 0, 50) : bounds;
  };
  ReadFormCreateSettings(store, kScreen, place);
  const SettingValues values = ReadFinishStartupSettings(store, kMainWindow, place);
  ASSERT_EQ(placed.size(), 5u);
  // The main window is placed by the form-creation read, and the other four windows follow it at
  // the finish of start-up.
  EXPECT_EQ(placed[0], std::make_pair(PlacedWindow::Main, kMainWindow));
  // The placement is asked for with the stored height of 50.
  EXPECT_EQ(placed[1], std::make_pair(PlacedWindow::MiniMap, QRect(731, 164, 165, 50)));
  // The legend goes 12 pixels below the minimap as actually placed, 164 + 100, not as stored. Its
  // width and height come out as 0.
  EXPECT_EQ(placed[2], std::make_pair(PlacedWindow::Legend, QRect(731, 164 + 100 + 12, 0, 0)));
  EXPECT_EQ(placed[3], std::make_pair(PlacedWindow::TrackList, QRect(79, 164, 213, 440)));
  EXPECT_EQ(placed[4], std::make_pair(PlacedWindow::RunSim, QRect(341, 204, 340, 360)));
  // The value kept for LY1 is the placed top, 276, not the 316 that the default minimap height of
  // 140 would give.
  EXPECT_EQ(values.integer(LY1), 276);
}

TEST(SettingsOrder, FailedCloseIsReportedOnce) {
  auto journal = std::make_shared<Journal>();
  journal->failSave = true;
  SettingsStore store = Recorded(journal);
  const std::optional<QString> failure = WriteCloseSettings(store, CloseValues(5), 5);
  ASSERT_TRUE(failure.has_value());
  // The store's own failure text is wrapped into the message shown to the user.
  EXPECT_EQ(*failure, "Nie udało się zapisać ustawień (memory: disk full).");
  // The failed save is not tried again.
  EXPECT_EQ(journal->saves, 1);
  EXPECT_FALSE(store.isOpen());
}

TEST(SettingsOrder, MissingValueAtCloseWritesNothing) {
  auto journal = std::make_shared<Journal>();
  SettingsStore store = Recorded(journal);
  SettingValues values = CloseValues(5);
  // A copy of the complete set with a single value left out, the parameters of editor slot 8.
  SettingValues withoutEditor;
  for (const SettingDef& def : AllSettings()) {
    for (int i = 0; i < std::max(def.slotCount, 1); ++i) {
      const int slot = def.slotCount ? def.firstSlot + i : 0;
      if (values.contains(def.id, slot) && !(def.id == EditorParam && slot == 8)) {
        withoutEditor.set(def.id, values.at(def.id, slot), slot);
      }
    }
  }
  // The missing value is found before anything is written: the log stays empty and nothing is
  // saved.
  EXPECT_THROW(WriteCloseSettings(store, withoutEditor, 5), std::logic_error);
  EXPECT_TRUE(journal->log.isEmpty());
  EXPECT_EQ(journal->saves, 0);
  // Fewer recent-file slots than the count is the same fault.
  EXPECT_THROW(WriteCloseSettings(store, CloseValues(4), 5), std::logic_error);
  EXPECT_TRUE(journal->log.isEmpty());
}

TEST(SettingValues, KindsAreKept) {
  SettingValues values;
  // Each value has one kind, and storing a value of any other kind throws.
  EXPECT_THROW(values.set(MapType, QString("1")), std::logic_error);
  EXPECT_THROW(values.set(ColorTrack, 0), std::logic_error);
  values.set(MapType, 2);
  EXPECT_THROW(values.text(MapType), std::logic_error);
  // MFX1 is an integer value but has never been set, so reading it throws too.
  EXPECT_THROW(values.integer(MFX1), std::logic_error);
  EXPECT_EQ(values.integer(MapType), 2);
  // Recent files count from 1, editors from 0, single values have no slots.
  EXPECT_THROW(values.set(MruItemName, QString(), 0), std::logic_error);
  EXPECT_THROW(values.set(MruItemFile, QString(), 10), std::logic_error);
  EXPECT_THROW(values.set(EditorExe, QString(), 9), std::logic_error);
  EXPECT_THROW(values.set(MapType, 1, 1), std::logic_error);
  // The top recent slot, 9, and the bottom editor slot, 0, are both accepted.
  values.set(MruItemName, QString("a"), 9);
  values.set(EditorExe, QString("b"), 0);
}

}  // namespace
}  // namespace ktv
