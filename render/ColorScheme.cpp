/*
 * Pairs each ColorScheme field with its stored name for code that treats all colours alike.
 */
#include "ColorScheme.h"

namespace ktv {

const std::array<ColorField, 17>& ColorFields() {
  // The size 17 is fixed. A field added to ColorScheme needs a new row here and a new size in the
  // header, since a missing row would be left with an empty name and a null member.
  static const std::array<ColorField, 17> fields{{
      {"Background", &ColorScheme::Background},
      {"Track", &ColorScheme::Track},
      {"Speed1", &ColorScheme::Speed1},
      {"Speed2", &ColorScheme::Speed2},
      {"Speed3", &ColorScheme::Speed3},
      {"Speed4", &ColorScheme::Speed4},
      {"Hipsometric1", &ColorScheme::Hipsometric1},
      {"Hipsometric2", &ColorScheme::Hipsometric2},
      {"Hipsometric3", &ColorScheme::Hipsometric3},
      {"Hipsometric4", &ColorScheme::Hipsometric4},
      {"Elevation1", &ColorScheme::Elevation1},
      {"Elevation2", &ColorScheme::Elevation2},
      {"Elevation3", &ColorScheme::Elevation3},
      {"Elevation4", &ColorScheme::Elevation4},
      {"Traction", &ColorScheme::Traction},
      {"Road", &ColorScheme::Road},
      {"River", &ColorScheme::River},
  }};
  return fields;
}

}  // namespace ktv
