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
  // A picture pixel under a point of the area (device pixels on a high-density screen).
  QPoint picturePixel(QPointF position) const;

  // What a drag shows over the picture until showPlain(): the picture moved by `offset` picture
  // pixels on the area's own green (the hand), or a red line between two picture pixels (the
  // ruler). Neither paints the map again.
  void showShifted(QPoint offset);
  void showRulerLine(QPoint from, QPoint to);
  void showPlain();

 signals:
  // The area changed size: the owner makes a new picture and paints it.
  void resized();
  void mousePressed(QMouseEvent* event);
  void mouseMoved(QMouseEvent* event);
  void mouseReleased(QMouseEvent* event);
  void doubleClicked(QMouseEvent* event);
  // The pointer rests at `position` (of the area) and asks what lies there.
  void toolTipRequested(QPoint position, QPoint globalPosition);
  void pointerLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  const QImage* picture_ = nullptr;
  QPoint offset_;
  bool ruler_ = false;
  QPoint rulerFrom_, rulerTo_;
};

}  // namespace ktv
