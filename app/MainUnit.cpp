/*
 * Builds and drives the program's main window: a map area in the centre, a tool bar of menu
 * captions, three tool bars, a status bar and several tool windows that call back into it through
 * lambdas. Menu items, tool-bar buttons and key releases all end in runCommand, which dispatches
 * to the click handlers, while updateActions recomputes enabled and checked states from the
 * document, the work mode and the window toggles. Settings are read in two steps, FormCreate for
 * the main window and FinishStartup for the rest once every window exists, and closeValues gathers
 * everything back for the single write in FormClose. Loading, painting and printing go through the
 * document doc_ and the picture_ image, with two adapter classes relaying progress, questions and
 * errors to message boxes, the cursor and the status bar.
 */
#include "MainUnit.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "AboutUnit.h"
#include "Icons.h"
#include "MapArea.h"
#include "MessageBoxes.h"
#include "PlainText.h"
#include "ReloadWatcher.h"
#include "ShownWindows.h"
#include "WorkModeUnit.h"
#include "details/ProperytyUnit.h"
#include "details/SceneryProperytyUnit.h"
#include "details/TrackList.h"
#include "model/WindowsPath.h"
#include "platform/FileAssociation.h"
#include "platform/Shell.h"
#include "platform/SystemFolders.h"
#include "render/ColorsUnit.h"
#include "render/LegendPicture.h"
#include "render/LegendaUnit.h"
#include "render/MiniMapUnit.h"
#include "render/PaintMap.h"
#include "render/PicSize.h"
#include "render/PictureExport.h"
#include "render/PrintPage.h"
#include "render/SavePictureDialog.h"
#include "tools/EditSourceUnit.h"
#include "tools/EditorCommand.h"
#include "tools/RunUnit.h"

namespace ktv {

namespace {

// Shown alone as the window title until a scenery loads, then after the scenery's path.
constexpr char16_t kProgramTitle[] = u"Tarvo Track Viewer";
// Looked for in the program's folder; FormCreate records whether it exists, and updateActions
// passes that to CommandEnabled.
constexpr char16_t kHelpFileName[] = u"TarvoTrackViewer.chm";

// Converts with the view's explicit length, so the text need not be null-terminated.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Menu items and tool-bar buttons that do the same thing share one icon; commands not listed, such
// as the map-type items and AnimateZoom, get no icon.
std::optional<CommandIcon> IconOf(Command c) {
  switch (c) {
    case Command::Load:
    case Command::OpenButton:
      return CommandIcon::Open;
    case Command::RecentFilesMenu:
      return CommandIcon::RecentFiles;
    case Command::EditSource:
    case Command::EditSourceButton:
      return CommandIcon::EditSource;
    case Command::RepaintButton:
      return CommandIcon::Repaint;
    case Command::SavePicture:
    case Command::SaveButton:
      return CommandIcon::SavePicture;
    case Command::Print:
    case Command::PrintButton:
      return CommandIcon::Print;
    case Command::PrintPreview:
      return CommandIcon::PrintPreview;
    case Command::RunSim:
    case Command::RunSimButton:
      return CommandIcon::RunSimulator;
    case Command::SceneryProperties:
      return CommandIcon::SceneryProperties;
    case Command::Close:
      return CommandIcon::Close;
    case Command::HandTool:
    case Command::HandButton:
      return CommandIcon::HandTool;
    case Command::ZoomTool:
    case Command::ZoomButton:
      return CommandIcon::ZoomTool;
    case Command::RulerTool:
    case Command::RulerButton:
      return CommandIcon::Ruler;
    case Command::LegendMenu:
    case Command::LegendButton:
      return CommandIcon::Legend;
    case Command::MiniMapMenu:
    case Command::MiniMapButton:
      return CommandIcon::MiniMap;
    case Command::TrackListMenu:
    case Command::TrackListButton:
      return CommandIcon::TrackList;
    case Command::PaintTransparent:
      return CommandIcon::Transparency;
    case Command::PaintTrack:
      return CommandIcon::Tracks;
    case Command::PaintTraction:
      return CommandIcon::Traction;
    case Command::PaintRoad:
      return CommandIcon::Roads;
    case Command::PaintRiver:
      return CommandIcon::Rivers;
    case Command::PaintSpeedLimit:
      return CommandIcon::SpeedLimits;
    case Command::PaintElevation:
      return CommandIcon::Gradients;
    case Command::Colors:
      return CommandIcon::Colors;
    case Command::WorkMode:
      return CommandIcon::WorkMode;
    case Command::Help:
      return CommandIcon::Help;
    case Command::About:
      return CommandIcon::About;
    default:
      return std::nullopt;
  }
}

// The map type a map-type item stands for.
MapType MapTypeOf(Command c) {
  // Any command other than the three named types, MapTypeVelocity included, gives the velocity
  // map.
  switch (c) {
    case Command::MapTypeHipsometric:
      return MapType::Hipsometric;
    case Command::MapTypeElevation:
      return MapType::Elevation;
    case Command::MapTypeNormal:
      return MapType::Normal;
    default:
      return MapType::Velocity;
  }
}

// Every setting, each slot of a slot family on its own.
template <typename Visit>
void ForEachSettingSlot(Visit visit) {
  // A setting with slotCount 0 is one value, visited as slot 0; a family with slotCount 3 and
  // firstSlot 1 is visited as slots 1, 2 and 3.
  for (const SettingDef& def : AllSettings()) {
    if (def.slotCount == 0) {
      visit(def, 0);
      continue;
    }
    for (int i = 0; i < def.slotCount; ++i) visit(def, def.firstSlot + i);
  }
}

// The inverse of MapTypeOf; Velocity leaves the switch so that every path returns a command.
Command MapTypeCommand(MapType type) {
  switch (type) {
    case MapType::Hipsometric:
      return Command::MapTypeHipsometric;
    case MapType::Elevation:
      return Command::MapTypeElevation;
    case MapType::Normal:
      return Command::MapTypeNormal;
    case MapType::Velocity:
      break;
  }
  return Command::MapTypeVelocity;
}

// What a load asks and shows, answered with message boxes and the main window's status bar.
class WindowLoadInteraction : public LoadInteraction {
 public:
  explicit WindowLoadInteraction(TForm1& window) : window_(window) {}

  // A load shows the file it reads as it goes. The event loop waits for the load, so the text is
  // drawn at once, but at most every 50 ms: a scenery of thousands of includes would otherwise
  // spend most of its load drawing the status bar. The texts between stand until the next draw.
  void showStatus(std::string_view text) override {
    // An invalid timer means nothing has been drawn in this load yet, so the first text always
    // draws; e.g. texts at 0, 20 and 60 ms draw at 0 and 60, while the one at 20 is only set on
    // the label.
    const bool draw = !drawn_.isValid() || drawn_.elapsed() >= kDrawInterval;
    window_.showStatus(Utf8(text), draw);
    if (draw) drawn_.start();
  }

  ParseErrorAnswer parseError(const ParseErrorReport& report) override {
    const auto answer = ShowMessage(&window_, MessageKind::Error, Utf8(report.message),
                                    QMessageBox::Ok | QMessageBox::Ignore);
    // Ignore carries the load on past the error; any other answer stops it.
    return answer == QMessageBox::Ignore ? ParseErrorAnswer::Ignore : ParseErrorAnswer::Stop;
  }

  bool askAssignTrack(std::string_view question) override {
    return ShowMessage(&window_, MessageKind::Warning, Utf8(question),
                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  }

  std::optional<std::string> inputTrackName(std::string_view title, std::string_view prompt,
                                            std::string_view initialText) override {
    const std::optional<QString> name =
        InputBox(&window_, Utf8(title), Utf8(prompt), Utf8(initialText));
    // A cancelled input box gives no name; an entered one goes back as UTF-8 through toStdString.
    if (!name) return std::nullopt;
    return name->toStdString();
  }

 private:
  static constexpr qint64 kDrawInterval = 50;  // ms
  TForm1& window_;
  QElapsedTimer drawn_;
};

// What a paint shows: the busy cursor of repainting, the status bar and the runaway box.
class WindowPaintStatus : public PaintStatus {
 public:
  WindowPaintStatus(TForm1& window, const CursorSlots& cursors)
      : window_(window), cursors_(cursors) {}

  void paintStarted() override {
    // The override cursor is a stack in Qt, so every paintStarted must be matched by one
    // paintEnded or the busy cursor stays.
    QApplication::setOverrideCursor(cursors_.cursor(CursorSlots::kRepainting));
  }
  void paintEnded() override { QApplication::restoreOverrideCursor(); }
  // The texts of a paint show with the next screen update: most paints take milliseconds, and
  // drawing the status bar at once for each would cost as much again.
  void showStatus(std::string_view text) override { window_.showStatus(Utf8(text), false); }
  RunawayAnswer runawayDetected(std::string_view message) override {
    const int answer = ShowMessage(&window_, MessageKind::Error, Utf8(message),
                                   QMessageBox::Cancel | QMessageBox::Abort | QMessageBox::Ignore);
    // Abort ends the program at once with exit code 1, so closeEvent and the settings write at
    // close do not run.
    if (answer == QMessageBox::Abort) std::exit(1);
    // Cancel, and any answer other than Ignore or Abort, cancels the paint.
    return answer == QMessageBox::Ignore ? RunawayAnswer::Ignore : RunawayAnswer::Cancel;
  }

 private:
  TForm1& window_;
  const CursorSlots& cursors_;
};

}  // namespace

// The settings factory makes a new store at each call, so each read or write in this window works
// on its own store.
MainWindowEnvironment DefaultEnvironment() {
  MainWindowEnvironment env;
  env.programPath = QCoreApplication::applicationFilePath();
  env.programFolder = QCoreApplication::applicationDirPath();
  env.settings = [] { return std::make_unique<SettingsStore>(); };
  return env;
}

// The order matters: the map area exists before anything paints, buildMenus and buildToolBars run
// before anything that looks up actions, the detail windows follow the menu items they use, and
// FormCreate reads the first settings into the finished controls.
TForm1::TForm1(MainWindowEnvironment environment, QWidget* parent)
    : QMainWindow(parent), env_(std::move(environment)) {
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf16(kProgramTitle));
  setWindowIcon(ProgramIcon());
  setMinimumSize(kMainWindowMinimumSize);
  setAcceptDrops(true);

  mapArea_ = new MapArea(this);
  // The map area shows picture_ through this pointer; recreatePicture replaces the image in place,
  // so the pointer stays valid for the window's life.
  mapArea_->setPicture(&picture_);
  setCentralWidget(mapArea_);
  connect(mapArea_, &MapArea::mousePressed, this, &TForm1::Image1MouseDown);
  connect(mapArea_, &MapArea::mouseMoved, this, &TForm1::Image1MouseMove);
  connect(mapArea_, &MapArea::mouseReleased, this, &TForm1::Image1MouseUp);
  connect(mapArea_, &MapArea::doubleClicked, this, &TForm1::Image1DblClick);
  connect(mapArea_, &MapArea::toolTipRequested, this, &TForm1::showSegmentUnderPointer);
  connect(mapArea_, &MapArea::pointerLeft, this, [this] { showPointerPosition(std::nullopt); });
  // Each resize makes a picture of the new size and paints into it at once.
  connect(mapArea_, &MapArea::resized, this, [this] {
    recreatePicture();
    PaintButtonClick(PaintSender::MainWindow);
  });

  statusLabel_ = new PlainLabel(this);
  statusLabel_->setObjectName("StatusBar1Text");
  statusBar()->setObjectName("StatusBar1");
  statusBar()->addWidget(statusLabel_, 1);
  coordinatesLabel_ = new PlainLabel(this);
  coordinatesLabel_->setObjectName("PointerPosition");
  // Reserves the width of a wide coordinate text, so the label does not change width as the
  // pointer moves.
  coordinatesLabel_->setMinimumWidth(coordinatesLabel_->fontMetrics().horizontalAdvance(
      QStringLiteral("x: -00000,00  z: -00000,00")));
  statusBar()->addPermanentWidget(coordinatesLabel_);

  workMode_ = new TWorkModeForm(this);
  // The watcher calls reloadAfterChange when it sees the scenery's files change.
  reload_ = std::make_unique<ReloadWatcher>([this] { reloadAfterChange(); });
  editSource_ = new TEditSourceForm(env_.programPath, this);
  runSim_ = new TRunSimForm(doc_, this);
  runSim_->setBusyCursor(cursors_.cursor(CursorSlots::kRepainting));
  colorsForm_ = new TColorsForm(colors_, this);
  // One handler shared by the tool windows, so a key released in any of them reaches FormKeyUp as
  // if released here.
  const KeyReleaseHandler keyUp = [this](const KeyRelease& k) { FormKeyUp(k); };
  legendForm_ = new TLegendForm(this);
  legendForm_->onKeyUp = keyUp;
  // Closing the legend window unchecks its item and runs the toggle with fromWindow set, so the
  // toggle neither hides nor reshows the window.
  legendForm_->onClose = [this] {
    setChecked(Command::ShowLegend, false);
    ShowLegendClick(true);
  };
  miniMapForm_ = new TMiniMapForm(this);
  miniMapForm_->resize(kMiniMapDesignedSize);
  miniMapForm_->onKeyUp = keyUp;
  miniMapForm_->onClose = [this] {
    setChecked(Command::ShowMiniMap, false);
    ShowMiniMapClick(true);
  };
  // A click on the minimap recentres the main view and repaints it.
  miniMapForm_->onCenter = [this](MapPoint point) { CenterView(point, true); };
  // A resized minimap renders afresh for the current view, with its own paint status.
  miniMapForm_->onResize = [this] {
    WindowPaintStatus status(*this, cursors_);
    RedrawMiniMap(true, paintContext(&status), doc_.view().rect);
  };

  buildMenus();
  buildToolBars();
  // The detail windows, once the menu items they follow exist.
  properyty_ = new TProperytyForm(doc_, cursors_, keyUp, this);
  TrackListHost trackListHost;
  trackListHost.centerView = [this](MapPoint centre, bool repaint) { CenterView(centre, repaint); };
  trackListHost.showMapNow = [this] { mapArea_->repaint(); };
  // The named-track list reads and sets the AnimateZoom check through the main window's menu item.
  trackListHost.animateZoom = [this] { return checked(Command::AnimateZoom); };
  trackListHost.setAnimateZoom = [this](bool on) { setChecked(Command::AnimateZoom, on); };
  trackListHost.closed = [this] {
    setChecked(Command::ShowTrackList, false);
    updateActions();
  };
  trackListHost.keyUp = keyUp;
  trackList_ = new TTrackListForm(doc_, cursors_, std::move(trackListHost), *properyty_, this);
  sceneryProperyty_ = new TSceneryProperytyForm(doc_, colors_, cursors_, this);
  // FormCreate reads the settings of the main window now; those of the other windows wait for
  // FinishStartup.
  FormCreate();
  updateActions();
}

TForm1::~TForm1() {
  // The tool windows call back into this window; they go before what they would reach.
  delete miniMapForm_;
  delete legendForm_;
  doc_.clear();
}

// ---- building the window ---------------------------------------------------------------------

void TForm1::buildMenus() {
  // The menu is a tool bar of captions, each dropping down its menu.
  QToolBar* menuBar = addToolBar(QStringLiteral("Menu"));
  menuBar->setObjectName("ToolBar3");
  for (const TopMenu top :
       {TopMenu::File, TopMenu::Tools, TopMenu::Windows, TopMenu::Options, TopMenu::Help}) {
    auto* menu = new QMenu(QString::fromUtf16(TopMenuCaption(top)), this);
    topMenus_[top] = menu;
    auto* caption = new QToolButton(menuBar);
    caption->setText(menu->title());
    caption->setMenu(menu);
    caption->setPopupMode(QToolButton::InstantPopup);
    caption->setToolButtonStyle(Qt::ToolButtonTextOnly);
    menuBar->addWidget(caption);
  }
  // Starts a new tool-bar row, so the tool bars sit below the menu captions.
  addToolBarBreak();

  mapTypeGroup_ = new QActionGroup(this);
  // In an exclusive group, checking one map type or one tool unchecks the others.
  mapTypeGroup_->setExclusive(true);
  toolGroup_ = new QActionGroup(this);
  toolGroup_->setExclusive(true);

  for (const MenuItemDef& item : MainMenuItems()) {
    // Items whose parent is Command::Load hang straight on their top menu; any other parent must
    // be a submenu created by an earlier item of MainMenuItems.
    QMenu* parentMenu =
        item.parent == Command::Load ? topMenus_[item.menu] : subMenus_[item.parent];
    if (item.separatorBefore) parentMenu->addSeparator();
    const QString caption = QString::fromUtf16(item.caption);
    QAction* action = nullptr;
    const bool isSubmenu =
        item.command == Command::RecentFilesMenu || item.command == Command::LegendMenu ||
        item.command == Command::MiniMapMenu || item.command == Command::TrackListMenu ||
        item.command == Command::LayersMenu || item.command == Command::MapTypeMenu;
    // A submenu has no trigger of its own; its menuAction is stored so that updateActions and the
    // icons treat it like any item.
    if (isSubmenu) {
      QMenu* sub = parentMenu->addMenu(caption);
      sub->setObjectName(item.objectName);
      subMenus_[item.command] = sub;
      action = sub->menuAction();
    } else {
      // The shortcut is shown beside the caption; the key handler carries it out on release.
      QString text = caption;
      // An empty shortcut string leaves the caption alone; otherwise, e.g. "Ctrl+O", a tab and the
      // key in the platform's notation follow the caption.
      if (*item.shortcut) {
        text += u'\t' +
                QKeySequence(QString::fromLatin1(item.shortcut)).toString(QKeySequence::NativeText);
      }
      action = parentMenu->addAction(text);
    }
    action->setObjectName(item.objectName);
    action->setCheckable(item.checkable);
    action->setChecked(item.checkedAtStart);
    action->setEnabled(item.enabledAtStart);
    if (*item.hint) action->setStatusTip(QString::fromUtf16(item.hint));
    if (const auto icon = IconOf(item.command)) action->setIcon(IconFor(*icon));
    actions_[item.command] = action;
    if (item.parent == Command::MapTypeMenu) mapTypeGroup_->addAction(action);
    // Every item of the Tools menu joins the exclusive tool group.
    if (item.menu == TopMenu::Tools) toolGroup_->addAction(action);
    if (!isSubmenu) {
      const Command command = item.command;
      connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
  }

  // A fixed number of hidden slots; refreshRecentFilesMenu later gives them text and shows those
  // in use.
  QMenu* recent = subMenus_[Command::RecentFilesMenu];
  for (int i = 0; i < kRecentFileMenuSlots; ++i) {
    QAction* slot = recent->addAction(QString());
    slot->setObjectName(QStringLiteral("MRUList%1").arg(i + 1));
    slot->setVisible(false);
    // Each slot captures its position, so a click loads whatever file that position holds at the
    // time.
    connect(slot, &QAction::triggered, this, [this, i] { MRUList1Click(i); });
    recentActions_[i] = slot;
  }
}

// Runs after buildMenus: the drop-down buttons take submenus that buildMenus made.
void TForm1::buildToolBars() {
  std::map<ToolBar, QToolBar*> bars;
  const std::pair<ToolBar, const char*> names[] = {
      {ToolBar::File, "ToolBar1"}, {ToolBar::Tools, "ToolBar2"}, {ToolBar::Windows, "ToolBar4"}};
  for (const auto& [bar, name] : names) {
    QToolBar* toolBar = addToolBar(QString::fromLatin1(name));
    toolBar->setObjectName(name);
    toolBar->setIconSize(QSize(16, 16));
    bars[bar] = toolBar;
  }
  // Only the GroupedCheck buttons join this group; updateActions also sets their check marks from
  // tool_.
  auto* toolButtons = new QActionGroup(this);
  toolButtons->setExclusive(true);

  // The editors' drop-down: nine entries filled from the editor slots, then the settings.
  auto* editors = new QMenu(this);
  editors->setObjectName("EditorsMenu");
  editorsMenu_ = editors;
  // The entries start disabled with placeholder captions; FillEditorsMenu gives them names and
  // enables those that have an editor.
  for (int i = 0; i < kEditorSlotCount; ++i) {
    QAction* entry = editors->addAction(QStringLiteral("%1.").arg(i + 1));
    entry->setEnabled(false);
    connect(entry, &QAction::triggered, this, [this, i] { editSource_->StartEditor(i); });
    editorEntries_[i] = entry;
  }
  SetDefaultMenuEntry(editors, editorEntries_[0]);
  // Filled now with the slots as they stand, then again in FinishStartup once the editors are read
  // and after the editors window closes.
  FillEditorsMenu();
  editors->addSeparator();
  QAction* editorSettings = editors->addAction(
      QStringLiteral("Ustawienia...\t") +
      QKeySequence(QStringLiteral("Ctrl+Alt+E")).toString(QKeySequence::NativeText));
  // The settings entry opens the editors window, as Ctrl+Alt+E does.
  connect(editorSettings, &QAction::triggered, this, [this] { runCommand(Command::EditSource); });

  for (const ButtonDef& def : ToolBarButtons()) {
    auto* button = new QToolButton(bars[def.bar]);
    button->setObjectName(def.objectName);
    auto* action = new QAction(button);
    action->setObjectName(QString::fromLatin1(def.objectName) + QStringLiteral("Action"));
    const QString hint = QString::fromUtf16(def.hint);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    if (const auto icon = IconOf(def.command)) action->setIcon(IconFor(*icon));
    action->setEnabled(def.enabledAtStart);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    switch (def.kind) {
      case ButtonKind::Plain:
        break;
      case ButtonKind::GroupedCheck:
        action->setCheckable(true);
        toolButtons->addAction(action);
        break;
      case ButtonKind::DropDown:
        button->setPopupMode(QToolButton::MenuButtonPopup);
        // Open drops down the recent files, Edit source the editors, and every other drop-down the
        // submenu named by menuCommand.
        if (def.command == Command::OpenButton) {
          button->setMenu(subMenus_[Command::RecentFilesMenu]);
        } else if (def.command == Command::EditSourceButton) {
          button->setMenu(editors);
        } else {
          button->setMenu(subMenus_[def.menuCommand]);
          action->setCheckable(true);  // drawn marked while the window is shown
        }
        break;
    }
    bars[def.bar]->addWidget(button);
    if (def.separatorAfter) bars[def.bar]->addSeparator();
    // Buttons are kept under their own command, so action() finds them when no menu item carries
    // that command.
    buttons_[def.command] = button;
    const Command command = def.command;
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
  }
}

// Menu items are found first, then buttons by their default action; an unknown command gives null,
// so checked and setChecked need a command that has an item or a button.
QAction* TForm1::action(Command command) const {
  if (const auto it = actions_.find(command); it != actions_.end()) return it->second;
  if (const auto it = buttons_.find(command); it != buttons_.end()) {
    return it->second->defaultAction();
  }
  return nullptr;
}

QToolButton* TForm1::button(Command command) const {
  const auto it = buttons_.find(command);
  return it == buttons_.end() ? nullptr : it->second;
}

QMenu* TForm1::topMenu(TopMenu menu) const {
  return topMenus_.at(menu);
}

bool TForm1::checked(Command command) const {
  return action(command)->isChecked();
}

void TForm1::setChecked(Command command, bool on) {
  action(command)->setChecked(on);
}

// ---- state of the commands -------------------------------------------------------------------

void TForm1::updateActions() {
  // One CommandContext decides every item and button, after which the check marks of the window
  // buttons and the tools are set again.
  CommandContext context;
  context.sceneryLoaded = doc_.loaded();
  context.helpFileExists = helpFileExists_;
  context.authorMode = authorModeApplied_;
  context.showLegend = checked(Command::ShowLegend);
  context.showMiniMap = checked(Command::ShowMiniMap);
  for (const auto& [command, a] : actions_) {
    // The recent-files submenu is left as it was built, whatever the context says.
    if (command == Command::RecentFilesMenu) continue;
    a->setEnabled(CommandEnabled(command, context));
  }
  for (const auto& [command, b] : buttons_)
    b->defaultAction()->setEnabled(CommandEnabled(command, context));
  // The window buttons are drawn marked while their window is shown.
  button(Command::LegendButton)->defaultAction()->setChecked(checked(Command::ShowLegend));
  button(Command::MiniMapButton)->defaultAction()->setChecked(checked(Command::ShowMiniMap));
  button(Command::TrackListButton)->defaultAction()->setChecked(checked(Command::ShowTrackList));
  // The selected tool, on its item and its button.
  const std::tuple<Tool, Command, Command> tools[] = {
      {Tool::Hand, Command::HandTool, Command::HandButton},
      {Tool::Zoom, Command::ZoomTool, Command::ZoomButton},
      {Tool::Ruler, Command::RulerTool, Command::RulerButton}};
  // Exactly one tool's item and button end up checked: the one matching tool_.
  for (const auto& [tool, item, b] : tools) {
    setChecked(item, tool_ == tool);
    button(b)->defaultAction()->setChecked(tool_ == tool);
  }
}

// Reads the layer and marker checks live, so every paint uses the menu state at that moment.
DisplayOptions TForm1::displayOptions() const {
  DisplayOptions o;
  o.paintTrack = checked(Command::PaintTrack);
  o.paintTraction = checked(Command::PaintTraction);
  o.paintRoad = checked(Command::PaintRoad);
  o.paintRiver = checked(Command::PaintRiver);
  o.paintSpeedLimit = checked(Command::PaintSpeedLimit);
  o.paintElevation = checked(Command::PaintElevation);
  o.mapType = mapType_;
  // "Rysuj na mapie" counts only while its window's "Pokaż" enables it.
  o.legendOnMap = checked(Command::LegendOnMap) && checked(Command::ShowLegend);
  o.miniMapOnMap = checked(Command::MiniMapOnMap) && checked(Command::ShowMiniMap);
  o.paintTransparent = checked(Command::PaintTransparent);
  return o;
}

void TForm1::showStatus(const QString& text, bool immediately) {
  statusLabel_->setText(text);
  // Long operations run without the event loop: show the text now.
  if (immediately && statusLabel_->isVisible()) statusLabel_->repaint();
}

QString TForm1::statusText() const {
  return statusLabel_->text();
}

QString TForm1::coordinatesText() const {
  return coordinatesLabel_->text();
}

// ---- start-up and close ----------------------------------------------------------------------

void TForm1::FormCreate() {
  // Checked once at start; the help commands keep this state for the whole run.
  helpFileExists_ =
      QFileInfo::exists(QDir(env_.programFolder).filePath(QString::fromUtf16(kHelpFileName)));
  // The cursor files come from the program's folder and must be loaded before any cursor slot is
  // used.
  cursors_.loadCursorFiles(env_.programFolder);

  // A file type that cannot be registered is reported, and the settings are still read: skipping
  // them would write the designed values over the user's at close.
  InstallProgramIconFile();
  // Only a RegistryError is caught here; the settings are read after it either way.
  try {
    RegisterSceneryFileType(env_.programPath);
  } catch (const RegistryError& e) {
    reportError(QString::fromUtf8(e.what()));
  }

  auto store = env_.settings();
  // Without a screen, the window is placed as on a 1024×768 one.
  const QSize screen =
      this->screen() ? this->screen()->availableGeometry().size() : QSize(1024, 768);
  // The callback places the main window where the settings say and returns where it actually ended
  // up after the minimum size; the other windows are placed later, in FinishStartup.
  settings_ = ReadFormCreateSettings(*store, screen, [this](PlacedWindow window, const QRect& r) {
    if (window != PlacedWindow::Main) return r;
    move(r.topLeft());
    resize(r.size().expandedTo(minimumSize()));
    return QRect(pos(), size());
  });
  applyFormCreateSettings(settings_);
  // A settings file read only in part, or not at all (a folder or a pipe in its place), is told
  // of once, at start, and not replaced at the close.
  if (const std::optional<QString> notice = store->takeDamageNotice()) ShowWarning(this, *notice);

  // A window as large as the screen comes back maximised.
  if (width() >= screen.width() && height() >= screen.height() - 30) {
    // E.g. on a 1920×1080 screen a 1920×1050 window already counts as full size and is maximised.
    setWindowState(windowState() | Qt::WindowMaximized);
  }
}

void TForm1::applyFormCreateSettings(const SettingValues& values) {
  // The slot count comes from MRUListPos through RecentFileSlotCount; names and files are stored
  // with slots numbered from 1.
  recent_ = RecentFiles(RecentFileSlotCount(values.integer(SettingId::MRUListPos)));
  for (int i = 0; i < recent_.count(); ++i) {
    recent_.restore(i, values.text(SettingId::MruItemName, i + 1),
                    values.text(SettingId::MruItemFile, i + 1));
  }
  refreshRecentFilesMenu();
  // MFS set maximises the window whatever size was read.
  if (values.boolean(SettingId::MFS)) setWindowState(windowState() | Qt::WindowMaximized);

  const DisplayOptions o = DisplayOptionsFrom(values);
  setChecked(Command::PaintTrack, o.paintTrack);
  setChecked(Command::PaintRoad, o.paintRoad);
  setChecked(Command::PaintRiver, o.paintRiver);
  setChecked(Command::PaintTraction, o.paintTraction);
  setChecked(Command::PaintSpeedLimit, o.paintSpeedLimit);
  setChecked(Command::PaintElevation, o.paintElevation);
  mapType_ = o.mapType;
  // Checking the type's item through the exclusive group unchecks the other map types.
  setChecked(MapTypeCommand(o.mapType), true);
  // Show and draw-on-map are kept apart here; displayOptions combines them when a paint asks.
  setChecked(Command::ShowLegend, values.boolean(SettingId::LegendShow));
  setChecked(Command::LegendOnMap, o.legendOnMap);
  setChecked(Command::ShowMiniMap, values.boolean(SettingId::MiniMapShow));
  setChecked(Command::MiniMapOnMap, o.miniMapOnMap);
  setChecked(Command::ShowTrackList, values.boolean(SettingId::TrackListShow));
  setChecked(Command::AnimateZoom, values.boolean(SettingId::TrackListAnimateZoom));
  setChecked(Command::PaintTransparent, o.paintTransparent);
}

// The second half of start-up, run once every window exists: it reads the remaining settings,
// shows the windows asked for, paints, closes the splash and then carries out the command-line
// action.
void TForm1::FinishStartup(const StartupCommand& command,
                           const std::function<void()>& closeSplash) {
  auto store = env_.settings();
  const SettingValues later = ReadFinishStartupSettings(
      *store, QRect(pos(), size()), [this](PlacedWindow window, const QRect& r) {
        switch (window) {
          case PlacedWindow::MiniMap:
            miniMapForm_->move(r.topLeft());
            // The minimap needs only a size of at least 1×1; the legend is moved and keeps its own
            // size, while the list and simulator windows keep their minimum sizes.
            miniMapForm_->resize(r.size().expandedTo(QSize(1, 1)));
            return QRect(miniMapForm_->pos(), miniMapForm_->size());
          case PlacedWindow::Legend:
            legendForm_->move(r.topLeft());
            return QRect(legendForm_->pos(), legendForm_->size());
          case PlacedWindow::TrackList:
            trackList_->move(r.topLeft());
            trackList_->resize(r.size().expandedTo(trackList_->minimumSize()));
            return QRect(trackList_->pos(), trackList_->size());
          case PlacedWindow::RunSim:
            runSim_->move(r.topLeft());
            runSim_->resize(r.size().expandedTo(runSim_->minimumSize()));
            return QRect(runSim_->pos(), runSim_->size());
          default:
            return r;
        }
      });
  // Only values this read found are merged into settings_; those FormCreate read stay as they
  // were.
  ForEachSettingSlot([&](const SettingDef& def, int slot) {
    if (later.contains(def.id, slot)) settings_.set(def.id, later.at(def.id, slot), slot);
  });
  // The colours are set before recreatePicture, so the new picture is filled with the background
  // read from settings.
  colors_ = ColorSchemeFrom(settings_);
  recreatePicture();

  setChecked(Command::ReloadOnChange, settings_.boolean(SettingId::ReloadOnChange));
  // The watcher follows the ReloadOnChange check read from the settings.
  reload_->setEnabled(checked(Command::ReloadOnChange), doc_);
  runSim_->setSimulatorFile(settings_.text(SettingId::SimFile));
  runSim_->setParameterTemplate(settings_.text(SettingId::RunSimParam));
  const int editorCount = EditorSlotCount(settings_.integer(SettingId::Editors));
  // The slots beyond "Editors" are not offered in the list, but the close writes all nine: they
  // are read too, so that the close gives them back as they were instead of emptying them.
  store->open();
  for (int i = editorCount; i < kEditorSlotCount; ++i) {
    for (const SettingId id :
         {SettingId::EditorName, SettingId::EditorExe, SettingId::EditorParam}) {
      const SettingDef& def = Setting(id);
      // A slot above the editor count is read straight from the store under its own name, with an
      // empty default.
      settings_.set(id, store->readString(def.key.toString(), SettingName(def, i), QString()), i);
    }
  }
  store->close();
  editSource_->AddEditorListItems(editorCount);
  for (int i = 0; i < kEditorSlotCount; ++i) {
    editSource_->setSlot(
        i, {settings_.text(SettingId::EditorName, i), settings_.text(SettingId::EditorExe, i),
            settings_.text(SettingId::EditorParam, i)});
  }
  // The fields show editor 1 from the start, so that the window proposes the plain-text editor
  // only when editor 1 has no program yet.
  editSource_->selectSlot(0);
  FillEditorsMenu();

  // The dialog takes the mode and accuracy and derives the curve steps before the document copies
  // its settings, so doc_ gets steps that match the accuracy read.
  workMode_->setWorkMode(WorkModeFrom(settings_));
  workMode_->setAccuracy(AccuracyFrom(settings_));
  workMode_->computeCurveSteps();
  doc_.work() = workMode_->workSettings();
  // The mode the document now works in, which updateActions passes to CommandContext.
  authorModeApplied_ = doc_.work().authorMode();

  editSource_->RegisterEditVerb();
  updateActions();
  // Only the minimap is shown here; the legend appears once a load or its toggle draws it.
  if (checked(Command::ShowMiniMap)) miniMapForm_->show();
  trackList_->setAnimateZoomButton(checked(Command::AnimateZoom));
  ShowTrackListClick();
  PaintButtonClick(PaintSender::MainMenu);
  if (closeSplash) closeSplash();
  // The tool windows were just shown and the splash has gone: they are painted before a load
  // from the command line holds the event loop up.
  if (command.action == StartupCommand::Action::Open ||
      command.action == StartupCommand::Action::Print) {
    LetShownWindowsAppear();
  }

  // Edit starts editor 1 on the file and closes; Print loads, prints and closes, and
  // PrintButtonClick does nothing when the load failed.
  switch (command.action) {
    case StartupCommand::Action::None:
      break;
    case StartupCommand::Action::Open:
      Load(command.file);
      break;
    case StartupCommand::Action::Edit:
      editSource_->setSceneryFile(command.file);
      editSource_->StartEditor(0);
      // close() goes through closeEvent, so the settings are still written on these command-line
      // paths.
      close();
      break;
    case StartupCommand::Action::Print:
      Load(command.file);
      PrintButtonClick();
      close();
      break;
  }
}

// Starting from the values read at start keeps every setting this window does not hold unchanged;
// everything it does hold is then taken from the live controls and windows.
SettingValues TForm1::closeValues() const {
  SettingValues values = settings_;
  for (int i = 0; i < recent_.count(); ++i) {
    const RecentFile& slot = recent_.slot(i);
    // A hidden recent slot is written as an empty name and file.
    values.set(SettingId::MruItemName, slot.visible ? slot.caption : QString(), i + 1);
    values.set(SettingId::MruItemFile, slot.visible ? slot.path : QString(), i + 1);
  }
  // A maximised or full-screen window saves its normal geometry, so the next start has a sensible
  // size to restore.
  const QRect bounds = isMaximized() || isFullScreen() ? normalGeometry() : QRect(pos(), size());
  values.set(SettingId::MFX1, bounds.x());
  values.set(SettingId::MFY1, bounds.y());
  // MFX2 and MFY2 hold the width and height, not a second corner.
  values.set(SettingId::MFX2, bounds.width());
  values.set(SettingId::MFY2, bounds.height());
  values.set(SettingId::MFS, isMaximized());
  values.set(SettingId::MMX1, miniMapForm_->x());
  values.set(SettingId::MMY1, miniMapForm_->y());
  values.set(SettingId::MMX2, miniMapForm_->width());
  values.set(SettingId::MMY2, miniMapForm_->height());
  values.set(SettingId::LX1, legendForm_->x());
  values.set(SettingId::LY1, legendForm_->y());
  StoreColorScheme(colors_, values);
  DisplayOptions o = displayOptions();
  // The on-map flags are written as checked, not combined with Show as displayOptions combines
  // them, so each keeps its own state across runs.
  o.legendOnMap = checked(Command::LegendOnMap);
  o.miniMapOnMap = checked(Command::MiniMapOnMap);
  StoreDisplayOptions(o, values);
  values.set(SettingId::LegendShow, checked(Command::ShowLegend));
  values.set(SettingId::MiniMapShow, checked(Command::ShowMiniMap));
  values.set(SettingId::TrackListShow, checked(Command::ShowTrackList));
  values.set(SettingId::TLX1, trackList_->x());
  values.set(SettingId::TLY1, trackList_->y());
  values.set(SettingId::TLX2, trackList_->width());
  values.set(SettingId::TLY2, trackList_->height());
  values.set(SettingId::TrackListAnimateZoom, checked(Command::AnimateZoom));
  values.set(SettingId::RSX1, runSim_->x());
  values.set(SettingId::RSY1, runSim_->y());
  values.set(SettingId::RSX2, runSim_->width());
  values.set(SettingId::RSY2, runSim_->height());
  values.set(SettingId::SimFile, runSim_->simulatorFile());
  values.set(SettingId::RunSimParam, runSim_->parameterTemplate());
  for (int i = 0; i < kEditorSlotCount; ++i) {
    const EditorSlot& slot = editSource_->slot(i);
    values.set(SettingId::EditorName, slot.name, i);
    values.set(SettingId::EditorExe, slot.exe, i);
    values.set(SettingId::EditorParam, slot.param, i);
  }
  values.set(SettingId::OwnerMode, workMode_->workMode() == WorkMode::Author);
  values.set(SettingId::InterpolateStepsMode, workMode_->accuracy());
  values.set(SettingId::ReloadOnChange, checked(Command::ReloadOnChange));

  // Values never read (a window closed before start-up finished) are written as their defaults.
  const DefaultContext context{screen() ? screen()->availableGeometry().size() : QSize(1024, 768),
                               QRect(pos(), size()), QRect()};
  // Any slot still without a value gets its default, computed for the current screen and window
  // rectangle.
  ForEachSettingSlot([&](const SettingDef& def, int slot) {
    if (!values.contains(def.id, slot)) values.set(def.id, DefaultValue(def.id, context), slot);
  });
  return values;
}

void TForm1::FormClose() {
  auto store = env_.settings();
  // The failure is kept in closeFailure_ as well as shown.
  closeFailure_ = WriteCloseSettings(*store, closeValues(), recent_.count());
  if (closeFailure_) ShowError(this, *closeFailure_);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // closing_ makes the settings write happen once, however many close events arrive.
  if (!closing_) {
    closing_ = true;
    FormClose();
  }
  // The close is accepted even when the write failed, since the error has already been shown.
  event->accept();
}

// ---- loading ---------------------------------------------------------------------------------

bool TForm1::Load(const QString& path, bool keepView) {
  // Taken before the load, because doc_.loaded() changes during it.
  const bool firstLoad = !doc_.loaded();
  // The rectangle shown before the load, which a reload with keepView puts back.
  const SceneryExtents keptView = doc_.view().rect;
  WindowLoadInteraction ui(*this);
  // Changes to the files while this load runs, its message boxes included, reload once more
  // after it.
  reload_->loadStarted();
  // The guard tells the watcher the load has ended on every way out of this method, an exception
  // included.
  struct LoadEnd {
    ReloadWatcher& reload;
    ~LoadEnd() { reload.loadEnded(); }
  } loadEnd{*reload_};
  QApplication::setOverrideCursor(cursors_.cursor(CursorSlots::kLoading));
  // The callback updates the window for the new scenery: it clears the named-track list, records
  // the path among the recent files, picks the zoom tool on a first load, redraws the legend and
  // map, and sets the title and the launchers' paths.
  const LoadOutcome outcome = doc_.load(PathFromUtf8(path.toStdString()), ui, [&] {
    trackList_->clearList();
    recent_.record(path);
    refreshRecentFilesMenu();
    if (firstLoad) {
      selectTool(Command::ZoomTool);
      editSource_->setSceneryLoaded(true);
    }
    // Only a reload keeps the view; a first load keeps what the load itself set up.
    if (keepView && !firstLoad) doc_.view().rect = keptView;
    if (trackList_->isVisible()) trackList_->BuildTrackList();
    if (checked(Command::ShowLegend)) {
      DrawLegend();
      if (!legendForm_->isVisible()) legendForm_->show();
    }
    PaintButtonClick(PaintSender::OpenButton);
    setWindowTitle(PlainWindowTitle(QDir::toNativeSeparators(path) + QStringLiteral(" - ") +
                                    QString::fromUtf16(kProgramTitle)));
    // The launchers start their programs elsewhere: they get the full path.
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // The path passed to the launchers is absolute with native separators, even when the load was
    // given a relative one.
    runSim_->setSceneryFile(fullPath);
    editSource_->setSceneryFile(fullPath);
  });
  QApplication::restoreOverrideCursor();
  // The watcher learns the scenery's files only when the main file was found.
  reload_->filesKnown(doc_, outcome.status != LoadOutcome::Status::FileMissing);
  // A scenery that was read but has nothing to draw gets a note added to the current status text.
  if (outcome.status != LoadOutcome::Status::FileMissing && HasNothingToDraw(doc_.scenery()))
    showStatus(NothingToDrawStatus(statusText()));
  switch (outcome.status) {
    case LoadOutcome::Status::FileMissing:
      ShowError(this, Utf8(outcome.errorMessage));
      return false;
    case LoadOutcome::Status::ReadingStopped:
      // Shown once the partly read scenery is on the screen.
      ShowError(this, Utf8(outcome.errorMessage));
      break;
    case LoadOutcome::Status::Loaded:
      break;
  }
  // True also when reading stopped on an error, since the part read is on the screen.
  return true;
}

void TForm1::OpenButtonClick() {
  QFileDialog dialog(this, QStringLiteral("Wybierz plik scenerii"));
  dialog.setNameFilters(
      {QStringLiteral("Plik scenerii (*.scn)"), QStringLiteral("Wszystkie pliki (*.*)")});
  dialog.setDefaultSuffix(QStringLiteral("scn"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::ReadOnly, false);
  // A cancelled dialog, or one with no file chosen, loads nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  Load(dialog.selectedFiles().first());
}

void TForm1::MRUList1Click(int slot) {
  // A position outside the list is ignored.
  if (slot < 0 || slot >= recent_.count()) return;
  // A copy: the load reorders the list.
  const QString path = recent_.slot(slot).path;
  Load(path);
}

void TForm1::refreshRecentFilesMenu() {
  for (int i = 0; i < kRecentFileMenuSlots; ++i) {
    QAction* a = recentActions_[i];
    // Slots past the list's count stay hidden.
    if (i >= recent_.count()) {
      a->setVisible(false);
      continue;
    }
    const RecentFile& slot = recent_.slot(i);
    a->setText(PlainMenuText(slot.caption));
    a->setStatusTip(QDir::toNativeSeparators(slot.path));
    // A slot shows only while its entry is marked visible.
    a->setVisible(slot.visible);
  }
}

void TForm1::FillEditorsMenu() {
  for (int i = 0; i < kEditorSlotCount; ++i) {
    const EditorMenuEntry entry = EditorsMenuEntry(i, editSource_->slot(i));
    QString caption = PlainMenuText(entry.caption);
    if (i == 0) {
      // Only editor 1's entry shows Ctrl+E, the key whose command starts editor 1.
      caption += u'\t' + QKeySequence(QStringLiteral("Ctrl+E")).toString(QKeySequence::NativeText);
    }
    editorEntries_[i]->setText(caption);
    editorEntries_[i]->setStatusTip(entry.hint);
    editorEntries_[i]->setEnabled(entry.enabled);
  }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  // Only the first URL counts, and it must be a local file; any other drag is not accepted.
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile()) {
    event->acceptProposedAction();
  }
}

void TForm1::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  // Only the first of several dropped files is loaded.
  Load(urls.first().toLocalFile());
}

// ---- painting --------------------------------------------------------------------------------

void TForm1::recreatePicture() {
  const QSize size = mapArea_->pictureSize();
  picture_ = QImage();  // the old picture's memory goes first
  // At least 1×1, so a collapsed map area still gives a valid image; RGB32 has no alpha, so the
  // fill is opaque.
  picture_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  picture_.fill(colors_.Background);
  mapArea_->update();
}

void TForm1::PaintButtonClick(PaintSender sender) {
  // The plan decides, from the current view, the whole-scenery view, whether a scenery is loaded
  // and who asked, whether to paint at all and whether the minimap renders afresh.
  const RepaintPlan plan =
      ktv::PaintButtonClick(doc_.view(), WholeSceneryView(doc_.scenery()), doc_.loaded(), sender);
  if (!plan.paint) return;
  // A picture left at an old size is remade before painting into it.
  if (picture_.size() != mapArea_->pictureSize()) recreatePicture();

  WindowPaintStatus status(*this, cursors_);
  MapPaintContext context = paintContext(&status);
  if (plan.renderMiniMapAfresh) RedrawMiniMap(true, context, doc_.view().rect);
  // The minimap frame is set for the view fitted to the picture before the map paints, since the
  // map blends the minimap picture as it stands.
  frameMiniMapFor(picture_.width(), picture_.height(), context);
  // The track selected in the named-track list is marked on the map.
  const std::string highlight = trackList_->SelectedTrackName();
  const PaintResult result =
      PaintMap(picture_, doc_.view().rect, PaintRequest::Screen(highlight), context);
  // The scale is taken only from a real paint; segmentAt, showPointerPosition and pressAt treat a
  // scale at or below 0 as no usable view.
  if (result.outcome == PaintOutcome::Painted) doc_.view().scale = result.scale;
  // A scenery with nothing to show (no track, road or river: a view without area) must not leave
  // the previous scenery's map on the screen.
  if (result.outcome == PaintOutcome::NothingToPaint) picture_.fill(colors_.Background);
  // Counts every paint that got past the plan.
  ++paintCount_;
  mapArea_->update();
}

MapPaintContext TForm1::paintContext(PaintStatus* status) const {
  // The context points at this window's document, colours and the tool windows' pictures, so it is
  // built fresh for each paint and used before any of them change.
  MapPaintContext context(doc_.scenery(), colors_);
  context.options = displayOptions();
  context.curveSteps = doc_.work().curveSteps;
  const QImage& legend = legendForm_->picture();
  // An empty legend picture is passed as no legend at all.
  context.legend = legend.isNull() ? nullptr : &legend;
  // Blended as it is when the paint runs: the caller renders or frames it first.
  context.miniMapPicture = &miniMapForm_->miniMap().picture();
  context.index = doc_.index();
  context.status = status;
  return context;
}

void TForm1::RedrawMiniMap(bool renderAfresh, const MapPaintContext& context,
                           const SceneryExtents& view) {
  // A hidden minimap is not drawn; its rendered flag then stays as it was until the next redraw
  // while shown.
  if (!miniMapForm_->isVisible()) return;
  MiniMap& miniMap = miniMapForm_->miniMap();
  // A rendering lost to a resize that could not render (no scenery then) is made up for here.
  miniMap.redraw(renderAfresh || !miniMap.rendered(), view, context);
  miniMapForm_->update();
}

void TForm1::frameMiniMapFor(int width, int height, const MapPaintContext& context) {
  // Frames the current view as it would fit a picture of width × height, so save and print frame
  // their own sizes rather than the screen's.
  RedrawMiniMap(false, context, FittedView(doc_.view().rect, width, height));
}

void TForm1::CenterView(MapPoint centre, bool repaint) {
  // Moves the view rectangle so that centre is in its middle, keeping its size.
  ktv::CenterView(doc_.view().rect, centre);
  if (repaint) PaintButtonClick(PaintSender::Image);
}

// ---- commands --------------------------------------------------------------------------------

void TForm1::runCommand(Command command) {
  // The one dispatch for menu items, buttons and keys; a toggle arrives with its check already
  // flipped, by its action or by FormKeyUp.
  switch (command) {
    case Command::Load:
    case Command::OpenButton:
      OpenButtonClick();
      break;
    case Command::Close:
      close();
      break;
    case Command::RepaintButton:
      PaintButtonClick(PaintSender::RepaintButton);
      break;
    case Command::HandTool:
    case Command::HandButton:
      selectTool(Command::HandTool);
      break;
    case Command::ZoomTool:
    case Command::ZoomButton:
      selectTool(Command::ZoomTool);
      break;
    case Command::RulerTool:
    case Command::RulerButton:
      selectTool(Command::RulerTool);
      break;
    case Command::PaintTrack:
    case Command::PaintTraction:
    case Command::PaintRoad:
    case Command::PaintRiver:
      LayerClick();
      break;
    case Command::PaintSpeedLimit:
    case Command::PaintElevation:
      PaintButtonClick(PaintSender::MenuItem);
      break;
    case Command::MapTypeVelocity:
    case Command::MapTypeHipsometric:
    case Command::MapTypeElevation:
    case Command::MapTypeNormal:
      MapTypeVelocityClick(command);
      break;
    case Command::PaintTransparent:
      PaintTransparentMenuClick();
      break;
    case Command::ShowLegend:
      ShowLegendClick();
      break;
    case Command::LegendButton:
      // The button flips the menu item's check and then runs the item's handler, so both show one
      // state.
      setChecked(Command::ShowLegend, !checked(Command::ShowLegend));
      ShowLegendClick();
      break;
    case Command::ShowMiniMap:
      ShowMiniMapClick();
      break;
    case Command::MiniMapButton:
      setChecked(Command::ShowMiniMap, !checked(Command::ShowMiniMap));
      ShowMiniMapClick();
      break;
    case Command::ShowTrackList:
      ShowTrackListClick();
      break;
    case Command::TrackListButton:
      setChecked(Command::ShowTrackList, !checked(Command::ShowTrackList));
      ShowTrackListClick();
      break;
    case Command::AnimateZoom:
      // The action has toggled its check already; the list's own button is set to follow it.
      trackList_->setAnimateZoomButton(checked(Command::AnimateZoom));
      break;
    case Command::SceneryProperties:
      SceneryProperytyClick();
      break;
    case Command::LegendOnMap:
    case Command::MiniMapOnMap:
      OnMapClick();
      break;
    case Command::WorkMode:
      WorkModeClick();
      break;
    case Command::About:
      AboutMenuItemClick();
      break;
    case Command::Help:
      HelpButtonClick();
      break;
    case Command::Print:
    case Command::PrintButton:
      PrintButtonClick();
      break;
    case Command::PrintPreview:
      PrintPreviewMenuItemClick();
      break;
    case Command::SavePicture:
    case Command::SaveButton:
      SaveImageButtonClick();
      break;
    case Command::Colors:
      KoloryClick();
      break;
    case Command::EditSource:
      EditSourceClick();
      break;
    case Command::EditSourceButton:
      // The button starts editor 1 directly, while the menu item opens the editors window.
      editSource_->StartEditor(0);
      break;
    case Command::RunSim:
    case Command::RunSimButton:
      RunSimToolButtonClick();
      break;
    case Command::GoToPoint:
      GoToPointClick();
      break;
    case Command::CopyPosition:
      CopyPositionClick();
      break;
    case Command::ReloadOnChange:
      reload_->setEnabled(checked(Command::ReloadOnChange), doc_);
      break;
    default:
      // The windows of the remaining commands join the main window as they are built.
      break;
  }
}

void TForm1::selectTool(Command tool) {
  // Any command other than HandTool and ZoomTool selects the ruler.
  tool_ = tool == Command::HandTool   ? Tool::Hand
          : tool == Command::ZoomTool ? Tool::Zoom
                                      : Tool::Ruler;
  updateActions();
  // The hand and zoom tools use cursor slots of cursors_, the ruler the system cross.
  setMapCursor(tool_ == Tool::Hand ? 3 : tool_ == Tool::Zoom ? 1 : kCrossCursor);
}

// ---- navigation ------------------------------------------------------------------------------

namespace {

// Turns Qt's button and modifier flags into the ShiftState the press and cursor rules compare
// against.
ShiftState ShiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  ShiftState s;
  s.left = buttons.testFlag(Qt::LeftButton);
  s.right = buttons.testFlag(Qt::RightButton);
  s.middle = buttons.testFlag(Qt::MiddleButton);
  s.shift = modifiers.testFlag(Qt::ShiftModifier);
  s.ctrl = modifiers.testFlag(Qt::ControlModifier);
  s.alt = modifiers.testFlag(Qt::AltModifier);
  // Any other button or key held makes the state inexact.
  if (buttons & ~(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) s.middle = s.left = true;
  // E.g. a side button held sets left and middle together, and Meta sets all three keys, so the
  // state matches none of the exact states the tools look for.
  if (modifiers.testFlag(Qt::MetaModifier)) s.shift = s.ctrl = s.alt = true;
  return s;
}

}  // namespace

int TForm1::edgeZone() const {
  // kEdgeZone scaled by the device pixel ratio and rounded to the nearest whole pixel, since the
  // picture is in device pixels.
  return static_cast<int>(std::lround(kEdgeZone * mapArea_->devicePixelRatioF()));
}

void TForm1::setMapCursor(int slot) {
  // Asking for the slot already shown does nothing, so pointer moves do not reset the cursor each
  // time.
  if (slot == mapCursorSlot_) return;
  mapCursorSlot_ = slot;
  // kCrossCursor and kArrowCursor select Qt's own cursors; any other value is a slot of cursors_.
  if (slot == kCrossCursor) {
    mapArea_->setCursor(Qt::CrossCursor);
  } else if (slot == kArrowCursor) {
    mapArea_->setCursor(Qt::ArrowCursor);
  } else {
    mapArea_->setCursor(cursors_.cursor(slot));
  }
}

// Shared by mouse presses and the wheel, which arrives here as a press made up by WheelToPress.
void TForm1::pressAt(MouseButton button, ShiftState state, QPoint pixel) {
  if (!doc_.loaded()) return;
  // Any earlier drag is dropped; a new one starts only when the outcome asks to record it.
  drag_.reset();
  // Where the press was on the map as it was shown, for a double click whose first click has
  // already moved the map.
  if (doc_.view().scale > 0) lastPress_ = {PixelToMap(doc_.view(), pixel), doc_.view().scale};
  const PressOutcome outcome = MousePress(doc_.view(), WholeSceneryView(doc_.scenery()), tool_,
                                          button, state, pixel, picture_.size(), edgeZone());
  if (outcome.recordDrag) drag_ = DragStart{PixelToMap(doc_.view(), pixel), pixel};
  if (outcome.grabCursor) {
    setMapCursor(4);
    // The override cursor is pushed once per grab, and Image1MouseUp pops it at the end of a hand
    // drag.
    if (!grabbing_) QApplication::setOverrideCursor(cursors_.cursor(4));
    grabbing_ = true;
  }
  if (outcome.clearPicture) picture_.fill(colors_.Background);
  // The pointer is moved to the centre of the map area, converted to global screen coordinates.
  if (outcome.pointerToCentre) {
    QCursor::setPos(mapArea_->mapToGlobal(QPoint(mapArea_->width() / 2, mapArea_->height() / 2)));
  }
  if (outcome.repaint) PaintButtonClick(PaintSender::Image);
}

void TForm1::Image1MouseDown(QMouseEvent* event) {
  // Any button other than right and middle counts as the left.
  const MouseButton button = event->button() == Qt::RightButton    ? MouseButton::Right
                             : event->button() == Qt::MiddleButton ? MouseButton::Middle
                                                                   : MouseButton::Left;
  pressAt(button, ShiftStateOf(event->buttons(), event->modifiers()),
          mapArea_->picturePixel(event->position()));
}

void TForm1::Image1MouseMove(QMouseEvent* event) {
  // Without a scenery the arrow shows and the pointer is not tracked.
  if (!doc_.loaded()) {
    setMapCursor(kArrowCursor);
    return;
  }
  const QPoint pixel = mapArea_->picturePixel(event->position());
  showPointerPosition(pixel);
  const ShiftState state = ShiftStateOf(event->buttons(), event->modifiers());
  // While dragging, the ruler draws its line and the hand shifts the shown picture; neither
  // repaints the map until the release.
  if (drag_ && tool_ == Tool::Ruler && state == ShiftState::Left()) {
    mapArea_->showRulerLine(drag_->pixel, pixel);
    return;
  }
  if (drag_ && tool_ == Tool::Hand &&
      (state == ShiftState::Left() || state == ShiftState{.right = true})) {
    mapArea_->showShifted(pixel - drag_->pixel);
    return;
  }
  // Otherwise the cursor follows where the pointer is, with the edge zone, the tool, the keys held
  // and the view deciding the slot.
  setMapCursor(CursorSlotAt(pixel, picture_.size(), edgeZone(), tool_, state, doc_.view().rect));
}

void TForm1::Image1MouseUp(QMouseEvent* event) {
  // A release with no recorded press does nothing.
  if (!drag_) return;
  // Both the release point and the press point are mapped with the current view, so their
  // difference is the drag in map units.
  const MapPoint q = PixelToMap(doc_.view(), mapArea_->picturePixel(event->position()));
  const MapPoint start = drag_->point;
  if (tool_ == Tool::Ruler) {
    // The straight-line distance in map units; e.g. from (0, 0) to (300, 400) gives 500.
    const double d = std::hypot(q.X - start.X, q.Y - start.Y);
    ShowInformation(this, RulerMessage(d));
    mapArea_->showPlain();
  } else if (tool_ == Tool::Hand) {
    setMapCursor(3);
    if (grabbing_) QApplication::restoreOverrideCursor();
    grabbing_ = false;
    SceneryExtents& v = doc_.view().rect;
    // The view moves against the drag, so the grabbed point ends under the pointer; e.g. a drag of
    // +100 in X lowers minX and maxX by 100.
    v.minX -= static_cast<float>(q.X - start.X);
    v.maxX -= static_cast<float>(q.X - start.X);
    v.minY -= static_cast<float>(q.Y - start.Y);
    v.maxY -= static_cast<float>(q.Y - start.Y);
    PaintButtonClick(PaintSender::Image);
    mapArea_->showPlain();
  }
}

// ---- positions for scenery authors ------------------------------------------------------------

void TForm1::showPointerPosition(std::optional<QPoint> pixel) {
  // The last pixel is kept for CopyPositionClick even when no text is shown.
  pointerPixel_ = pixel;
  // The label is cleared when the pointer left the map, no scenery is loaded or no paint has set a
  // scale.
  if (!pixel || !doc_.loaded() || doc_.view().scale <= 0) {
    coordinatesLabel_->clear();
    return;
  }
  coordinatesLabel_->setText(CoordinatesText(PixelToMap(doc_.view(), *pixel)));
}

std::optional<SegmentHit> TForm1::segmentAt(QPoint pixel, bool trackOnly) const {
  if (!doc_.loaded() || doc_.view().scale <= 0) return std::nullopt;
  return segmentNear(PixelToMap(doc_.view(), pixel), doc_.view().scale, trackOnly);
}

// The hit test uses the layers that are shown, or only the tracks when trackOnly is set.
std::optional<SegmentHit> TForm1::segmentNear(MapPoint point, float scale, bool trackOnly) const {
  if (!doc_.loaded() || scale <= 0) return std::nullopt;
  const DisplayOptions o = displayOptions();
  HitLayers layers{o.paintTrack, o.paintRoad, o.paintRiver, o.paintTraction};
  if (trackOnly) layers = {true, false, false, false};
  // A few pixels either side of a line, measured on the screen at `scale`.
  const double tolerance = 5 * mapArea_->devicePixelRatioF() / scale;
  // E.g. a ratio of 1 and a scale of 2 give a tolerance of 5 × 1 / 2 = 2.5 map units.
  return HitTest(doc_.scenery(), doc_.index(), point, tolerance, layers, doc_.work().curveSteps);
}

void TForm1::Image1DblClick(QMouseEvent*) {
  // A named track double-clicked is selected in the named-track list when the list is shown.
  if (!lastPress_ || !trackList_->isVisible()) return;
  // The point and scale of the last press are used, because the first click may already have moved
  // or zoomed the map.
  const std::optional<SegmentHit> hit = segmentNear(lastPress_->point, lastPress_->scale, true);
  if (hit) trackList_->selectTrack(hit->segment->name());
}

void TForm1::showSegmentUnderPointer(QPoint position, QPoint globalPosition) {
  const std::optional<SegmentHit> hit = segmentAt(mapArea_->picturePixel(position), false);
  // An empty text when nothing is under the pointer.
  ShowPlainToolTip(globalPosition,
                   hit ? HitDescription(*hit, doc_.scenery(), doc_.work().curveSteps) : QString(),
                   mapArea_);
}

void TForm1::GoToPointClick() {
  if (!doc_.loaded()) return;
  // The centre of the view, in file coordinates, fills both fields with two decimals and a decimal
  // comma.
  const MapPoint centre = FileCoordinates({(doc_.view().rect.minX + doc_.view().rect.maxX) * 0.5,
                                           (doc_.view().rect.minY + doc_.view().rect.maxY) * 0.5});
  QDialog dialog(this);
  dialog.setWindowTitle(QStringLiteral("Idź do punktu"));
  auto* layout = new QFormLayout(&dialog);
  auto* xEdit = new QLineEdit(QString::number(centre.X, 'f', 2).replace(u'.', u','), &dialog);
  auto* zEdit = new QLineEdit(QString::number(centre.Y, 'f', 2).replace(u'.', u','), &dialog);
  xEdit->setObjectName("GoToX");
  zEdit->setObjectName("GoToZ");
  for (auto [caption, edit] : {std::pair{QStringLiteral("Współrzędna &x:"), xEdit},
                               std::pair{QStringLiteral("Współrzędna &z:"), zEdit}}) {
    auto* label = new PlainLabel(caption, &dialog);
    label->setBuddy(edit);
    layout->addRow(label, edit);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::optional<double> x = ParseAuthorNumber(xEdit->text());
  const std::optional<double> z = ParseAuthorNumber(zEdit->text());
  if (!x || !z) {
    ShowWarning(this, QStringLiteral("Podaj współrzędne jako liczby, np. 1250,5 lub -80.25."));
    return;
  }
  // The entered values are file coordinates and are turned back into map ones before the view is
  // centred.
  CenterView(MapCoordinates({*x, *z}), true);
}

void TForm1::CopyPositionClick() {
  // Needs a pointer position seen over a loaded map.
  if (!pointerPixel_ || !doc_.loaded()) return;
  const std::optional<SegmentHit> track = segmentAt(*pointerPixel_, true);
  // The height comes from the track under the pointer, or is 0 when there is none.
  const QString text =
      PositionClipboardText(PixelToMap(doc_.view(), *pointerPixel_), track ? HeightAt(*track) : 0);
  QGuiApplication::clipboard()->setText(text);
  showStatus(QStringLiteral("Skopiowano pozycję: ") + text);
}

void TForm1::reloadAfterChange() {
  // A document with no file name has nothing to reload.
  if (doc_.scenery().fileName.empty()) return;
  const QString path = Utf8(doc_.scenery().fileName);
  // Claimed only when it happened: a scenery file gone has said so in its own box, and the map
  // stays as it was.
  if (Load(path, true))
    showStatus(QStringLiteral("Przeładowano po zmianie pliku. ") + statusText());
}

void TForm1::wheelEvent(QWheelEvent* event) {
  // The wheel is taken here even when it maps to no press.
  event->accept();
  // Vertical wheel motion is preferred; a wheel that moves only sideways uses its x value.
  const int delta =
      event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
  const Qt::KeyboardModifiers m = event->modifiers();
  const std::optional<WheelPress> press =
      WheelToPress(m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
                   m.testFlag(Qt::AltModifier), delta, picture_.size());
  if (press) pressAt(press->button, press->state, press->pixel);
}

void TForm1::LayerClick() {
  PaintButtonClick(PaintSender::MainMenu);
}

void TForm1::MapTypeVelocityClick(Command type) {
  const MapType chosen = MapTypeOf(type);
  setChecked(type, true);
  // The type already shown: it stays checked and nothing else happens.
  if (chosen == mapType_) return;
  mapType_ = chosen;
  // The legend depends on the map type, so a shown legend is redrawn before the map.
  if (legendForm_->isVisible()) DrawLegend();
  PaintButtonClick(PaintSender::MapTypeMenu);
}

void TForm1::PaintTransparentMenuClick() {
  // Transparency matters only for a legend or minimap drawn on the map; otherwise nothing is
  // repainted.
  if (checked(Command::LegendOnMap) || checked(Command::MiniMapOnMap)) {
    PaintButtonClick(PaintSender::MainMenu);
  }
}

// The button is marked and "Rysuj na mapie" enabled exactly while "Pokaż" is checked
// (updateActions). Hiding repaints nothing: a legend blended on the map stays until the next paint.
void TForm1::ShowLegendClick(bool fromWindow) {
  updateActions();
  if (checked(Command::ShowLegend)) {
    // fromWindow means the tool window closed itself, so it is neither shown nor hidden again
    // here.
    if (!legendForm_->isVisible() && !fromWindow) {
      DrawLegend();
      legendForm_->show();
    }
    // Showing repaints the map even when the window was already up, so a legend drawn on the map
    // appears at once.
    PaintButtonClick(PaintSender::MainMenu);
  } else if (legendForm_->isVisible() && !fromWindow) {
    legendForm_->hide();
  }
}

void TForm1::ShowMiniMapClick(bool fromWindow) {
  updateActions();
  if (checked(Command::ShowMiniMap)) {
    if (!miniMapForm_->isVisible() && !fromWindow) miniMapForm_->show();
    PaintButtonClick(PaintSender::MainMenu);
  } else if (miniMapForm_->isVisible() && !fromWindow) {
    miniMapForm_->hide();
  }
}

void TForm1::DrawLegend() {
  legendForm_->DrawLegend(mapType_, doc_.scenery().ranges, colors_);
}

void TForm1::KoloryClick() {
  if (colorsForm_->exec() != QDialog::Accepted) return;
  // The repaint button's enabled state stands for whether there is a map to repaint.
  if (button(Command::RepaintButton)->defaultAction()->isEnabled()) {
    PaintButtonClick(PaintSender::RepaintButton);
  } else {
    // No map yet: the empty picture takes the new background.
    recreatePicture();
  }
  // The legend is redrawn in the new colours whether or not its window is shown.
  DrawLegend();
}

void TForm1::ShowTrackListClick() {
  updateActions();
  // The list exists only in the author work mode, where its commands are enabled.
  const bool show = checked(Command::ShowTrackList) && action(Command::ShowTrackList)->isEnabled();
  if (!show) {
    if (trackList_->isVisible()) {
      trackList_->hide();
      // Hiding the named-track list also closes its property window.
      if (properyty_->isVisible()) properyty_->close();
    }
    return;
  }
  if (!trackList_->isVisible()) trackList_->show();
  // The list is built on its first show, or when a load has cleared it.
  if (trackList_->listEmpty() && doc_.loaded()) trackList_->BuildTrackList();
}

void TForm1::SceneryProperytyClick() {
  if (!doc_.loaded()) return;
  sceneryProperyty_->exec();
}

void TForm1::OnMapClick() {
  PaintButtonClick(PaintSender::MenuItem);
}

void TForm1::WorkModeClick() {
  const int result = workMode_->exec();
  // The dialog's settings go to the document even when it was cancelled.
  doc_.work() = workMode_->workSettings();
  // A reload is offered only after OK and only while a scenery file is loaded.
  if (result == QDialog::Accepted && !doc_.scenery().fileName.empty()) {
    if (AskConfirm(this, QStringLiteral("Czy przeładować scenerię teraz?"))) {
      Load(Utf8(doc_.scenery().fileName));
    }
  }
  authorModeApplied_ = workMode_->workMode() == WorkMode::Author;
  updateActions();
  // The named-track list's visibility follows the new mode.
  ShowTrackListClick();
}

void TForm1::EditSourceClick() {
  editSource_->exec();
  // The editors may have changed in the window, so the drop-down is refilled.
  FillEditorsMenu();
}

void TForm1::RunSimToolButtonClick() {
  // F9 reaches here only with the button enabled; the menu item follows the same state.
  if (!doc_.loaded()) return;
  runSim_->exec();
}

void TForm1::AboutMenuItemClick() {
  TAboutForm about(this);
  about.exec();
}

void TForm1::HelpButtonClick() {
  OpenDocument(QDir(env_.programFolder).filePath(QString::fromUtf16(kHelpFileName)));
}

void TForm1::SaveImageButtonClick() {
  if (!doc_.loaded()) return;
  const std::optional<PictureTarget> target = AskPictureTarget(this);
  if (!target) return;

  // The sizes are read from the picture-size dialog whatever its result, and the dialog is gone
  // before the paint begins.
  int width, height;
  {
    TPicSizeForm size(this);
    size.exec();
    width = size.pictureWidth();
    height = size.pictureHeight();
  }
  // Any std::exception from the paint or the write is shown, and nothing more is saved.
  try {
    WindowPaintStatus status(*this, cursors_);
    const MapPaintContext context = paintContext(&status);
    frameMiniMapFor(width, height, context);
    const QImage picture = ComposeSavedPicture(width, height, doc_.view().rect, context);
    WritePictureFile(picture, target->path, target->format);
  } catch (const std::exception& e) {
    ShowApplicationError(this, Utf8(e.what()));
  }
}

void TForm1::PrintButtonClick() {
  // Also reached from "/p" when the file did not load: there is no map to print then.
  if (!doc_.loaded()) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  if (dialog.exec() != QDialog::Accepted) return;
  // The dialog has set the printer and the number of copies.
  printer.setResolution(PageResolution(printer.supportedResolutions()));
  printer.setDocName(QDir::toNativeSeparators(Utf8(doc_.scenery().fileName)));
  try {
    PrintPage(printer);
  } catch (const std::exception& e) {
    ShowApplicationError(this, Utf8(e.what()));
  }
}

void TForm1::PrintPage(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    throw std::runtime_error("Nie można rozpocząć drukowania.");
  }
  // The job ends however the page went; a page drawn in part still goes to the printer.
  struct EndJob {
    QPainter& painter;
    ~EndJob() { painter.end(); }
  } endJob{painter};
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // Each side is clamped to 1..65535 so it fits std::uint16_t; e.g. a width of 70000 pixels is
  // drawn as 65535.
  const auto side = [](int v) { return static_cast<std::uint16_t>(std::clamp(v, 1, 0xFFFF)); };
  WindowPaintStatus status(*this, cursors_);
  const MapPaintContext context = paintContext(&status);
  frameMiniMapFor(side(page.width()), side(page.height()), context);
  PaintPrintPage(painter, side(page.width()), side(page.height()), doc_.view().rect, context, true);
}

void TForm1::PrintPreviewMenuItemClick() {
  if (!doc_.loaded()) return;
  // The preview is painted into the screen picture with the print request and stays until the next
  // screen paint.
  if (picture_.size() != mapArea_->pictureSize()) recreatePicture();
  WindowPaintStatus status(*this, cursors_);
  const MapPaintContext context = paintContext(&status);
  frameMiniMapFor(picture_.width(), picture_.height(), context);
  PaintMap(picture_, doc_.view().rect, PaintRequest::Print(), context);
  mapArea_->update();
}

void TForm1::reportError(const QString& text) {
  ShowError(this, text);
}

// ---- keys ------------------------------------------------------------------------------------

void TForm1::keyPressEvent(QKeyEvent* key) {
  // Records the modifiers at each non-repeated press under its key code, for keyReleaseEvent to
  // use.
  if (!key->isAutoRepeat()) pressedWith_[key->key()] = KeyReleaseFrom(*key);
  QMainWindow::keyPressEvent(key);
}

// Key releases in the controls of this window that do not use them themselves come here, as do
// those the tool windows hand over.
void TForm1::keyReleaseEvent(QKeyEvent* key) {
  // Auto-repeated releases are ignored, so a held key runs its command once.
  if (!key->isAutoRepeat()) {
    KeyRelease release = KeyReleaseFrom(*key);
    // The modifiers count as they were when the key went down: a user who lets go of Ctrl a
    // moment before the letter still meant Ctrl and the letter.
    if (const auto it = pressedWith_.find(key->key()); it != pressedWith_.end()) {
      release.shift = it->second.shift;
      release.ctrl = it->second.ctrl;
      release.alt = it->second.alt;
      release.meta = it->second.meta;
      pressedWith_.erase(it);
    }
    // A release with no recorded press keeps the modifiers held at release.
    FormKeyUp(release);
  }
  QMainWindow::keyReleaseEvent(key);
}

void TForm1::FormKeyUp(const KeyRelease& key) {
  const std::optional<Command> command = KeyCommand(key);
  if (!command) return;
  Command target = *command;
  if (KeyNeedsEnabledControl(target)) {
    // The condition is the enabled state of the control the key stands for.
    const Command control = target == Command::RunSim        ? Command::RunSimButton
                            : target == Command::Print       ? Command::PrintButton
                            : target == Command::SavePicture ? Command::SaveButton
                                                             : target;
    const QAction* a = action(control);
    // When the control has no action, the command counts as enabled only while a scenery is
    // loaded.
    if (a ? !a->isEnabled() : !doc_.loaded()) return;
  }
  // The toggles flip their check mark as a click on their item would.
  switch (target) {
    case Command::PaintRoad:
    case Command::PaintRiver:
    case Command::PaintTrack:
    case Command::PaintTraction:
    case Command::ShowLegend:
    case Command::ShowMiniMap:
    case Command::LegendOnMap:
    case Command::MiniMapOnMap:
      setChecked(target, !checked(target));
      break;
    default:
      break;
  }
  // Every command found runs as a click on its item would, after any toggle above.
  runCommand(target);
}

}  // namespace ktv
