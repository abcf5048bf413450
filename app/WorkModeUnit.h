#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

#include "model/WorkMode.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace ktv {

// The text of the work mode window's help button: 22 lines joined by carriage returns.
QString WorkModeHelpText();

// "Tryb pracy": the work mode (user or author) and the accuracy slider 1..10, from which
// `CurveSteps` is computed. The window keeps what the user left in it even when cancelled; only OK
// recomputes `CurveSteps`. Whether to reload and which commands to enable afterwards is the main
// window's business.
class TWorkModeForm : public QDialog {
  Q_OBJECT

 public:
  explicit TWorkModeForm(QWidget* parent = nullptr);

  void setWorkMode(WorkMode mode);
  WorkMode workMode() const;
  // Positions outside 1..10 (a hand-edited setting) are moved to the nearer end.
  void setAccuracy(int position);
  int accuracy() const;

  // Computes `CurveSteps` from the checked mode and the slider (end of start-up, and OK).
  void computeCurveSteps();
  // The last computed value; 3 (user mode, position 2) until the first computation.
  std::uint16_t curveSteps() const { return curveSteps_; }
  // What the next load uses: the checked mode (even after Cancel) with the last computed steps.
  WorkSettings workSettings() const { return {workMode(), curveSteps_}; }

  QRadioButton* UserMode;
  QRadioButton* OwnerMode;
  QSlider* TrackBar1;
  QPushButton* MultiLineButton1;  // "Domyślnie"
  QPushButton* BitBtn1;           // OK
  QPushButton* BitBtn2;           // Anuluj
  QPushButton* BitBtn3;           // Pomoc

 private:
  void MultiLineButton1Click();
  void BitBtn1Click();
  void BitBtn3Click();

  std::uint16_t curveSteps_ = CurveStepsFor(WorkMode::User, DefaultAccuracy(WorkMode::User));
};

}  // namespace ktv
