/*
 * Tests for setting a submap's rectangle by corner clicks and for adding, finding and picking up
 * its labels. A SubmapDocument keeps label changes relative to its origin, while the Map holds
 * labels at full map coordinates, so one add or pick-up has to keep two lists in step. Label and
 * Rectangle build the input, and Lines turns a list into its written form, so that one comparison
 * covers place, size, justification, type, text and order.
 */
#include "cvsub/model/SubmapEditing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The written line has the fields in the order x, y, size, justification, type, text. Label(3.25,
// 0.5, "", 2, 1, 1) is therefore written as 3.25 0.5 2 1 1 with a space at the end, where the
// empty text follows.
MapLabel Label(double x, double y, const std::string& text, int size = 1, int justification = 0, int type = 0) {
  MapLabel label;
  label.x = x;
  label.y = y;
  label.size = size;
  label.justification = justification;
  label.type = type;
  label.text = text.c_str();
  return label;
}

// Each label as its file line, without the line end.
std::vector<std::string> Lines(const List<MapLabel>& labels) {
  std::vector<std::string> lines;
  for (auto* node = labels.first; node; node = node->next) {
    std::ostringstream out;
    node->value.Write(out);
    std::string line = out.str();
    line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

SubmapDocument Rectangle(int column, int row, int width, int height) {
  SubmapDocument document;
  document.masterMapName = "Brackwater.map";
  document.originColumn = column;
  document.originRow = row;
  document.width = width;
  document.height = height;
  return document;
}

// A top-left click keeps the right and bottom edges: (5, 4) gives origin (4, 4), width 12 - 4 = 8
// and height 11 - 4 = 7. A bottom-right click keeps the origin and counts both end hexes: (20, 15)
// gives 20 - 2 + 1 = 19 by 15 - 3 + 1 = 13.
TEST(SubmapEditing, CornerClicks) {
  struct Case {
    const char* what;
    bool topLeft;
    int column, row;
    bool changed;
    int originColumn, originRow, width, height;
  };
  // Each from the rectangle at (2, 3), 10 by 8: columns 2-11, rows 3-10.
  const Case cases[] = {
      {"left click on an odd column takes the even one left of it", true, 5, 4, true, 4, 4, 8, 7},
      {"left click on column 0", true, 0, 0, true, 0, 0, 12, 11},
      {"left click at the right edge", true, 12, 4, false, 2, 3, 10, 8},
      {"left click on odd column 11 inside the rectangle", true, 11, 4, true, 10, 4, 2, 7},
      {"left click below the rectangle", true, 4, 11, false, 2, 3, 10, 8},
      {"right click grows the rectangle", false, 20, 15, true, 2, 3, 19, 13},
      {"right click on the origin gives one hex", false, 2, 3, true, 2, 3, 1, 1},
      {"right click left of the origin", false, 1, 6, false, 2, 3, 10, 8},
      {"right click above the origin", false, 6, 2, false, 2, 3, 10, 8},
  };
  for (const Case& c : cases) {
    // A new document for each case, so that no click builds on the one before.
    SubmapDocument document = Rectangle(2, 3, 10, 8);
    const bool changed = c.topLeft ? SetTopLeftCorner(document, c.column, c.row)
                                   : SetBottomRightCorner(document, c.column, c.row);
    EXPECT_EQ(changed, c.changed) << c.what;
    // The rectangle is compared for refused clicks too, since a refusal must leave it as it was.
    EXPECT_EQ(document.originColumn, c.originColumn) << c.what;
    EXPECT_EQ(document.originRow, c.originRow) << c.what;
    EXPECT_EQ(document.width, c.width) << c.what;
    EXPECT_EQ(document.height, c.height) << c.what;
  }
}

TEST(SubmapEditing, LabelsKeepTheirMasterPlaceWhenTheTopLeftCornerMoves) {
  SubmapDocument document = Rectangle(4, 4, 10, 10);
  document.labels.Append(Label(1.5, 2.5, "Mill"));
  document.labels.Append(Label(3.25, 0.5, "", 2, 1, 1));
  ASSERT_TRUE(SetTopLeftCorner(document, 7, 6));  // to column 6, row 6
  // The origin moved by (2, 2), so 1.5 becomes -0.5 and 0.5 becomes -1.5. A label that falls
  // outside the smaller rectangle is kept, with negative coordinates.
  EXPECT_EQ(Lines(document.labels), (std::vector<std::string>{"-0.5 0.5 1 0 0 Mill", "1.25 -1.5 2 1 1 "}));
  // Going from (6, 6) to (0, 1) adds 6 to x and 5 to y. The labels that had gone negative come
  // back inside, which shows that nothing was dropped or clamped on the way.
  ASSERT_TRUE(SetTopLeftCorner(document, 0, 1));
  EXPECT_EQ(Lines(document.labels), (std::vector<std::string>{"5.5 5.5 1 0 0 Mill", "7.25 3.5 2 1 1 "}));
  EXPECT_EQ(document.width, 14);
  EXPECT_EQ(document.height, 13);
}

TEST(SubmapEditing, AddedLabelsGoInTextOrderAfterEqualTexts) {
  SubmapDocument document = Rectangle(2, 1, 10, 10);
  Map map(20, 20);
  for (const char* text : {"Bridge", "Ford", "Bridge", "", "Alder"}) AddSubmapLabel(document, map, Label(5.5, 4.5, text));
  EXPECT_EQ(Lines(map.labels), (std::vector<std::string>{"5.5 4.5 1 0 0 ", "5.5 4.5 1 0 0 Alder",
                                                         "5.5 4.5 1 0 0 Bridge", "5.5 4.5 1 0 0 Bridge",
                                                         "5.5 4.5 1 0 0 Ford"}));
  // The same order as in the map, with the origin (2, 1) taken off: 5.5 - 2 = 3.5 and 4.5 - 1 =
  // 3.5.
  EXPECT_EQ(Lines(document.labels), (std::vector<std::string>{"3.5 3.5 1 0 0 ", "3.5 3.5 1 0 0 Alder",
                                                              "3.5 3.5 1 0 0 Bridge", "3.5 3.5 1 0 0 Bridge",
                                                              "3.5 3.5 1 0 0 Ford"}));
}

TEST(SubmapEditing, PickingUpCancelsAnAdditionOrTakesTheMasterLabelAway) {
  SubmapDocument document = Rectangle(2, 2, 10, 10);
  Map map(20, 20);
  // Appended straight to the map, so the document has no record of it and it counts as a master
  // label.
  map.labels.Append(Label(6.5, 6.5, "Ottersby", 2, 1, 0));
  AddSubmapLabel(document, map, Label(9.5, 9.5, "New Mill"));
  MapLabel picked;

  // The label added in this submap: its addition is forgotten.
  ASSERT_TRUE(PickUpSubmapLabel(document, map, 9.4, 9.6, picked));
  EXPECT_STREQ(picked.text.c_str(), "New Mill");
  EXPECT_TRUE(document.labels.IsEmpty());

  // A master label: an empty-text change at its relative place, size, justification and type.
  ASSERT_TRUE(PickUpSubmapLabel(document, map, 0, 0, picked));  // any distance counts
  EXPECT_STREQ(picked.text.c_str(), "Ottersby");
  EXPECT_EQ(Lines(document.labels), std::vector<std::string>{"4.5 4.5 2 1 0 "});
  EXPECT_TRUE(map.labels.IsEmpty());

  // Nothing left to pick up.
  EXPECT_FALSE(PickUpSubmapLabel(document, map, 6.5, 6.5, picked));
  // The recorded removal is still there: an empty-text entry in the document is not itself
  // something to pick up.
  EXPECT_EQ(document.labels.Count(), 1);
}

TEST(SubmapEditing, APickUpOfAMasterLabelAfterAnEqualOneWasAddedCancelsTheAddition) {
  // An added label equal to a master label (same place and text): the pick-up
  // finds the document's copy first, as the editor's rule says.
  SubmapDocument document = Rectangle(0, 0, 10, 10);
  Map map(20, 20);
  map.labels.Append(Label(3.5, 3.5, "Keep"));
  AddSubmapLabel(document, map, Label(3.5, 3.5, "Keep"));
  MapLabel picked;
  ASSERT_TRUE(PickUpSubmapLabel(document, map, 3.5, 3.5, picked));
  EXPECT_TRUE(document.labels.IsEmpty());
  EXPECT_EQ(map.labels.Count(), 1);
}

// Equal distances go to the label that was appended first. At (2, 4) the three labels are each 2
// away, so the first wins; at (-100, -100) the first is just nearer than the third, with squared
// distances of 20808 and 20816.
TEST(SubmapEditing, NearestLabelByDistanceWithTiesToTheEarlierOne) {
  List<MapLabel> labels;
  EXPECT_EQ(FindNearestLabel(labels, 1, 1), nullptr);
  labels.Append(Label(2, 2, "first"));
  labels.Append(Label(4, 4, "second"));
  labels.Append(Label(0, 4, "third"));
  struct Case {
    double x, y;
    const char* nearest;
  };
  const Case cases[] = {
      {3, 3, "first"},   // first and second equally far
      {2, 4, "first"},  // all three equally far: the earliest
      {3.1, 3.1, "second"},
      {0.4, 3.9, "third"},
      {-100, -100, "first"},
  };
  for (const Case& c : cases) {
    auto* node = FindNearestLabel(labels, c.x, c.y);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->value.text.c_str(), c.nearest) << c.x << "," << c.y;
  }
}

}  // namespace
