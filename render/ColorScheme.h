#pragma once

#include <QRgb>
#include <array>
#include <string_view>

namespace ktv {

// The seventeen colours of the map. The field names are also the names the settings store keeps
// them under. Each is a 24-bit RGB value (alpha is always opaque).
struct ColorScheme {
  QRgb Background = qRgb(0, 128, 0);  // green: map, minimap and saved pictures
  QRgb Track = qRgb(0, 0, 0);         // black: normal map type, the minimap, flat ranges
  QRgb Traction = qRgb(255, 128, 0);  // orange: overhead wires (dotted)
  QRgb Road = qRgb(192, 192, 192);    // silver
  QRgb River = qRgb(0, 0, 255);       // blue
  QRgb Speed1 = qRgb(255, 0, 0);      // speed map: lowest line speed ...
  QRgb Speed2 = qRgb(255, 255, 0);
  QRgb Speed3 = qRgb(0, 255, 0);
  QRgb Speed4 = qRgb(0, 0, 0);            // ... highest
  QRgb Hipsometric1 = qRgb(0, 255, 255);  // height map: lowest ...
  QRgb Hipsometric2 = qRgb(0, 0, 0);
  QRgb Hipsometric3 = qRgb(255, 255, 0);
  QRgb Hipsometric4 = qRgb(255, 0, 0);  // ... highest
  QRgb Elevation1 = qRgb(0, 0, 0);      // gradient map: flattest ...
  QRgb Elevation2 = qRgb(0, 255, 0);
  QRgb Elevation3 = qRgb(255, 255, 0);
  QRgb Elevation4 = qRgb(255, 0, 0);  // ... steepest

  bool operator==(const ColorScheme&) const = default;
};

// The four colours of one ramp, lowest value first.
using ColorRamp = std::array<QRgb, 4>;

inline ColorRamp SpeedRamp(const ColorScheme& c) {
  return {c.Speed1, c.Speed2, c.Speed3, c.Speed4};
}
inline ColorRamp HipsometricRamp(const ColorScheme& c) {
  return {c.Hipsometric1, c.Hipsometric2, c.Hipsometric3, c.Hipsometric4};
}
inline ColorRamp ElevationRamp(const ColorScheme& c) {
  return {c.Elevation1, c.Elevation2, c.Elevation3, c.Elevation4};
}

// Every field with its name, in the order of the table above, for code that treats them alike
// (the settings store, the colour window's swatches).
struct ColorField {
  std::string_view name;
  QRgb ColorScheme::*member;
};
const std::array<ColorField, 17>& ColorFields();

}  // namespace ktv
