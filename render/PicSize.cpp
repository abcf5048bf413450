/*
 * Builds a fixed-size dialog that asks for the width and height of a saved picture, with two spin
 * boxes and an OK button that accepts it. The sides are read back by passing each field's shown
 * text through PictureSideFromText, so callers get the same parse and the same 10 .. 3000 bounds
 * as any other picture side.
 */
#include "PicSize.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "PictureExport.h"
#include "app/PlainText.h"

namespace ktv {

namespace {

// The range matches PictureSideFromText's bounds, so what the field allows is what the parse
// returns; acceleration speeds up held arrows over the wide range.
QSpinBox* SideField(const char* name, const QString& hint, int value, QWidget* parent) {
  auto* field = new QSpinBox(parent);
  field->setObjectName(name);
  field->setRange(kMinPictureSide, kMaxPictureSide);
  field->setSingleStep(10);
  field->setValue(value);
  field->setToolTip(hint);
  field->setAccelerated(true);
  return field;
}

int SideOf(const QSpinBox* field) {
  // Parses the shown text, without prefix or suffix, with the common rule instead of reading
  // value().
  return PictureSideFromText(field->cleanText().toStdString());
}

}  // namespace

TPicSizeForm::TPicSizeForm(QWidget* parent) : QDialog(parent) {
  setObjectName("PicSizeForm");
  setWindowTitle(QStringLiteral("Podaj rozmiar obrazu"));
  SpinEdit1 = SideField("SpinEdit1", QStringLiteral("Szerokość"), kDefaultPictureWidth, this);
  SpinEdit2 = SideField("SpinEdit2", QStringLiteral("Wysokość"), kDefaultPictureHeight, this);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  auto* sides = new QHBoxLayout;
  sides->addWidget(SpinEdit1);
  sides->addWidget(new PlainLabel(QStringLiteral("x"), this));
  sides->addWidget(SpinEdit2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(sides);
  layout->addLayout(buttons);
  // The dialog takes its layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Width is the field that takes the keyboard when the dialog opens.
  SpinEdit1->setFocus();
}

int TPicSizeForm::pictureWidth() const {
  return SideOf(SpinEdit1);
}

int TPicSizeForm::pictureHeight() const {
  return SideOf(SpinEdit2);
}

}  // namespace ktv
