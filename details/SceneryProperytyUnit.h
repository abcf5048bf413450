#pragma once

#include <QDialog>
#include <QImage>

#include "Histogram.h"
#include "model/SceneryStatistics.h"

class QLabel;
class QSlider;

namespace ktv {

class CursorSlots;
class SceneryDocument;
struct ColorScheme;

// "Właściwości scenerii": statistics of the loaded scenery with the histograms of track length
// per line speed and per gradient. Computed at the first opening after each load and kept until
// the next (the document's statisticsStale flag).
class TSceneryProperytyForm : public QDialog {
  Q_OBJECT

 public:
  TSceneryProperytyForm(SceneryDocument& document, const ColorScheme& colors,
                        const CursorSlots& cursors, QWidget* parent = nullptr);

  // Runs whenever the dialog becomes active: computes everything when the statistics are stale.
  void FormActivate();

  QLabel* label(const char* objectName) const;
  const QImage& speedPicture() const { return speedPicture_; }
  const QImage& elevationPicture() const { return elevationPicture_; }
  QSlider* speedSlider() const { return SpeedMax; }
  QSlider* elevationSlider() const { return ElevationMax; }
  // How many times the statistics were computed (each opening after a load counts once).
  int computations() const { return computations_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void buildLayout();
  void ComputeStatistics();
  void DrawSpeedHistogram();
  void DrawGradientHistogram();
  void drawHistogram(const HistogramBins& bins, QSlider* slider, QImage& picture, QLabel* shownIn,
                     bool speed);

  SceneryDocument& doc_;
  const ColorScheme& colors_;
  const CursorSlots& cursors_;
  SceneryStatistics statistics_;
  HistogramBins speedBins_, gradientBins_;
  QImage speedPicture_, elevationPicture_;
  QLabel* SpeedGraph = nullptr;
  QLabel* ElevationGraph = nullptr;
  QSlider* SpeedMax = nullptr;
  QSlider* ElevationMax = nullptr;
  int computations_ = 0;
};

}  // namespace ktv
