/*
 * Builds the fixed-size about dialog: a painted gradient panel holding the program icon, a
 * three-coloured name shrunk to fit its line, the version, a description and two clickable links.
 * Both links go through one replaceable opener function, which starts as the platform's
 * OpenDocument and receives the mail or web target as text. Clicking the icon reopens the splash
 * window as a modal dialog. The OK button is the default button and accepts the dialog.
 */
#include "AboutUnit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>

#include "Icons.h"
#include "PlainText.h"
#include "SplashScreenUnit.h"
#include "platform/Shell.h"

namespace ktv {

namespace {

// The dialog's client size in pixels. Every child below is placed by absolute geometry inside it:
// the panel takes 8 + 282 + 8 = 298 across, and the OK button ends at 179 + 25 = 204, which leaves
// 9 pixels below it.
constexpr int kClientWidth = 298;
constexpr int kClientHeight = 213;

// The panel under the texts: silver in the middle darkening to medium grey at the edges, framed
// by a lowered outer and a raised inner bevel.
class GradientPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRectF area = rect();
    // The radius is half the diagonal, so the edge colour is reached exactly at the corners. For
    // the 282 × 162 panel that radius is about 162.6, so the middles of the sides stay lighter
    // than the corners.
    QRadialGradient fill(area.center(), std::hypot(area.width(), area.height()) / 2);
    fill.setColorAt(0, QColor(192, 192, 192));
    fill.setColorAt(1, QColor(128, 128, 128));
    p.fillRect(rect(), fill);
    // The outer frame uses the full rectangle and the inner one is inset by a pixel. The two
    // frames therefore lie side by side and neither overdraws the other.
    Bevel(p, rect(), QColor(128, 128, 128), QColor(255, 255, 255));                      // lowered
    Bevel(p, rect().adjusted(1, 1, -1, -1), QColor(255, 255, 255), QColor(64, 64, 64));  // raised
  }

 private:
  // Draws the top and left edges in the first colour and the bottom and right edges in the second.
  // Swapping the colours turns a raised frame into a lowered one. The bottom-left and top-right
  // corner pixels end up in the second colour because those lines are drawn last.
  static void Bevel(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
  }
};

// A label that runs an action when clicked with the left button, showing the hand over it.
class ClickLabel : public PlainLabel {
 public:
  ClickLabel(QWidget* parent, std::function<void()> onClick)
      : PlainLabel(parent), onClick_(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Only the release is checked, and only a left release that lands inside the label runs the
    // action. A press that is dragged off the label before release does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      onClick_();
    }
  }

 private:
  std::function<void()> onClick_;
};

// Creates a word-wrapped PlainLabel with a fixed geometry, a font size in pixels and an optional
// style sheet; the parent owns it. The default empty style leaves the label's inherited look.
QLabel* TextLabel(QWidget* parent, const QString& text, const QRect& geometry, int pixels,
                  const QString& style = {}) {
  auto* label = new PlainLabel(text, parent);
  label->setGeometry(geometry);
  QFont font = label->font();
  font.setPixelSize(pixels);
  label->setFont(font);
  label->setStyleSheet(style);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// The subject goes in as a query item, and FullyEncoded percent-encodes its spaces, so the whole
// mailto string can be handed to the document opener as one piece of text.
QString AboutMailTarget() {
  QUrl mail(QStringLiteral("mailto:tarvo@velkarsoft.pl"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Tarvo Track Viewer 0.9.16.120"));
  mail.setQuery(query);
  return mail.toString(QUrl::FullyEncoded);
}

QString AboutWebTarget() {
  return QStringLiteral("http://www.velkarsoft.pl/ktv/");
}

// openDocument_ starts as the platform OpenDocument and stays that way unless setDocumentOpener
// replaces it.
TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent), openDocument_(OpenDocument) {
  setWindowTitle(QStringLiteral("O programie..."));
  // Customised hints keep only the title and close button, so the fixed-size dialog gets no
  // minimise, maximise or help buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);

  auto* panel = new GradientPanel(this);
  panel->setGeometry(8, 8, 282, 162);

  // The lambda captures this. The label is a child of the panel, which is a child of the dialog,
  // so the label cannot outlive the dialog it calls back into.
  Image1 = new ClickLabel(panel, [this] { Image1Click(); });
  Image1->setGeometry(10, 10, 48, 48);
  Image1->setPixmap(ProgramIcon().pixmap(48, 48));

  auto* name = TextLabel(panel,
                         QStringLiteral("<span style='color:#8b0000'>Tarvo</span> "
                                        "<span style='color:#105a20'>Track</span> "
                                        "<span style='color:#102a80'>Viewer</span>"),
                         QRect(66, 8, 210, 30), 22);
  // Our own markup, for the three colours of the name.
  name->setTextFormat(Qt::RichText);
  // Wrapping is turned off so the name stays on one line; the loop below shrinks the font to fit
  // instead.
  name->setWordWrap(false);
  // As large as fits the line with the fonts the system has.
  QFont nameFont = name->font();
  nameFont.setBold(true);
  const QString plainName = QStringLiteral("Tarvo Track Viewer");
  // Starts from the 22-pixel size and steps down one pixel while the text without its markup,
  // measured in the bold font, is wider than the 210-pixel label. It stops at 10 pixels even if
  // the text still does not fit.
  while (nameFont.pixelSize() > 10 &&
         QFontMetrics(nameFont).horizontalAdvance(plainName) > name->width()) {
    nameFont.setPixelSize(nameFont.pixelSize() - 1);
  }
  name->setFont(nameFont);

  Label7 = new PlainLabel(panel);
  Label7->setGeometry(68, 38, 200, 16);
  QFont courier;
  // The families are tried in order; the TypeWriter hint picks a fixed-pitch face when none of
  // them is installed.
  courier.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono"});
  courier.setStyleHint(QFont::TypeWriter);
  courier.setPixelSize(13);
  courier.setBold(true);
  Label7->setFont(courier);
  Label7->setStyleSheet(QStringLiteral("color: blue;"));
  Label7->setText(QStringLiteral("0.9.16.120 PreFEx"));

  TextLabel(panel, QStringLiteral("Przeglądarka map scenerii symulatora kolejowego RA07"),
            QRect(10, 64, 262, 30), 12, QStringLiteral("color: #202020;"));

  // The credit line opens the mail target through the replaceable opener.
  Label9 = new ClickLabel(panel, [this] { Label9Click(); });
  Label9->setGeometry(10, 96, 262, 18);
  Label9->setText(QStringLiteral("Autor: Tarvo (VelkarSoft)"));
  Label9->setStyleSheet(
      QStringLiteral("color: maroon; font-weight: bold; text-decoration: underline;"));
  Label9->setToolTip(QStringLiteral("Napisz do autora"));

  // 8-pixel text in a 22-pixel-high box has room for the two wrapped lines this sentence needs.
  TextLabel(panel,
            QStringLiteral("Program jest darmowy. Autor nie odpowiada za skutki jego użycia. "
                           "Uwagi i zgłoszenia błędów mile widziane."),
            QRect(10, 116, 262, 22), 8, QStringLiteral("color: black;"));

  // The centred web link opens the web target through the same opener.
  Label15 = new ClickLabel(panel, [this] { Label15Click(); });
  Label15->setGeometry(10, 140, 262, 16);
  Label15->setAlignment(Qt::AlignHCenter);
  Label15->setText(QStringLiteral("www.velkarsoft.pl/ktv"));
  Label15->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setGeometry(111, 179, 75, 25);
  // As the default button, OK is also triggered by Enter.
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutForm::setDocumentOpener(std::function<bool(const QString&)> opener) {
  openDocument_ = std::move(opener);
}

// The splash is a stack object parented to this dialog and lives until exec returns. Its Label1 is
// cleared before it is shown.
void TAboutForm::Image1Click() {
  TSplashScreenForm splash(SplashStyle::Dialog, this);
  splash.Label1->clear();
  splash.exec();
}

void TAboutForm::Label9Click() {
  openDocument_(AboutMailTarget());
}

void TAboutForm::Label15Click() {
  openDocument_(AboutWebTarget());
}

}  // namespace ktv
