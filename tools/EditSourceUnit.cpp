/*
 * Edits the nine editor slots in a dialog and starts one of them on the scenery file. The list
 * shows one caption per slot, while the three fields show the slot recorded in shownSlot_. Typed
 * text reaches editorSlots_ only through StoreEditorSlot. That store runs when a field loses focus
 * other than to a popup, when the list moves to another slot, after browsing, after the first show
 * fills slot 0, and when the dialog closes. LoadEditorSlot copies a slot into the fields and
 * records it as shown, so a store only ever writes back to the slot the fields came from. A stored
 * change to slot 0 re-registers the Edit verb.
 */
#include "EditSourceUnit.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Icons.h"
#include "app/MessageBoxes.h"
#include "app/PlainText.h"
#include "platform/FileAssociation.h"
#include "platform/Shell.h"
#include "platform/SystemFolders.h"

namespace ktv {

namespace {

// A line edit whose context menu is `menu` instead of the edit's own.
void UseContextMenu(QLineEdit* edit, QMenu* menu) {
  // With a custom policy the edit emits customContextMenuRequested instead of opening its standard
  // menu. The lambda maps the widget-local point to screen coordinates, which popup expects.
  edit->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(edit, &QLineEdit::customContextMenuRequested, menu,
                   [edit, menu](const QPoint& at) { menu->popup(edit->mapToGlobal(at)); });
}

}  // namespace

void SetDefaultMenuEntry(QMenu* menu, QAction* entry) {
  QFont bold = entry->font();
  bold.setBold(true);
  entry->setFont(bold);
  menu->setDefaultAction(entry);
}

// Every slot field starts disabled, and the edit button stays disabled until
// setSceneryLoaded(true).
TEditSourceForm::TEditSourceForm(const QString& viewerProgram, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      viewerProgram_(viewerProgram) {
  setObjectName("EditSourceForm");
  setWindowTitle(QStringLiteral("Edytuj źródła..."));

  auto* editorGroup = new QGroupBox(QStringLiteral("Edytor"), this);
  ComboBox1_ = new QComboBox(editorGroup);
  ComboBox1_->setObjectName("ComboBox1");
  ComboBox1_->setMaxVisibleItems(10);
  // This fires on every index change, including setCurrentIndex from selectSlot.
  // AddEditorListItems blocks it while it rebuilds the list.
  connect(ComboBox1_, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  auto* editorLayout = new QVBoxLayout(editorGroup);
  editorLayout->addWidget(ComboBox1_);

  auto* configGroup = new QGroupBox(QStringLiteral("Konfiguracja edytora"), this);
  EditorName_ = new QLineEdit(configGroup);
  EditorName_->setObjectName("EditorName");
  // textChanged also fires on the setText calls in LoadEditorSlot and NotatnikClick, so the
  // caption follows the field. The slot itself changes only on a store.
  connect(EditorName_, &QLineEdit::textChanged, this, [this] { EditorNameChange(); });

  exeLabel_ = new PlainLabel(QStringLiteral("Plik edytora:"), configGroup);
  exeLabel_->setWordWrap(true);
  ExeEdit_ = new QLineEdit(configGroup);
  ExeEdit_->setObjectName("ExeEdit");
  ExeEdit_->setToolTip(QStringLiteral("Podaj plik edytora"));
  exeMenu_ = new QMenu(this);
  // Replaces all three fields but stores nothing; the next focus-out, list change or close does.
  exeMenu_->addAction(QStringLiteral("Notatnik"), this, [this] { NotatnikClick(); });
  UseContextMenu(ExeEdit_, exeMenu_);

  BrowseButton_ = new QToolButton(configGroup);
  BrowseButton_->setObjectName("BrowseButton");
  BrowseButton_->setText(QStringLiteral("..."));
  BrowseButton_->setToolTip(QStringLiteral("Przeglądaj"));
  connect(BrowseButton_, &QToolButton::clicked, this, [this] { BrowseEditor(); });

  paramLabel_ = new PlainLabel(QStringLiteral("Parametry:"), configGroup);
  ParamEdit_ = new QLineEdit(configGroup);
  ParamEdit_->setObjectName("ParamEdit");
  ParamEdit_->setToolTip(QStringLiteral("Podaj parametry uruchomieniowe dla edytora"));
  paramMenu_ = new QMenu(this);
  // Replaces the selection by "%f", or inserts it at the caret when nothing is selected. For
  // example, text "/a /b" with "/b" selected (start 3, length 2) becomes "/a %f" with the caret at
  // 5.
  paramMenu_->addAction(QStringLiteral("Nazwa pliku (%f)"), this, [this] {
    const bool selected = ParamEdit_->hasSelectedText();
    const int start = selected ? ParamEdit_->selectionStart() : ParamEdit_->cursorPosition();
    const int length = selected ? static_cast<int>(ParamEdit_->selectedText().size()) : 0;
    int caret = 0;
    ParamEdit_->setText(
        InsertPlaceholder(ParamEdit_->text(), start, length, QStringLiteral("%f"), &caret));
    ParamEdit_->setCursorPosition(caret);
  });
  UseContextMenu(ParamEdit_, paramMenu_);

  auto* configLayout = new QGridLayout(configGroup);
  configLayout->addWidget(new PlainLabel(QStringLiteral("Nazwa:"), configGroup), 0, 0);
  configLayout->addWidget(EditorName_, 0, 1, 1, 2);
  configLayout->addWidget(exeLabel_, 1, 0);
  configLayout->addWidget(ExeEdit_, 1, 1);
  configLayout->addWidget(BrowseButton_, 1, 2);
  configLayout->addWidget(paramLabel_, 2, 0);
  configLayout->addWidget(ParamEdit_, 2, 1, 1, 2);
  configLayout->setColumnStretch(1, 1);

  // Leaving a field stores the slot.
  for (QLineEdit* edit : {EditorName_, ExeEdit_, ParamEdit_}) edit->installEventFilter(this);

  BitBtn1_ =
      new QPushButton(IconFor(CommandIcon::EditSource), QStringLiteral("Edytuj scenerię"), this);
  BitBtn1_->setObjectName("BitBtn1");
  // A button that is not auto-default never becomes the default when focused, so Enter in a field
  // always goes to OK.
  BitBtn1_->setAutoDefault(false);
  BitBtn1_->setEnabled(false);
  // selectedSlot() is -1 when nothing is selected, and StartEditor then returns without doing
  // anything.
  connect(BitBtn1_, &QPushButton::clicked, this, [this] { StartEditor(selectedSlot()); });
  BitBtn2_ = new QPushButton(QStringLiteral("OK"), this);
  BitBtn2_->setObjectName("BitBtn2");
  BitBtn2_->setDefault(true);
  // accept ends in done(), which stores the shown slot before the dialog closes.
  connect(BitBtn2_, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1_);
  buttons->addWidget(BitBtn2_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(editorGroup);
  layout->addWidget(configGroup);
  layout->addLayout(buttons);

  // The fields stay disabled until a slot with a name is loaded.
  enableSlotFields(false);
  // The size is fixed: the layout's hint, but at least 398 × 189.
  setFixedSize(sizeHint().expandedTo(QSize(398, 189)));
}

void TEditSourceForm::AddEditorListItems(int count) {
  // The count is clamped to the slot range, so 0 offers 1 slot and 12 offers 9.
  const int offered = std::clamp(count, 1, kEditorSlotCount);
  // Blocking signals keeps clear() and addItem from running ComboBox1Change, which would store the
  // fields into a slot in the middle of the rebuild.
  const QSignalBlocker quiet(ComboBox1_);
  ComboBox1_->clear();
  for (int i = 0; i < offered; ++i) {
    ComboBox1_->addItem(EditorCaption(i, editorSlots_[static_cast<std::size_t>(i)].name));
  }
  ComboBox1_->setCurrentIndex(-1);
  // With no slot shown, a later focus-out or list change stores nothing from whatever the fields
  // still hold.
  shownSlot_ = -1;
}

void TEditSourceForm::setSlot(int index, const EditorSlot& slot) {
  // An out-of-range index is ignored. The caption changes only for a listed slot, and no Edit verb
  // is registered here.
  if (index < 0 || index >= kEditorSlotCount) return;
  editorSlots_[static_cast<std::size_t>(index)] = slot;
  if (index < ComboBox1_->count()) ComboBox1_->setItemText(index, EditorCaption(index, slot.name));
  // Reloading the shown slot replaces any typing in the fields that was not yet stored.
  if (index == shownSlot_) LoadEditorSlot(index);
}

void TEditSourceForm::selectSlot(int index) {
  // setCurrentIndex emits nothing when the index is unchanged, so the slot is loaded directly.
  // Unstored typing in the fields is replaced.
  if (ComboBox1_->currentIndex() == index) {
    LoadEditorSlot(index);
  } else {
    ComboBox1_->setCurrentIndex(index);  // runs ComboBox1Change
  }
}

int TEditSourceForm::selectedSlot() const {
  return ComboBox1_->currentIndex();
}

void TEditSourceForm::setSceneryLoaded(bool loaded) {
  BitBtn1_->setEnabled(loaded);
}

void TEditSourceForm::enableSlotFields(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{exeLabel_, ExeEdit_, BrowseButton_, paramLabel_,
                                                    ParamEdit_}) {
    w->setEnabled(enabled);
  }
}

void TEditSourceForm::ComboBox1Change() {
  // What the fields show belongs to the slot shown so far, even when the list changes without a
  // field being left (keyboard or wheel on the list).
  if (shownSlot_ >= 0 && shownSlot_ != selectedSlot()) StoreEditorSlot(shownSlot_);
  // An index of -1 (nothing selected) disables the fields and shows no slot.
  LoadEditorSlot(selectedSlot());
}

void TEditSourceForm::LoadEditorSlot(int index) {
  // shownSlot_ is set before the setText calls, and is reset to -1 for an index outside the slot
  // range.
  shownSlot_ = index;
  if (index < 0 || index >= kEditorSlotCount) {
    shownSlot_ = -1;
    enableSlotFields(false);
    return;
  }
  const EditorSlot& s = editorSlots_[static_cast<std::size_t>(index)];
  EditorName_->setText(s.name);
  ExeEdit_->setText(s.exe);
  ParamEdit_->setText(s.param);
  // The enabled state follows the stored name: an unnamed slot keeps the program and parameter
  // fields disabled.
  enableSlotFields(!s.name.isEmpty());
}

// Uses the list's selection rather than shownSlot_. An empty name shows the undefined caption and
// disables the other fields as soon as it is typed.
void TEditSourceForm::EditorNameChange() {
  const int index = selectedSlot();
  if (index < 0) return;
  ComboBox1_->setItemText(index, EditorCaption(index, EditorName_->text()));
  enableSlotFields(!EditorName_->text().isEmpty());
}

void TEditSourceForm::StoreEditorSlot(int index) {
  // Only the shown slot is accepted, so fields loaded from one slot never land in another.
  if (index < 0 || index >= kEditorSlotCount || index != shownSlot_) return;
  EditorSlot& s = editorSlots_[static_cast<std::size_t>(index)];
  const EditorSlot fields{EditorName_->text(), ExeEdit_->text(), ParamEdit_->text()};
  // Unchanged fields return early, so repeated focus-outs do not register the verb again.
  if (fields == s) return;
  s = fields;
  if (index == 0) RegisterEditVerb();
}

bool TEditSourceForm::eventFilter(QObject* watched, QEvent* event) {
  // Opening a field's context menu moves focus with PopupFocusReason. That case is skipped, so the
  // store waits until focus really leaves the field.
  if (event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    StoreEditorSlot(shownSlot_);
  }
  // The event is passed on, so the edit still handles its own focus-out.
  return QDialog::eventFilter(watched, event);
}

void TEditSourceForm::showEvent(QShowEvent* event) {
  // An unconfigured editor 1 is offered the system's plain-text editor.
  if (shownSlot_ == 0 && ExeEdit_->text().isEmpty()) {
    NotatnikClick();
    // Stored at once, so slot 0 and the Edit verb get the program without any field being left.
    StoreEditorSlot(0);
  }
  QDialog::showEvent(event);
}

void TEditSourceForm::done(int result) {
  // Closing the window leaves the fields too.
  StoreEditorSlot(shownSlot_);
  QDialog::done(result);
}

void TEditSourceForm::NotatnikClick() {
  EditorName_->setText(QStringLiteral("Notatnik"));
  // The path is shown with the platform's separators.
  ExeEdit_->setText(QDir::toNativeSeparators(PlainTextEditorProgram()));
  ParamEdit_->setText(QStringLiteral("%f"));
}

// Returns nothing on cancel or when no file is selected. ExistingFile mode accepts only a file
// that exists. The first name filter is the one the dialog starts with.
std::optional<QString> TEditSourceForm::askEditorProgram() {
  QFileDialog dialog(this, QStringLiteral("Wybierz edytor tekstowy..."));
#ifdef _WIN32
  dialog.setNameFilters(
      {QStringLiteral("Programy (*.exe *.com)"), QStringLiteral("Wszystkie pliki (*.*)")});
#else
  // Programs here have no extension.
  dialog.setNameFilters(
      {QStringLiteral("Wszystkie pliki (*)"), QStringLiteral("Programy (*.exe *.com)")});
#endif
#ifdef _WIN32
  // Elsewhere a program has no extension, and a typed name must not get one.
  dialog.setDefaultSuffix(QStringLiteral("exe"));
#endif
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

void TEditSourceForm::BrowseEditor() {
  const std::optional<QString> chosen = askEditorProgram();
  if (!chosen) return;
  ExeEdit_->setText(*chosen);
  // With no slot shown (-1) the store does nothing, and the chosen path stays only in the field.
  StoreEditorSlot(shownSlot_);
}

// Reads the slot array, not the fields. A program chosen here goes straight into the slot, into
// the field when that slot is shown, and into the verb for slot 0.
void TEditSourceForm::StartEditor(int index) {
  if (index < 0 || index >= kEditorSlotCount) return;
  EditorSlot& s = editorSlots_[static_cast<std::size_t>(index)];
  if (!QFileInfo(s.exe).isFile()) {
    const std::optional<QString> chosen = askEditorProgram();
    if (!chosen) return;
    s.exe = *chosen;
    if (index == shownSlot_) ExeEdit_->setText(*chosen);
    if (index == 0) RegisterEditVerb();
  }
  // The editor is started only when the program is an existing file.
  if (!QFileInfo(s.exe).isFile()) return;
  // An empty parameter template expands as "%f", so the scenery file is then the only argument.
  StartProgram(s.exe, ExpandEditorArguments(s.param, sceneryFile_));
}

void TEditSourceForm::RegisterEditVerb() {
  // A registry failure is shown in a message box instead of leaving the slot that called this.
  try {
    ktv::RegisterEditVerb(viewerProgram_, editorSlots_[0].name, editorSlots_[0].exe);
  } catch (const RegistryError& e) {
    ShowError(this, QString::fromUtf8(e.what()));
  }
}

}  // namespace ktv
