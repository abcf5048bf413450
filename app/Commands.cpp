/*
 * Holds the static tables the main window's menus and tool bars are built from, plus the rule for
 * which commands are enabled. Menu items are listed in menu order, each naming its top menu and
 * its submenu, with Load marking "no submenu". Each button names the menu command it carries out.
 * CommandEnabled maps each command to one flag of the context it is given, and every command it
 * does not list is always enabled.
 */
#include "Commands.h"

namespace ktv {

namespace {

using enum Command;
using M = TopMenu;

// In menu order. Items directly in their top menu name Load as parent (none of them is Load's
// child, Load being an item itself).
constexpr MenuItemDef kMenuItems[] = {
    // command, menu, parent, object name, caption, shortcut, enabled, checkable, checked,
    // separator before, hint
    {Load, M::File, Load, "LoadMenu", u"Ładuj plik scenerii...", "Ctrl+O", true, false, false,
     false, u""},
    {RecentFilesMenu, M::File, Load, "MRUMenu", u"Ostatnio otwarte", "", true, false, false, false,
     u""},
    {EditSource, M::File, Load, "EditSource", u"Edytuj źródła...", "Ctrl+Alt+E", true, false, false,
     true, u""},
    {SavePicture, M::File, Load, "SavePictureMenu", u"Zapisz obraz scenerii do pliku...", "Ctrl+S",
     false, false, false, true, u""},
    {Print, M::File, Load, "PrintMenu", u"Drukuj obraz scenerii...", "Ctrl+P", false, false, false,
     false, u""},
    {PrintPreview, M::File, Load, "PrintPreviewMenuItem", u"Podgląd wydruku", "Alt+P", false, false,
     false, false, u""},
    {RunSim, M::File, Load, "RunSimMenu", u"Uruchom symulator...", "F9", false, false, false, true,
     u""},
    {SceneryProperties, M::File, Load, "SceneryProperyty", u"Właściwości...", "", false, false,
     false, true, u""},
    {Close, M::File, Load, "Zamknij1", u"Zamknij", "F10", true, false, false, true, u""},

    {HandTool, M::Tools, Load, "apa1", u"Łapa", "Ctrl+1", false, true, false, false, u""},
    {ZoomTool, M::Tools, Load, "Lupa1", u"Lupa", "Ctrl+2", false, true, false, false, u""},
    {RulerTool, M::Tools, Load, "Linijka1", u"Linijka", "Ctrl+3", false, true, false, false, u""},
    {GoToPoint, M::Tools, Load, "GoToPointMenu", u"Idź do punktu...", "Ctrl+G", false, false, false,
     true, u"Wyśrodkuj mapę na punkcie o podanych współrzędnych scenerii"},

    {LegendMenu, M::Windows, Load, "Legenda", u"Legenda", "", true, false, false, false,
     u"Legenda"},
    {ShowLegend, M::Windows, LegendMenu, "ShowLegend", u"Pokaż", "Ctrl+L", true, true, true, false,
     u""},
    {LegendOnMap, M::Windows, LegendMenu, "LegendOnMap", u"Rysuj na mapie", "Ctrl+Alt+L", true,
     true, false, false, u""},
    {MiniMapMenu, M::Windows, Load, "Miniaturka", u"Miniaturka", "", true, false, false, false,
     u"Miniaturka"},
    {ShowMiniMap, M::Windows, MiniMapMenu, "ShowMiniMap", u"Pokaż", "Ctrl+M", true, true, true,
     false, u""},
    {MiniMapOnMap, M::Windows, MiniMapMenu, "MiniMapOnMap", u"Rysuj na mapie", "Ctrl+Alt+M", true,
     true, false, false, u""},
    {TrackListMenu, M::Windows, Load, "TrackListMenu", u"Lista nazwanych torów", "", false, false,
     false, false, u"Lista torów"},
    {ShowTrackList, M::Windows, TrackListMenu, "ShowTrackList", u"Pokaż", "", true, true, false,
     false, u""},
    {AnimateZoom, M::Windows, TrackListMenu, "AnimateZoom", u"Animowane powiększenie", "", true,
     true, false, false, u""},
    {PaintTransparent, M::Windows, Load, "PaintTransparentMenu", u"Rysuj półprzezroczyste", "",
     true, true, true, false, u""},

    {LayersMenu, M::Options, Load, "Rysuj2", u"Rysuj", "", true, false, false, false, u""},
    {PaintTrack, M::Options, LayersMenu, "PaintTrack", u"Tory", "Ctrl+T", true, true, true, false,
     u""},
    {PaintTraction, M::Options, LayersMenu, "PaintTraction", u"Trakcję", "Ctrl+V", true, true,
     false, false, u""},
    {PaintRoad, M::Options, LayersMenu, "PaintRoad", u"Drogi", "Ctrl+D", true, true, true, false,
     u""},
    {PaintRiver, M::Options, LayersMenu, "PaintRiver", u"Rzeki", "Ctrl+R", true, true, true, false,
     u""},
    {PaintSpeedLimit, M::Options, LayersMenu, "PaintSpeedLimit", u"Ograniczenia", "", true, true,
     false, true, u""},
    {PaintElevation, M::Options, LayersMenu, "PaintElevation", u"Wzniesienia", "", true, true,
     false, false, u""},
    {MapTypeMenu, M::Options, Load, "MapType", u"Typ mapy", "", true, false, false, false, u""},
    {MapTypeVelocity, M::Options, MapTypeMenu, "MapTypeVelocity", u"Prędkość szlakowa", "", true,
     true, true, false, u""},
    {MapTypeHipsometric, M::Options, MapTypeMenu, "MapTypeHipsometric", u"Hipsometryczna", "", true,
     true, false, false, u""},
    {MapTypeElevation, M::Options, MapTypeMenu, "MapTypeElevation", u"Wzniesieniowa", "", true,
     true, false, false, u""},
    {MapTypeNormal, M::Options, MapTypeMenu, "MapTypeNormal", u"Zwykła", "", true, true, false,
     false, u""},
    {Colors, M::Options, Load, "Kolory", u"Kolory...", "", true, false, false, false, u""},
    {WorkMode, M::Options, Load, "WorkMode", u"Tryb pracy...", "", true, false, false, true, u""},
    {ReloadOnChange, M::Options, Load, "ReloadOnChangeMenu", u"Przeładowuj po zmianie plików", "",
     true, true, false, false,
     u"Wczytuj scenerię ponownie, gdy jej pliki zmienią się na dysku, zachowując widok"},

    {Help, M::Help, Load, "PomocMenuItem", u"Pomoc", "F1", true, false, false, false, u""},
    {About, M::Help, Load, "AboutMenuItem", u"O programie...", "", true, false, false, true, u""},
};

// RepaintButton names itself as its menu command because it has no menu item. Drop-down buttons
// name a submenu or a menu item for their arrow. RepaintButton and PrintButton are the only
// buttons with a separator after them.
constexpr ButtonDef kButtons[] = {
    {OpenButton, ToolBar::File, "OpenToolButton", u"", ButtonKind::DropDown, true, false, Load},
    {EditSourceButton, ToolBar::File, "EditSourceToolButton", u"Edytuj źródła (Ctrl+E)",
     ButtonKind::DropDown, false, false, EditSource},
    {RepaintButton, ToolBar::File, "PaintToolButton", u"Przerysuj scenerię", ButtonKind::Plain,
     false, true, RepaintButton},
    {SaveButton, ToolBar::File, "SaveToolButton", u"Zapisz obraz scenerii do pliku (Ctrl+S)",
     ButtonKind::Plain, false, false, SavePicture},
    {PrintButton, ToolBar::File, "PrintToolButton",
     u"Drukuj obraz scenerii (Ctrl+P); Podgląd wydruku (Alt+P)", ButtonKind::Plain, false, true,
     Print},
    {RunSimButton, ToolBar::File, "RunSimToolButton", u"Uruchom symulator z bierzącą scenerią",
     ButtonKind::Plain, false, false, RunSim},
    {HandButton, ToolBar::Tools, "HandToolButton", u"Łapa (Ctrl+1)", ButtonKind::GroupedCheck,
     false, false, HandTool},
    {ZoomButton, ToolBar::Tools, "ZoomToolButton", u"Lupa (Ctrl+2)", ButtonKind::GroupedCheck,
     false, false, ZoomTool},
    {RulerButton, ToolBar::Tools, "LengthToolButton", u"Linijka (Ctrl+3)", ButtonKind::GroupedCheck,
     false, false, RulerTool},
    {LegendButton, ToolBar::Windows, "LegendToolButton", u"Legenda", ButtonKind::DropDown, true,
     false, LegendMenu},
    {MiniMapButton, ToolBar::Windows, "MiniMapToolButton", u"Miniaturka", ButtonKind::DropDown,
     true, false, MiniMapMenu},
    {TrackListButton, ToolBar::Windows, "TrackListToolButton", u"Lista torów", ButtonKind::DropDown,
     false, false, TrackListMenu},
};

}  // namespace

// The span views a static array that lives for the whole program, so it never dangles.
std::span<const MenuItemDef> MainMenuItems() {
  return kMenuItems;
}

std::span<const ButtonDef> ToolBarButtons() {
  return kButtons;
}

// Every TopMenu value has a case; the empty caption after the switch is reached only by a value
// outside the enum.
const char16_t* TopMenuCaption(TopMenu menu) {
  switch (menu) {
    case M::File:
      return u"Plik";
    case M::Tools:
      return u"Narzędzia";
    case M::Windows:
      return u"Okna";
    case M::Options:
      return u"Opcje";
    case M::Help:
      return u"Pomoc";
  }
  return u"";
}

// The result depends only on the command and the context passed in; nothing is cached here.
bool CommandEnabled(Command command, const CommandContext& c) {
  switch (command) {
    case SavePicture:
    case Print:
    case PrintPreview:
    case RunSim:
    case SceneryProperties:
    case HandTool:
    case ZoomTool:
    case RulerTool:
    case GoToPoint:
    case CopyPosition:
    case EditSourceButton:
    case RepaintButton:
    case SaveButton:
    case PrintButton:
    case RunSimButton:
    case HandButton:
    case ZoomButton:
    case RulerButton:
      // Menu items and their tool-bar buttons are separate commands, so both are listed. For
      // example, Print and PrintButton both stay disabled until sceneryLoaded is set. The key-only
      // CopyPosition also waits for a scenery.
      return c.sceneryLoaded;
    case TrackListMenu:
    case TrackListButton:
      // The track list's menu and button follow the work mode alone, whether or not a scenery is
      // loaded.
      return c.authorMode;
    case LegendOnMap:
      return c.showLegend;
    case MiniMapOnMap:
      return c.showMiniMap;
    case Help:
      return c.helpFileExists;
    // Everything not listed, such as Load, Close, ShowLegend and About, is always enabled.
    default:
      return true;
  }
}

}  // namespace ktv
