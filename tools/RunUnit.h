#pragma once

#include <QCursor>
#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "TrainsetTree.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolButton;
class QTreeWidget;

namespace ktv {

class SceneryDocument;

// "Wybierz skład": starts the simulator on the loaded scenery with the trainset and vehicle the
// user picks in the tree (or the free camera "ghostview"), through the parameter template.
class TRunSimForm : public QDialog {
  Q_OBJECT

 public:
  explicit TRunSimForm(const SceneryDocument& document, QWidget* parent = nullptr);

  // The load hands over every scenery it read (its full path); the simulator gets its short form.
  void setSceneryFile(const QString& path);
  // The simulator program and the parameter template ("SimFile", "RunSimParam").
  QString simulatorFile() const;
  void setSimulatorFile(const QString& path);
  QString parameterTemplate() const;
  void setParameterTemplate(const QString& text);
  // The cursor shown while the tree is built.
  void setBusyCursor(const QCursor& cursor) { busyCursor_ = cursor; }

  // Fills the tree from the scenery; the first opening after each load does it.
  void BuildTrainsetTree();
  QString SelectedTrainsetName() const;
  QString SelectedVehicleName() const;
  // The file dialog for the simulator program; returns whether one was chosen.
  bool BrowseSimulator();
  // Starts the simulator with the selection (also a double click on the tree).
  void BitBtn1Click();

  QString statusText() const;
  QTreeWidget* tree() const { return TreeView1_; }
  QMenu* parameterMenu() const { return paramMenu_; }
  QLineEdit* parameterEdit() const { return ParamEdit_; }
  QPushButton* runButton() const { return BitBtn1_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void TreeView1Change();
  void showStatus(const QString& text);
  void insertPlaceholder(const QString& placeholder);
  TrainsetSelection selection() const;

  const SceneryDocument& document_;
  QString sceneryShortPath_;
  std::vector<TrainsetNode> nodes_;
  std::uint64_t treeRevision_ = 0;
  bool treeBuilt_ = false;
  QCursor busyCursor_{Qt::WaitCursor};

  QTreeWidget* TreeView1_ = nullptr;
  QLineEdit* RunPathEdit_ = nullptr;
  QToolButton* BrowseButton_ = nullptr;
  QPushButton* BitBtn1_ = nullptr;
  QLabel* Label1_ = nullptr;
  QLineEdit* ParamEdit_ = nullptr;
  QPushButton* BitBtn2_ = nullptr;
  QStatusBar* StatusBar1_ = nullptr;
  QMenu* paramMenu_ = nullptr;
};

}  // namespace ktv
