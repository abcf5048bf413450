#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "ColorScheme.h"
#include "DisplayOptions.h"
#include "app/KeyTable.h"
#include "model/Scenery.h"

namespace ktv {

// "Legenda": a small tool window on top of the others, pale yellow, the size of its 100 x 90
// picture. The picture is what the map blends when the legend is drawn on it; it keeps what was
// last drawn. Closing the window and key releases go to the main window through the handlers.
class TLegendForm : public QWidget {
 public:
  explicit TLegendForm(QWidget* parent = nullptr);

  // Draws the legend of a map type into the picture and shows it.
  void DrawLegend(MapType type, const SceneryRanges& ranges, const ColorScheme& colors);
  // Null until the first DrawLegend.
  const QImage& picture() const { return picture_; }

  std::function<void()> onClose;  // the user closed the window
  KeyReleaseHandler onKeyUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace ktv
