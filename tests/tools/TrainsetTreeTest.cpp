#include <gtest/gtest.h>

#include "tests/support/QtPrinting.h"
#include "tools/TrainsetTree.h"

namespace ktv {
namespace {

using K = VehicleKind;

// Three trainsets in reading order: one with a driver on its second locomotive, one of cars with
// a passenger, one without any occupied vehicle, and one whose track was not found.
class TrainsetTreeTest : public testing::Test {
 protected:
  TrainsetTreeTest() {
    track_.nameBytes = scenery_.arena.storeName("tor\xb3");  // "torł" in Windows-1250
    track_.nameLength = 4;
    scenery_.trainsets.push_back({"td1",
                                  &track_,
                                  {{"ET22", K::VehicleUnoccupied},
                                   {"EU07", K::VehicleOccupied},
                                   {"wagon", K::CarUnoccupied}}});
    scenery_.trainsets.push_back(
        {"os", &track_, {{"w1", K::CarUnoccupied}, {"w2", K::CarOccupied}}});
    scenery_.trainsets.push_back({"luz", &track_, {{"SM42", K::VehicleUnoccupied}}});
    scenery_.trainsets.push_back({"zgub", nullptr, {}});
  }
  TrackSegment track_;
  Scenery scenery_;
};

TEST_F(TrainsetTreeTest, ListsTheTrainsetsInFileOrderAfterGhostview) {
  const auto tree = BuildTrainsetNodes(scenery_, false);
  ASSERT_EQ(tree.size(), 5u);
  const std::pair<QString, int> roots[] = {
      {"ghostview", 4}, {"td1 (2+1)", 1}, {"os (0+2)", 3}, {"luz (1+0)", 0}, {"zgub (0+0)", 2}};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    EXPECT_EQ(tree[i].text, roots[i].first);
    EXPECT_EQ(tree[i].picture, roots[i].second) << i;
  }
  ASSERT_EQ(tree[1].children.size(), 3u);
  EXPECT_EQ(tree[1].children[0].text, "ET22");
  EXPECT_EQ(tree[1].children[1].text, "EU07");
  EXPECT_EQ(tree[1].children[1].picture, 1);
  EXPECT_EQ(tree[1].children[2].picture, 2);
  EXPECT_TRUE(tree[0].children.empty());

  // The author work mode names the track, or marks a trainset without one.
  const auto author = BuildTrainsetNodes(scenery_, true);
  EXPECT_EQ(author[1].text, "td1 na torł (2+1)");
  EXPECT_EQ(author[4].text, "zgub(!ERROR) (0+0)");
}

TEST_F(TrainsetTreeTest, SelectionRules) {
  const auto tree = BuildTrainsetNodes(scenery_, true);
  struct Case {
    TrainsetSelection selection;
    QString trainset, vehicle;
    bool canRun;
  };
  const Case cases[] = {
      {{-1, -1}, "", "", false},
      {{0, -1}, "ghostview", "ghostview", true},
      {{1, -1}, "td1", "EU07", true},  // the trainset drives its occupied vehicle
      {{1, 0}, "td1", "ET22", false},  // an unoccupied locomotive
      {{1, 1}, "td1", "EU07", true},
      {{2, -1}, "os", "w2", true},                             // a passenger car counts as occupied
      {{3, -1}, "luz", "", false},                             // nothing occupied
      {{4, -1}, "zgub(!ERROR)", "zgub(!ERROR) (0+0)", false},  // no vehicles: its own text
      {{9, -1}, "", "", false},
      {{1, 7}, "", "", false},
  };
  for (const Case& c : cases) {
    const std::string at =
        std::to_string(c.selection.root) + "/" + std::to_string(c.selection.child);
    EXPECT_EQ(SelectedTrainsetName(tree, c.selection), c.trainset) << at;
    EXPECT_EQ(SelectedVehicleName(tree, c.selection), c.vehicle) << at;
    EXPECT_EQ(CanRunWith(tree, c.selection), c.canRun) << at;
  }
  EXPECT_EQ(SelectionStatus(tree, {1, -1}), "Pociąg: td1; Pojazd: EU07");
}

}  // namespace
}  // namespace ktv
