#include <gtest/gtest.h>

#include "tests/support/QtPrinting.h"
#include "tools/EditorCommand.h"

namespace ktv {
namespace {

TEST(ExpandEditor, ThePathIsAlwaysPartOfOneArgument) {
  struct Case {
    QString param;
    QStringList arguments;
  };
  const QString file = QStringLiteral("C:\\Scenerie\\Łódź \"nowa\"\\a b.scn");
  const Case cases[] = {
      {"", {file}},
      {"%f", {file}},
      // A template that quotes the placeholder itself gets the same single argument.
      {"-n \"%f\"", {"-n", file}},
      {"%f %f", {file, file}},
      {"--file=%f -x", {"--file=" + file, "-x"}},
      {"\"--title=Moja sceneria\" %f", {"--title=Moja sceneria", file}},
      {"%F -x", {"%F", "-x"}},
      {"%%f", {"%" + file}},
      {"-a \"\"", {"-a", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandEditorArguments(c.param, file), c.arguments) << c.param.toStdString();
  }
  // The inserted path is not searched again.
  EXPECT_EQ(ExpandEditorArguments("%f.", "x%f"), QStringList{"x%f."});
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
