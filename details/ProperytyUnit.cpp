/*
 * Builds and fills the track properties tool window. The constructor places captions and named
 * cells at fixed positions, then reset() blanks them. ShowTrackProperties resets again, gets
 * preformatted texts from ComputeTrackProperties and writes them into cells looked up by object
 * name through label(). Two widget lists, switchCaptions_ and trainsetControls_, are enabled as
 * groups following p.switchBranch and p.trainset. Hiding the window emits hidden(), and key
 * releases go to the handler given at construction.
 */
#include "ProperytyUnit.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include "BusyCursor.h"
#include "DetailPictures.h"
#include "StaticTexts.h"
#include "TrackProperties.h"
#include "app/SceneryDocument.h"

namespace ktv {

namespace {

// Object names of the end-point cells: one row per point P1..P3 and one column per X, Y, Vx, Vy,
// H. buildLayout creates cells with these names, while reset and ShowTrackProperties look them up
// by the same names, so all three must agree.
const char* const kEndCells[3][5] = {{"P1X", "P1Y", "P1Vx", "P1Vy", "P1H"},
                                     {"P2X", "P2Y", "P2Vx", "P2Vy", "P2H"},
                                     {"P3X", "P3Y", "P3Vx", "P3Vy", "P3H"}};
// reset() sets these cells to empty text, while the kCountCells below are set to "0".
const char* const kValueCells[] = {"TrackNameText", "VelText", "L12",      "Kat12",
                                   "L13",           "Kat13",   "SkladName"};
const char* const kCountCells[] = {"VehicelsCount", "CarsCount", "DriveVehicelsCount",
                                   "DriveCarsCount"};

// The colour of an enabled text; a disabled one keeps the palette's disabled colour, so that a
// caption with nothing to show looks disabled whatever its colour.
void SetColor(QWidget* w, const QColor& color) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::Active, QPalette::WindowText, color);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
  w->setPalette(palette);
}

void SetBold13(QWidget* w) {
  QFont font = w->font();
  font.setBold(true);
  font.setPixelSize(13);
  w->setFont(font);
}

}  // namespace

// buildLayout must run before reset(). reset() looks up the cells by name and clears TreeView1,
// and neither exists until the layout is built.
TProperytyForm::TProperytyForm(const SceneryDocument& document, const CursorSlots& cursors,
                               KeyReleaseHandler keyUp, QWidget* parent)
    : QWidget(parent, Qt::Tool), doc_(document), cursors_(cursors), keyUp_(std::move(keyUp)) {
  setObjectName(QStringLiteral("ProperytyForm"));
  setWindowTitle(QStringLiteral("Właściwości toru"));
  QFont small = font();
  small.setPixelSize(10);
  setFont(small);
  setFixedSize(349, 417);
  buildLayout();
  reset();
}

void TProperytyForm::buildLayout() {
  const QColor navy(0, 0, 128), maroon(128, 0, 0), green(0, 128, 0);

  // The names passed to Cell are the ones label() later searches for, so renaming one here without
  // renaming it in the tables above makes a lookup fail.
  QLabel* nameCaption = Caption(this, QStringLiteral("Nazwa toru:"), {8, 8, 104, 22});
  QLabel* name = Cell(this, "TrackNameText", {114, 8, 227, 22});
  for (QLabel* l : {nameCaption, name}) {
    SetBold13(l);
    SetColor(l, navy);
  }

  auto* ends = new QGroupBox(QStringLiteral("Współrzędne końców:"), this);
  ends->setGeometry(8, 36, 333, 104);
  const char* const headings[] = {"X:", "Y:", "Vx:", "Vy:", "H:"};
  // Column c sits at x = 36 + 59c and is 57 wide, giving x = 36, 95, 154, 213 and 272 with 2
  // pixels between columns. The cells below use the same x, so they line up under the headings.
  for (int c = 0; c < 5; ++c) {
    SunkenText(ends, QString::fromLatin1(headings[c]), {36 + c * 59, 18, 57, 18}, Qt::AlignHCenter);
  }
  const char* const rows[] = {"P1:", "P2:", "P3:"};
  for (int r = 0; r < 3; ++r) {
    QLabel* caption = Caption(ends, QString::fromLatin1(rows[r]), {6, 38 + r * 21, 28, 19});
    for (int c = 0; c < 5; ++c) {
      QLabel* cell = Cell(ends, kEndCells[r][c], {36 + c * 59, 38 + r * 21, 57, 19});
      // Row P3 (r == 2) is coloured maroon. Only its caption joins switchCaptions_ and is disabled
      // with the switch texts; its five cells stay enabled.
      if (r == 2) SetColor(cell, maroon);
    }
    if (r == 2) {
      SetColor(caption, maroon);
      switchCaptions_ << caption;
    }
  }

  auto* more = new QGroupBox(QStringLiteral("Informacje dodatkowe:"), this);
  more->setGeometry(8, 144, 333, 90);
  Caption(more, QStringLiteral("Prędkość szlakowa:"), {6, 20, 112, 19});
  Cell(more, "VelText", {120, 20, 54, 19});
  Caption(more, QStringLiteral("Długość P1-P2:"), {6, 42, 112, 19});
  Cell(more, "L12", {120, 42, 54, 19});
  Caption(more, QStringLiteral("Nachylenie |P1-P2|:"), {6, 64, 112, 19});
  Cell(more, "Kat12", {120, 64, 54, 19});
  QLabel* forSwitch =
      SunkenText(more, QStringLiteral("Dla zwrotnicy:"), {178, 20, 149, 19}, Qt::AlignHCenter);
  QLabel* l13Caption = Caption(more, QStringLiteral("Długość P1-P3:"), {178, 42, 102, 19});
  QLabel* l13 = Cell(more, "L13", {282, 42, 45, 19});
  QLabel* kat13Caption = Caption(more, QStringLiteral("Nachylenie |P1-P3|:"), {178, 64, 102, 19});
  QLabel* kat13 = Cell(more, "Kat13", {282, 64, 45, 19});
  // The P1-P3 texts are maroon like row P3. Only the three captions go into switchCaptions_, so
  // the cells L13 and Kat13 stay enabled and show whatever p.l13 and p.kat13 hold.
  for (QLabel* l : {forSwitch, l13Caption, l13, kat13Caption, kat13}) SetColor(l, maroon);
  switchCaptions_ << forSwitch << l13Caption << kat13Caption;

  auto* train = new QGroupBox(QStringLiteral("Skład na torze:"), this);
  train->setGeometry(8, 238, 333, 171);
  QLabel* trainCaption = Caption(train, QStringLiteral("Nazwa składu:"), {6, 18, 112, 22});
  QLabel* trainName = Cell(train, "SkladName", {120, 18, 207, 22});
  for (QLabel* l : {trainCaption, trainName}) {
    SetBold13(l);
    SetColor(l, green);
  }
  // The group box itself is in trainsetControls_, and disabling a Qt parent disables all its
  // children. Disabling the list therefore greys the whole group, tree included.
  trainsetControls_ << train << trainCaption << trainName;
  trainsetControls_ << Caption(train, QStringLiteral("Lokomotyw:"), {6, 44, 70, 19})
                    << Cell(train, "VehicelsCount", {78, 44, 36, 19})
                    << Caption(train, QStringLiteral("Wagonów:"), {6, 65, 70, 19})
                    << Cell(train, "CarsCount", {78, 65, 36, 19});
  QLabel* drive = SunkenText(train, QStringLiteral("W tym można prowdzić:"), {118, 44, 150, 40},
                             Qt::AlignRight);
  drive->setWordWrap(true);
  trainsetControls_ << drive << Cell(train, "DriveVehicelsCount", {270, 44, 57, 19})
                    << Cell(train, "DriveCarsCount", {270, 65, 57, 19});

  // The tree is read-only and has no context menu. Icons are 21 × 15 to fit the vehicle pictures
  // set in ShowTrackProperties.
  TreeView1 = new QTreeWidget(train);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setGeometry(6, 88, 321, 77);
  TreeView1->setHeaderHidden(true);
  TreeView1->setIndentation(24);
  TreeView1->setIconSize(QSize(21, 15));
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setContextMenuPolicy(Qt::PreventContextMenu);
  trainsetControls_ << TreeView1;
}

// findChild searches all descendants, group boxes included, and returns null when no child has
// that name. Callers here call setText on the result directly.
QLabel* TProperytyForm::label(const char* objectName) const {
  return findChild<QLabel*>(QString::fromLatin1(objectName));
}

// Returns the window to its empty state: counts read "0", value and end-point cells are blank, the
// tree is empty, and both widget lists are disabled.
void TProperytyForm::reset() {
  for (const char* name : kCountCells) label(name)->setText(QStringLiteral("0"));
  for (const char* name : kValueCells) label(name)->setText(QString());
  for (const auto& row : kEndCells) {
    for (const char* name : row) label(name)->setText(QString());
  }
  TreeView1->clear();
  for (QWidget* w : switchCaptions_) w->setEnabled(false);
  for (QWidget* w : trainsetControls_) w->setEnabled(false);
}

void TProperytyForm::ShowTrackProperties(std::string_view name) {
  BusyCursor busy(cursors_, CursorSlots::kRecalculating);
  // Resetting first means a track without a branch or a trainset keeps nothing from the track
  // shown before it.
  reset();
  const TrackProperties p = ComputeTrackProperties(doc_.scenery(), name, doc_.work().curveSteps);
  label("TrackNameText")->setText(p.name);
  label("VelText")->setText(p.speed);
  // The three end-point records are visited in P1, P2, P3 order to match the rows of kEndCells.
  // Each record's values are listed in X, Y, Vx, Vy, H order to match the columns.
  const EndPointCells* cells[] = {&p.p1, &p.p2, &p.p3};
  for (int r = 0; r < 3; ++r) {
    const QString values[] = {cells[r]->x, cells[r]->y, cells[r]->vx, cells[r]->vy, cells[r]->h};
    for (int c = 0; c < 5; ++c) label(kEndCells[r][c])->setText(values[c]);
  }
  label("L12")->setText(p.l12);
  label("Kat12")->setText(p.kat12);
  label("L13")->setText(p.l13);
  label("Kat13")->setText(p.kat13);
  // The switch captions are enabled exactly when p.switchBranch is set.
  for (QWidget* w : switchCaptions_) w->setEnabled(p.switchBranch);

  // Without a trainset the group stays disabled, and the counts keep the "0" written by reset().
  if (p.trainset) {
    for (QWidget* w : trainsetControls_) w->setEnabled(true);
    label("SkladName")->setText(p.trainsetName);
    // The root item carries the trainset name, with one child per vehicle in p.vehicles order. The
    // root is expanded only when it has children.
    auto* root = new QTreeWidgetItem(TreeView1, {p.trainsetName});
    root->setIcon(0, QIcon(QPixmap::fromImage(VehiclePicture(p.rootPicture))));
    for (const VehicleNode& v : p.vehicles) {
      auto* child = new QTreeWidgetItem(root, {v.name});
      child->setIcon(0, QIcon(QPixmap::fromImage(VehiclePicture(v.picture))));
    }
    root->setExpanded(!p.vehicles.empty());
    label("VehicelsCount")->setText(QString::number(p.locomotives));
    label("DriveVehicelsCount")->setText(QString::number(p.drivableLocomotives));
    label("CarsCount")->setText(QString::number(p.cars));
    label("DriveCarsCount")->setText(QString::number(p.drivableCars));
  }
  // A tree left empty, which happens when there is no trainset, gets a single "Brak" item.
  if (TreeView1->topLevelItemCount() == 0) new QTreeWidgetItem(TreeView1, {QStringLiteral("Brak")});
}

void TProperytyForm::hideEvent(QHideEvent* event) {
  // The base handler runs first, then hidden() lets the list window react.
  QWidget::hideEvent(event);
  emit hidden();
}

void TProperytyForm::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeated releases from a held key are dropped, so the handler sees one call per real
  // release. The event still reaches QWidget afterwards.
  if (!event->isAutoRepeat() && keyUp_) keyUp_(KeyReleaseFrom(*event));
  QWidget::keyReleaseEvent(event);
}

}  // namespace ktv
