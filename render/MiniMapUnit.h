#pragma once

#include <QWidget>
#include <functional>

#include "MiniMap.h"
#include "app/KeyTable.h"

namespace ktv {

// "Miniaturka": a resizable tool window on top of the others, showing the whole scenery with the
// main view framed in red. It owns the minimap's pictures, which always have the size of its
// client area. Rendering needs the document, so the main window does it: on a resize the window
// asks for a rendering afresh through `onResize`. A click of any button asks for the main view
// to be centred on the map point under it - but only once a rendering has given the pictures a
// scale; before that a click has no map point and does nothing.
class TMiniMapForm : public QWidget {
 public:
  explicit TMiniMapForm(QWidget* parent = nullptr);

  MiniMap& miniMap() { return miniMap_; }
  const MiniMap& miniMap() const { return miniMap_; }

  std::function<void()> onResize;          // render afresh at the new size
  std::function<void(MapPoint)> onCenter;  // a click: centre the main view there
  std::function<void()> onClose;           // the user closed the window
  KeyReleaseHandler onKeyUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  MiniMap miniMap_;
};

}  // namespace ktv
