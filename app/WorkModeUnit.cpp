/*
 * Builds the work-mode dialog: two radio buttons for user or author mode, an accuracy slider with
 * a scale label under it, and OK, Cancel, Help and defaults buttons. The checked mode and slider
 * position are read straight from the widgets, while curveSteps_ changes only in
 * computeCurveSteps, which OK calls before accepting; Cancel only rejects and leaves the widgets
 * as the user set them. The defaults button moves the slider to DefaultAccuracy of the mode
 * checked at that moment.
 */
#include "WorkModeUnit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include "MessageBoxes.h"
#include "PlainText.h"

namespace ktv {

namespace {

// One tooltip shared by the slider and both labels of its row.
const QString kAccuracyHint = QStringLiteral(
    "Dokładność określa, z jaką precyzją maja być przeprowadzane obliczenia. Im suwak bardziej z "
    "lewej tym wydajność programu wzrasta, ale spada dokładność. Pamiętaj, że dokładność w dużej "
    "mierze zalezy od trybu pracy!");

// Plain text keeps runs of blanks, which the scale label under the slider relies on.
QLabel* HintedLabel(const QString& text, QWidget* parent) {
  // The label is owned by `parent` through Qt's parent–child ownership.
  auto* label = new PlainLabel(text, parent);
  label->setToolTip(kAccuracyHint);
  return label;
}

}  // namespace

QString WorkModeHelpText() {
  const QStringList lines = {
      QStringLiteral("WYBÓR TRYBU:"),
      QStringLiteral("=============="),
      QStringLiteral("* Tryb użytkownika:"),
      QStringLiteral("  ~~~~~~~~~~~~~~~~~~~~"),
      QStringLiteral("  + Szybkość działania"),
      QStringLiteral("  - Niedokładne obliczenia"),
      QStringLiteral("  - Brak listy nazwanych torów"),
      QString(),
      QStringLiteral("* Tryb autorski:"),
      QStringLiteral("  ~~~~~~~~~~~~~~~~~~~~"),
      QStringLiteral("  + Dokładne obliczenia"),
      QStringLiteral("  + Lista nazwanych torów"),
      QStringLiteral("  - Mała wydajność"),
      QString(),
      QString(),
      QStringLiteral("DOKŁADNOŚĆ:"),
      QStringLiteral("==============="),
      QStringLiteral(
          "Określa, jaka dokładnośc ma być stosowana przy rysowaniu (nie odgrywa to roli "
          "na kształt lini) i obliczeniach."),
      QStringLiteral("Przesuwając suwak w lewo zmniejsza się dokładność, ale wzrasta wydajność. "
                     "Przesuwając suwak w prawo mamy większą dokładność, ale program wolniej "
                     "pracuje."),
      QString(),
      QStringLiteral(
          "Uwaga: Dwa ostatnie położenia suwaka w Trybie Użytkownika odpowadają dwóm pierwszym "
          "położeniom w Trybie Autorskim. Pozostałe pozycje są mniej dokładne (tryb użytkownika) "
          "lub bardziej dokładne (tryb autorski). Tak więc jeśli np. zależy Ci na liście nazwanych "
          "torów, a nie potrzebujesz dużych dokładności wybierz Tryb Autorski i przesuń suwak "
          "maksymalnie w lewo."),
      QStringLiteral("Pamiętaj, że taka konfiguracja i tak będzie wolniejsza od analogicznego "
                     "ustawianie w Trybie Użytkownika (przedostatnia pozycja suwaka z prawej)."),
  };
  // The empty QStrings become the blank lines; join puts one carriage return between neighbours
  // and none at the end.
  return lines.join(u'\r');
}

TWorkModeForm::TWorkModeForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Tryb pracy"));
  // Drops the title bar's context-help button; help comes from the Pomoc button instead.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  UserMode = new QRadioButton(QStringLiteral("Użytkownika"), this);
  UserMode->setToolTip(QStringLiteral(
      "Tryb użytkownika przeznaczony jest dla tych, którym zalezy na wydajności programu, a nie "
      "zależy na dokładności i pełnej funkcjonalnosci"));
  // User mode is checked at start, matching the slider's default below and the initial
  // curveSteps_.
  UserMode->setChecked(true);
  OwnerMode = new QRadioButton(QStringLiteral("Autorski"), this);
  OwnerMode->setToolTip(QStringLiteral(
      "Tryb autorski przeznaczony dla autorów scenerii, ktrym zależy na pełnej funkcjonalności "
      "programu"));

  TrackBar1 = new QSlider(Qt::Horizontal, this);
  // Steps of 1 make each key or click move one position; QSlider::setValue clamps values outside
  // this range, which setAccuracy relies on.
  TrackBar1->setRange(kMinAccuracy, kMaxAccuracy);
  TrackBar1->setSingleStep(1);
  TrackBar1->setPageStep(1);
  TrackBar1->setTickPosition(QSlider::NoTicks);
  TrackBar1->setValue(DefaultAccuracy(WorkMode::User));
  TrackBar1->setToolTip(kAccuracyHint);

  MultiLineButton1 = new QPushButton(QStringLiteral("Domyślnie"), this);
  MultiLineButton1->setToolTip(
      QStringLiteral("Domyślne ustawienie suwaka dokłasności w zależnosci od trybu pracy"));
  // Every button but OK has autoDefault off, so Enter anywhere in the dialog activates OK, the
  // default button.
  MultiLineButton1->setAutoDefault(false);

  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"),
                            this);
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                            QStringLiteral("Anuluj"), this);
  BitBtn2->setAutoDefault(false);
  BitBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton),
                            QStringLiteral("&Pomoc"), this);
  BitBtn3->setToolTip(QStringLiteral("Pomoc na temat powyższych funkcji"));
  BitBtn3->setAutoDefault(false);

  auto* modes = new QHBoxLayout;
  modes->addWidget(UserMode);
  modes->addWidget(OwnerMode);
  modes->addStretch();
  modes->addWidget(MultiLineButton1);

  auto* accuracyRow = new QGridLayout;
  accuracyRow->addWidget(HintedLabel(QStringLiteral("Dokładność:"), this), 0, 0);
  accuracyRow->addWidget(TrackBar1, 0, 1);
  accuracyRow->addWidget(
      HintedLabel(QStringLiteral("Szybko") + QString(28, u' ') + QStringLiteral("Precyzyjnie"),
                  this),
      1, 1, Qt::AlignHCenter);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(modes);
  layout->addSpacing(8);
  layout->addLayout(accuracyRow);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(MultiLineButton1, &QPushButton::clicked, this, &TWorkModeForm::MultiLineButton1Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TWorkModeForm::BitBtn1Click);
  // Cancel goes straight to reject, so it neither recomputes curveSteps_ nor restores the widgets.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, &TWorkModeForm::BitBtn3Click);
}

void TWorkModeForm::setWorkMode(WorkMode mode) {
  (mode == WorkMode::Author ? OwnerMode : UserMode)->setChecked(true);
}

WorkMode TWorkModeForm::workMode() const {
  // Anything but author mode checked counts as user mode.
  return OwnerMode->isChecked() ? WorkMode::Author : WorkMode::User;
}

void TWorkModeForm::setAccuracy(int position) {
  TrackBar1->setValue(position);
}

int TWorkModeForm::accuracy() const {
  return TrackBar1->value();
}

void TWorkModeForm::computeCurveSteps() {
  // The only place curveSteps_ changes after construction.
  curveSteps_ = CurveStepsFor(workMode(), accuracy());
}

void TWorkModeForm::MultiLineButton1Click() {
  // Uses the mode checked now, not the one the dialog opened with.
  setAccuracy(DefaultAccuracy(workMode()));
}

void TWorkModeForm::BitBtn1Click() {
  // Computed before accept(), so a caller reading curveSteps() once exec returns sees the new
  // value.
  computeCurveSteps();
  accept();
}

void TWorkModeForm::BitBtn3Click() {
  ShowInformation(this, WorkModeHelpText());
}

}  // namespace ktv
