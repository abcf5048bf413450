#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

class QApplication;
class QFont;
class QPoint;
class QWidget;

namespace ktv {

// Names, words and paths from a scenery file or from the user reach labels, message boxes,
// tooltips, menus and captions. Qt guesses whether a text is HTML in labels, message boxes and
// tooltips, and a name such as `<img src=...>` would then make the window open (and wait for) any
// file it names. Everything the windows show goes through these, which show a text as it is.

// The messages break their lines the Windows way (CR, or CR LF); Qt breaks them at LF only.
QString WithLineFeeds(const QString& text);

// A label that never takes its text for markup. Every label of the windows is one.
class PlainLabel : public QLabel {
 public:
  explicit PlainLabel(QWidget* parent = nullptr);
  PlainLabel(const QString& text, QWidget* parent);
};

// A tooltip always guesses the format of its text; there is no plain mode to ask for. So the
// tooltip gets markup made here: the text escaped, in a paragraph that keeps its spaces and tabs
// as they are, broken into lines no wider than `maxWidth` pixels in `font` (at a space where
// there is one, else inside the word: a 255-character track name has none).
QString PlainToolTipMarkup(const QString& text, const QFont& font, int maxWidth);

// The lines PlainToolTipMarkup() shows: the text's own lines, each broken to fit `maxWidth`.
QStringList ToolTipLines(const QString& text, const QFont& font, int maxWidth);

// The widest a tooltip grows on the screen at `globalPosition`: about 80 characters of the
// tooltip font, less on a narrow screen.
int ToolTipWidthLimit(const QPoint& globalPosition);

// Shows `text` as the tooltip of `widget` at a global position. An empty text hides the tooltip.
void ShowPlainToolTip(const QPoint& globalPosition, const QString& text, QWidget* widget,
                      int msecDisplayTime = -1);

// Every widget's own tooltip (QWidget::setToolTip, an action's tooltip on its tool button) is
// shown through ShowPlainToolTip() from then on, so no window can show a tooltip as markup,
// whatever it was given. Installing it again does nothing.
void InstallPlainToolTips(QApplication& application);

// A menu entry's caption from a file or editor name: an ampersand would mark a shortcut letter
// and vanish, and a tab would move the rest into the shortcut column.
QString PlainMenuText(const QString& text);

// A window caption: Qt takes "[*]" in a caption for the place of the "modified" mark and drops it.
QString PlainWindowTitle(const QString& text);

}  // namespace ktv
