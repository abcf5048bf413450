#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

#include "EditorCommand.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace ktv {

// Makes `entry` the default entry of `menu` (the editors' drop-down: editor 1, Ctrl+E). The
// style draws a default entry in bold but sizes the menu for the plain font when the entry shows
// a shortcut, which cut its caption; the entry's own font is made bold, so the menu is sized for
// the bold caption.
void SetDefaultMenuEntry(QMenu* menu, QAction* entry);

// "Edytuj źródła...": the nine editors (name, program, parameter template with "%f" for the
// scenery file), and the start of one of them on the scenery's main file. Editor 1 is also the
// desktop's Edit command on scenery files.
class TEditSourceForm : public QDialog {
  Q_OBJECT

 public:
  // `viewerProgram` is the viewer's own program file, which the Edit verb starts with "/e".
  explicit TEditSourceForm(const QString& viewerProgram, QWidget* parent = nullptr);

  // Offers the first `count` slots (1 to 9) in the list, each captioned from its slot.
  void AddEditorListItems(int count);
  const EditorSlot& slot(int index) const {
    return editorSlots_.at(static_cast<std::size_t>(index));
  }
  void setSlot(int index, const EditorSlot& slot);
  // Selects a list entry and shows its slot in the fields.
  void selectSlot(int index);
  int selectedSlot() const;

  // The scenery's main file (set by every load and by the command line's edit mode), and whether
  // a scenery was loaded ("Edytuj scenerię" waits for the first load).
  void setSceneryFile(const QString& path) { sceneryFile_ = path; }
  const QString& sceneryFile() const { return sceneryFile_; }
  void setSceneryLoaded(bool loaded);

  // Opens the scenery file in slot `index` (-1: nothing), asking for the program first when the
  // slot's does not exist; nothing is started when that is cancelled.
  void StartEditor(int index);
  // The Edit verb of the scenery file type for slot 1, when it has a name and an existing
  // program; a verb that cannot be written is reported.
  void RegisterEditVerb();

  // The fields of a slot, and taking them back into it (for slot 1 the Edit verb follows).
  void LoadEditorSlot(int index);
  void StoreEditorSlot(int index);
  // The file dialog for an editor program; on OK the program field shows it and the slot takes it.
  void BrowseEditor();
  // The context menu entry "Notatnik": the plain-text editor of the system with "%f".
  void NotatnikClick();

  QComboBox* list() const { return ComboBox1_; }
  QLineEdit* nameEdit() const { return EditorName_; }
  QLineEdit* exeEdit() const { return ExeEdit_; }
  QLineEdit* paramEdit() const { return ParamEdit_; }
  QPushButton* editButton() const { return BitBtn1_; }
  QMenu* exeMenu() const { return exeMenu_; }
  QMenu* paramMenu() const { return paramMenu_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ComboBox1Change();
  void EditorNameChange();
  void enableSlotFields(bool enabled);
  std::optional<QString> askEditorProgram();

  QString viewerProgram_;
  std::array<EditorSlot, kEditorSlotCount> editorSlots_;
  QString sceneryFile_;
  int shownSlot_ = -1;  // the slot the fields show

  QComboBox* ComboBox1_ = nullptr;
  QLineEdit* EditorName_ = nullptr;
  QLabel* exeLabel_ = nullptr;
  QLineEdit* ExeEdit_ = nullptr;
  QToolButton* BrowseButton_ = nullptr;
  QLabel* paramLabel_ = nullptr;
  QLineEdit* ParamEdit_ = nullptr;
  QPushButton* BitBtn1_ = nullptr;
  QPushButton* BitBtn2_ = nullptr;
  QMenu* exeMenu_ = nullptr;
  QMenu* paramMenu_ = nullptr;
};

}  // namespace ktv
