/*
 * Provides pure helpers for editor slots: expanding a parameter template into arguments, the
 * captions used by the list and the menu, and the text edit that inserts a placeholder into a
 * field.
 */
#include "EditorCommand.h"

#include <algorithm>

#include "platform/Shell.h"

namespace ktv {

QStringList ExpandEditorArguments(const QString& parameterTemplate, const QString& sceneryFile) {
  const QString params = parameterTemplate.isEmpty() ? QStringLiteral("%f") : parameterTemplate;
  QStringList arguments;
  for (const QString& argument : SplitWindowsCommandLine(params)) {
    QString expanded;
    qsizetype from = 0;
    // The search restarts at `from`, after the last placeholder in the argument, so the inserted
    // path is never searched. For example, "%f%f" with the file "x" gives "xx".
    for (qsizetype at = argument.indexOf(u"%f"); at >= 0; at = argument.indexOf(u"%f", from)) {
      expanded += argument.mid(from, at - from);
      expanded += sceneryFile;
      from = at + 2;
    }
    expanded += argument.mid(from);
    arguments << expanded;
  }
  return arguments;
}

QString EditorCaption(int index, const QString& name) {
  return QString::number(index + 1) + QStringLiteral(". ") +
         (name.isEmpty() ? QStringLiteral("(!Niezdefiniowany)") : name);
}

EditorMenuEntry EditorsMenuEntry(int index, const EditorSlot& slot) {
  // An unnamed slot gets its caption only: no hint, and it cannot be chosen.
  if (slot.name.isEmpty()) return {EditorCaption(index, slot.name), QString(), false};
  return {EditorCaption(index, slot.name), slot.exe + u' ' + slot.param, true};
}

QString InsertPlaceholder(const QString& text, int selectionStart, int selectionLength,
                          const QString& placeholder, int* caret) {
  const int size = static_cast<int>(text.size());
  // Both bounds are clamped to the text. For "abc", start 5 with length 2 becomes start 3 with
  // length 0, so the placeholder is appended.
  const int start = std::clamp(selectionStart, 0, size);
  const int length = std::clamp(selectionLength, 0, size - start);
  QString result = text;
  result.replace(start, length, placeholder);
  if (caret) *caret = start + static_cast<int>(placeholder.size());
  return result;
}

}  // namespace ktv
