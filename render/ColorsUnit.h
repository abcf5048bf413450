#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <vector>

#include "ColorScheme.h"

class QLabel;
class QPushButton;

namespace ktv {

// One colour of the colour window: a 21 x 21 square of the colour, without outline, with a
// pointing-hand cursor. It reports presses and releases of any mouse button to its window.
class ColorSwatch : public QWidget {
 public:
  ColorSwatch(QRgb ColorScheme::*field, QWidget* parent);
  QRgb ColorScheme::*field() const { return field_; }
  void setColor(QRgb color);
  QRgb color() const { return color_; }

  std::function<void(ColorSwatch*)> onPress;
  std::function<void(ColorSwatch*)> onRelease;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRgb ColorScheme::*field_;
  QRgb color_ = 0;
};

// "Wybierz kolory": a swatch for each colour of the scheme, the preview drawn from the swatches,
// and "Domyślne", "Anuluj" and OK. The swatches are a working copy, filled from the scheme each
// time the window is shown; only OK copies them back into the scheme.
class TColorsForm : public QDialog {
  Q_OBJECT

 public:
  explicit TColorsForm(ColorScheme& scheme, QWidget* parent = nullptr);

  ColorSwatch* swatch(QRgb ColorScheme::*field) const;
  // The colours the swatches show now.
  ColorScheme swatchColors() const;
  const QImage& preview() const { return preview_; }

  QLabel* Image1;        // the preview
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Anuluj
  QPushButton* BitBtn3;  // Domyślne

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void BgShapeMouseUp(ColorSwatch* swatch);
  void BitBtn1Click();
  void BitBtn3Click();
  void DrawColorPreview();
  void setSwatches(const ColorScheme& colors);

  ColorScheme& scheme_;
  std::vector<ColorSwatch*> swatches_;
  QImage preview_;
};

}  // namespace ktv
