#include <gtest/gtest.h>

#include "tests/support/QtPrinting.h"
#include "tools/EditorCommand.h"

namespace ktv {
namespace {

TEST(ExpandEditor, ReplacesEveryPlaceholderWithThePathAsWritten) {
  struct Case {
    QString param, expected;
  };
  const QString file = QStringLiteral("C:\\Scenerie\\a b.scn");
  const Case cases[] = {
      {"", "C:\\Scenerie\\a b.scn"},
      {"%f", "C:\\Scenerie\\a b.scn"},
      {"-n \"%f\"", "-n \"C:\\Scenerie\\a b.scn\""},
      {"%f %f", "C:\\Scenerie\\a b.scn C:\\Scenerie\\a b.scn"},
      {"%F -x", "%F -x"},
      {"%%f", "%C:\\Scenerie\\a b.scn"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandEditorParameters(c.param, file), c.expected);
  // The inserted path is not searched again.
  EXPECT_EQ(ExpandEditorParameters("%f.", "x%f"), "x%f.");
}

TEST(EditorCaptions, NumberedNamesAndUndefinedSlots) {
  EXPECT_EQ(EditorCaption(0, "Notatnik"), "1. Notatnik");
  EXPECT_EQ(EditorCaption(3, ""), "4. (!Niezdefiniowany)");
  EXPECT_EQ(EditorCaption(8, "Kate"), "9. Kate");

  EXPECT_EQ(EditorsMenuEntry(0, {"Kate", "/usr/bin/kate", "-n %f"}),
            (EditorMenuEntry{"1. Kate", "/usr/bin/kate -n %f", true}));
  // A defined slot with an empty template still shows the blank between program and parameters.
  EXPECT_EQ(EditorsMenuEntry(1, {"Vi", "/usr/bin/vi", ""}),
            (EditorMenuEntry{"2. Vi", "/usr/bin/vi ", true}));
  // Without a name the slot is not offered, whatever it holds.
  EXPECT_EQ(EditorsMenuEntry(4, {"", "/usr/bin/vi", "%f"}),
            (EditorMenuEntry{"5. (!Niezdefiniowany)", "", false}));
}

TEST(InsertPlaceholder, ReplacesTheSelectionOrInsertsAtTheCaret) {
  int caret = -1;
  EXPECT_EQ(InsertPlaceholder("-s %s -v %v", 3, 2, "%p", &caret), "-s %p -v %v");
  EXPECT_EQ(caret, 5);
  EXPECT_EQ(InsertPlaceholder("-s  -v", 3, 0, "%s", &caret), "-s %s -v");
  EXPECT_EQ(caret, 5);
  EXPECT_EQ(InsertPlaceholder("", 0, 0, "%f"), "%f");
  EXPECT_EQ(InsertPlaceholder("abc", 10, 5, "%v"), "abc%v");
  EXPECT_EQ(InsertPlaceholder("abc", 1, 10, "%v"), "a%v");
}

}  // namespace
}  // namespace ktv
