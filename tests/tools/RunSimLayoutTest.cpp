#include <gtest/gtest.h>

#include "tests/support/QtPrinting.h"
#include "tools/RunSimLayout.h"

namespace ktv {
namespace {

TEST(RunSimLayout, TheTreeTakesTheGrowthAndTheRowsKeepToTheBottomRight) {
  for (const QSize client : {QSize(332, 333), kRunSimMinimumClient, QSize(900, 700)}) {
    const RunSimLayout l = RunSimFormLayout(client);
    const QRect area(QPoint(0, 0), client);
    // Design distances: the program row 3 pixels below the tree, the buttons 104 from the outer
    // right edge (96 from the client's), the parameter row 24 below the program row.
    EXPECT_EQ(l.runPathEdit.top(), l.tree.bottom() + 4);
    EXPECT_EQ(l.runButton.left(), client.width() - 96);
    EXPECT_EQ(l.paramEdit.top(), l.runPathEdit.top() + 24);
    EXPECT_EQ(l.statusBar.bottom(), client.height() - 1);
    EXPECT_LT(l.paramEdit.bottom(), l.statusBar.top());
    EXPECT_FALSE(l.runPathEdit.intersects(l.browseButton));
    EXPECT_FALSE(l.browseButton.intersects(l.runButton));
    EXPECT_FALSE(l.paramEdit.intersects(l.cancelButton));
    EXPECT_FALSE(l.runButton.intersects(l.cancelButton));
    EXPECT_TRUE(area.contains(l.runButton)) << client.width();
    // The parameter field ends under the browse button, whatever the caption before it needs.
    EXPECT_EQ(l.paramEdit.right(), l.browseButton.right());
    EXPECT_EQ(RunSimFormLayout(client, 80).paramEdit.right(), l.browseButton.right());
    EXPECT_GT(RunSimFormLayout(client, 80).paramEdit.left(), 4 + 80);
  }
  EXPECT_EQ(RunSimFormLayout({332, 333}).tree.height(), 264);
  EXPECT_EQ(RunSimFormLayout({432, 433}).tree.height(), 364);
}

}  // namespace
}  // namespace ktv
