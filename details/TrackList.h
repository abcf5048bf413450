#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "TrackListEntries.h"
#include "app/KeyTable.h"
#include "model/Scenery.h"

class QLineEdit;
class QListView;
class QStatusBar;
class QToolButton;
class QModelIndex;

namespace ktv {

class CursorSlots;
class SceneryDocument;
class TProperytyForm;
class TrackListModel;

// What the named-track list asks of the main window.
struct TrackListHost {
  std::function<void(MapPoint centre, bool repaint)> centerView;  // CenterView
  std::function<void()> showMapNow;   // the map control shows the new picture at once
  std::function<bool()> animateZoom;  // the menu item "Animowane powiększenie"
  std::function<void(bool)> setAnimateZoom;
  std::function<void()> closed;  // the close box: "Pokaż" and the tool-bar button go off
  KeyReleaseHandler keyUp;       // the main window's key handler
};

// "Lista nazwanych torów": the named tracks of the scenery with the trainset on each. Picking one
// can take the map to it and fill the track properties window.
class TTrackListForm : public QWidget {
  Q_OBJECT

 public:
  TTrackListForm(SceneryDocument& document, const CursorSlots& cursors, TrackListHost host,
                 TProperytyForm& properties, QWidget* parent = nullptr);
  ~TTrackListForm() override;

  // Fills the list from the scenery (after emptying it).
  void BuildTrackList();
  // Empties the list (every load begins so).
  void clearList();
  bool listEmpty() const { return entries_.empty(); }

  // The track name of the selected entry (Windows-1250 bytes); empty when none is selected.
  std::string SelectedTrackName() const;

  // Selects the entry of the track `name` (Windows-1250 bytes), clearing the filter when it hides
  // it; the selection is handled as a click on the entry. Returns whether the list has it.
  bool selectTrack(std::string_view name);

  void ShowTrackClick();
  void TrackListClick();
  void ProperytyTrackClick();
  // The main menu's "Animowane powiększenie" changed: the button follows.
  void setAnimateZoomButton(bool down);

  QString statusText() const;
  QListView* listView() const { return TrackList; }
  QLineEdit* filterField() const { return filter_; }
  QToolButton* showOnMapButton() const { return ToolButton1; }
  QToolButton* animateZoomButton() const { return ToolButton2; }
  QToolButton* propertiesButton() const { return ToolButton4; }
  // The entries shown (after the filter), as the user sees them.
  QStringList shownEntries() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormClose();
  void applyFilter();
  void selectionChanged();
  void setStatus(const QString& text);

  SceneryDocument& doc_;
  const CursorSlots& cursors_;
  TrackListHost host_;
  TProperytyForm& properties_;
  std::vector<TrackListEntry> entries_;
  TrackListModel* model_ = nullptr;
  QToolButton* ToolButton1 = nullptr;
  QToolButton* ToolButton2 = nullptr;
  QToolButton* ToolButton4 = nullptr;
  QLineEdit* filter_ = nullptr;
  QListView* TrackList = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  bool restoringSelection_ = false;
  bool selectionChangedSinceClick_ = false;
};

}  // namespace ktv
