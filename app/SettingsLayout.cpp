/*
 * Describes each stored setting in one table indexed by SettingId: its section, name, kind,
 * default source and slots. Three step lists drive reading and writing: the read at form creation,
 * the read in the second start-up step and the write at close. ReadInOrder opens the store and
 * reads each step's settings slot by slot into a SettingValues map keyed by id and slot. At a
 * place step it builds a window's bounds from values already read and hands them to the caller.
 * Defaults come from a compute function fed by a DefaultContext, from ColorScheme and
 * DisplayOptions, or from the default text; helpers convert the values to and from those types.
 */
#include "SettingsLayout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ColorText.h"

namespace ktv {

namespace {

using enum SettingId;
using enum SettingKind;
using enum ReadGroup;

// Section keys passed to the store as they stand, with one backslash between KTV and the
// subsection.
constexpr QStringView kKtv = u"KTV";
constexpr QStringView kMruList = u"KTV\\MRUList";
constexpr QStringView kBounds = u"KTV\\Bounds";
constexpr QStringView kColors = u"KTV\\Colors";
constexpr QStringView kPaint = u"KTV\\Paint";
constexpr QStringView kLegend = u"KTV\\Legend";
constexpr QStringView kMiniMap = u"KTV\\MiniMap";
constexpr QStringView kTrackList = u"KTV\\TrackList";
constexpr QStringView kEditors = u"KTV\\Editors";

// "Halved" bounds round toward zero, as integer division does.
constexpr int MainLeft(const DefaultContext& c) {
  // With a screen 1366 wide and a minimum width of 801, the left edge is 565 / 2 = 282; a screen
  // narrower than the minimum gives a negative left, e.g. -5 / 2 = -2.
  return (c.screen.width() - kMainWindowMinimumSize.width()) / 2;
}
constexpr int MainTop(const DefaultContext& c) {
  return (c.screen.height() - kMainWindowMinimumSize.height()) / 2;
}
constexpr int RightOfMain(const DefaultContext& c) {
  // left() + width() is the first pixel past the main window's right edge, so the minimap and the
  // legend start one gap after it.
  return c.mainWindow.left() + c.mainWindow.width() + kWindowGap;
}

// Single values: no slots.
constexpr SettingDef Value(SettingId id, QStringView key, QStringView name, SettingKind kind,
                           QStringView defaultText, ReadGroup readBy, bool written) {
  // No computed default and both slot fields zero, so SettingName uses the name as is and set
  // accepts only slot 0.
  return {id, key, name, kind, defaultText, nullptr, readBy, written, 0, 0};
}
constexpr SettingDef Bound(SettingId id, QStringView name, SettingKind kind,
                           int (*compute)(const DefaultContext&), ReadGroup readBy) {
  // Always under the Bounds section and written at close; the default is computed from the read's
  // context because it depends on the screen or on windows placed earlier.
  return {id, kBounds, name, kind, {}, compute, readBy, true, 0, 0};
}
// Colours and display options take their defaults from ColorScheme and DisplayOptions (below).
constexpr SettingDef ColorValue(SettingId id, QStringView name) {
  // With no default text, DefaultValue finds the colour through SharedDefault; colours are read in
  // the second start-up step.
  return {id, kColors, name, Color, {}, nullptr, FinishStartup, true, 0, 0};
}
constexpr SettingDef Flag(SettingId id, QStringView key, QStringView name,
                          QStringView defaultText) {
  // An empty default text leaves the default to SharedDefault, which covers the Paint flags and
  // both OnMap flags but not Show or AnimateZoom, so those carry their own texts.
  return {id, key, name, Boolean, defaultText, nullptr, FormCreate, true, 0, 0};
}
constexpr SettingDef Slots(SettingId id, QStringView key, QStringView name, int first, int count,
                           ReadGroup readBy) {
  // String slots with an empty default; `first` is the number in the first name (Item1Name, Name0)
  // and `count` how many numbers follow it.
  return {id, key, name, String, u"", nullptr, readBy, true, first, count};
}

// One entry per SettingId, in its order (Setting() indexes by it; the tests check the ids).
const SettingDef kSettings[] = {
    Value(MRUListPos, kKtv, u"MRUListPos", Integer, u"5", FormCreate, false),
    Value(MapType, kKtv, u"MapType", Integer, {}, FormCreate, true),
    Value(PaintTransparent, kKtv, u"PaintTransparent", Boolean, {}, FormCreate, true),
    Value(SimFile, kKtv, u"SimFile", String, u"", FinishStartup, true),
    // The simulator window's DefaultRunParams.
    Value(RunSimParam, kKtv, u"RunSimParam", String, u"-s %s -v %v", FinishStartup, true),
    Value(Editors, kKtv, u"Editors", Integer, u"9", FinishStartup, false),
    Value(OwnerMode, kKtv, u"OwnerMode", Boolean, u"0", FinishStartup, true),
    Value(InterpolateStepsMode, kKtv, u"InterpolateStepsMode", Integer, u"2", FinishStartup, true),
    // Reload the scenery when one of its files changes on disk (off: as before).
    Value(ReloadOnChange, kKtv, u"ReloadOnChange", Boolean, u"0", FinishStartup, true),

    Slots(MruItemName, kMruList, u"Item%1Name", 1, kRecentFileSlots, FormCreate),
    Slots(MruItemFile, kMruList, u"Item%1File", 1, kRecentFileSlots, FormCreate),

    Bound(MFX1, u"MFX1", Integer, MainLeft, FormCreate),
    Bound(MFY1, u"MFY1", Integer, MainTop, FormCreate),
    Bound(
        MFX2, u"MFX2", Integer,
        [](const DefaultContext&) { return kMainWindowMinimumSize.width(); }, FormCreate),
    Bound(
        MFY2, u"MFY2", Integer,
        [](const DefaultContext&) { return kMainWindowMinimumSize.height(); }, FormCreate),
    Value(MFS, kBounds, u"MFS", Boolean, u"0", FormCreate, true),
    Bound(MMX1, u"MMX1", Integer, RightOfMain, FinishStartup),
    Bound(
        MMY1, u"MMY1", Integer, [](const DefaultContext& c) { return c.mainWindow.top(); },
        FinishStartup),
    Bound(
        MMX2, u"MMX2", Integer, [](const DefaultContext&) { return kMiniMapDesignedSize.width(); },
        FinishStartup),
    Bound(
        MMY2, u"MMY2", Integer, [](const DefaultContext&) { return kMiniMapDesignedSize.height(); },
        FinishStartup),
    Bound(LX1, u"LX1", Integer, RightOfMain, FinishStartup),
    Bound(
        LY1, u"LY1", Integer,
        [](const DefaultContext& c) { return c.miniMap.top() + c.miniMap.height() + kWindowGap; },
        FinishStartup),
    Bound(
        TLX1, u"TLX1", Integer,
        [](const DefaultContext& c) {
          // The track list sits one gap to the left of the main window: the main window's left
          // minus the list's designed width minus the gap. Near the screen's left edge this can be
          // negative.
          return c.mainWindow.left() - kTrackListDesignedWidth - kWindowGap;
        },
        FinishStartup),
    Bound(
        TLY1, u"TLY1", Integer, [](const DefaultContext& c) { return c.mainWindow.top(); },
        FinishStartup),
    Bound(
        TLX2, u"TLX2", Integer, [](const DefaultContext&) { return kTrackListDesignedWidth; },
        FinishStartup),
    Bound(
        TLY2, u"TLY2", Integer, [](const DefaultContext& c) { return c.mainWindow.height(); },
        FinishStartup),
    Bound(
        RSX1, u"RSX1", Integer,
        [](const DefaultContext& c) {
          // Centred on the main window: a main window at left 100 and width 800, with a designed
          // width of 400, gives 100 + 400 / 2 = 300.
          return c.mainWindow.left() + (c.mainWindow.width() - kRunSimDesignedSize.width()) / 2;
        },
        FinishStartup),
    Bound(
        RSY1, u"RSY1", Integer,
        [](const DefaultContext& c) {
          // The same centring vertically; if the main window is shorter than the designed height,
          // the negative half rounds toward zero.
          return c.mainWindow.top() + (c.mainWindow.height() - kRunSimDesignedSize.height()) / 2;
        },
        FinishStartup),
    Bound(
        RSX2, u"RSX2", Integer, [](const DefaultContext&) { return kRunSimDesignedSize.width(); },
        FinishStartup),
    Bound(
        RSY2, u"RSY2", Integer, [](const DefaultContext&) { return kRunSimDesignedSize.height(); },
        FinishStartup),

    ColorValue(ColorBackground, u"Background"),
    ColorValue(ColorTrack, u"Track"),
    ColorValue(ColorSpeed1, u"Speed1"),
    ColorValue(ColorSpeed2, u"Speed2"),
    ColorValue(ColorSpeed3, u"Speed3"),
    ColorValue(ColorSpeed4, u"Speed4"),
    ColorValue(ColorHipsometric1, u"Hipsometric1"),
    ColorValue(ColorHipsometric2, u"Hipsometric2"),
    ColorValue(ColorHipsometric3, u"Hipsometric3"),
    ColorValue(ColorHipsometric4, u"Hipsometric4"),
    ColorValue(ColorElevation1, u"Elevation1"),
    ColorValue(ColorElevation2, u"Elevation2"),
    ColorValue(ColorElevation3, u"Elevation3"),
    ColorValue(ColorElevation4, u"Elevation4"),
    ColorValue(ColorTraction, u"Traction"),
    ColorValue(ColorRoad, u"Road"),
    ColorValue(ColorRiver, u"River"),

    Flag(PaintTrack, kPaint, u"Track", {}),
    Flag(PaintRoad, kPaint, u"Road", {}),
    Flag(PaintRiver, kPaint, u"River", {}),
    Flag(PaintTraction, kPaint, u"Traction", {}),
    Flag(PaintSpeedLimit, kPaint, u"SpeedLimit", {}),
    Flag(PaintElevation, kPaint, u"Elevation", {}),

    Flag(LegendShow, kLegend, u"Show", u"1"),
    Flag(LegendOnMap, kLegend, u"OnMap", {}),
    Flag(MiniMapShow, kMiniMap, u"Show", u"1"),
    Flag(MiniMapOnMap, kMiniMap, u"OnMap", {}),
    Flag(TrackListShow, kTrackList, u"Show", u"0"),
    Flag(TrackListAnimateZoom, kTrackList, u"AnimateZoom", u"0"),

    Slots(EditorName, kEditors, u"Name%1", 0, kEditorSlots, FinishStartup),
    Slots(EditorExe, kEditors, u"Exe%1", 0, kEditorSlots, FinishStartup),
    Slots(EditorParam, kEditors, u"Param%1", 0, kEditorSlots, FinishStartup),
};

// EditorParam is the last id, so this is the number of ids; the static_assert checks only the
// count, not that the entries follow the enum's order.
constexpr std::size_t kSettingCount = static_cast<std::size_t>(EditorParam) + 1;
static_assert(std::size(kSettings) == kSettingCount, "one entry per SettingId");

OrderStep Step(SettingId id) {
  return {{id}};
}
// Several slotted settings handled together, slot by slot: for each slot every id in turn, e.g.
// Item1Name, Item1File, Item2Name, Item2File.
OrderStep SlotStep(std::vector<SettingId> ids, SlotRange range) {
  return {std::move(ids), range};
}
// A step that reads nothing; it places a window from the bounds read so far.
OrderStep Place(PlacedWindow window) {
  return {{}, SlotRange::None, window};
}

// MRUListPos comes first because the recent-files step takes its slot count from it; all four main
// bounds are read before the main window is placed, and MFS after it.
const std::vector<OrderStep> kFormCreateOrder = {
    Step(MRUListPos),
    SlotStep({MruItemName, MruItemFile}, SlotRange::RecentFiles),
    Step(MFX2),
    Step(MFY2),
    Step(MFY1),
    Step(MFX1),
    Place(PlacedWindow::Main),
    Step(MFS),
    Step(PaintTrack),
    Step(PaintRoad),
    Step(PaintRiver),
    Step(PaintTraction),
    Step(PaintSpeedLimit),
    Step(PaintElevation),
    Step(MapType),
    Step(LegendShow),
    Step(LegendOnMap),
    Step(MiniMapShow),
    Step(MiniMapOnMap),
    Step(TrackListShow),
    Step(TrackListAnimateZoom),
    Step(PaintTransparent),
};

// Read with the main window's placed bounds as context. The minimap is placed before LY1, whose
// default lies below the placed minimap; Editors comes before the editor slots, whose count it
// gives.
const std::vector<OrderStep> kFinishStartupOrder = {
    Step(ColorBackground),
    Step(ColorTrack),
    Step(ColorSpeed1),
    Step(ColorSpeed2),
    Step(ColorSpeed3),
    Step(ColorSpeed4),
    Step(ColorHipsometric1),
    Step(ColorHipsometric2),
    Step(ColorHipsometric3),
    Step(ColorHipsometric4),
    Step(ColorElevation1),
    Step(ColorElevation2),
    Step(ColorElevation3),
    Step(ColorElevation4),
    Step(ColorTraction),
    Step(ColorRoad),
    Step(ColorRiver),
    Step(MMX2),
    Step(MMY2),
    Step(MMY1),
    Step(MMX1),
    Place(PlacedWindow::MiniMap),
    Step(LX1),
    Step(LY1),
    Place(PlacedWindow::Legend),
    Step(TLX2),
    Step(TLY2),
    Step(TLY1),
    Step(TLX1),
    Place(PlacedWindow::TrackList),
    Step(RSX2),
    Step(RSY2),
    Step(RSY1),
    Step(RSX1),
    Place(PlacedWindow::RunSim),
    Step(SimFile),
    Step(RunSimParam),
    Step(Editors),
    SlotStep({EditorName, EditorExe, EditorParam}, SlotRange::EditorsInUse),
    Step(OwnerMode),
    Step(InterpolateStepsMode),
    Step(ReloadOnChange),
};

// Note the colours: written Elevation before Hipsometric, unlike their reading.
const std::vector<OrderStep> kCloseOrder = {
    SlotStep({MruItemName, MruItemFile}, SlotRange::RecentFiles),
    Step(MFX1),
    Step(MFY1),
    Step(MFX2),
    Step(MFY2),
    Step(MFS),
    Step(MMX1),
    Step(MMY1),
    Step(MMX2),
    Step(MMY2),
    Step(LX1),
    Step(LY1),
    Step(TLX1),
    Step(TLY1),
    Step(TLX2),
    Step(TLY2),
    Step(RSX1),
    Step(RSY1),
    Step(RSX2),
    Step(RSY2),
    Step(ColorBackground),
    Step(ColorTrack),
    Step(ColorSpeed1),
    Step(ColorSpeed2),
    Step(ColorSpeed3),
    Step(ColorSpeed4),
    Step(ColorElevation1),
    Step(ColorElevation2),
    Step(ColorElevation3),
    Step(ColorElevation4),
    Step(ColorHipsometric1),
    Step(ColorHipsometric2),
    Step(ColorHipsometric3),
    Step(ColorHipsometric4),
    Step(ColorTraction),
    Step(ColorRoad),
    Step(ColorRiver),
    Step(PaintTrack),
    Step(PaintRoad),
    Step(PaintRiver),
    Step(PaintTraction),
    Step(PaintSpeedLimit),
    Step(PaintElevation),
    Step(MapType),
    Step(LegendShow),
    Step(LegendOnMap),
    Step(MiniMapShow),
    Step(MiniMapOnMap),
    Step(TrackListShow),
    Step(TrackListAnimateZoom),
    Step(PaintTransparent),
    Step(SimFile),
    Step(RunSimParam),
    SlotStep({EditorName, EditorExe, EditorParam}, SlotRange::AllEditors),
    Step(OwnerMode),
    Step(InterpolateStepsMode),
    Step(ReloadOnChange),
};

// Ties each colour setting to its ColorScheme field, so defaults, reading into a scheme and
// storing from one share a single table.
struct ColorBinding {
  SettingId id;
  QRgb ColorScheme::*member;
};
constexpr ColorBinding kColorBindings[] = {
    {ColorBackground, &ColorScheme::Background},
    {ColorTrack, &ColorScheme::Track},
    {ColorSpeed1, &ColorScheme::Speed1},
    {ColorSpeed2, &ColorScheme::Speed2},
    {ColorSpeed3, &ColorScheme::Speed3},
    {ColorSpeed4, &ColorScheme::Speed4},
    {ColorHipsometric1, &ColorScheme::Hipsometric1},
    {ColorHipsometric2, &ColorScheme::Hipsometric2},
    {ColorHipsometric3, &ColorScheme::Hipsometric3},
    {ColorHipsometric4, &ColorScheme::Hipsometric4},
    {ColorElevation1, &ColorScheme::Elevation1},
    {ColorElevation2, &ColorScheme::Elevation2},
    {ColorElevation3, &ColorScheme::Elevation3},
    {ColorElevation4, &ColorScheme::Elevation4},
    {ColorTraction, &ColorScheme::Traction},
    {ColorRoad, &ColorScheme::Road},
    {ColorRiver, &ColorScheme::River},
};

// The bool display options; MapType is an enum and is handled on its own in each place that uses
// this table.
struct OptionBinding {
  SettingId id;
  bool DisplayOptions::*member;
};
constexpr OptionBinding kOptionBindings[] = {
    {PaintTrack, &DisplayOptions::paintTrack},
    {PaintRoad, &DisplayOptions::paintRoad},
    {PaintRiver, &DisplayOptions::paintRiver},
    {PaintTraction, &DisplayOptions::paintTraction},
    {PaintSpeedLimit, &DisplayOptions::paintSpeedLimit},
    {PaintElevation, &DisplayOptions::paintElevation},
    {LegendOnMap, &DisplayOptions::legendOnMap},
    {MiniMapOnMap, &DisplayOptions::miniMapOnMap},
    {PaintTransparent, &DisplayOptions::paintTransparent},
};

// The defaults kept by the drawing's own types, so a fresh installation paints as they say.
std::optional<SettingValue> SharedDefault(SettingId id) {
  // Built once with their default members; those members are the defaults given out here.
  static const ColorScheme colors;
  static const DisplayOptions options;
  for (const ColorBinding& b : kColorBindings) {
    // The scheme keeps QRgb; the setting's value is a QColor.
    if (b.id == id) return QColor::fromRgb(colors.*b.member);
  }
  for (const OptionBinding& b : kOptionBindings) {
    if (b.id == id) return options.*b.member;
  }
  // MapType has no binding and gets the default's number.
  if (id == SettingId::MapType) return static_cast<int>(options.mapType);
  // Any other id takes its default from the settings table.
  return std::nullopt;
}

std::size_t IndexOf(SettingId id) {
  return static_cast<std::size_t>(id);
}

// Throws std::logic_error naming the section and the slot's name, e.g. "no value:
// KTV\Editors\Exe3".
[[noreturn]] void Fault(const char* what, SettingId id, int slot) {
  const SettingDef& def = Setting(id);
  throw std::logic_error(std::string(what) + ": " + def.key.toString().toStdString() + "\\" +
                         SettingName(def, slot).toStdString());
}

// set refuses a value whose variant does not hold the type its setting's kind calls for.
bool KindMatches(SettingKind kind, const SettingValue& value) {
  switch (kind) {
    case String:
      return std::holds_alternative<QString>(value);
    case Integer:
      return std::holds_alternative<int>(value);
    case Boolean:
      return std::holds_alternative<bool>(value);
    case Color:
      return std::holds_alternative<QColor>(value);
  }
  return false;
}

// The default is computed even when the store holds a value, since it is the store's fallback;
// std::get throws if the default is not of the setting's kind.
SettingValue ReadValue(const SettingsStore& store, const SettingDef& def, int slot,
                       const DefaultContext& context) {
  const QString key = def.key.toString();
  const QString name = SettingName(def, slot);
  const SettingValue fallback = DefaultValue(def.id, context);
  switch (def.kind) {
    case String:
      return store.readString(key, name, std::get<QString>(fallback));
    case Integer:
      return store.readInteger(key, name, std::get<int>(fallback));
    case Boolean:
      return store.readBoolean(key, name, std::get<bool>(fallback));
    case Color:
      return store.readColor(key, name, std::get<QColor>(fallback));
  }
  return fallback;
}

// The store's write call is chosen from the type the value holds; set has already made that type
// agree with the setting's kind.
void WriteValue(SettingsStore& store, const SettingDef& def, int slot, const SettingValue& value) {
  const QString key = def.key.toString();
  const QString name = SettingName(def, slot);
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, QString>) store.writeString(key, name, v);
        if constexpr (std::is_same_v<T, int>) store.writeInteger(key, name, v);
        if constexpr (std::is_same_v<T, bool>) store.writeBoolean(key, name, v);
        if constexpr (std::is_same_v<T, QColor>) store.writeColor(key, name, v);
      },
      value);
}

// The slots a step covers, given what has been read so far (reading) or the caller's count.
std::vector<int> SlotsOf(SlotRange range, const SettingValues& values, int recentFileSlots) {
  int first = 0;
  int count = 0;
  switch (range) {
    case SlotRange::None:
      // One pass with slot 0, the only slot of a setting without slots.
      return {0};
    case SlotRange::RecentFiles:
      // Numbered from 1: a count of 5 gives slots 1..5.
      first = 1;
      count = recentFileSlots;
      break;
    case SlotRange::EditorsInUse:
      // From 0, as many as the Editors value already read allows (at least 1); values.integer
      // throws if Editors has not been read yet.
      count = EditorSlotCount(values.integer(Editors));
      break;
    case SlotRange::AllEditors:
      // Every editor slot, so the write at close covers unused slots too.
      count = kEditorSlots;
      break;
  }
  std::vector<int> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(first + i);
  return numbers;
}

// X1/Y1 are left and top and X2/Y2 are width and height: QRect's four-int constructor takes a
// size, not a second corner. The legend has only a position, so its size is 0x0.
QRect PlacedBounds(PlacedWindow window, const SettingValues& v) {
  switch (window) {
    case PlacedWindow::Main:
      return QRect(v.integer(MFX1), v.integer(MFY1), v.integer(MFX2), v.integer(MFY2));
    case PlacedWindow::MiniMap:
      return QRect(v.integer(MMX1), v.integer(MMY1), v.integer(MMX2), v.integer(MMY2));
    case PlacedWindow::Legend:
      return QRect(v.integer(LX1), v.integer(LY1), 0, 0);
    case PlacedWindow::TrackList:
      return QRect(v.integer(TLX1), v.integer(TLY1), v.integer(TLX2), v.integer(TLY2));
    case PlacedWindow::RunSim:
      return QRect(v.integer(RSX1), v.integer(RSY1), v.integer(RSX2), v.integer(RSY2));
    case PlacedWindow::None:
      break;
  }
  return {};
}

// `context` is taken by value: the minimap's placed bounds go into this copy, for the defaults
// read after it.
SettingValues ReadInOrder(SettingsStore& store, std::span<const OrderStep> order,
                          DefaultContext context, const PlaceWindow& place) {
  SettingValues values;
  // The store is opened once for the whole order and closed after the last step.
  store.open();
  for (const OrderStep& step : order) {
    if (step.place != PlacedWindow::None) {
      QRect bounds = PlacedBounds(step.place, values);
      // The caller may change the bounds; what it returns is what later defaults see.
      if (place) bounds = place(step.place, bounds);
      // Only the minimap's placed bounds feed later defaults: LY1 defaults to one gap below them.
      if (step.place == PlacedWindow::MiniMap) context.miniMap = bounds;
      continue;
    }
    // Recomputed at each step: it stays 0 until MRUListPos has been read, so a recent-files step
    // placed before it would read no slots.
    const int recentFiles =
        values.contains(MRUListPos) ? RecentFileSlotCount(values.integer(MRUListPos)) : 0;
    for (const int slot : SlotsOf(step.range, values, recentFiles)) {
      for (const SettingId id : step.ids) {
        // Slots in the outer loop and ids in the inner one, so paired names of one slot are read
        // together.
        values.set(id, ReadValue(store, Setting(id), slot, context), slot);
      }
    }
  }
  store.close();
  return values;
}

}  // namespace

std::span<const SettingDef> AllSettings() {
  return kSettings;
}

const SettingDef& Setting(SettingId id) {
  // Indexes by the id's number, so the table's entries must follow the enum's order.
  return kSettings[IndexOf(id)];
}

QString SettingName(const SettingDef& def, int slot) {
  // With slots, %1 becomes the slot number: Name%1 with slot 2 gives Name2.
  if (def.slotCount == 0) return def.name.toString();
  return def.name.toString().arg(slot);
}

SettingValue DefaultValue(SettingId id, const DefaultContext& context) {
  const SettingDef& def = Setting(id);
  // A computed default wins, then the drawing types' defaults, then the default text.
  if (def.computeDefault) return def.computeDefault(context);
  if (std::optional<SettingValue> shared = SharedDefault(id)) return *shared;
  switch (def.kind) {
    case String:
      return def.defaultText.toString();
    case Integer:
      // value() throws std::bad_optional_access if the text does not parse.
      return IntegerFromText(def.defaultText).value();
    case Boolean:
      // Boolean default texts are numbers: "0" is false and any other number is true.
      return IntegerFromText(def.defaultText).value() != 0;
    case Color:
      return ColorFromText(def.defaultText).value();
  }
  return {};
}

// A setting without slots has only slot 0; a slotted one takes firstSlot up to firstSlot +
// slotCount - 1. A slot outside that range, or a value of another kind, throws instead of being
// stored.
void SettingValues::set(SettingId id, SettingValue value, int slot) {
  const SettingDef& def = Setting(id);
  const bool slotExists = def.slotCount == 0
                              ? slot == 0
                              : slot >= def.firstSlot && slot < def.firstSlot + def.slotCount;
  if (!slotExists) Fault("no such slot", id, slot);
  if (!KindMatches(def.kind, value)) Fault("value of another kind", id, slot);
  // A value already set for this id and slot is replaced.
  values_[{id, slot}] = std::move(value);
}

bool SettingValues::contains(SettingId id, int slot) const {
  return values_.count({id, slot});
}

const SettingValue& SettingValues::at(SettingId id, int slot) const {
  const auto it = values_.find({id, slot});
  // A missing value throws rather than returning a default.
  if (it == values_.end()) Fault("no value", id, slot);
  return it->second;
}

// Each typed getter throws when the value is missing (through at) and when it holds another type.
QString SettingValues::text(SettingId id, int slot) const {
  const SettingValue& v = at(id, slot);
  if (!std::holds_alternative<QString>(v)) Fault("not a string", id, slot);
  return std::get<QString>(v);
}

int SettingValues::integer(SettingId id, int slot) const {
  const SettingValue& v = at(id, slot);
  if (!std::holds_alternative<int>(v)) Fault("not an integer", id, slot);
  return std::get<int>(v);
}

bool SettingValues::boolean(SettingId id, int slot) const {
  const SettingValue& v = at(id, slot);
  if (!std::holds_alternative<bool>(v)) Fault("not a boolean", id, slot);
  return std::get<bool>(v);
}

QColor SettingValues::color(SettingId id, int slot) const {
  const SettingValue& v = at(id, slot);
  if (!std::holds_alternative<QColor>(v)) Fault("not a colour", id, slot);
  return std::get<QColor>(v);
}

std::span<const OrderStep> FormCreateOrder() {
  return kFormCreateOrder;
}
std::span<const OrderStep> FinishStartupOrder() {
  return kFinishStartupOrder;
}
std::span<const OrderStep> CloseOrder() {
  return kCloseOrder;
}

// Only the low byte of the stored number counts, capped at kRecentFileSlots: e.g. 261 (0x105)
// gives 5. A negative number passes through unsigned, so -1 gives 255 and is then capped.
int RecentFileSlotCount(int stored) {
  const int low = static_cast<int>(static_cast<unsigned>(stored) & 0xFFu);
  return low > kRecentFileSlots ? kRecentFileSlots : low;
}

int EditorSlotCount(int stored) {
  // At least one editor slot is always read: 0 or a negative number gives 1.
  if (stored < 1) return 1;
  return stored > kEditorSlots ? kEditorSlots : stored;
}

// A stored map type outside 0..3 becomes 1, whatever DisplayOptions holds as its default.
int CheckedMapType(int stored) {
  return stored >= 0 && stored <= 3 ? stored : 1;
}

// Only the screen size is known at this point, so the main window's bounds default to the minimum
// size centred on the screen.
SettingValues ReadFormCreateSettings(SettingsStore& store, QSize screen, const PlaceWindow& place) {
  DefaultContext context;
  context.screen = screen;
  return ReadInOrder(store, kFormCreateOrder, context, place);
}

// The other windows' bound defaults are worked out from the main window's placed bounds.
SettingValues ReadFinishStartupSettings(SettingsStore& store, const QRect& mainWindow,
                                        const PlaceWindow& place) {
  DefaultContext context;
  context.mainWindow = mainWindow;
  return ReadInOrder(store, kFinishStartupOrder, context, place);
}

// MRUListPos and Editors are not in the close order and are not written here; `recentFileSlots`
// gives the recent-file slots to write.
std::optional<QString> WriteCloseSettings(SettingsStore& store, const SettingValues& values,
                                          int recentFileSlots) {
  // Check first, so that a fault of the program never leaves the settings half written.
  for (const OrderStep& step : kCloseOrder) {
    for (const int slot : SlotsOf(step.range, values, recentFileSlots)) {
      for (const SettingId id : step.ids) {
        if (!values.contains(id, slot)) Fault("no value to write", id, slot);
      }
    }
  }
  store.open();
  for (const OrderStep& step : kCloseOrder) {
    for (const int slot : SlotsOf(step.range, values, recentFileSlots)) {
      for (const SettingId id : step.ids) WriteValue(store, Setting(id), slot, values.at(id, slot));
    }
  }
  return store.close();
}

// Starts from the scheme's defaults and sets only the colours present, so values read only at form
// creation keep the default colours.
ColorScheme ColorSchemeFrom(const SettingValues& values) {
  ColorScheme colors;
  for (const ColorBinding& b : kColorBindings) {
    if (values.contains(b.id)) colors.*b.member = values.color(b.id).rgb();
  }
  return colors;
}

// Sets every colour value; it is the reverse of ColorSchemeFrom.
void StoreColorScheme(const ColorScheme& colors, SettingValues& values) {
  for (const ColorBinding& b : kColorBindings) values.set(b.id, QColor::fromRgb(colors.*b.member));
}

DisplayOptions DisplayOptionsFrom(const SettingValues& values) {
  DisplayOptions options;
  for (const OptionBinding& b : kOptionBindings) {
    if (values.contains(b.id)) options.*b.member = values.boolean(b.id);
  }
  if (values.contains(SettingId::MapType)) {
    // A stored map type outside the known range becomes 1 before the cast.
    options.mapType = static_cast<ktv::MapType>(CheckedMapType(values.integer(SettingId::MapType)));
  }
  return options;
}

void StoreDisplayOptions(const DisplayOptions& options, SettingValues& values) {
  for (const OptionBinding& b : kOptionBindings) values.set(b.id, options.*b.member);
  values.set(SettingId::MapType, static_cast<int>(options.mapType));
}

WorkMode WorkModeFrom(const SettingValues& values) {
  // Author mode only when OwnerMode is present and true; otherwise User.
  return values.contains(OwnerMode) && values.boolean(OwnerMode) ? WorkMode::Author
                                                                 : WorkMode::User;
}

int AccuracyFrom(const SettingValues& values) {
  // A missing value takes the user mode's default accuracy; the stored value is clamped to
  // kMinAccuracy..kMaxAccuracy.
  const int stored = values.contains(InterpolateStepsMode) ? values.integer(InterpolateStepsMode)
                                                           : DefaultAccuracy(WorkMode::User);
  return std::clamp(stored, kMinAccuracy, kMaxAccuracy);
}

}  // namespace ktv
