#pragma once

#include <QWidget>
#include <string_view>

#include "app/KeyTable.h"

class QLabel;
class QTreeWidget;

namespace ktv {

class CursorSlots;
class SceneryDocument;

// "Właściwości toru": everything the model knows about one named track and the trainset on it.
// The named-track list window shows, fills and closes it.
class TProperytyForm : public QWidget {
  Q_OBJECT

 public:
  TProperytyForm(const SceneryDocument& document, const CursorSlots& cursors,
                 KeyReleaseHandler keyUp, QWidget* parent = nullptr);

  // Fills the window for the track named `name` (Windows-1250 bytes).
  void ShowTrackProperties(std::string_view name);

  // A cell or caption by its object name ("P1X", "VelText", "L13", ...), for the tests.
  QLabel* label(const char* objectName) const;
  QTreeWidget* tree() const { return TreeView1; }

 signals:
  // FormHide: the list window raises its properties button.
  void hidden();

 protected:
  void hideEvent(QHideEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void buildLayout();
  void reset();

  const SceneryDocument& doc_;
  const CursorSlots& cursors_;
  KeyReleaseHandler keyUp_;
  QTreeWidget* TreeView1 = nullptr;
  QList<QWidget*> switchCaptions_;    // disabled unless a second segment fills them
  QList<QWidget*> trainsetControls_;  // the group "Skład na torze:"
};

}  // namespace ktv
