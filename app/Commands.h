#pragma once

#include <QString>
#include <span>

namespace ktv {

// Every command of the main window's menu and tool bars.
enum class Command {
  // "Plik"
  Load,
  RecentFilesMenu,
  EditSource,
  SavePicture,
  Print,
  PrintPreview,
  RunSim,
  SceneryProperties,
  Close,
  // "Narzędzia"
  HandTool,
  ZoomTool,
  RulerTool,
  GoToPoint,
  // "Okna"
  LegendMenu,
  ShowLegend,
  LegendOnMap,
  MiniMapMenu,
  ShowMiniMap,
  MiniMapOnMap,
  TrackListMenu,
  ShowTrackList,
  AnimateZoom,
  PaintTransparent,
  // "Opcje"
  LayersMenu,
  PaintTrack,
  PaintTraction,
  PaintRoad,
  PaintRiver,
  PaintSpeedLimit,
  PaintElevation,
  MapTypeMenu,
  MapTypeVelocity,
  MapTypeHipsometric,
  MapTypeElevation,
  MapTypeNormal,
  Colors,
  WorkMode,
  ReloadOnChange,
  // "Pomoc"
  Help,
  About,
  // Tool-bar buttons without a menu item of their own
  OpenButton,
  EditSourceButton,
  RepaintButton,
  SaveButton,
  PrintButton,
  RunSimButton,
  HandButton,
  ZoomButton,
  RulerButton,
  LegendButton,
  MiniMapButton,
  TrackListButton,
  // Keys only
  CopyPosition,
};

enum class TopMenu { File, Tools, Windows, Options, Help };

// A menu item as the user sees it at start. `parent` is the submenu it sits in (Command::Load for
// items directly in their top menu).
struct MenuItemDef {
  Command command;
  TopMenu menu;
  Command parent;
  const char* objectName;
  const char16_t* caption;
  const char* shortcut;  // portable text ("Ctrl+O"), empty for none
  bool enabledAtStart;
  bool checkable;
  bool checkedAtStart;
  bool separatorBefore;
  const char16_t* hint;  // empty for none
};

enum class ButtonKind { Plain, DropDown, GroupedCheck };
enum class ToolBar { File, Tools, Windows };

struct ButtonDef {
  Command command;
  ToolBar bar;
  const char* objectName;
  const char16_t* hint;
  ButtonKind kind;
  bool enabledAtStart;
  bool separatorAfter;
  Command menuCommand;  // the menu item it carries out (or opens, for the arrow)
};

std::span<const MenuItemDef> MainMenuItems();
std::span<const ButtonDef> ToolBarButtons();
const char16_t* TopMenuCaption(TopMenu menu);

// What the enabled state of the commands depends on.
struct CommandContext {
  bool sceneryLoaded = false;   // a scenery was loaded in this run
  bool helpFileExists = false;  // the help file beside the program
  bool authorMode = false;      // the work mode the window last applied
  bool showLegend = false;      // the "Pokaż" items
  bool showMiniMap = false;
};

// Whether a command can be chosen now. The commands that need a scenery wait for the first load
// and stay enabled from then on; the track list belongs to the author work mode; "Rysuj na mapie"
// follows its window's "Pokaż"; help needs its file.
bool CommandEnabled(Command command, const CommandContext& context);

}  // namespace ktv
