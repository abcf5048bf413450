/*
 * The named-track list window: a tool bar, a filter field, a list view over TrackListModel and a
 * status bar. BuildTrackList fills entries_ from the scenery, and applyFilter chooses which of
 * them the model shows. Selection changes, clicks on the selected entry and key releases all end
 * in TrackListClick, which shows the name, runs ShowTrackClick when the show-on-map button is down
 * and refills an open properties window. The document's trackListBusy flag, set during
 * ShowTrackClick and while a list key is held, makes ShowTrackClick return at once.
 */
#include "TrackList.h"

#include <QAbstractListModel>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>

#include "BusyCursor.h"
#include "DetailPictures.h"
#include "ProperytyUnit.h"
#include "ShowTrack.h"
#include "app/SceneryDocument.h"
#include "model/SceneryLoad.h"
#include "model/TextCodec.h"
#include "render/MapView.h"

namespace ktv {

namespace {

QString Text(std::string_view cp1250) {
  return QString::fromStdString(Cp1250ToUtf8(cp1250));
}

QIcon ButtonIcon(int picture) {
  return QIcon(QPixmap::fromImage(TrackListButtonPicture(picture)));
}

// Clears a flag when show-track ends, however it ends.
class FlagGuard {
 public:
  // Sets the flag on construction and clears it on destruction, so every way out of the guarded
  // scope, early or not, leaves it false.
  explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
};

// A bound on the animation's steps: each leaves 9/16 of the view, so even the largest scenery
// reaches the 200-metre floor in far fewer; the bound only keeps a view that the repaint keeps
// widening from animating for ever.
constexpr int kMaxAnimationSteps = 64;

}  // namespace

// The entries the filter lets through, decoded only when the view asks for them: a list of a
// hundred thousand tracks is filtered without building a text per entry.
class TrackListModel : public QAbstractListModel {
 public:
  TrackListModel(const std::vector<TrackListEntry>& entries, QObject* parent)
      : QAbstractListModel(parent), entries_(entries) {}

  // A full reset: views drop their rows and selection, so a caller that wants a selection back
  // must set it again afterwards.
  void setShown(std::vector<std::uint32_t> shown) {
    beginResetModel();
    shown_ = std::move(shown);
    endResetModel();
  }
  // A row counts within the filtered list; shown_ maps it to a position in the whole entry list.
  const TrackListEntry& entry(int row) const {
    return entries_[shown_[static_cast<std::size_t>(row)]];
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount({})) return {};
    return Text(entry(index.row()).text);
  }

 private:
  const std::vector<TrackListEntry>& entries_;
  std::vector<std::uint32_t> shown_;
};

TTrackListForm::TTrackListForm(SceneryDocument& document, const CursorSlots& cursors,
                               TrackListHost host, TProperytyForm& properties, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      doc_(document),
      cursors_(cursors),
      host_(std::move(host)),
      properties_(properties) {
  setObjectName(QStringLiteral("TrackListForm"));
  setWindowTitle(QStringLiteral("Lista nazwanych torów"));
  setMinimumSize(40, 40);
  resize(213, 460);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("ToolBar1"));
  bar->setIconSize(QSize(16, 16));
  const auto makeButton = [&](const char* name, const QString& hint, int picture) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    // Checkable buttons keep a down state: show-on-map as a switch, animated zoom as the host's
    // setting, properties while that window is open.
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setToolTip(hint);
    b->setIcon(ButtonIcon(picture));
    return b;
  };
  ToolButton1 = makeButton("ToolButton1", QStringLiteral("Pokazuj tor na mapie"), 2);
  ToolButton2 = makeButton("ToolButton2", QStringLiteral("Animowane powiększenie"), 0);
  ToolButton4 = makeButton("ToolButton4", QStringLiteral("Okno właściwości"), 1);
  bar->addWidget(ToolButton1);
  bar->addWidget(ToolButton2);
  bar->addSeparator();
  bar->addWidget(ToolButton4);
  layout->addWidget(bar);

  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("Filter"));
  filter_->setPlaceholderText(QStringLiteral("Szukaj nazwy..."));
  filter_->setToolTip(QStringLiteral(
      "Pokazuje tylko wpisy zawierające wpisany tekst (wielkość liter bez znaczenia)"));
  filter_->setClearButtonEnabled(true);
  layout->addWidget(filter_);

  model_ = new TrackListModel(entries_, this);
  TrackList = new QListView(this);
  TrackList->setObjectName(QStringLiteral("TrackList"));
  TrackList->setModel(model_);
  TrackList->setUniformItemSizes(true);
  TrackList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TrackList->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(TrackList, 1);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  layout->addWidget(StatusBar1);

  connect(ToolButton1, &QToolButton::clicked, this, [this] { TrackListClick(); });
  connect(ToolButton2, &QToolButton::clicked, this, [this](bool down) {
    if (host_.setAnimateZoom) host_.setAnimateZoom(down);
  });
  connect(ToolButton4, &QToolButton::clicked, this, [this] { ProperytyTrackClick(); });
  connect(filter_, &QLineEdit::textChanged, this, [this] { applyFilter(); });
  // The selection, not the current entry: a click makes the entry current before it selects it.
  connect(TrackList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { selectionChanged(); });
  connect(TrackList, &QListView::clicked, this, [this] {
    // A click on the entry already selected still runs the selection handling; a click that
    // changed the selection has run it already.
    if (!selectionChangedSinceClick_) TrackListClick();
    selectionChangedSinceClick_ = false;
  });
  connect(TrackList, &QListView::doubleClicked, this, [this] { ShowTrackClick(); });
  connect(&properties_, &TProperytyForm::hidden, this, [this] { ToolButton4->setChecked(false); });
  // The viewport receives the mouse presses, and the list itself receives the key events.
  TrackList->installEventFilter(this);
  TrackList->viewport()->installEventFilter(this);

  if (host_.animateZoom) ToolButton2->setChecked(host_.animateZoom());
}

TTrackListForm::~TTrackListForm() = default;

void TTrackListForm::setStatus(const QString& text) {
  StatusBar1->showMessage(text);
}

QString TTrackListForm::statusText() const {
  return StatusBar1->currentMessage();
}

void TTrackListForm::clearList() {
  entries_.clear();
  model_->setShown({});
}

void TTrackListForm::BuildTrackList() {
  setStatus(QStringLiteral("Tworzenie listy nazwanych torów..."));
  {
    BusyCursor busy(cursors_, CursorSlots::kRepainting);
    QElapsedTimer timer;
    timer.start();
    // Repaints are held off while the entries and the model are replaced; the current filter text
    // is applied to the new entries.
    TrackList->setUpdatesEnabled(false);
    entries_ = BuildTrackListEntries(doc_.scenery());
    applyFilter();
    TrackList->setUpdatesEnabled(true);
    setStatus(QString::fromStdString(
        FormatElapsed("Tworzenie listy: ", std::chrono::milliseconds(timer.elapsed()))));
  }
}

void TTrackListForm::applyFilter() {
  std::string selected;
  const QModelIndexList selection = TrackList->selectionModel()->selectedIndexes();
  // The selection is remembered by its full text, because row positions change with the filter.
  if (!selection.isEmpty()) selected = model_->entry(selection.first().row()).text;
  // The filter becomes Windows-1250 bytes so that its key compares with the entries' keys.
  const std::string filter = Utf8ToCp1250(filter_->text().toStdString());
  std::vector<std::uint32_t> shown = FilterTrackListEntries(entries_, filter);
  // The entry that was selected stays selected when the filter still shows it, without moving
  // the map again.
  int row = -1;
  // An empty selected text means nothing was selected, and no row is looked up; among entries with
  // equal text the first shown is taken.
  for (std::size_t i = 0; i < shown.size() && !selected.empty(); ++i) {
    if (entries_[shown[i]].text == selected) {
      row = static_cast<int>(i);
      break;
    }
  }
  // The reset and the reselection emit selectionChanged; this flag makes those signals do nothing,
  // so the map stays where it is.
  restoringSelection_ = true;
  model_->setShown(std::move(shown));
  if (row >= 0) TrackList->setCurrentIndex(model_->index(row));
  restoringSelection_ = false;
  // The selected entry is now hidden: TrackListClick finds no selection and disables the
  // properties button.
  if (!selected.empty() && row < 0) TrackListClick();
}

QStringList TTrackListForm::shownEntries() const {
  QStringList texts;
  for (int r = 0; r < model_->rowCount({}); ++r) texts << Text(model_->entry(r).text);
  return texts;
}

std::string TTrackListForm::SelectedTrackName() const {
  const QModelIndexList selected = TrackList->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return {};
  return std::string(ktv::SelectedTrackName(model_->entry(selected.first().row()).text));
}

bool TTrackListForm::selectTrack(std::string_view name) {
  if (name.empty()) return false;
  const auto rowOf = [&]() -> int {
    for (int r = 0; r < model_->rowCount({}); ++r) {
      if (ktv::SelectedTrackName(model_->entry(r).text) == name) return r;
    }
    return -1;
  };
  int row = rowOf();
  // The filter hides the track: clearing it refilters at once through textChanged, and the search
  // runs again over every entry.
  if (row < 0 && !filter_->text().isEmpty()) {
    filter_->clear();
    row = rowOf();
  }
  if (row < 0) return false;
  // With single selection, making the row current selects it, and the selectionChanged handler
  // treats that as a click.
  TrackList->setCurrentIndex(model_->index(row));
  TrackList->scrollTo(model_->index(row));
  return true;
}

void TTrackListForm::selectionChanged() {
  if (restoringSelection_) return;
  // Marks the change so the clicked signal from the same press does not run the handling a second
  // time.
  selectionChangedSinceClick_ = true;
  TrackListClick();
}

void TTrackListForm::TrackListClick() {
  const std::string name = SelectedTrackName();
  // Without a selection the status keeps its last text, and only the properties button changes.
  if (TrackList->selectionModel()->selectedIndexes().isEmpty()) {
    ToolButton4->setEnabled(false);
    return;
  }
  ToolButton4->setEnabled(true);
  setStatus(QStringLiteral("Tor: ") + Text(name));
  // While a key is held in the list, ShowTrackClick returns at once, so the map does not follow
  // every row passed.
  if (ToolButton1->isChecked()) ShowTrackClick();
  if (properties_.isVisible()) properties_.ShowTrackProperties(name);
}

void TTrackListForm::ShowTrackClick() {
  // A call during show-track, or while a list key is held, does nothing.
  if (doc_.trackListBusy) return;
  FlagGuard busyFlag(doc_.trackListBusy);
  BusyCursor busy(cursors_, CursorSlots::kRepainting);
  const std::string name = SelectedTrackName();
  setStatus(QStringLiteral("Tor: ") + Text(name) + QStringLiteral(" -> Wyszukiwanie..."));
  // A name with no segment leaves the map as it was; the status then only loses the searching
  // suffix.
  if (const auto target = FindShowTrackTarget(doc_.scenery().tracks, name)) {
    // The animation starts from the whole scenery, centred on the track without a repaint.
    doc_.view().rect = WholeSceneryView(doc_.scenery());
    host_.centerView(target->centre, false);
    if (host_.animateZoom && host_.animateZoom()) {
      // Each step paints the centred view and then shrinks it to 9/16 each way. A square 20000 m
      // view and a square 300 m track take 7 steps, down to 356 m, because half of 356 is no
      // longer above 300.
      for (int step = 0; step < kMaxAnimationSteps && AnimatedZoomGoesOn(doc_.view().rect, *target);
           ++step) {
        host_.centerView(target->centre, true);
        if (host_.showMapNow) host_.showMapNow();
        ShrinkForAnimatedZoom(doc_.view().rect);
      }
    }
    // The final view replaces whatever the animation reached, so both modes end on the same
    // rectangle.
    doc_.view().rect = FinalTrackView(*target);
    host_.centerView(target->centre, true);
    // Events delivered here still find trackListBusy set, so a selection they cause does not start
    // another show-track.
    QCoreApplication::processEvents();
  }
  setStatus(QStringLiteral("Tor: ") + Text(name));
}

void TTrackListForm::ProperytyTrackClick() {
  if (properties_.isVisible()) {
    properties_.close();
    return;
  }
  properties_.show();
  properties_.ShowTrackProperties(SelectedTrackName());
  ToolButton4->setChecked(true);
}

void TTrackListForm::setAnimateZoomButton(bool down) {
  // setChecked emits no clicked signal, so the host is not told back of the change it made itself.
  ToolButton2->setChecked(down);
}

bool TTrackListForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TrackList->viewport() && event->type() == QEvent::MouseButtonPress) {
    // A new press starts with no selection change counted, so the click handler can tell whether
    // this press changed the selection.
    selectionChangedSinceClick_ = false;
  } else if (watched == TrackList) {
    // While a key is held the selection may run down the list, but the map moves only once,
    // for the entry selected when the key is released.
    if (event->type() == QEvent::KeyPress) {
      doc_.trackListBusy = true;
    } else if (event->type() == QEvent::KeyRelease &&
               !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
      doc_.trackListBusy = false;
      if (ToolButton1->isChecked()) TrackListClick();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TTrackListForm::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat() && host_.keyUp) host_.keyUp(KeyReleaseFrom(*event));
  QWidget::keyReleaseEvent(event);
}

void TTrackListForm::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

void TTrackListForm::FormClose() {
  if (host_.closed) host_.closed();
  ToolButton4->setChecked(false);
  if (properties_.isVisible()) properties_.close();
}

}  // namespace ktv
