#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace ktv {

// Where the about window's links lead: a new mail message to the author with a fixed subject, and
// the product's web page.
QString AboutMailTarget();
QString AboutWebTarget();

// "O programie...": the program's name, version and links on a gradient panel. Clicking the icon
// shows the splash picture again as a dialog.
class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  // How the links are opened; the desktop's handler (platform's OpenDocument) unless replaced.
  void setDocumentOpener(std::function<bool(const QString&)> opener);

  void Image1Click();
  void Label9Click();
  void Label15Click();

  QLabel* Image1;   // the program icon
  QLabel* Label7;   // version
  QLabel* Label9;   // credit line
  QLabel* Label15;  // web link
  QPushButton* OKButton;

 private:
  std::function<bool(const QString&)> openDocument_;
};

}  // namespace ktv
