/*
 * Holds the fort shapes as data and turns a record into dialog choices and back. FortShapeRowOf
 * finds the row for a record's direction, InsideButtonOnOpening picks the inside button for that
 * row, and InsideSidesOnOk gives the sides to store for the row and button chosen. The functions
 * keep no state and share the constant tables, so a change to a row alters both opening and
 * storing.
 */
#include "FortShapes.h"

namespace cvedit {

namespace {

constexpr const char* kHidden = nullptr;
// Names for the last two columns of a row, opensSecond and storesSecond. They are separate because
// a row may open with one side and store the other, as the "More Fort Walls" rows do.
constexpr bool kOpens2 = true, kOpens1 = false, kStores2 = true, kStores1 = false;

// FortShapesOf indexes this array by the FortKind value, so the tables must stay in enum order. In
// each table "None" must be the last row, since IsNoneRow goes by position, and directions must
// not repeat, since the lookup stops at the first match. The same direction means different shapes
// in different tables: 1 is "Left Point Junction" for Wall but "Left Hexside" for Wall2, so a
// record has to be read with the table of its own kind.
const std::array<FortShapeTable, kFortKindCount> kTables = {{
    {FortKind::Wall, 506, "WallDialog", "Fort Wall Dialog", "Fort Wall Direction", 1014, 1016, true,
     {{
         {1005, "Left Point Junction", 1, kHidden, "Left is Inside", 0, 57, kOpens2, kStores2},
         {1009, "Top Point Junction", 8, "Down is Inside", "Up is Inside", 8, 35, kOpens2, kStores2},
         {1007, "Bottom Point Junction", 2, "Down is Inside", "Up is Inside", 28, 1, kOpens1, kStores1},
         {1011, "Right Point Junction", 16, "Right is Inside", kHidden, 15, 0, kOpens1, kStores1},
         {1008, "Down Right", 32, "Down is Inside", "Up is Inside", 24, 3, kOpens1, kStores1},
         {1012, "Up Right", 4, "Down is Inside", "Up is Inside", 12, 33, kOpens1, kStores1},
         {1013, "None", 64, kHidden, kHidden, 0, 0, kOpens1, kStores1},
     }}},
    {FortKind::Wall2, 507, "Wall2Dialog", "More Fort Walls Dialog", "Fort Wall Directions", 1024, 1015, true,
     {{
         {1017, "Left Hexside", 1, "Right is Inside", "Left is Inside", 6, 48, kOpens1, kStores2},
         {1022, "Partial Up Left", 8, "Down is Inside", "Up is Inside", 24, 3, kOpens1, kStores2},
         {1020, "Partial Down Left", 2, "Down is Inside", "Up is Inside", 12, 33, kOpens1, kStores2},
         {1019, "Right Hexside", 16, "Right is Inside", "Left is Inside", 6, 48, kOpens1, kStores2},
         {1021, "Partial Down Right", 32, "Down is Inside", "Up is Inside", 24, 3, kOpens1, kStores2},
         {1018, "Partial Up Right", 4, "Down is Inside", "Up is Inside", 12, 33, kOpens1, kStores2},
         {1023, "None", 64, kHidden, kHidden, 0, 0, kOpens1, kStores2},
     }}},
    {FortKind::Gate, 508, "GateDialog", "Fort Gate Dialog", "Fort Gate Direction", 1034, 1015, true,
     {{
         {1027, "Up Right", 1, "Down Inside", "Up is Inside", 12, 33, kOpens1, kStores1},
         {1028, "Right Hexside with Tower", 8, "Right is Inside", "Left is Inside", 6, 48, kOpens1, kStores1},
         {1030, "Down Right", 2, "Down is Inside", "Up is Inside", 24, 3, kOpens1, kStores1},
         {1031, "Down Right with Tower", 16, "Down is Inside", "Up is Inside", 24, 3, kOpens1, kStores1},
         {1032, "Up Right with Tower", 32, "Down is Inside", "Up is Inside", 12, 33, kOpens1, kStores1},
         {1029, "Left Hexside with Tower", 4, "Right is Inside", "Left is Inside", 6, 48, kOpens1, kStores1},
         {1033, "None", 64, kHidden, kHidden, 0, 0, kOpens1, kStores1},
     }}},
    {FortKind::Tower, 509, "TowerDialog", "Fort Tower Dialog", "Fort Tower Direction", 1043, 1015, true,
     {{
         {1036, "Left Point Junction", 1, kHidden, "Left is Inside", 0, 57, kOpens2, kStores2},
         {1037, "Bottom Point Junction", 2, "Down is Inside", "Up is Inside", 28, 1, kOpens1, kStores1},
         {1039, "Down Left", 4, "Down is Inside", "Up is Inside", 12, 33, kOpens1, kStores1},
         {1038, "Top Point Junction", 8, "Down is Inside", "Up is Inside", 8, 35, kOpens2, kStores2},
         {1040, "Right Point Junction", 16, "Right is Inside", kHidden, 15, 0, kOpens1, kStores1},
         {1041, "Down Right", 32, "Down is Inside", "Up is Inside", 24, 3, kOpens1, kStores1},
         {1042, "None", 64, kHidden, kHidden, 0, 0, kOpens1, kStores1},
     }}},
    {FortKind::Tower2, 510, "Tower2Dialog", "More Fort Towers Dialog", "Fort Tower Direction", 1043, 1015, false,
     {{
         {1044, "Curve Bottom Right", 1, "Right is Inside", "Left is Inside", 2, 56, kOpens2, kStores2},
         {1045, "Left Hexside", 2, "Right is Inside", "Left is Inside", 6, 48, kOpens2, kStores2},
         {1047, "Curve Top Right", 4, "Right is Inside", "Left is Inside", 4, 49, kOpens2, kStores2},
         {1046, "Right Hexside", 8, "Right is Inside", "Left is Inside", 6, 48, kOpens2, kStores2},
         {1048, "Curve Bottom Left", 16, "Right is Inside", "Left is Inside", 14, 32, kOpens1, kStores2},
         {1049, "Curve Top Left", 32, "Right is Inside", "Left is Inside", 7, 16, kOpens1, kStores2},
         {1050, "None", 64, kHidden, kHidden, 0, 0, kOpens1, kStores2},
     }}},
}};

bool IsNoneRow(int row) { return row == kFortShapeCount - 1; }

}  // namespace

const std::array<FortShapeTable, kFortKindCount>& AllFortShapes() { return kTables; }

const FortShapeTable& FortShapesOf(FortKind kind) { return kTables[static_cast<std::size_t>(kind)]; }

int FortShapeRowOf(const FortShapeTable& table, const FortRecord& record) {
  for (int row = 0; row < kFortShapeCount; ++row) {
    // The whole value must match, not single bits: 8 finds "Top Point Junction" in the Wall table,
    // while 9 finds nothing and gives -1.
    if (table.rows[static_cast<std::size_t>(row)].direction == record.sides.value) return row;
  }
  return -1;
}

int InsideButtonOnOpening(const FortShapeTable& table, int row, const FortRecord& record) {
  // Tested before the row is used as an index.
  if (row < 0) return 0;
  if (IsNoneRow(row)) return table.noneChecksNoInside ? kNoInsideId : 0;
  const FortShapeRow& shape = table.rows[static_cast<std::size_t>(row)];
  const uint32_t inside = record.facing.value;
  // Zero is tested before the row's values because a hidden button has the value 0. Otherwise a
  // Wall "Left Point Junction" with no inside would open with its hidden first button checked.
  if (inside == 0) return kNoInsideId;
  if (inside == shape.firstValue) return kFirstInsideId;
  if (inside == shape.secondValue) return kSecondInsideId;
  // The sides fit neither button, so the row's default is shown. For the Wall "Top Point Junction"
  // (8 and 35), sides of 5 open with the second button, and an OK without changes then stores 35
  // in place of 5.
  return shape.opensSecond ? kSecondInsideId : kFirstInsideId;
}

uint32_t InsideSidesOnOk(const FortShapeTable& table, int row, int insideButton) {
  // "None" stores no inside sides whichever button is checked, so a choice left over from another
  // shape has no effect.
  if (row < 0 || IsNoneRow(row)) return 0;
  const FortShapeRow& shape = table.rows[static_cast<std::size_t>(row)];
  switch (insideButton) {
    case kNoInsideId: return 0;
    // For a hidden button this is 0, as in the Wall "Left Point Junction", so a choice left
    // checked there stores the same as "No Inside".
    case kFirstInsideId: return shape.firstValue;
    case kSecondInsideId: return shape.secondValue;
    // Reached when no inside button is checked, for instance when the record matched no row and
    // the user then picked only a shape. "Left Hexside" of Wall2 then stores 48, its second value,
    // though unknown sides would open it with the first button; "Up Right" of Gate stores 12, its
    // first.
    default: return shape.storesSecond ? shape.secondValue : shape.firstValue;
  }
}

}  // namespace cvedit
