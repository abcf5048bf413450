#include "MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>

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
  return QMessageBox::NoIcon;
}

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
  // The texts break their lines the Windows way (CR, or CR LF); a Qt label breaks at LF only.
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  auto box =
      std::make_unique<QMessageBox>(IconOf(kind), MessageTitle(kind), shown, buttons, parent);
  box->setWindowModality(Qt::ApplicationModal);
  if (const auto accept = FirstOf(buttons, {QMessageBox::Ok, QMessageBox::Yes}))
    box->setDefaultButton(accept);
  if (const auto reject = FirstOf(buttons, {QMessageBox::Cancel, QMessageBox::No}))
    box->setEscapeButton(reject);
  return box;
}

QMessageBox::StandardButton ShowMessage(QWidget* parent, MessageKind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons) {
  const std::unique_ptr<QMessageBox> box = MakeMessageBox(parent, kind, text, buttons);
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
  return ShowMessage(parent, MessageKind::Confirm, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

std::unique_ptr<QMessageBox> MakeApplicationErrorBox(QWidget* parent, const QString& text) {
  auto box = MakeMessageBox(parent, MessageKind::Error, text, QMessageBox::Ok);
  box->setWindowTitle(QGuiApplication::applicationDisplayName());
  return box;
}

void ShowApplicationError(QWidget* parent, const QString& text) {
  MakeApplicationErrorBox(parent, text)->exec();
}

bool InstallPolishTranslation(QApplication& application) {
  const QStringList folders = {
      QLibraryInfo::path(QLibraryInfo::TranslationsPath),
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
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
