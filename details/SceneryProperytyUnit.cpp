/*
 * A modal scenery properties dialog showing summary cells and two histograms, speed and gradient,
 * each with a scale slider. Showing or activating the dialog calls FormActivate, which does
 * nothing unless the document's statisticsStale flag is set. When it is set, FormActivate clears
 * the cells and pictures and runs ComputeStatistics. That method fills the texts, spreads both
 * histograms into speedBins_ and gradientBins_, adjusts both sliders and draws both pictures, then
 * clears the flag. Moving a slider redraws only its own histogram from the stored bins, without
 * recomputing.
 */
#include "SceneryProperytyUnit.h"

#include <QBitmap>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "BusyCursor.h"
#include "HistogramPicture.h"
#include "SceneryPropertiesTexts.h"
#include "StaticTexts.h"
#include "app/SceneryDocument.h"
#include "render/ColorScheme.h"

namespace ktv {

namespace {

// For each list, the count cell then the length cell, in the order tracks, traction, roads,
// rivers. FormActivate and ComputeStatistics pair this order with the ListTexts fields in the same
// order.
const char* const kListNames[4][2] = {{"TrackCount", "TrackLength"},
                                      {"TractionCount", "TractionLength"},
                                      {"RoadCount", "RoadLength"},
                                      {"RiverCount", "RiverLength"}};

void Hint(QWidget* w, const QString& hint) {
  w->setToolTip(hint);
}

// The slider starts at range 1..1, value 1, and ComputeStatistics sets its real maximum later.
// With inverted appearance and controls, dragging down raises the position, and since the scale is
// maximum - position + 1 that shrinks the scale. A page step moves it by up to 1000 metres.
QSlider* MakeSlider(QWidget* parent, const char* name, const QRect& bounds) {
  auto* s = new QSlider(Qt::Vertical, parent);
  s->setObjectName(QString::fromLatin1(name));
  s->setGeometry(bounds);
  s->setRange(1, 1);
  s->setValue(1);
  s->setPageStep(1000);
  s->setTickPosition(QSlider::NoTicks);
  s->setInvertedAppearance(true);  // position 1 at the top
  s->setInvertedControls(true);
  s->setToolTip(QStringLiteral(
      "Przesuń suwak, aby zmienić skalę wykresu. Linie przerywane na wykresie oznaczają, że "
      "wykres wychodzi poza skalę."));
  return s;
}

}  // namespace

TSceneryProperytyForm::TSceneryProperytyForm(SceneryDocument& document, const ColorScheme& colors,
                                             const CursorSlots& cursors, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      doc_(document),
      colors_(colors),
      cursors_(cursors) {
  setObjectName(QStringLiteral("SceneryProperytyForm"));
  setWindowTitle(QStringLiteral("Właściwości scenerii"));
  setModal(true);
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  setFixedSize(773, 384);
  // Both pictures get the same size and format, since elevationPicture_ is a copy of
  // speedPicture_. Both are white before drawHistogram first paints into them.
  speedPicture_ = QImage(kHistogramPictureWidth, kHistogramPictureHeight, QImage::Format_RGB32);
  elevationPicture_ = speedPicture_.copy();
  speedPicture_.fill(Qt::white);
  elevationPicture_.fill(Qt::white);
  // Only widgets are built here. The first computation happens when the dialog is shown, through
  // event().
  buildLayout();
}

void TSceneryProperytyForm::buildLayout() {
  auto* scenery = new QGroupBox(QStringLiteral("Sceneria:"), this);
  scenery->setGeometry(4, 4, 300, 104);
  const QString fileHint = QStringLiteral("Nazwa załadowanego pliku, do którego odnoszą się dane");
  QLabel* fileCaption =
      SunkenText(scenery, QStringLiteral("Plik scenerii:"), {6, 16, 288, 18}, Qt::AlignHCenter);
  QLabel* file = Cell(scenery, "FileName", {6, 35, 288, 19});
  for (QLabel* l : {fileCaption, file}) {
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    Hint(l, fileHint);
  }
  // The caption and the cell share one hint, so hovering over either one explains the value.
  Hint(Caption(scenery, QStringLiteral("Powierzchnia:"), {6, 58, 130, 19}),
       QStringLiteral("Orientacyjna powierzchnia zajmowana przez tory, drogi i rzeki"));
  Hint(Cell(scenery, "Pow", {138, 58, 156, 19}),
       QStringLiteral("Orientacyjna powierzchnia zajmowana przez tory, drogi i rzeki"));
  const QString ramHint = QStringLiteral(
      "Ilość zarezerwowanej pamieci na wszystkie objekty scenerii (nie określa miejsca "
      "wykorzystywanego przez cały program)");
  Hint(Caption(scenery, QStringLiteral("Obciążenie pamięci:"), {6, 80, 130, 19}), ramHint);
  Hint(Cell(scenery, "RAM", {138, 80, 156, 19}), ramHint);

  auto* objects = new QGroupBox(QStringLiteral("Obiekty (po optymalizacji):"), this);
  objects->setGeometry(308, 4, 382, 104);
  const char* const headings[] = {"Tory", "Trakcja:", "Drogi", "Rzeki"};
  for (int c = 0; c < 4; ++c) {
    // Heading c sits at x = 138 + 58c and is 56 wide, the same x as the count and length cells
    // below.
    SunkenText(objects, QString::fromUtf8(headings[c]), {138 + c * 58, 22, 56, 19},
               Qt::AlignHCenter);
  }
  const QString countHint = QStringLiteral("Ilość objektów po kompresji");
  const QString lengthHint = QStringLiteral("Długość łączna (dokładność zależy od trybu pracy)");
  Hint(Caption(objects, QStringLiteral("Ilość objektów:"), {6, 46, 130, 19}), countHint);
  Hint(Caption(objects, QStringLiteral("Łączna długość [km]:"), {6, 70, 130, 19}), lengthHint);
  for (int c = 0; c < 4; ++c) {
    Hint(Cell(objects, kListNames[c][0], {138 + c * 58, 46, 56, 19}), countHint);
    Hint(Cell(objects, kListNames[c][1], {138 + c * 58, 70, 56, 19}), lengthHint);
  }

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OkButton"));
  ok->setGeometry(698, 12, 70, 25);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Builds one histogram group at horizontal offset x. It holds the picture label, the slider
  // right of the picture at x = 4 + 365 = 369, the two end labels under the picture, and the mean
  // caption and cell. The new picture and slider are written back through the reference parameters
  // into the member pointers, which the connections below and drawHistogram use.
  const auto histogramGroup = [&](const QString& title, int x, const char* pictureName,
                                  const QString& pictureHint, const char* sliderName,
                                  const QString& left, const QString& right,
                                  const QString& meanCaption, const char* meanName,
                                  const QString& meanHint, QLabel*& picture, QSlider*& slider) {
    auto* group = new QGroupBox(title, this);
    group->setGeometry(x, 110, 382, 270);
    picture = new PlainLabel(group);
    picture->setObjectName(QString::fromLatin1(pictureName));
    picture->setGeometry(4, 16, kHistogramPictureWidth, kHistogramPictureHeight);
    Hint(picture, pictureHint);
    slider = MakeSlider(group, sliderName, {4 + kHistogramPictureWidth, 14, 12, 213});
    auto* leftLabel = new PlainLabel(left, group);
    leftLabel->setGeometry(4, 226, 180, 14);
    auto* rightLabel = new PlainLabel(right, group);
    rightLabel->setGeometry(189, 226, 180, 14);
    rightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Hint(Caption(group, meanCaption, {4, 244, 150, 19}), meanHint);
    Hint(Cell(group, meanName, {156, 244, 90, 19}), meanHint);
  };
  histogramGroup(QStringLiteral("Typ trasy:"), 4, "SpeedGraph",
                 QStringLiteral("Histogram prędkości szlakowej określa ile występuje kilometrów "
                                "torów o danej prędkości szlakowej"),
                 "SpeedMax", QStringLiteral("0 km/h Wolna"), QStringLiteral("Szybka 160km/h"),
                 QStringLiteral("Średnia prędkość:"), "SrVel",
                 QStringLiteral("Średnia prędkość ważona"), SpeedGraph, SpeedMax);
  histogramGroup(QStringLiteral("Typ terenu (wg torów):"), 388, "ElevationGraph",
                 QStringLiteral("Histogram prędkości pokazujący ile kilometrów torów jest o "
                                "danym nachyleniu"),
                 "ElevationMax", QStringLiteral("Płaski"), QStringLiteral("Górzysty"),
                 QStringLiteral("Średnie wzniesienie:"), "SrElevation",
                 QStringLiteral("Średnie nachylenie ważone torów"), ElevationGraph, ElevationMax);

  // A slider move redraws from the stored bins only. Inside ComputeStatistics the sliders' signals
  // are blocked, so each picture is drawn just once there.
  connect(SpeedMax, &QSlider::valueChanged, this, [this] { DrawSpeedHistogram(); });
  connect(ElevationMax, &QSlider::valueChanged, this, [this] { DrawGradientHistogram(); });
}

QLabel* TSceneryProperytyForm::label(const char* objectName) const {
  return findChild<QLabel*>(QString::fromLatin1(objectName));
}

bool TSceneryProperytyForm::event(QEvent* event) {
  // Shown or activated: the statistics are computed if they are stale.
  if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) FormActivate();
  // The event is still passed to QDialog after FormActivate, whatever its type.
  return QDialog::event(event);
}

void TSceneryProperytyForm::FormActivate() {
  // Returns at once while the statistics are fresh, so reactivating the dialog keeps its texts and
  // the user's slider positions.
  if (!doc_.statisticsStale) return;
  BusyCursor busy(cursors_, CursorSlots::kRecalculating);
  // The reset texts leave fileName default-constructed, so the file cell is cleared along with the
  // others.
  const SceneryPropertiesTexts reset = ResetSceneryPropertiesTexts();
  label("FileName")->setText(reset.fileName);
  const ListTexts* lists[] = {&reset.tracks, &reset.traction, &reset.roads, &reset.rivers};
  for (int i = 0; i < 4; ++i) {
    label(kListNames[i][0])->setText(lists[i]->count);
    label(kListNames[i][1])->setText(lists[i]->length);
  }
  label("SrVel")->setText(reset.meanSpeed);
  label("SrElevation")->setText(reset.meanGradient);
  label("Pow")->setText(reset.area);
  label("RAM")->setText(reset.memory);
  speedPicture_.fill(Qt::white);
  elevationPicture_.fill(Qt::white);
  ComputeStatistics();
}

void TSceneryProperytyForm::ComputeStatistics() {
  // Counts each run of the computation.
  ++computations_;
  statistics_ = ComputeSceneryStatistics(doc_.scenery(), doc_.work().curveSteps);
  // The scenery file path is shown with the platform's separators, for example backslashes on
  // Windows.
  const QString file = QDir::toNativeSeparators(QString::fromStdString(doc_.scenery().fileName));
  const SceneryPropertiesTexts t = FormatSceneryStatistics(statistics_, file);
  label("FileName")->setText(t.fileName);
  label("Pow")->setText(t.area);
  label("RAM")->setText(t.memory);
  const ListTexts* lists[] = {&t.tracks, &t.traction, &t.roads, &t.rivers};
  for (int i = 0; i < 4; ++i) {
    label(kListNames[i][0])->setText(lists[i]->count);
    label(kListNames[i][1])->setText(lists[i]->length);
  }
  label("SrVel")->setText(t.meanSpeed);
  label("SrElevation")->setText(t.meanGradient);
  speedBins_ = SpreadHistogram(statistics_.speedLengths, kSpeedClassFactor);
  gradientBins_ = SpreadHistogram(statistics_.gradientLengths, kGradientClassFactor);
  // Each slider is adjusted from its current maximum and position, and AdjustHistogramSlider keeps
  // the position unless the new peak changes the maximum. QSignalBlocker stops setMaximum and
  // setValue from firing valueChanged. The maximum is set before the value so that QSlider does
  // not clamp the new position to the old range.
  for (auto [slider, bins] : {std::pair{SpeedMax, &speedBins_}, {ElevationMax, &gradientBins_}}) {
    const HistogramSlider now{slider->maximum(), slider->value()};
    const HistogramSlider adjusted = AdjustHistogramSlider(now, *bins);
    const QSignalBlocker block(slider);
    slider->setMaximum(adjusted.maximum);
    slider->setValue(adjusted.position);
  }
  DrawSpeedHistogram();
  DrawGradientHistogram();
  // The flag is cleared last, after both pictures have been drawn.
  doc_.statisticsStale = false;
}

void TSceneryProperytyForm::DrawSpeedHistogram() {
  drawHistogram(speedBins_, SpeedMax, speedPicture_, SpeedGraph, true);
}

void TSceneryProperytyForm::DrawGradientHistogram() {
  drawHistogram(gradientBins_, ElevationMax, elevationPicture_, ElevationGraph, false);
}

void TSceneryProperytyForm::drawHistogram(const HistogramBins& bins, QSlider* slider,
                                          QImage& picture, QLabel* shownIn, bool speed) {
  // The scale in metres at the top is maximum - position + 1. With maximum 500, position 1 shows
  // 500 metres and position 400 shows 101.
  const int scale = HistogramScale({slider->maximum(), slider->value()});
  // The speed histogram uses SpeedRamp and the gradient histogram ElevationRamp. colors_.Track is
  // passed as the flat colour in both cases.
  DrawHistogramPicture(picture, bins, scale, speed ? SpeedRamp(colors_) : ElevationRamp(colors_),
                       colors_.Track);
  // White is see-through: the window's colour shows behind the drawing.
  QPixmap shown = QPixmap::fromImage(picture);
  // Every pure-white pixel becomes transparent, wherever it lies in the picture.
  shown.setMask(shown.createMaskFromColor(Qt::white, Qt::MaskInColor));
  shownIn->setPixmap(shown);
}

}  // namespace ktv
