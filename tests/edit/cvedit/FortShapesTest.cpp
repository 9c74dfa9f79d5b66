// The fort dialogs' shape tables, written out once more from the design, and
// the two rules between a row and a record: the inside button a record opens
// with and the inside sides OK stores.

#include <gtest/gtest.h>

#include "FortShapes.h"

using namespace cvedit;

namespace {

// Zero stands for "no button" in both directions: the tests pass it to InsideSidesOnOk as the
// checked button and expect it back from InsideButtonOnOpening when nothing is to be checked.
constexpr int kNone = 0;  // no inside button checked
constexpr const char* kHidden = nullptr;

// One design row, found in the real table by its radio id and then tried both ways: button to
// stored sides on OK, and stored sides to button on opening. The last two members are separate
// fallbacks and need not name the same button. Row 1017 stores its second value, 48, when nothing
// is checked, yet opens with the first button on unknown sides.
struct ExpectedRow {
  FortKind kind;
  int radio;
  uint32_t direction;
  const char* first;
  const char* second;
  uint32_t firstValue, secondValue;
  uint32_t storedWithoutChoice;  // OK with no inside button checked
  int openedOutsideRow;          // the button a record with other inside sides opens with
};

// The values are sums of side bits, so 57 is 32 + 16 + 8 + 1. A hidden button has the value 0
// here, and a visible one has a value above 0; the test relies on that to tell them apart.
const ExpectedRow kRows[] = {
    {FortKind::Wall, 1005, 1, kHidden, "Left is Inside", 0, 57, 57, kSecondInsideId},
    {FortKind::Wall, 1009, 8, "Down is Inside", "Up is Inside", 8, 35, 35, kSecondInsideId},
    {FortKind::Wall, 1007, 2, "Down is Inside", "Up is Inside", 28, 1, 28, kFirstInsideId},
    {FortKind::Wall, 1011, 16, "Right is Inside", kHidden, 15, 0, 15, kFirstInsideId},
    {FortKind::Wall, 1008, 32, "Down is Inside", "Up is Inside", 24, 3, 24, kFirstInsideId},
    {FortKind::Wall, 1012, 4, "Down is Inside", "Up is Inside", 12, 33, 12, kFirstInsideId},
    {FortKind::Wall2, 1017, 1, "Right is Inside", "Left is Inside", 6, 48, 48, kFirstInsideId},
    {FortKind::Wall2, 1022, 8, "Down is Inside", "Up is Inside", 24, 3, 3, kFirstInsideId},
    {FortKind::Wall2, 1020, 2, "Down is Inside", "Up is Inside", 12, 33, 33, kFirstInsideId},
    {FortKind::Wall2, 1019, 16, "Right is Inside", "Left is Inside", 6, 48, 48, kFirstInsideId},
    {FortKind::Wall2, 1021, 32, "Down is Inside", "Up is Inside", 24, 3, 3, kFirstInsideId},
    {FortKind::Wall2, 1018, 4, "Down is Inside", "Up is Inside", 12, 33, 33, kFirstInsideId},
    {FortKind::Gate, 1027, 1, "Down Inside", "Up is Inside", 12, 33, 12, kFirstInsideId},
    {FortKind::Gate, 1028, 8, "Right is Inside", "Left is Inside", 6, 48, 6, kFirstInsideId},
    {FortKind::Gate, 1030, 2, "Down is Inside", "Up is Inside", 24, 3, 24, kFirstInsideId},
    {FortKind::Gate, 1031, 16, "Down is Inside", "Up is Inside", 24, 3, 24, kFirstInsideId},
    {FortKind::Gate, 1032, 32, "Down is Inside", "Up is Inside", 12, 33, 12, kFirstInsideId},
    {FortKind::Gate, 1029, 4, "Right is Inside", "Left is Inside", 6, 48, 6, kFirstInsideId},
    {FortKind::Tower, 1036, 1, kHidden, "Left is Inside", 0, 57, 57, kSecondInsideId},
    {FortKind::Tower, 1037, 2, "Down is Inside", "Up is Inside", 28, 1, 28, kFirstInsideId},
    {FortKind::Tower, 1039, 4, "Down is Inside", "Up is Inside", 12, 33, 12, kFirstInsideId},
    {FortKind::Tower, 1038, 8, "Down is Inside", "Up is Inside", 8, 35, 35, kSecondInsideId},
    {FortKind::Tower, 1040, 16, "Right is Inside", kHidden, 15, 0, 15, kFirstInsideId},
    {FortKind::Tower, 1041, 32, "Down is Inside", "Up is Inside", 24, 3, 24, kFirstInsideId},
    {FortKind::Tower2, 1044, 1, "Right is Inside", "Left is Inside", 2, 56, 56, kSecondInsideId},
    {FortKind::Tower2, 1045, 2, "Right is Inside", "Left is Inside", 6, 48, 48, kSecondInsideId},
    {FortKind::Tower2, 1047, 4, "Right is Inside", "Left is Inside", 4, 49, 49, kSecondInsideId},
    {FortKind::Tower2, 1046, 8, "Right is Inside", "Left is Inside", 6, 48, 48, kSecondInsideId},
    {FortKind::Tower2, 1048, 16, "Right is Inside", "Left is Inside", 14, 32, 32, kFirstInsideId},
    {FortKind::Tower2, 1049, 32, "Right is Inside", "Left is Inside", 7, 16, 16, kFirstInsideId},
};

// Indexed by the number of the FortKind, because the test casts its loop counter to that type. The
// order must follow the enumeration.
const int kNoneRadios[kFortKindCount] = {1013, 1023, 1033, 1042, 1050};

// The row of a table that carries the radio button.
int RowOf(const FortShapeTable& table, int radio) {
  for (int row = 0; row < kFortShapeCount; ++row) {
    if (table.rows[static_cast<std::size_t>(row)].radioId == radio) return row;
  }
  // Callers must check for -1 before they index, since the cast to std::size_t would turn it into
  // a huge number.
  return -1;
}

std::string Text(const char* text) { return text ? text : "(hidden)"; }

// Only the direction and the inside sides vary. The third member stays at 100, and no expectation
// here looks at it.
FortRecord Record(uint32_t direction, uint32_t inside) {
  return {DirectionSet(direction), DirectionSet(inside), 100};
}

}  // namespace

TEST(FortShapesTest, EveryRowHasItsLabelsValuesAndInsideRules) {
  for (const ExpectedRow& expected : kRows) {
    // The rows share the same assertions, so the radio id in the trace tells which one failed.
    SCOPED_TRACE(expected.radio);
    const FortShapeTable& table = FortShapesOf(expected.kind);
    const int row = RowOf(table, expected.radio);
    // ASSERT leaves the test at once, which keeps a missing row from being used as an index below.
    ASSERT_GE(row, 0);
    const FortShapeRow& shape = table.rows[static_cast<std::size_t>(row)];
    EXPECT_EQ(shape.direction, expected.direction);
    EXPECT_EQ(Text(shape.firstText), Text(expected.first));
    EXPECT_EQ(Text(shape.secondText), Text(expected.second));

    // OK with each inside button, a hidden one included, and with none.
    EXPECT_EQ(InsideSidesOnOk(table, row, kNoInsideId), 0u);
    EXPECT_EQ(InsideSidesOnOk(table, row, kFirstInsideId), expected.firstValue);
    EXPECT_EQ(InsideSidesOnOk(table, row, kSecondInsideId), expected.secondValue);
    // The fallback differs by dialog: wall 1007 stores its first value, 28, while 1020 in the
    // second wall dialog stores its second, 33.
    EXPECT_EQ(InsideSidesOnOk(table, row, kNone), expected.storedWithoutChoice);

    // Opening on a record of the shape.
    EXPECT_EQ(FortShapeRowOf(table, Record(expected.direction, 0)), row);
    // Inside sides of 0 must open with "No Inside" even in a row such as 1005, whose hidden first
    // button also has the value 0. Matching the two values before testing for 0 would pick the
    // hidden button.
    EXPECT_EQ(InsideButtonOnOpening(table, row, Record(expected.direction, 0)), kNoInsideId);
    // A hidden button's 0 is skipped because such a record is the "No Inside" case just checked.
    if (expected.firstValue != 0) {
      EXPECT_EQ(InsideButtonOnOpening(table, row, Record(expected.direction, expected.firstValue)), kFirstInsideId);
    }
    if (expected.secondValue != 0) {
      EXPECT_EQ(InsideButtonOnOpening(table, row, Record(expected.direction, expected.secondValue)), kSecondInsideId);
    }
    // 63 (all six sides) is in no row.
    EXPECT_EQ(InsideButtonOnOpening(table, row, Record(expected.direction, 63)), expected.openedOutsideRow);
  }
}

// Covers what the expected rows leave out: the "None" row of each dialog and a record that matches
// no row.
TEST(FortShapesTest, NoneAndUnknownDirections) {
  for (int kind = 0; kind < kFortKindCount; ++kind) {
    SCOPED_TRACE(kind);
    const FortShapeTable& table = FortShapesOf(FortKind(kind));
    const int none = RowOf(table, kNoneRadios[kind]);
    // "None" has to be the last row. The assertion also stops the test before -1 could be used as
    // an index.
    ASSERT_EQ(none, kFortShapeCount - 1);
    EXPECT_EQ(table.rows[static_cast<std::size_t>(none)].direction, DirectionSet::None);
    // "None" opens with "No Inside" too, except in the more fort towers dialog.
    EXPECT_EQ(InsideButtonOnOpening(table, none, Record(DirectionSet::None, 0)),
              FortKind(kind) == FortKind::Tower2 ? kNone : kNoInsideId);
    // Whatever button is checked, a fort without a direction stores no inside sides.
    for (int button : {kNone, kNoInsideId, kFirstInsideId, kSecondInsideId}) {
      EXPECT_EQ(InsideSidesOnOk(table, none, button), 0u);
    }
    // A direction of none of the seven rows (56 stands on three sides).
    EXPECT_EQ(FortShapeRowOf(table, Record(56, 56)), -1);
    // The row -1 that FortShapeRowOf gives for an unknown direction may be passed straight on, so
    // InsideButtonOnOpening has to answer it without reading a row. The direction 56 is 8 + 16 +
    // 32, while the rows above hold one side bit each.
    EXPECT_EQ(InsideButtonOnOpening(table, -1, Record(56, 56)), kNone);
  }
}

TEST(FortShapesTest, TheTablesNameTheirDialogs) {
  // The control ids belong to each table and cannot be shared constants: the hold field is 1016 in
  // the first wall dialog but 1015 in the other four, and both tower dialogs use 1043 for
  // strength.
  const struct {
    FortKind kind;
    int command;
    const char* templateName;
    const char* caption;
    int strength, hold;
  } expected[] = {
      {FortKind::Wall, 506, "WallDialog", "Fort Wall Dialog", 1014, 1016},
      {FortKind::Wall2, 507, "Wall2Dialog", "More Fort Walls Dialog", 1024, 1015},
      {FortKind::Gate, 508, "GateDialog", "Fort Gate Dialog", 1034, 1015},
      {FortKind::Tower, 509, "TowerDialog", "Fort Tower Dialog", 1043, 1015},
      {FortKind::Tower2, 510, "Tower2Dialog", "More Fort Towers Dialog", 1043, 1015},
  };
  for (const auto& dialog : expected) {
    const FortShapeTable& table = FortShapesOf(dialog.kind);
    EXPECT_EQ(table.command, dialog.command);
    EXPECT_STREQ(table.templateName, dialog.templateName);
    EXPECT_STREQ(table.caption, dialog.caption);
    EXPECT_EQ(table.strengthId, dialog.strength);
    EXPECT_EQ(table.holdId, dialog.hold);
  }
}
