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

QString JoinWindowsCommandLine(const QStringList& arguments) {
  QString line;
  for (const QString& argument : arguments) {
    if (!line.isEmpty()) line += u' ';
    const bool needsQuotes = argument.isEmpty() || argument.contains(u' ') ||
                             argument.contains(u'\t') || argument.contains(u'"');
    if (!needsQuotes) {
      line += argument;
      continue;
    }
    // Backslashes are ordinary except in front of a quote: there each stands for half of
    // itself, so those before a quote of the argument and before the closing quote are doubled.
    line += u'"';
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
      if (c == u'\\') {
        ++backslashes;
        continue;
      }
      if (c == u'"') backslashes = backslashes * 2 + 1;
      line += QString(backslashes, u'\\');
      backslashes = 0;
      line += c;
    }
    line += QString(backslashes * 2, u'\\');
    line += u'"';
  }
  return line;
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

bool StartProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder) {
  const std::wstring file = program.toStdWString();
  const std::wstring params = JoinWindowsCommandLine(arguments).toStdWString();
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

bool StartProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder) {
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
  process.setArguments(arguments);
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
