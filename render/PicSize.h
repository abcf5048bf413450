#pragma once

#include <QDialog>

class QPushButton;
class QSpinBox;

namespace ktv {

// "Podaj rozmiar obrazu": the width and height of a saved picture, 10 to 3000 pixels in steps of
// 10, starting at 800 x 600, with only an OK button. Made anew for every save.
class TPicSizeForm : public QDialog {
  Q_OBJECT

 public:
  explicit TPicSizeForm(QWidget* parent = nullptr);

  // The sides as their fields' texts give them, however the window was closed: a text that is
  // not a number counts as 10, and values are held to 10 .. 3000.
  int pictureWidth() const;
  int pictureHeight() const;

  QSpinBox* SpinEdit1;  // width
  QSpinBox* SpinEdit2;  // height
  QPushButton* BitBtn1;
};

}  // namespace ktv
