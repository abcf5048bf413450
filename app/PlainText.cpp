#include "PlainText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTextLayout>
#include <QToolTip>

namespace ktv {

namespace {

constexpr int kToolTipColumns = 80;

// Shows a widget's own tooltip as plain text in place of QWidget's handling, which would let
// Qt guess the text's format. A widget without a tooltip of its own (the map, a list) gets the
// event as before: it shows what it wants, or the event goes on to its parent.
class PlainToolTipFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QString tip = widget->toolTip();
    if (tip.isEmpty()) return false;
    ShowPlainToolTip(static_cast<QHelpEvent*>(event)->globalPos(), tip, widget,
                     widget->toolTipDuration());
    return true;
  }
};

}  // namespace

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  // The format first: a text set while the label still guesses would be parsed as markup.
  setTextFormat(Qt::PlainText);
  setText(text);
}

QString WithLineFeeds(const QString& text) {
  QString result = text;
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  return result;
}

QStringList ToolTipLines(const QString& text, const QFont& font, int maxWidth) {
  const QString normalized = WithLineFeeds(text);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QStringList lines;
  for (const QString& paragraph : normalized.split(u'\n')) {
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    const qsizetype before = lines.size();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(maxWidth);
      lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (lines.size() == before) lines << QString();
  }
  return lines;
}

QString PlainToolTipMarkup(const QString& text, const QFont& font, int maxWidth) {
  QStringList lines = ToolTipLines(text, font, maxWidth);
  for (QString& line : lines) line = line.toHtmlEscaped();
  // "pre" keeps runs of spaces and tabs and lets the tooltip break no line of its own.
  return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
         QStringLiteral("</p>");
}

int ToolTipWidthLimit(const QPoint& globalPosition) {
  const int columns = QFontMetrics(QToolTip::font()).averageCharWidth() * kToolTipColumns;
  const QScreen* screen = QGuiApplication::screenAt(globalPosition);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return columns;
  return std::max(1, std::min(columns, screen->availableGeometry().width() / 2));
}

void ShowPlainToolTip(const QPoint& globalPosition, const QString& text, QWidget* widget,
                      int msecDisplayTime) {
  if (text.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(globalPosition,
                     PlainToolTipMarkup(text, QToolTip::font(), ToolTipWidthLimit(globalPosition)),
                     widget, QRect(), msecDisplayTime);
}

void InstallPlainToolTips(QApplication& application) {
  static const char kName[] = "PlainToolTips";
  if (application.findChild<PlainToolTipFilter*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
    return;
  auto* filter = new PlainToolTipFilter(&application);
  filter->setObjectName(QLatin1String(kName));
  application.installEventFilter(filter);
}

QString PlainMenuText(const QString& text) {
  QString caption = text;
  caption.replace(u'&', QStringLiteral("&&")).replace(u'\t', u' ');
  return caption;
}

QString PlainWindowTitle(const QString& text) {
  QString title = text;
  title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  return title;
}

}  // namespace ktv
