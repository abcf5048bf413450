#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <fstream>

#include "app/SceneryDocument.h"
#include "details/HistogramPicture.h"
#include "details/ProperytyUnit.h"
#include "details/SceneryProperytyUnit.h"
#include "details/ShowTrack.h"
#include "details/TrackList.h"
#include "platform/CursorSlots.h"
#include "render/ColorScheme.h"
#include "render/MapView.h"
#include "render/RampColor.h"
#include "tests/model/SceneryText.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedInteraction.h"

namespace ktv {
namespace {

// The example scenery read in the author work mode, and the two list windows on it with a main
// window stand-in that records what it was asked to do.
class TrackListWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    doc.work() = WorkSettings::For(WorkMode::Author, 5);
    test::ScriptedInteraction ui;
    ASSERT_EQ(doc.load(std::filesystem::path(KTV_EXAMPLES_DIR) / "przyklad.scn", ui).status,
              LoadOutcome::Status::Loaded);
    TrackListHost host;
    host.centerView = [this](MapPoint c, bool repaint) {
      ktv::CenterView(doc.view().rect, c);
      if (repaint) repaints.push_back(doc.view().rect);
    };
    host.showMapNow = [] {};
    host.animateZoom = [this] { return animate; };
    host.setAnimateZoom = [this](bool on) { animate = on; };
    host.closed = [this] { ++closedCount; };
    host.keyUp = [this](const KeyRelease& k) { keys.push_back(k.key); };
    properties = std::make_unique<TProperytyForm>(doc, cursors, host.keyUp);
    list = std::make_unique<TTrackListForm>(doc, cursors, host, *properties);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    list->BuildTrackList();
  }

  // Selects an entry with a click of the mouse.
  void select(int row) {
    QListView* view = list->listView();
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  }

  int rowOf(const QString& prefix) const {
    const QStringList shown = list->shownEntries();
    for (int i = 0; i < shown.size(); ++i) {
      if (shown[i].startsWith(prefix)) return i;
    }
    return -1;
  }

  SceneryDocument doc;
  CursorSlots cursors;
  bool animate = false;
  int closedCount = 0;
  std::vector<SceneryExtents> repaints;
  std::vector<int> keys;
  std::unique_ptr<TProperytyForm> properties;
  std::unique_ptr<TTrackListForm> list;
};

TEST_F(TrackListWindowTest, BuildingListsTheNamedTracksSortedWithTheirTrainsets) {
  const QStringList shown = list->shownEntries();
  ASSERT_GE(shown.size(), 3);
  EXPECT_TRUE(shown.contains(QStringLiteral("tor_peronowy_1 - osobowy")));
  EXPECT_TRUE(shown.contains(QStringLiteral("mijanka - towarowy")));
  QStringList sorted = shown;
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  EXPECT_EQ(shown, sorted);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Tworzenie listy: \\d+:\\d\\d\\.\\d\\d\\d$"))
                  .match(list->statusText())
                  .hasMatch())
      << list->statusText().toStdString();
}

TEST_F(TrackListWindowTest, SelectionShowsTheNameAndRefillsTheVisibleProperties) {
  EXPECT_TRUE(list->propertiesButton()->isEnabled());  // enabled at design time
  const int peron = rowOf(QStringLiteral("tor_peronowy_1"));
  ASSERT_GE(peron, 0);
  select(peron);
  EXPECT_EQ(list->statusText(), QStringLiteral("Tor: tor_peronowy_1"));
  EXPECT_EQ(list->SelectedTrackName(), "tor_peronowy_1");
  EXPECT_TRUE(repaints.empty());  // "Pokazuj tor na mapie" is up

  list->propertiesButton()->click();
  ASSERT_TRUE(properties->isVisible());
  EXPECT_TRUE(list->propertiesButton()->isChecked());
  EXPECT_EQ(properties->label("TrackNameText")->text(), QStringLiteral("tor_peronowy_1"));
  EXPECT_EQ(properties->label("SkladName")->text(), QStringLiteral("osobowy"));
  EXPECT_EQ(properties->label("VehicelsCount")->text(), QStringLiteral("1"));
  EXPECT_EQ(properties->label("CarsCount")->text(), QStringLiteral("2"));
  ASSERT_EQ(properties->tree()->topLevelItemCount(), 1);
  EXPECT_EQ(properties->tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("EN57-1001ra"));

  const int other = rowOf(QStringLiteral("szlak"));
  ASSERT_GE(other, 0);
  select(other);
  EXPECT_TRUE(properties->label("TrackNameText")->text().startsWith(QStringLiteral("szlak")));
  EXPECT_EQ(properties->tree()->topLevelItem(0)->text(0), QStringLiteral("Brak"));
  EXPECT_EQ(properties->label("VehicelsCount")->text(), QStringLiteral("0"));
  EXPECT_FALSE(properties->label("SkladName")->isEnabled());

  // Closing the properties raises the button; closing the list closes the properties too.
  properties->close();
  EXPECT_FALSE(list->propertiesButton()->isChecked());
  list->propertiesButton()->click();
  ASSERT_TRUE(properties->isVisible());
  list->close();
  EXPECT_FALSE(properties->isVisible());
  EXPECT_EQ(closedCount, 1);
}

// Pixels of a label's picture whose colour leans clearly to red (the maroon captions) or to
// green (the trainset's); a disabled caption has none of either.
int TintedPixels(QWidget* w, bool red) {
  const QImage picture = w->grab().toImage();
  int n = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y);
      const int tint =
          red ? qRed(p) - std::max(qGreen(p), qBlue(p)) : qGreen(p) - std::max(qRed(p), qBlue(p));
      n += tint > 40;
    }
  }
  return n;
}

TEST_F(TrackListWindowTest, PropertiesCaptionsWithNothingToShowLookDisabled) {
  const auto caption = [this](const char* text) {
    for (QLabel* l : properties->findChildren<QLabel*>()) {
      if (l->text() == QString::fromUtf8(text)) return l;
    }
    ADD_FAILURE() << "no caption " << text;
    return static_cast<QLabel*>(nullptr);
  };
  properties->show();
  struct Case {
    const char* track;
    bool switchBranch, trainset;
  };
  for (const Case& c : {Case{"tor_peronowy_1", false, true}, Case{"zwrotnica_1", true, false}}) {
    SCOPED_TRACE(c.track);
    properties->ShowTrackProperties(c.track);
    for (const char* text : {"P3:", "Dla zwrotnicy:", "Długość P1-P3:", "Nachylenie |P1-P3|:"}) {
      QLabel* l = caption(text);
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->isEnabled(), c.switchBranch) << text;
      EXPECT_EQ(TintedPixels(l, true) > 0, c.switchBranch) << text;
    }
    QLabel* train = caption("Nazwa składu:");
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->isEnabled(), c.trainset);
    EXPECT_EQ(TintedPixels(train, false) > 0, c.trainset);
  }
}

TEST_F(TrackListWindowTest, KeyHeldInTheListMovesTheMapOnceOnRelease) {
  list->showOnMapButton()->click();
  ASSERT_TRUE(list->showOnMapButton()->isChecked());
  select(0);
  ASSERT_EQ(repaints.size(), 1u);
  repaints.clear();

  QListView* view = list->listView();
  view->setFocus();
  for (int i = 0; i < 3; ++i) QTest::keyPress(view, Qt::Key_Down);
  EXPECT_TRUE(repaints.empty());
  EXPECT_EQ(list->statusText(),
            QStringLiteral("Tor: ") + QString::fromStdString(list->SelectedTrackName()));
  QTest::keyRelease(view, Qt::Key_Down);
  ASSERT_EQ(repaints.size(), 1u);
  EXPECT_FALSE(doc.trackListBusy);
  const auto target = FindShowTrackTarget(doc.scenery().tracks, list->SelectedTrackName());
  ASSERT_TRUE(target);
  EXPECT_EQ(repaints.back(), FinalTrackView(*target));
  // The release went on to the main window's key handler.
  EXPECT_EQ(keys, std::vector<int>{Qt::Key_Down});
}

TEST_F(TrackListWindowTest, AnimatedZoomRepaintsEveryStepFromTheWholeScenery) {
  list->animateZoomButton()->click();
  EXPECT_TRUE(animate);
  const int peron = rowOf(QStringLiteral("tor_peronowy_1"));
  ASSERT_GE(peron, 0);
  select(peron);  // nothing moves: the map follows the list only when asked to
  ASSERT_TRUE(repaints.empty());
  // A double click on the entry.
  emit list->listView()->doubleClicked(list->listView()->model()->index(peron, 0));
  const SceneryExtents whole = doc.scenery().extents;
  ASSERT_GE(repaints.size(), 3u);
  EXPECT_FLOAT_EQ(repaints.front().maxX - repaints.front().minX, whole.maxX - whole.minX);
  for (std::size_t i = 1; i + 1 < repaints.size(); ++i) {
    EXPECT_NEAR(repaints[i].maxX - repaints[i].minX,
                (repaints[i - 1].maxX - repaints[i - 1].minX) * 9 / 16, 0.01);
  }
  const auto target = FindShowTrackTarget(doc.scenery().tracks, "tor_peronowy_1");
  EXPECT_EQ(repaints.back(), FinalTrackView(*target));
  EXPECT_EQ(list->statusText(), QStringLiteral("Tor: tor_peronowy_1"));

  list->setAnimateZoomButton(false);
  EXPECT_FALSE(list->animateZoomButton()->isChecked());
}

TEST_F(TrackListWindowTest, FilterNarrowsTheListAndKeepsTheSelection) {
  const int all = static_cast<int>(list->shownEntries().size());
  const int peron = rowOf(QStringLiteral("tor_peronowy_1"));
  select(peron);
  QTest::keyClicks(list->filterField(), QStringLiteral("PERON"));
  const QStringList shown = list->shownEntries();
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_LT(shown.size(), all);
  for (const QString& s : shown)
    EXPECT_TRUE(s.contains(QStringLiteral("peron"))) << s.toStdString();
  EXPECT_EQ(list->SelectedTrackName(), "tor_peronowy_1");
  // Text that no entry holds leaves nothing selected, and the properties button off.
  QTest::keyClicks(list->filterField(), QStringLiteral("xyz"));
  EXPECT_TRUE(list->shownEntries().isEmpty());
  EXPECT_EQ(list->SelectedTrackName(), "");
  EXPECT_FALSE(list->propertiesButton()->isEnabled());
  list->filterField()->clear();
  EXPECT_EQ(static_cast<int>(list->shownEntries().size()), all);
}

// A scenery of one straight 1000-metre track at 100 km/h with nothing else.
class SceneryPropertiesWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path file = folder.path() / "jeden.scn";
    std::ofstream(file) << test::Straight("t1", {0, 0, 0}, {0, 0, 1000}, "100");
    test::ScriptedInteraction ui;
    ASSERT_EQ(doc.load(file, ui).status, LoadOutcome::Status::Loaded);
  }
  test::TempFolder folder;
  SceneryDocument doc;
  CursorSlots cursors;
  ColorScheme colors;
};

TEST_F(SceneryPropertiesWindowTest, ComputesOncePerLoad) {
  TSceneryProperytyForm form(doc, colors, cursors);
  form.show();
  EXPECT_EQ(form.computations(), 1);
  EXPECT_EQ(form.label("TrackCount")->text(), QStringLiteral("1"));
  EXPECT_EQ(form.label("TrackLength")->text(), QStringLiteral("1,0"));
  EXPECT_EQ(form.label("SrVel")->text(), QStringLiteral("100 km/h"));
  EXPECT_EQ(form.label("SrElevation")->text(), QStringLiteral("0‰"));
  EXPECT_EQ(form.label("RoadCount")->text(), QStringLiteral("0"));
  EXPECT_TRUE(form.label("FileName")->text().endsWith(QStringLiteral("jeden.scn")));
  form.speedSlider()->setValue(form.speedSlider()->maximum() / 2);
  const int position = form.speedSlider()->value();
  form.hide();
  form.show();
  EXPECT_EQ(form.computations(), 1);
  EXPECT_EQ(form.speedSlider()->value(), position);
  // A load marks the statistics stale: the next opening computes them again.
  test::ScriptedInteraction ui;
  doc.load(doc.scenery().fileName, ui);
  form.hide();
  form.show();
  EXPECT_EQ(form.computations(), 2);
}

TEST_F(SceneryPropertiesWindowTest, SpeedHistogramBarsAndTheirScale) {
  TSceneryProperytyForm form(doc, colors, cursors);
  form.show();
  // Class 100 km/h has its centre at bar 219 (x 229); the largest centre after it is bar 221
  // with a quarter of the length, so the slider starts at a scale of 250 + 11 m.
  ASSERT_EQ(form.speedSlider()->maximum(), 1000);
  EXPECT_EQ(form.speedSlider()->value(), 1000 - 250 - 10);
  const QImage& picture = form.speedPicture();
  const auto colorOfBar = [&](int bar) {
    return RampColor(SpeedRamp(colors), colors.Track, 0, 350, static_cast<float>(bar));
  };
  const auto pixel = [&](int x, int y) { return picture.pixel(x, y) & 0xFFFFFF; };
  // Bar 221: 250 m of 261 m → 200 pixels high: rows 9..208.
  EXPECT_EQ(pixel(231, 208), colorOfBar(221) & 0xFFFFFF);
  EXPECT_EQ(pixel(231, 10), colorOfBar(221) & 0xFFFFFF);
  EXPECT_NE(pixel(231, 5), colorOfBar(221) & 0xFFFFFF);
  // Bar 219 runs over the top: dashed up to row 0, so it has gaps.
  int on = 0, off = 0;
  for (int y = 0; y < 209; ++y) (pixel(229, y) == (colorOfBar(219) & 0xFFFFFF) ? on : off)++;
  EXPECT_GT(on, 50);
  EXPECT_GT(off, 20);
  int onNearTheTop = 0;
  for (int y = 0; y < 8; ++y) onNearTheTop += pixel(229, y) == (colorOfBar(219) & 0xFFFFFF);
  EXPECT_GT(onNearTheTop, 0);
  // Far from the track's class no bar is drawn.
  EXPECT_EQ(pixel(40, 150), 0xFFFFFFu);

  // The slider at the top shows the whole range: the peak bar is solid and reaches row 0.
  form.speedSlider()->setValue(1);
  for (int y = 0; y < 209; ++y) ASSERT_EQ(pixel(229, y), colorOfBar(219) & 0xFFFFFF) << y;
  EXPECT_NE(pixel(231, 150), colorOfBar(221) & 0xFFFFFF);  // 250 m of 1000 m: 52 pixels
  EXPECT_EQ(pixel(231, 160), colorOfBar(221) & 0xFFFFFF);
}

}  // namespace
}  // namespace ktv
