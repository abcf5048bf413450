#pragma once

#include <QString>
#include <QStringList>

namespace ktv {

// The viewer offers nine editors, slots 0 to 8 (shown to the user as 1 to 9).
inline constexpr int kEditorSlotCount = 9;

// One configured editor. An empty name marks the slot as undefined.
struct EditorSlot {
  QString name;
  QString exe;    // the editor's program file
  QString param;  // the parameter template; empty means "%f"
  bool operator==(const EditorSlot&) const = default;
};

// The arguments an editor is started with: its parameter template ("%f" when empty) split into
// arguments as a Windows command line is (blanks separate, double quotes group), then every "%f"
// in them replaced by the scenery file as written. The path is thus always (part of) one
// argument, blanks and quotes in it included, whether the template quotes "%f" or not; the
// inserted path is not searched again.
QStringList ExpandEditorArguments(const QString& parameterTemplate, const QString& sceneryFile);

// The caption of slot `index` in the editors window's list and the main window's menu:
// "1. Notatnik", or "4. (!Niezdefiniowany)" for a slot without a name.
QString EditorCaption(int index, const QString& name);

// What the main window's editors menu shows for a slot: the caption, as hint the program and its
// parameters, and whether it can be chosen (a defined slot); an undefined slot has no hint.
struct EditorMenuEntry {
  QString caption;
  QString hint;
  bool enabled = false;
  bool operator==(const EditorMenuEntry&) const = default;
};
EditorMenuEntry EditorsMenuEntry(int index, const EditorSlot& slot);

// Replaces the selection [selectionStart, selectionStart + selectionLength) of `text` by
// `placeholder` (inserted at the caret `selectionStart` when nothing is selected). Returns the new
// text and puts the caret after the placeholder.
QString InsertPlaceholder(const QString& text, int selectionStart, int selectionLength,
                          const QString& placeholder, int* caret = nullptr);

}  // namespace ktv
