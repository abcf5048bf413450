/*
 * Builds modal message boxes and a one-line input dialog, and loads Qt's Polish translation.
 * MakeMessageBox is the shared builder: it maps the kind to an icon and title, shows the text as
 * plain text, and picks the default and escape buttons from those offered. ShowMessage and the
 * Show and Ask helpers run that box with exec and return or test the pressed button. The
 * application error box differs only in its title.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>

#include "PlainText.h"

namespace ktv {

namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error:
      return QMessageBox::Critical;
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Confirm:
      return QMessageBox::Question;
    case MessageKind::Information:
      return QMessageBox::Information;
  }
  // Reached only for a value outside the four named kinds.
  return QMessageBox::NoIcon;
}

// Returns the first of `choices`, in order, that `buttons` holds, or NoButton. For example, Yes|No
// with {Ok, Yes} gives Yes, because Ok is absent.
QMessageBox::StandardButton FirstOf(QMessageBox::StandardButtons buttons,
                                    std::initializer_list<QMessageBox::StandardButton> choices) {
  for (QMessageBox::StandardButton choice : choices) {
    if (buttons.testFlag(choice)) return choice;
  }
  return QMessageBox::NoButton;
}

}  // namespace

QString MessageTitle(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error:
      return QStringLiteral("Error");
    case MessageKind::Warning:
      return QStringLiteral("Warning");
    case MessageKind::Confirm:
      return QStringLiteral("Confirm");
    case MessageKind::Information:
      return QStringLiteral("Information");
  }
  return {};
}

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, MessageKind kind, const QString& text,
                                            QMessageBox::StandardButtons buttons) {
  auto box =
      std::make_unique<QMessageBox>(IconOf(kind), MessageTitle(kind), QString(), buttons, parent);
  // The texts hold names and paths from files: shown as they are, never taken for markup. The
  // format is set before the text, so the text is never parsed as markup at all.
  box->setTextFormat(Qt::PlainText);
  box->setText(WithLineFeeds(text));
  box->setWindowModality(Qt::ApplicationModal);
  // NoButton is zero, so nothing is set when no choice is offered. Ok wins over Yes as the
  // default, and Cancel wins over No for Escape.
  if (const auto accept = FirstOf(buttons, {QMessageBox::Ok, QMessageBox::Yes}))
    box->setDefaultButton(accept);
  if (const auto reject = FirstOf(buttons, {QMessageBox::Cancel, QMessageBox::No}))
    box->setEscapeButton(reject);
  return box;
}

QMessageBox::StandardButton ShowMessage(QWidget* parent, MessageKind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons) {
  const std::unique_ptr<QMessageBox> box = MakeMessageBox(parent, kind, text, buttons);
  // exec returns the value of the pressed standard button, which is cast back. The box is
  // destroyed when the pointer leaves scope.
  return static_cast<QMessageBox::StandardButton>(box->exec());
}

void ShowError(QWidget* parent, const QString& text) {
  ShowMessage(parent, MessageKind::Error, text, QMessageBox::Ok);
}

void ShowWarning(QWidget* parent, const QString& text) {
  ShowMessage(parent, MessageKind::Warning, text, QMessageBox::Ok);
}

void ShowInformation(QWidget* parent, const QString& text) {
  ShowMessage(parent, MessageKind::Information, text, QMessageBox::Ok);
}

bool AskConfirm(QWidget* parent, const QString& text) {
  // True only for an explicit Yes; No and Escape give false.
  return ShowMessage(parent, MessageKind::Confirm, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

std::unique_ptr<QMessageBox> MakeApplicationErrorBox(QWidget* parent, const QString& text) {
  auto box = MakeMessageBox(parent, MessageKind::Error, text, QMessageBox::Ok);
  // Only the title changes; the icon, text and buttons stay as MakeMessageBox set them.
  box->setWindowTitle(QGuiApplication::applicationDisplayName());
  return box;
}

void ShowApplicationError(QWidget* parent, const QString& text) {
  MakeApplicationErrorBox(parent, text)->exec();
}

// Returns nullopt when cancelled; otherwise the edited text, which may be empty.
std::optional<QString> InputBox(QWidget* parent, const QString& title, const QString& prompt,
                                const QString& text) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("InputBox"));
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new PlainLabel(WithLineFeeds(prompt), &dialog);
  label->setObjectName(QStringLiteral("InputBoxPrompt"));
  auto* edit = new QLineEdit(text, &dialog);
  edit->setObjectName(QStringLiteral("InputBoxText"));
  // Typing at once replaces the initial text.
  edit->selectAll();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addWidget(buttons);
  // The child widgets belong to the stack dialog, so the text is read before it is destroyed at
  // return.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->text();
}

bool InstallPolishTranslation(QApplication& application) {
  // Qt's own translations folder is tried first, then "translations" beside the program; the first
  // folder that loads is used.
  const QStringList folders = {
      QLibraryInfo::path(QLibraryInfo::TranslationsPath),
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
  // Parented to the application, which owns it once released; if no folder loads, the unique_ptr
  // deletes it.
  auto translator = std::make_unique<QTranslator>(&application);
  for (const QString& folder : folders) {
    if (translator->load(QStringLiteral("qtbase_pl"), folder)) {
      application.installTranslator(translator.release());
      return true;
    }
  }
  return false;
}

}  // namespace ktv
