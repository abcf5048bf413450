#pragma once

#include <cstdint>

namespace ktv {

// How track is coloured. The numbers are those the settings store keeps.
enum class MapType : std::uint8_t {
  Normal = 0,       // "Zwykła": every track in the Track colour
  Velocity = 1,     // "Prędkość szlakowa": by line speed
  Hipsometric = 2,  // "Hipsometryczna": by height
  Elevation = 3,    // "Wzniesieniowa": by gradient
};

// What the map shows. The main window fills this from its menu check marks at every paint; the
// defaults are those of a fresh installation.
struct DisplayOptions {
  bool paintTrack = true;        // "Tory"
  bool paintTraction = false;    // "Trakcję"
  bool paintRoad = true;         // "Drogi"
  bool paintRiver = true;        // "Rzeki"
  bool paintSpeedLimit = false;  // "Ograniczenia": speed markers at track ends
  bool paintElevation = false;   // "Wzniesienia": gradient markers at track ends
  MapType mapType = MapType::Velocity;
  // "Rysuj na mapie" of the legend and of the minimap; true only while checked AND enabled.
  bool legendOnMap = false;
  bool miniMapOnMap = false;
  bool paintTransparent = true;  // "Rysuj półprzezroczyste": overlays at 33 % instead of opaque

  bool operator==(const DisplayOptions&) const = default;
};

}  // namespace ktv
