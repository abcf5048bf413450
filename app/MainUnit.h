#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "CommandLine.h"
#include "Commands.h"
#include "KeyTable.h"
#include "Navigation.h"
#include "Pointing.h"
#include "RecentFiles.h"
#include "Repaint.h"
#include "SceneryDocument.h"
#include "SettingsLayout.h"
#include "platform/CursorSlots.h"
#include "render/ColorScheme.h"
#include "render/DisplayOptions.h"
#include "render/PaintMap.h"

class QAction;
class QTimer;
class QActionGroup;
class QLabel;
class QMenu;
class QPrinter;
class QToolBar;
class QToolButton;

namespace ktv {

class MapArea;
class ReloadWatcher;
class TProperytyForm;
class TSceneryProperytyForm;
class TTrackListForm;
class TColorsForm;
class TLegendForm;
class TMiniMapForm;
class TEditSourceForm;
class TRunSimForm;
class TWorkModeForm;

// Where the main window finds what lies outside it; the tests point these elsewhere.
struct MainWindowEnvironment {
  QString programPath;    // the running program file (file association, help file beside it)
  QString programFolder;  // with the cursor files and the help file
  std::function<std::unique_ptr<SettingsStore>()> settings;  // the settings store to use
};
MainWindowEnvironment DefaultEnvironment();

// The main window "Tarvo Track Viewer": the map, the menu shown as a tool bar of captions, the
// file, tools and windows tool bars, and the status bar. It owns the scenery document and the
// map picture; the other windows read them through it.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(MainWindowEnvironment environment = DefaultEnvironment(),
                  QWidget* parent = nullptr);
  ~TForm1() override;

  // The second start-up step, once every window exists: the rest of the settings, the layout,
  // the work mode; then `closeSplash` runs and the command line is carried out (`command`).
  void FinishStartup(const StartupCommand& command = {},
                     const std::function<void()>& closeSplash = {});

  // Loads a scenery file, with every message and the repaint. Returns whether the file existed.
  bool Load(const QString& path, bool keepView = false);
  // The repaint command; `sender` decides whether the minimap is rendered afresh.
  void PaintButtonClick(PaintSender sender);
  // Moves the view's centre to `centre` (map metres), keeping the zoom.
  void CenterView(MapPoint centre, bool repaint);
  // Carries out the command of a released key (also called by the tool windows with theirs).
  void FormKeyUp(const KeyRelease& key);
  // Runs a command as its menu item or button would.
  void runCommand(Command command);

  SceneryDocument& document() { return doc_; }
  const ColorScheme& colors() const { return colors_; }
  DisplayOptions displayOptions() const;
  QAction* action(Command command) const;
  QToolButton* button(Command command) const;
  QMenu* topMenu(TopMenu menu) const;
  const QImage& picture() const { return picture_; }
  QString statusText() const;
  QString coordinatesText() const;
  MapArea* mapArea() const { return mapArea_; }
  const RecentFiles& recentFiles() const { return recent_; }
  Tool tool() const { return tool_; }
  // How many times the map was painted, for tests that check a drag paints once.
  std::size_t paintCount() const { return paintCount_; }
  TWorkModeForm* workModeForm() const { return workMode_; }
  TTrackListForm* trackListForm() const { return trackList_; }
  TProperytyForm* properytyForm() const { return properyty_; }
  TSceneryProperytyForm* sceneryProperytyForm() const { return sceneryProperyty_; }
  TColorsForm* colorsForm() const { return colorsForm_; }
  TLegendForm* legendForm() const { return legendForm_; }
  TMiniMapForm* miniMapForm() const { return miniMapForm_; }
  TEditSourceForm* editSourceForm() const { return editSource_; }
  TRunSimForm* runSimForm() const { return runSim_; }
  // The entries of the editor button's drop-down: the nine editors, then "Ustawienia...".
  QMenu* editorsMenu() const { return editorsMenu_; }
  // Why writing the settings at close failed, if it did (also shown in a message box).
  const std::optional<QString>& closeFailure() const { return closeFailure_; }

  // Shows `text` in the status bar until the next one (hints of menu items cover it meanwhile),
  // drawn at once unless `immediately` is false.
  void showStatus(const QString& text, bool immediately = true);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void FormCreate();
  void FormClose();
  void buildMenus();
  void buildToolBars();
  void updateActions();
  void applyFormCreateSettings(const SettingValues& values);
  void applyFinishStartupSettings(const SettingValues& values);
  SettingValues closeValues() const;
  void recreatePicture();
  void refreshRecentFilesMenu();
  void FillEditorsMenu();
  void setChecked(Command command, bool checked);
  bool checked(Command command) const;

  // Command handlers.
  void OpenButtonClick();
  void MRUList1Click(int slot);
  void LayerClick();
  void MapTypeVelocityClick(Command type);
  void PaintTransparentMenuClick();
  // `fromWindow`: the tool window itself was closed, and the click only follows it.
  void ShowLegendClick(bool fromWindow = false);
  void ShowMiniMapClick(bool fromWindow = false);
  void KoloryClick();
  void SaveImageButtonClick();
  void PrintPreviewMenuItemClick();
  void DrawLegend();
  // Renders the minimap afresh or only frames `view` on it; nothing while its window is hidden.
  void RedrawMiniMap(bool renderAfresh, const MapPaintContext& context, const SceneryExtents& view);
  // What every paint of the main view reads; the overlays as the last drawing left them.
  MapPaintContext paintContext(PaintStatus* status) const;
  // Before a paint of the main view into a width x height picture: the minimap framed to the
  // view that paint will show.
  void frameMiniMapFor(int width, int height, const MapPaintContext& context);
  void ShowTrackListClick();
  void SceneryProperytyClick();
  void OnMapClick();
  void WorkModeClick();
  void EditSourceClick();
  void RunSimToolButtonClick();
  void AboutMenuItemClick();
  void HelpButtonClick();
  void PrintButtonClick();
  void PrintPage(QPrinter& printer);
  void selectTool(Command tool);
  void pressAt(MouseButton button, ShiftState state, QPoint pixel);
  void setMapCursor(int slot);
  int edgeZone() const;
  void Image1MouseDown(QMouseEvent* event);
  void Image1MouseMove(QMouseEvent* event);
  void Image1MouseUp(QMouseEvent* event);
  void showPointerPosition(std::optional<QPoint> pixel);
  void showSegmentUnderPointer(QPoint position, QPoint globalPosition);
  void GoToPointClick();
  void CopyPositionClick();
  void reloadAfterChange();
  std::optional<SegmentHit> segmentAt(QPoint pixel, bool trackOnly) const;
  std::optional<SegmentHit> segmentNear(MapPoint point, float scale, bool trackOnly) const;
  void Image1DblClick(QMouseEvent* event);
  void reportError(const QString& text);

  MainWindowEnvironment env_;
  SceneryDocument doc_;
  ColorScheme colors_;
  CursorSlots cursors_;
  RecentFiles recent_;
  QImage picture_;
  SettingValues settings_;  // as read, for the values of windows this one does not own
  bool helpFileExists_ = false;
  bool authorModeApplied_ = false;
  MapType mapType_ = MapType::Velocity;
  Tool tool_ = Tool::None;
  struct DragStart {
    MapPoint point;
    QPoint pixel;
  };
  std::optional<DragStart> drag_;
  struct PressedAt {
    MapPoint point;
    float scale;
  };
  std::optional<PressedAt> lastPress_;  // the last press on the map, as the map was then  // a hand
                                        // or ruler drag from its press to the next press
  bool grabbing_ = false;               // the grabbing cursor is on for the whole screen
  int mapCursorSlot_ = kArrowCursor;
  std::size_t paintCount_ = 0;
  std::optional<QString> closeFailure_;
  bool closing_ = false;

  MapArea* mapArea_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QLabel* coordinatesLabel_ = nullptr;
  std::unique_ptr<ReloadWatcher> reload_;  // the scenery's files, while reloading on change
  std::optional<QPoint> pointerPixel_;  // where the pointer is over the map, in picture pixels
  TWorkModeForm* workMode_ = nullptr;
  TProperytyForm* properyty_ = nullptr;
  TTrackListForm* trackList_ = nullptr;
  TSceneryProperytyForm* sceneryProperyty_ = nullptr;
  TColorsForm* colorsForm_ = nullptr;
  TLegendForm* legendForm_ = nullptr;
  TMiniMapForm* miniMapForm_ = nullptr;
  TEditSourceForm* editSource_ = nullptr;
  TRunSimForm* runSim_ = nullptr;
  QMenu* editorsMenu_ = nullptr;
  QAction* editorEntries_[9] = {};
  std::map<Command, QAction*> actions_;
  std::map<Command, QToolButton*> buttons_;
  std::map<TopMenu, QMenu*> topMenus_;
  std::map<Command, QMenu*> subMenus_;
  QActionGroup* mapTypeGroup_ = nullptr;
  QActionGroup* toolGroup_ = nullptr;
  QAction* recentActions_[kRecentFileMenuSlots] = {};
  std::map<int, KeyRelease> pressedWith_;  // keys held down, with the modifiers of their press
};

}  // namespace ktv
