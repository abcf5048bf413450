#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>
#include <optional>

class QApplication;
class QWidget;

namespace ktv {

// Every message the viewer shows is a modal box of one of these kinds, with the kind's standard
// icon and title ("Error", "Warning", "Confirm", "Information"), a fixed Polish text and standard
// buttons.
enum class MessageKind { Error, Warning, Confirm, Information };

QString MessageTitle(MessageKind kind);

// The box, not shown yet, so that a caller (or a test) can look at it before it runs. The first
// of OK and Yes is the default button; No or Cancel answers the Escape key. Line breaks written
// as CR or CR LF show as line breaks; the rest shows as written, never taken for markup.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, MessageKind kind, const QString& text,
                                            QMessageBox::StandardButtons buttons);

// Shows the box modally and returns the button chosen.
QMessageBox::StandardButton ShowMessage(QWidget* parent, MessageKind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons);

// The common cases: an error, a warning or an information with an OK button, and a question with
// Yes and No that returns whether the answer was Yes.
void ShowError(QWidget* parent, const QString& text);
void ShowWarning(QWidget* parent, const QString& text);
void ShowInformation(QWidget* parent, const QString& text);
bool AskConfirm(QWidget* parent, const QString& text);

// The application's general error box, for an error that no handler caught: the text with the
// error icon and an OK button under the application's own title (its display name).
std::unique_ptr<QMessageBox> MakeApplicationErrorBox(QWidget* parent, const QString& text);
void ShowApplicationError(QWidget* parent, const QString& text);

// A small box that asks for one line of text: `prompt` above an edit field holding `text`, OK
// and Cancel. Returns the text on OK, nothing on Cancel. The prompt shows as it is written.
std::optional<QString> InputBox(QWidget* parent, const QString& title, const QString& prompt,
                                const QString& text);

// Loads Qt's own Polish translation of its standard dialogs and buttons ("Tak", "Nie", "Anuluj")
// from Qt's translations folder, or from a "translations" folder beside the program where an
// installation ships it (Windows). Returns whether it was found; without it those texts stay
// English and the program works on.
bool InstallPolishTranslation(QApplication& application);

}  // namespace ktv
