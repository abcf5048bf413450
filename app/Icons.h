#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <array>

namespace ktv {

// The commands of the main window that carry an icon. A menu item and a tool-bar button that do
// the same thing take the same one.
enum class CommandIcon {
  Open,               // load a scenery file
  RecentFiles,        // the recent-files submenu
  EditSource,         // open the source in an editor / the editors window
  Repaint,            // redraw the map
  SavePicture,        // save the map picture to a file
  Print,              // print the map
  PrintPreview,       // print preview
  RunSimulator,       // start the simulator on the scenery
  SceneryProperties,  // statistics of the scenery
  Close,              // close the program
  HandTool,           // pan
  ZoomTool,           // magnifier
  Ruler,              // measure distances
  Legend,             // legend window
  MiniMap,            // minimap window
  TrackList,          // named-track list window
  Colors,             // colour window
  WorkMode,           // work mode window
  Help,               // help file
  About,              // about window
  Transparency,       // draw the legend and minimap see-through
  Tracks,             // layer: tracks
  Traction,           // layer: overhead wires
  Roads,              // layer: roads
  Rivers,             // layer: rivers
  SpeedLimits,        // markers: speed limits
  Gradients,          // markers: gradients
};

inline constexpr std::array kAllCommandIcons = {
    CommandIcon::Open,         CommandIcon::RecentFiles,  CommandIcon::EditSource,
    CommandIcon::Repaint,      CommandIcon::SavePicture,  CommandIcon::Print,
    CommandIcon::PrintPreview, CommandIcon::RunSimulator, CommandIcon::SceneryProperties,
    CommandIcon::Close,        CommandIcon::HandTool,     CommandIcon::ZoomTool,
    CommandIcon::Ruler,        CommandIcon::Legend,       CommandIcon::MiniMap,
    CommandIcon::TrackList,    CommandIcon::Colors,       CommandIcon::WorkMode,
    CommandIcon::Help,         CommandIcon::About,        CommandIcon::Transparency,
    CommandIcon::Tracks,       CommandIcon::Traction,     CommandIcon::Roads,
    CommandIcon::Rivers,       CommandIcon::SpeedLimits,  CommandIcon::Gradients,
};

// The icon of a command, drawn by the program at the sizes menus and tool bars use (16, 24, 32,
// 48 and 64 pixels), so that it shows without any desktop icon theme. The disabled look is the
// one the style derives from it. Needs a QGuiApplication.
QIcon IconFor(CommandIcon command);

// The program's own icon (a stretch of track on a map), for the windows and the desktop entry.
QIcon ProgramIcon();
// The program icon as one picture of `size` × `size` pixels.
QImage ProgramIconImage(int size);

// Writes the program icon as a PNG file where the desktop entry of the scenery file type looks
// for it (platform's DesktopIconPath), unless the file already holds that picture. Returns
// whether the file is there afterwards. Nothing to do on Windows.
bool InstallProgramIconFile();

}  // namespace ktv
