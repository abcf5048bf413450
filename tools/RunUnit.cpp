/*
 * Lists the loaded scenery's trainsets and their vehicles in a tree and starts the simulator with
 * the chosen one. On show, the tree is rebuilt when the document's revision differs from the one
 * it was built at. nodes_ keeps the built nodes in tree order, and selection() maps the selected
 * item back into them as a trainset index plus a vehicle index, or -1. Each selection change sets
 * the status text and whether Run is enabled. Run finds the simulator program, expands the
 * template with the scenery's short path, the program's short path and the vehicle name, and
 * starts the program.
 */
#include "RunUnit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <chrono>

#include "EditorCommand.h"
#include "RunSimLayout.h"
#include "SimulatorCommand.h"
#include "TrainsetPictures.h"
#include "app/Icons.h"
#include "app/MessageBoxes.h"
#include "app/PlainText.h"
#include "app/SceneryDocument.h"
#include "model/SceneryLoad.h"
#include "platform/Shell.h"
#include "platform/SystemFolders.h"

namespace ktv {

namespace {

constexpr int kPictureRole = Qt::UserRole;

QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTreeWidgetItem* MakeItem(const TrainsetNode& node) {
  auto* item = new QTreeWidgetItem(QStringList(node.text));
  item->setIcon(0, QIcon(TrainsetPicture(node.picture)));
  // The node's picture number is kept in the item, next to its icon.
  item->setData(0, kPictureRole, node.picture);
  return item;
}

}  // namespace

// There is no layout manager: resizeEvent places every control.
TRunSimForm::TRunSimForm(const SceneryDocument& document, QWidget* parent)
    : QDialog(parent), document_(document) {
  setObjectName("RunSimForm");
  setWindowTitle(QStringLiteral("Wybierz skład"));
  setSizeGripEnabled(true);
  setMinimumSize(kRunSimMinimumClient);
  resize(332, 333);  // the designed 340 × 360 less the frame

  TreeView1_ = new QTreeWidget(this);
  TreeView1_->setObjectName("TreeView1");
  TreeView1_->setHeaderHidden(true);
  TreeView1_->setIndentation(24);
  TreeView1_->setIconSize(kTrainsetPictureSize);
  TreeView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  TreeView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A double click runs the simulator instead of expanding the node.
  TreeView1_->setExpandsOnDoubleClick(false);
  // The choice is the selected node: the view's focus marks a current row without selecting it.
  connect(TreeView1_, &QTreeWidget::itemSelectionChanged, this, [this] { TreeView1Change(); });
  // Goes through BitBtn1Click, which returns when Run is disabled, so double-clicking a node that
  // cannot be run does nothing.
  connect(TreeView1_, &QTreeWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });

  RunPathEdit_ = new QLineEdit(this);
  RunPathEdit_->setObjectName("RunPathEdit");
  RunPathEdit_->setToolTip(QStringLiteral("Plik symulatora"));

  BrowseButton_ = new QToolButton(this);
  BrowseButton_->setObjectName("BrowseButton");
  BrowseButton_->setText(QStringLiteral("..."));
  BrowseButton_->setToolTip(QStringLiteral("Przeglądaj..."));
  connect(BrowseButton_, &QToolButton::clicked, this, [this] { BrowseSimulator(); });

  BitBtn1_ = new QPushButton(QStringLiteral("&Uruchom"), this);
  BitBtn1_->setObjectName("BitBtn1");
  BitBtn1_->setToolTip(QStringLiteral("Uruchom symulator"));
  BitBtn1_->setIcon(IconFor(CommandIcon::RunSimulator));
  BitBtn1_->setLayoutDirection(Qt::RightToLeft);  // the picture on the right
  BitBtn1_->setDefault(true);
  BitBtn1_->setEnabled(false);
  connect(BitBtn1_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  Label1_ = new PlainLabel(QStringLiteral("Parametry:"), this);
  Label1_->setObjectName("Label1");
  Label1_->setToolTip(QStringLiteral("Parametry programu"));

  // Starts with the default parameters; setParameterTemplate replaces them.
  ParamEdit_ = new QLineEdit(DefaultRunParams(), this);
  ParamEdit_->setObjectName("ParamEdit");
  ParamEdit_->setToolTip(
      QStringLiteral("Parametry programu - naciśnij prawy klawisz myszy, aby edytować"));

  paramMenu_ = new QMenu(this);
  paramMenu_->setObjectName("ParamMenu");
  // The first two entries replace the whole text. The placeholder entries below insert at the
  // caret or over the selection.
  paramMenu_->addAction(QStringLiteral("Wstaw domyślne parametry"), this,
                        [this] { ParamEdit_->setText(DefaultRunParams()); });
  paramMenu_->addAction(QStringLiteral("Wstaw domyślne parametry (wersje sprzed 06.2003)"), this,
                        [this] { ParamEdit_->setText(OldVersionRunParams()); });
  paramMenu_->addSeparator();
  paramMenu_->addAction(QStringLiteral("Pełna ścieżka dostępu pliku scenerii (%p)"), this,
                        [this] { insertPlaceholder(QStringLiteral("%p")); });
  paramMenu_->addAction(QStringLiteral("Relatywna ścieżka dostępu pliku scenerii (%r)"), this,
                        [this] { insertPlaceholder(QStringLiteral("%r")); });
  paramMenu_->addAction(QStringLiteral("Nazwa pliku scenerii (%s)"), this,
                        [this] { insertPlaceholder(QStringLiteral("%s")); });
  paramMenu_->addSeparator();
  paramMenu_->addAction(QStringLiteral("Nazwa lokomotywy do prowadzenia (%v)"), this,
                        [this] { insertPlaceholder(QStringLiteral("%v")); });
  ParamEdit_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ParamEdit_, &QLineEdit::customContextMenuRequested, this,
          [this](const QPoint& at) { paramMenu_->popup(ParamEdit_->mapToGlobal(at)); });

  BitBtn2_ = new QPushButton(QStringLiteral("Anuluj"), this);
  BitBtn2_->setObjectName("BitBtn2");
  // Not auto-default, so Enter stays with Run even while Cancel has focus.
  BitBtn2_->setAutoDefault(false);
  connect(BitBtn2_, &QPushButton::clicked, this, &QDialog::reject);

  StatusBar1_ = new QStatusBar(this);
  StatusBar1_->setObjectName("StatusBar1");
  // The dialog's own size grip is used, not the status bar's.
  StatusBar1_->setSizeGripEnabled(false);
}

void TRunSimForm::setSceneryFile(const QString& path) {
  // Only the short form is kept; it is what the parameters receive.
  sceneryShortPath_ = ShortPath(path);
}

QString TRunSimForm::simulatorFile() const {
  return RunPathEdit_->text();
}

void TRunSimForm::setSimulatorFile(const QString& path) {
  RunPathEdit_->setText(path);
}

QString TRunSimForm::parameterTemplate() const {
  return ParamEdit_->text();
}

void TRunSimForm::setParameterTemplate(const QString& text) {
  ParamEdit_->setText(text);
}

QString TRunSimForm::statusText() const {
  return StatusBar1_->currentMessage();
}

void TRunSimForm::showStatus(const QString& text) {
  StatusBar1_->showMessage(text);
  // Repainting at once makes the message visible before the blocking tree build or program start
  // that follows, neither of which returns to the event loop first.
  if (StatusBar1_->isVisible()) StatusBar1_->repaint();
}

void TRunSimForm::showEvent(QShowEvent* event) {
  // The tree belongs to the scenery it was built from; each load empties it.
  if (!treeBuilt_ || treeRevision_ != document_.revision()) BuildTrainsetTree();
  QDialog::showEvent(event);
}

void TRunSimForm::resizeEvent(QResizeEvent* event) {
  // size() is the client size. The label's hinted width decides where the parameter field starts.
  const RunSimLayout l = RunSimFormLayout(size(), Label1_->sizeHint().width());
  TreeView1_->setGeometry(l.tree);
  RunPathEdit_->setGeometry(l.runPathEdit);
  BrowseButton_->setGeometry(l.browseButton);
  BitBtn1_->setGeometry(l.runButton);
  Label1_->setGeometry(l.label);
  ParamEdit_->setGeometry(l.paramEdit);
  BitBtn2_->setGeometry(l.cancelButton);
  StatusBar1_->setGeometry(l.statusBar);
  QDialog::resizeEvent(event);
}

void TRunSimForm::BuildTrainsetTree() {
  showStatus(QStringLiteral("Tworzenie struktury składów..."));
  QApplication::setOverrideCursor(busyCursor_);
  QElapsedTimer timer;
  timer.start();
  // Updates are off while the tree fills, so it is painted once at the end.
  TreeView1_->setUpdatesEnabled(false);
  TreeView1_->clear();

  // Tree items are added in the order of nodes_, which selection()'s indices depend on.
  nodes_ = BuildTrainsetNodes(document_.scenery(), document_.work().authorMode());
  for (const TrainsetNode& node : nodes_) {
    QTreeWidgetItem* root = MakeItem(node);
    for (const TrainsetNode& vehicle : node.children) root->addChild(MakeItem(vehicle));
    TreeView1_->addTopLevelItem(root);
  }
  // Recording the revision lets later shows skip the rebuild until the document changes.
  treeRevision_ = document_.revision();
  treeBuilt_ = true;

  TreeView1_->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  // clear() dropped the selection, so the status and the Run button are refreshed for the new
  // tree.
  TreeView1Change();
  showStatus(Utf8(
      FormatElapsed("Tworzenie struktury składów: ", std::chrono::milliseconds(timer.elapsed()))));
}

TrainsetSelection TRunSimForm::selection() const {
  // Only the first selected item counts. For example, the second vehicle of the third trainset
  // gives {2, 1], and a trainset itself gives its row and -1.
  const QList<QTreeWidgetItem*> selected = TreeView1_->selectedItems();
  if (selected.isEmpty()) return {};
  const QTreeWidgetItem* item = selected.first();
  if (const QTreeWidgetItem* parent = item->parent()) {
    // The const_cast is needed because Qt's index lookups take non-const item pointers.
    return {TreeView1_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(parent)),
            parent->indexOfChild(const_cast<QTreeWidgetItem*>(item))};
  }
  return {TreeView1_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)), -1};
}

QString TRunSimForm::SelectedTrainsetName() const {
  return ktv::SelectedTrainsetName(nodes_, selection());
}

QString TRunSimForm::SelectedVehicleName() const {
  return ktv::SelectedVehicleName(nodes_, selection());
}

void TRunSimForm::TreeView1Change() {
  showStatus(SelectionStatus(nodes_, selection()));
  BitBtn1_->setEnabled(CanRunWith(nodes_, selection()));
}

void TRunSimForm::insertPlaceholder(const QString& placeholder) {
  const bool selected = ParamEdit_->hasSelectedText();
  // Works like the editors window's "%f" entry: it replaces the selection or inserts at the caret,
  // then puts the caret after the placeholder.
  const int start = selected ? ParamEdit_->selectionStart() : ParamEdit_->cursorPosition();
  const int length = selected ? static_cast<int>(ParamEdit_->selectedText().size()) : 0;
  int caret = 0;
  ParamEdit_->setText(InsertPlaceholder(ParamEdit_->text(), start, length, placeholder, &caret));
  ParamEdit_->setCursorPosition(caret);
}

bool TRunSimForm::BrowseSimulator() {
  QFileDialog dialog(this, QStringLiteral("Wskaż plik programu symulatora"));
  QStringList filters{QStringLiteral("Plik programu (*.exe)")};
#ifndef _WIN32
  // Programs here have no extension.
  filters << QStringLiteral("Wszystkie pliki (*)");
#endif
  dialog.setNameFilters(filters);
#ifdef _WIN32
  // Elsewhere a program has no extension, and a typed name must not get one.
  dialog.setDefaultSuffix(QStringLiteral("exe"));
#endif
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::ReadOnly, false);
  const QFileInfo current(RunPathEdit_->text());
  // The dialog opens in the current program's folder when the field names one that exists.
  if (!RunPathEdit_->text().isEmpty() && current.dir().exists()) {
    dialog.setDirectory(current.dir());
  }
  dialog.selectFile(QStringLiteral("ra07.exe"));
  // Returns false on cancel, leaving the field unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  RunPathEdit_->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
  return true;
}

void TRunSimForm::BitBtn1Click() {
  // Needed because a double click on the tree also lands here.
  if (!BitBtn1_->isEnabled()) return;
  showStatus(QStringLiteral("Uruchamiam symulator..."));
  const QString vehicle = SelectedVehicleName();
  // A program that is not an existing file is asked for. A cancelled dialog stops the start.
  if (!QFileInfo(RunPathEdit_->text()).isFile() && !BrowseSimulator()) return;

  const QString path = RunPathEdit_->text();
  const auto expanded =
      ExpandSimulatorParameters(ParamEdit_->text(), {sceneryShortPath_, ShortPath(path), vehicle});
  // A RelativePathError from the expansion is shown, and nothing is started.
  if (const auto* error = std::get_if<RelativePathError>(&expanded)) {
    ShowError(this, error->message);
    return;
  }
  const QStringList& arguments = std::get<QStringList>(expanded);
  // Shown as the command line a Windows program would be given: an argument with blanks quoted.
  const QString params = JoinWindowsCommandLine(arguments);
  showStatus(QStringLiteral("Uruchamiam... ") + path + u' ' + params);
  // The program starts in the folder ProgramWorkingFolder gives for it. The status is set before
  // and after the start.
  StartProgram(path, arguments, ProgramWorkingFolder(path));
  showStatus(QStringLiteral("Uruchomiono: ") + path + u' ' + params);
}

}  // namespace ktv
