#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "SettingsStore.h"
#include "model/WorkMode.h"
#include "render/ColorScheme.h"
#include "render/DisplayOptions.h"

namespace ktv {

// Every value the viewer keeps between runs, its key, kind and default, and the three orders in
// which the windows read and write them. The windows refer to values by SettingId and never spell
// a key or a default themselves.

enum class SettingId {
  // "KTV"
  MRUListPos,
  MapType,
  PaintTransparent,
  SimFile,
  RunSimParam,
  Editors,
  OwnerMode,
  InterpolateStepsMode,
  ReloadOnChange,
  // "KTV\MRUList", slots 1 to 9
  MruItemName,
  MruItemFile,
  // "KTV\Bounds"
  MFX1,
  MFY1,
  MFX2,
  MFY2,
  MFS,
  MMX1,
  MMY1,
  MMX2,
  MMY2,
  LX1,
  LY1,
  TLX1,
  TLY1,
  TLX2,
  TLY2,
  RSX1,
  RSY1,
  RSX2,
  RSY2,
  // "KTV\Colors"
  ColorBackground,
  ColorTrack,
  ColorSpeed1,
  ColorSpeed2,
  ColorSpeed3,
  ColorSpeed4,
  ColorHipsometric1,
  ColorHipsometric2,
  ColorHipsometric3,
  ColorHipsometric4,
  ColorElevation1,
  ColorElevation2,
  ColorElevation3,
  ColorElevation4,
  ColorTraction,
  ColorRoad,
  ColorRiver,
  // "KTV\Paint"
  PaintTrack,
  PaintRoad,
  PaintRiver,
  PaintTraction,
  PaintSpeedLimit,
  PaintElevation,
  // "KTV\Legend", "KTV\MiniMap", "KTV\TrackList"
  LegendShow,
  LegendOnMap,
  MiniMapShow,
  MiniMapOnMap,
  TrackListShow,
  TrackListAnimateZoom,
  // "KTV\Editors", slots 0 to 8
  EditorName,
  EditorExe,
  EditorParam,
};

enum class SettingKind { String, Integer, Boolean, Color };
enum class ReadGroup { FormCreate, FinishStartup };

// Sizes the window defaults are made of.
inline constexpr QSize kMainWindowMinimumSize{415, 440};
inline constexpr QSize kMiniMapDesignedSize{165, 140};
inline constexpr int kTrackListDesignedWidth = 213;
inline constexpr QSize kRunSimDesignedSize{340, 360};
inline constexpr int kWindowGap = 12;  // between the main window and the tool windows

inline constexpr int kRecentFileSlots = 9;  // slots 1 to 9
inline constexpr int kEditorSlots = 9;      // slots 0 to 8

// What the window defaults depend on: the screen, and the windows already placed when the value
// is read. "Main" is the main window as FormCreate left it; "miniMap" the minimap window as
// placed from its own values (the legend goes below it).
struct DefaultContext {
  QSize screen;
  QRect mainWindow;
  QRect miniMap;
};

struct SettingDef {
  SettingId id;
  QStringView key;   // relative to the root: u"KTV\\Bounds"
  QStringView name;  // for a slot family "%1" stands for the slot number: u"Item%1Name"
  SettingKind kind;
  // The default as it would be stored ("5", "1", "clGreen", "-s %s -v %v"), converted by the
  // reading rules; or, for the window bounds, computed from the context.
  QStringView defaultText;
  int (*computeDefault)(const DefaultContext&);
  ReadGroup readBy;
  bool writtenAtClose;
  int firstSlot;  // slot families only
  int slotCount;  // 0 for single values
};

// All settings, one entry per SettingId, in SettingId order.
std::span<const SettingDef> AllSettings();
const SettingDef& Setting(SettingId id);
// The value name for a slot: "Item3Name", "Exe0"; the plain name for single values.
QString SettingName(const SettingDef& def, int slot = 0);

using SettingValue = std::variant<QString, int, bool, QColor>;

// The default of a setting; bounds from the context.
SettingValue DefaultValue(SettingId id, const DefaultContext& context);

// A value of a kind other than the setting's, a slot the setting does not have, or a value asked
// for but not there is a fault of the program, reported as std::logic_error.
class SettingValues {
 public:
  void set(SettingId id, SettingValue value, int slot = 0);
  bool contains(SettingId id, int slot = 0) const;
  const SettingValue& at(SettingId id, int slot = 0) const;
  QString text(SettingId id, int slot = 0) const;
  int integer(SettingId id, int slot = 0) const;
  bool boolean(SettingId id, int slot = 0) const;
  QColor color(SettingId id, int slot = 0) const;
  bool operator==(const SettingValues&) const = default;

 private:
  std::map<std::pair<SettingId, int>, SettingValue> values_;
};

// The orders of reading and writing. A step is a value, a group of slot values read or written
// slot by slot (Item1Name, Item1File, Item2Name ...), or the moment a window is placed from the
// values just read.
enum class SlotRange {
  None,
  RecentFiles,   // 1 to the slot count in use (RecentFileSlotCount of "MRUListPos")
  EditorsInUse,  // 0 to EditorSlotCount("Editors") - 1
  AllEditors,    // 0 to 8
};
enum class PlacedWindow { None, Main, MiniMap, Legend, TrackList, RunSim };

struct OrderStep {
  std::vector<SettingId> ids;
  SlotRange range = SlotRange::None;
  PlacedWindow place = PlacedWindow::None;
};

std::span<const OrderStep> FormCreateOrder();
std::span<const OrderStep> FinishStartupOrder();
std::span<const OrderStep> CloseOrder();

// The choices about stored numbers that would break the windows:
// "MRUListPos": its low 8 bits as an unsigned number, above 9 taken as 9 (0 to 9 slots).
int RecentFileSlotCount(int stored);
// "Editors": kept between 1 and 9.
int EditorSlotCount(int stored);
// "MapType": 0 normal, 1 velocity, 2 hipsometric, 3 elevation; any other number is velocity.
int CheckedMapType(int stored);

// Called at each placement step with the bounds just read (for the legend only its position);
// returns the bounds the window really took, which later defaults are computed from.
using PlaceWindow = std::function<QRect(PlacedWindow, const QRect&)>;

// The first group, read while the main window is created (with the screen size for the main
// window's default). Opens and closes the store.
SettingValues ReadFormCreateSettings(SettingsStore& store, QSize screen,
                                     const PlaceWindow& place = {});

// The second group, read once every window exists, with the main window's bounds as FormCreate
// left them. Opens and closes the store.
SettingValues ReadFinishStartupSettings(SettingsStore& store, const QRect& mainWindow,
                                        const PlaceWindow& place = {});

// Writes every value of the close in its order: recent-file slots 1 to `recentFileSlots`, the nine
// editor slots and everything else. `values` must hold each of them (std::logic_error names the
// first missing one, and then nothing is written). Opens and closes the store; returns the text to
// show when the values could not be made lasting, which leaves the old settings as they were.
std::optional<QString> WriteCloseSettings(SettingsStore& store, const SettingValues& values,
                                          int recentFileSlots);

// Between the stored values and the types the drawing and the reader work with. A value missing
// from `values` keeps the type's default.
ColorScheme ColorSchemeFrom(const SettingValues& values);
void StoreColorScheme(const ColorScheme& colors, SettingValues& values);
// The menu check marks as stored ("Rysuj na mapie" as checked, whatever its enabled state).
DisplayOptions DisplayOptionsFrom(const SettingValues& values);
void StoreDisplayOptions(const DisplayOptions& options, SettingValues& values);
WorkMode WorkModeFrom(const SettingValues& values);
// The accuracy slider position, moved into 1..10.
int AccuracyFrom(const SettingValues& values);

}  // namespace ktv
