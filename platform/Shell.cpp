#include "Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#ifdef _WIN32
// shellapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#endif

namespace ktv {

QStringList SplitWindowsCommandLine(QStringView text) {
  QStringList arguments;
  QString current;
  bool inQuotes = false;
  bool inArgument = false;  // also true for "", which is an argument of its own
  for (const QChar c : text) {
    if (c == u'"') {
      inQuotes = !inQuotes;
      inArgument = true;
    } else if (!inQuotes && (c == u' ' || c == u'\t')) {
      if (inArgument) arguments << current;
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) arguments << current;
  return arguments;
}

QUrl DocumentUrl(const QString& target) {
  // A scheme is a letter followed by letters, digits, "+", "-" or "."; one letter before the
  // colon is a drive ("C:"), not a scheme.
  const qsizetype colon = target.indexOf(u':');
  bool isScheme = colon >= 2 && target.front().isLetter();
  for (qsizetype i = 1; isScheme && i < colon; ++i) {
    const QChar c = target[i];
    isScheme = (c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'+' || c == u'-' || c == u'.';
  }
  if (isScheme) return QUrl(target, QUrl::TolerantMode);
  return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

#ifdef _WIN32

bool StartProgram(const QString& program, const QString& parameters, const QString& workingFolder) {
  const std::wstring file = program.toStdWString();
  const std::wstring params = parameters.toStdWString();
  const std::wstring folder = workingFolder.toStdWString();
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, nullptr, file.c_str(), params.empty() ? nullptr : params.c_str(),
                    folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL));
  return result > 32;
}

bool OpenDocument(const QString& target) {
  const std::wstring file = target.toStdWString();
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, nullptr, file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

#else

bool StartProgram(const QString& program, const QString& parameters, const QString& workingFolder) {
  if (program.isEmpty()) return false;
  QString path = program;
  if (!program.contains(u'/') && !QFileInfo::exists(program)) {
    path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return false;
  }
  const QFileInfo info(path);
  if (!info.exists()) return false;
  if (info.isDir() || !info.isExecutable()) return OpenDocument(info.absoluteFilePath());

  QProcess process;
  process.setProgram(info.absoluteFilePath());
  process.setArguments(SplitWindowsCommandLine(parameters));
  if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
  return process.startDetached();
}

bool OpenDocument(const QString& target) {
  // The desktop's services belong to the GUI application; without one there is no desktop to ask.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  return QDesktopServices::openUrl(DocumentUrl(target));
}

#endif

}  // namespace ktv
