#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class QLabel;

namespace ktv {

// What the progress line says before each start-up stage.
inline constexpr char16_t kLoadingPrefix[] = u"Ł A D O W A N I E . . .   ";
QString SplashStageText(const QString& stage);

// The program's picture (523 × 350 pixels): its name over a stylised map, a light strip along the
// bottom edge for the progress line.
QImage SplashPicture();

enum class SplashStyle {
  Startup,  // no border, above the other windows, shows the start-up stages
  Dialog,   // opened from the about window: a dialog border, an ordinary window, no progress
};

// The splash window. While it exists the hourglass shows; closing (or freeing) it brings the
// cursor back.
class TSplashScreenForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSplashScreenForm(SplashStyle style = SplashStyle::Startup, QWidget* parent = nullptr);
  ~TSplashScreenForm() override;

  // Shows the stage on the progress line, repaints it and lets pending events run, so the splash
  // and the main window repaint while start-up goes on.
  void ShowStage(const QString& text);

  QLabel* Label7;  // version
  QLabel* Label1;  // progress

  void done(int result) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void restoreCursor();

  SplashStyle style_;
  QImage picture_;
  bool cursorSet_ = false;
};

}  // namespace ktv
