#pragma once

#include <QImage>
#include <QWidget>

namespace ktv {

// The map area of the main window: shows the map picture the renderer painted, one device pixel
// per picture pixel, so the map stays sharp on a high-density screen. The picture is composed at
// the area's size in device pixels (pictureSize()).
class MapArea : public QWidget {
  Q_OBJECT

 public:
  explicit MapArea(QWidget* parent = nullptr);

  // The size in device pixels a picture for this area must have.
  QSize pictureSize() const;
  // The picture to show; the area keeps a reference and repaints itself from it.
  void setPicture(const QImage* picture);

 signals:
  // The area changed size: the owner makes a new picture and paints it.
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const QImage* picture_ = nullptr;
};

}  // namespace ktv
