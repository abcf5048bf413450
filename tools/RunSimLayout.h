#pragma once

#include <QRect>
#include <QSize>

namespace ktv {

// Where the controls of the simulator window go for a client area of `client`: the tree fills
// the top, the program row and the parameter row stay at the bottom above the status bar, and
// the two buttons at the right edge. The distances are those of the window's design, whose outer
// size was 8 pixels wider and 27 higher than its client area.
struct RunSimLayout {
  QRect tree, runPathEdit, browseButton, runButton, label, paramEdit, cancelButton, statusBar;
};
// `labelWidth` is what the caption "Parametry:" needs in the window's font; the parameter field
// starts after it and ends under the right edge of the browse button.
RunSimLayout RunSimFormLayout(QSize client, int labelWidth = 54);

// The smallest client area: an outer size of 300 × 100 pixels.
inline constexpr QSize kRunSimMinimumClient{292, 73};

}  // namespace ktv
