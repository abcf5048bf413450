/*
 * Computes each control's rectangle from the client size alone. For a client of 332 × 333, w is
 * 340 and h is 360, so the tree is 332 × 264 and the program field sits at y 267 with width 173.
 * The std::max calls keep widths and heights from going negative.
 */
#include "RunSimLayout.h"

#include <algorithm>

namespace ktv {

RunSimLayout RunSimFormLayout(QSize client, int labelWidth) {
  // The design's formulas are written for the outer size.
  const int w = client.width() + 8;
  const int h = client.height() + 27;
  constexpr int kEditHeight = 21;
  constexpr int kButtonWidth = 89;
  constexpr int kButtonHeight = 25;
  // With the default labelWidth of 54, the parameter field starts at x 60.
  const int paramLeft = 4 + std::max(0, labelWidth) + 2;
  RunSimLayout l;
  l.tree = QRect(0, 0, client.width(), std::max(0, h - 96));
  l.runPathEdit = QRect(0, h - 93, std::max(0, w - 167), kEditHeight);
  l.browseButton = QRect(w - 164, h - 93, kEditHeight, kEditHeight);
  l.runButton = QRect(w - 104, h - 93 - 2, kButtonWidth, kButtonHeight - 2);
  l.label = QRect(4, h - 65, std::max(0, labelWidth), 15);
  l.paramEdit = QRect(paramLeft, h - 69, std::max(0, w - 143 - paramLeft), kEditHeight);
  l.cancelButton = QRect(w - 104, h - 70, kButtonWidth, kButtonHeight - 2);
  l.statusBar = QRect(0, client.height() - 19, client.width(), 19);
  return l;
}

}  // namespace ktv
