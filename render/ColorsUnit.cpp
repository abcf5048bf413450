/*
 * Builds the colour dialog: a group of clickable swatches, one per ColorScheme field, a preview
 * picture and three buttons. The swatches hold the colours being edited. The scheme passed in is
 * read each time the dialog is shown and written only by OK, so Cancel leaves it unchanged. Each
 * swatch click opens a QColorDialog, and every change redraws the preview from the swatches'
 * current colours. The fixed pixel layout is shifted right and down at construction to fit the
 * current font.
 */
#include "ColorsUnit.h"

#include <QColorDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "ColorPreview.h"
#include "app/PlainText.h"

namespace ktv {

namespace {

// Where each swatch sits in the group "Kolory".
struct SwatchPlace {
  // The scheme member this swatch edits; swatchColors and setSwatches go through it.
  QRgb ColorScheme::*field;
  const char* objectName;
  int x, y;
};

// The four ramp columns, 24 pixels apart; kRamp1 is also the edge the labels must clear.
constexpr int kRamp1 = 112, kRamp2 = 136, kRamp3 = 160, kRamp4 = 184;
// The top of the first row, the background's, in the group "Kolory".
constexpr int kFirstRow = 16;

// Positions before the font shift and the caption drop are added. Every ColorScheme field appears
// once, so swatchColors fills them all.
const SwatchPlace kSwatchPlaces[] = {
    {&ColorScheme::Background, "BgShape", 184, kFirstRow},
    {&ColorScheme::Track, "TrackShape", 184, 48},
    {&ColorScheme::Speed1, "Speed1Shape", kRamp1, 80},
    {&ColorScheme::Speed2, "Speed2Shape", kRamp2, 80},
    {&ColorScheme::Speed3, "Speed3Shape", kRamp3, 80},
    {&ColorScheme::Speed4, "Speed4Shape", kRamp4, 80},
    {&ColorScheme::Hipsometric1, "Hipsometric1Shape", kRamp1, 104},
    {&ColorScheme::Hipsometric2, "Hipsometric2Shape", kRamp2, 104},
    {&ColorScheme::Hipsometric3, "Hipsometric3Shape", kRamp3, 104},
    {&ColorScheme::Hipsometric4, "Hipsometric4Shape", kRamp4, 104},
    {&ColorScheme::Elevation1, "Elevation1Shape", kRamp1, 128},
    {&ColorScheme::Elevation2, "Elevation2Shape", kRamp2, 128},
    {&ColorScheme::Elevation3, "Elevation3Shape", kRamp3, 128},
    {&ColorScheme::Elevation4, "Elevation4Shape", kRamp4, 128},
    {&ColorScheme::Traction, "TractionShape", 184, 160},
    {&ColorScheme::Road, "RoadShape", 184, 184},
    {&ColorScheme::River, "RiverShape", 184, 208},
};

// Each label's top sits 4 pixels below the top of its swatch row.
const std::pair<const char16_t*, int> kLabels[] = {
    {u"Tło:", 20},
    {u"Tory - standardowy:", 52},
    {u"Gradient prędkości:", 84},
    {u"Gradient wysokości:", 108},
    {u"Gradient nachylenia:", 132},
    {u"Trakcja:", 164},
    {u"Drogi:", 188},
    {u"Rzeki:", 212},
};

// The thin lines under "Tło:", "Tory - standardowy:" and "Gradient nachylenia:".
constexpr int kSeparatorRows[] = {40, 72, 152};

}  // namespace

ColorSwatch::ColorSwatch(QRgb ColorScheme::*field, QWidget* parent)
    : QWidget(parent), field_(field) {
  // 21-pixel swatches in 24-pixel columns leave 3-pixel gaps.
  setFixedSize(21, 21);
  setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setColor(QRgb color) {
  color_ = color;
  update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // QColor built from a QRgb ignores the alpha byte, so the swatch is always painted opaque.
  p.fillRect(rect(), QColor(color_));
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
  // Accepted so the click is not passed on to the group box; an unset callback does nothing.
  event->accept();
  if (onPress) onPress(this);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (onRelease) onRelease(this);
}

TColorsForm::TColorsForm(ColorScheme& scheme, QWidget* parent) : QDialog(parent), scheme_(scheme) {
  setObjectName("ColorsForm");
  setWindowTitle(QStringLiteral("Wybierz kolory"));

  // The layout was made for a narrow 8-point face; where the labels of today's default face are
  // wider, everything right of them moves right by what they need, so that none is cut off.
  // Likewise the rows were placed under a caption 14 pixels high: where the group's caption and
  // frame take more, everything moves down by what they need, so that no row sits on the frame.
  auto* colorsGroup = new QGroupBox(QStringLiteral("Kolory"), this);
  colorsGroup->setObjectName("GroupBox1");
  // Example: if the caption and frame push the contents down to 20, then 20 + 2 - 16 = 6 and every
  // row drops 6 pixels; at 14 or less nothing moves.
  const int down = std::max(0, colorsGroup->contentsRect().top() + 2 - kFirstRow);
  int labelsRight = 0;
  // Each label is sized to its text before its right edge is measured.
  for (const auto& [text, y] : kLabels) {
    auto* label = new PlainLabel(QString::fromUtf16(text), colorsGroup);
    label->move(8, y + down);
    label->adjustSize();
    labelsRight = std::max(labelsRight, label->x() + label->width());
  }
  // Keeps 6 pixels between the widest label and the first ramp column. Labels ending at 130 give
  // 130 + 6 - 112 = 24.
  const int shift = std::max(0, labelsRight + 6 - kRamp1);
  colorsGroup->setGeometry(8, 8, 216 + shift, 240 + down);
  for (const int y : kSeparatorRows) {
    auto* line = new QFrame(colorsGroup);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(8, y + down, 200 + shift, 2);
  }
  for (const SwatchPlace& place : kSwatchPlaces) {
    auto* s = new ColorSwatch(place.field, colorsGroup);
    s->setObjectName(place.objectName);
    s->move(place.x + shift, place.y + down);
    // The background answers when the button goes up, every other swatch when it goes down.
    if (place.field == &ColorScheme::Background) {
      s->onRelease = [this](ColorSwatch* w) { BgShapeMouseUp(w); };
    } else {
      s->onPress = [this](ColorSwatch* w) { BgShapeMouseUp(w); };
    }
    swatches_.push_back(s);
  }

  // The group ends at 8 + 216 + shift, and the right column starts 8 pixels after that.
  const int right = 232 + shift;  // the preview and the buttons
  auto* previewGroup = new QGroupBox(QStringLiteral("Podgląd"), this);
  previewGroup->setObjectName("GroupBox2");
  previewGroup->setGeometry(right, 8, kColorPreviewSize.width() + 16, 208 + down);
  Image1 = new PlainLabel(previewGroup);
  Image1->setObjectName("Image1");
  // DrawColorPreview later uses this label's size for the picture.
  Image1->setGeometry(8, 18 + down, kColorPreviewSize.width(), kColorPreviewSize.height());

  const int buttonsTop = 222 + down;
  BitBtn3 = new QPushButton(QStringLiteral("Domyślne"), this);
  BitBtn3->setObjectName("BitBtn3");
  BitBtn3->setGeometry(right, buttonsTop, 81, 26);
  BitBtn2 = new QPushButton(QStringLiteral("Anuluj"), this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setGeometry(right + 88, buttonsTop, 81, 26);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(right + 176, buttonsTop, 81, 26);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &TColorsForm::BitBtn1Click);
  // Cancel closes without writing scheme_.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, &TColorsForm::BitBtn3Click);

  setFixedSize(right + kColorPreviewSize.width() + 24, 256 + down);
}

// A linear search; nullptr for a field that has no swatch.
ColorSwatch* TColorsForm::swatch(QRgb ColorScheme::*field) const {
  for (ColorSwatch* s : swatches_) {
    if (s->field() == field) return s;
  }
  return nullptr;
}

ColorScheme TColorsForm::swatchColors() const {
  ColorScheme colors;
  // Starts from the defaults, but every field has a swatch, so each value comes from the swatches.
  for (const ColorSwatch* s : swatches_) colors.*(s->field()) = s->color();
  return colors;
}

void TColorsForm::setSwatches(const ColorScheme& colors) {
  for (ColorSwatch* s : swatches_) s->setColor(colors.*(s->field()));
}

void TColorsForm::showEvent(QShowEvent* event) {
  // Runs before the base handler, so each showing reloads the swatches from scheme_ and drops
  // picks that were never confirmed.
  FormShow();
  QDialog::showEvent(event);
}

void TColorsForm::FormShow() {
  setSwatches(scheme_);
  DrawColorPreview();
}

void TColorsForm::BgShapeMouseUp(ColorSwatch* swatch) {
  // Modal. On Cancel the swatch keeps its colour; rgb() yields an opaque value.
  QColorDialog dialog(QColor(swatch->color()), this);
  if (dialog.exec() != QDialog::Accepted) return;
  swatch->setColor(dialog.selectedColor().rgb());
  DrawColorPreview();
}

void TColorsForm::BitBtn1Click() {
  // The only place the caller's scheme is changed.
  scheme_ = swatchColors();
  accept();
}

void TColorsForm::BitBtn3Click() {
  // Only the swatches are reset; scheme_ changes only if OK follows.
  setSwatches(ColorScheme{});
  DrawColorPreview();
}

void TColorsForm::DrawColorPreview() {
  // The ktv:: prefix is needed because this member function hides the free function of the same
  // name.
  preview_ = ktv::DrawColorPreview(swatchColors(), Image1->size());
  Image1->setPixmap(QPixmap::fromImage(preview_));
}

}  // namespace ktv
