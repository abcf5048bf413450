#pragma once

// Window tests: the text a label or the tooltip shows to the user.
#include <QApplication>
#include <QLabel>
#include <QTextDocument>

namespace ktv::test {

// What a label shows: its text, or what its text stands for where the label takes it for markup
// (as a tooltip always does). Line breaks of the markup come back as line feeds.
inline QString Shown(const QLabel* label) {
  const bool markup = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
  if (!markup) return label->text();
  QTextDocument document;
  document.setHtml(label->text());
  return document.toRawText()
      .replace(QChar::LineSeparator, u'\n')
      .replace(QChar::ParagraphSeparator, u'\n');
}

// The tooltip on the screen, or nullptr.
inline QLabel* ShownToolTip() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QStringLiteral("qtooltip_label") && w->isVisible())
      return qobject_cast<QLabel*>(w);
  }
  return nullptr;
}

// The text of the tooltip on the screen; empty when none is shown.
inline QString ShownToolTipText() {
  const QLabel* tip = ShownToolTip();
  return tip != nullptr ? Shown(tip) : QString();
}

}  // namespace ktv::test
