// Units onto the map from the unit dialog by right clicks, and about the map
// by right clicks and the keypad; the Selection dialog's rows.

#include <algorithm>

#include "EditorFixture.h"
#include "UnitDialog.h"
#include "Units/Changes/UnitKinds.h"

namespace {

// These tests drive the editor's main window with simulated input and read the outcome from the
// game's stacks, the status bar and the unit dialog. A right click is a target hex stored in the
// map view followed by its callback, while menu and keypad actions go in as command numbers.
// StartOnBattle comes first in each test, since it opens the scenario and installs the modifier
// keys below. Those keys hold a reference to the fixture's control flag, so a test presses or
// releases Ctrl by assigning that flag.
struct HeldKeys : cvedit::ModifierKeys {
  explicit HeldKeys(bool& control) : control(control) {}
  bool IsControlDown() const override { return control; }
  bool IsRightAltDown() const override { return false; }
  bool& control;
};

class EditorPlacementTest : public EditorFixture {
 protected:
  cvedit::MainWindow& StartOnBattle() {
    auto& frame = Start();
    OpenFile("Scenarios/MorrowKeep.scn");
    Captions();
    frame.SetKeys(std::make_unique<HeldKeys>(control));
    // Starts from an unmodified document, so a later IsDirty() can only come from what the test
    // itself does.
    frame.SetDirty(false);
    return frame;
  }

  // A right click on the hex as the map view reports it.
  void RightClick(HexCoor hex) {
    // The callback takes no argument, so the hex has to be in the view before the call.
    View().targetHex = hex;
    View().rightClickCallback->Call();
    PumpFor(10);
  }

  // An empty hex with empty neighbours, off the map's edge.
  HexCoor QuietHex() {
    // The margin of two keeps the hex above on the map as well, which the Ctrl test uses as its
    // destination.
    for (int column = 2; column < Game().columns - 2; ++column) {
      for (int row = 2; row < Game().rows - 2; ++row) {
        // Of the neighbours it looks at the one in the row above. Exit hexes and hexes with a
        // bridge are passed over.
        if (Game().UnitsAt(column, row).IsEmpty() && Game().UnitsAt(column, row - 1).IsEmpty() &&
            !Game().IsExitHex(column, row) && !Game().bridges.At(column, row).sides.IsValid()) {
          return {column, row};
        }
      }
    }
    return {};
  }

  Item* OfferedOfKind(cvedit::MainWindow& frame, int kind, int side) {
    for (Item* item : frame.Units()->OfferedItems()) {
      if (item->Kind() == kind && NationSide(item->nation) == side) return item;
    }
    return nullptr;
  }

  std::string StatusText(cvedit::MainWindow& frame) { return frame.StatusBar()->GetStatusText(0).utf8_string(); }

  bool control = false;
};

TEST_F(EditorPlacementTest, ARightClickPlacesTheChosenUnitAndTheDialogMovesOn) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  const HexCoor hex = QuietHex();
  Item* unit = OfferedOfKind(frame, kUnitKind, 0);
  ASSERT_NE(unit, nullptr);
  ASSERT_TRUE(frame.Units()->Select(unit));
  RightClick(hex);
  ASSERT_EQ(Game().UnitsAt(hex.column, hex.row).Count(), 1);
  EXPECT_EQ(Game().UnitsAt(hex.column, hex.row).first->value.item, unit);
  EXPECT_TRUE(frame.IsDirty());
  EXPECT_EQ(View().cursorHex, hex);
  EXPECT_TRUE(frame.Panel()->StackList().IsSelected(0));
  // Once on the map the unit must be gone from the list, or it could be placed a second time.
  const std::vector<Item*> offered = frame.Units()->OfferedItems();
  EXPECT_EQ(std::count(offered.begin(), offered.end(), unit), 0);
  // The next leaf is chosen, so a second click places another unit.
  Item* next = frame.Units()->SelectedItem();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, unit);

  // The other side may not join the stack; the refusal goes to the status bar.
  Item* enemy = OfferedOfKind(frame, kUnitKind, 1);
  ASSERT_NE(enemy, nullptr);
  ASSERT_TRUE(frame.Units()->Select(enemy));
  RightClick(hex);
  EXPECT_EQ(StatusText(frame), "Cannot mix units from different sides in same hex");
  EXPECT_EQ(Game().UnitsAt(hex.column, hex.row).Count(), 1);
  // Select still finds the enemy unit, so the refused click did not take it off the list.
  EXPECT_TRUE(frame.Units()->Select(enemy));
}

TEST_F(EditorPlacementTest, SupplyStaysOfferedAndNothingChosenIsRefused) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  const HexCoor hex = QuietHex();
  // Holds on a fresh start, before the test has chosen anything, and is what makes the first click
  // a refusal.
  ASSERT_EQ(frame.Units()->SelectedItem(), nullptr);
  RightClick(hex);
  EXPECT_EQ(StatusText(frame), "Selection may not be placed on map");
  EXPECT_TRUE(Game().UnitsAt(hex.column, hex.row).IsEmpty());
  Item* supply = OfferedOfKind(frame, kSupplyKind, 0);
  if (!supply) GTEST_SKIP() << "the bundled battle offers no supply item";
  ASSERT_TRUE(frame.Units()->Select(supply));
  RightClick(hex);
  // The second click comes without choosing again. The same item then stands in the hex twice,
  // unlike a unit, which leaves the list when placed.
  RightClick(hex);
  ASSERT_EQ(Game().UnitsAt(hex.column, hex.row).Count(), 2);
  EXPECT_TRUE(Game().UnitsAt(hex.column, hex.row).first->value.flags & UnitFlags::TravelFormation);
  EXPECT_EQ(frame.Units()->SelectedItem(), supply);
}

TEST_F(EditorPlacementTest, CtrlMovesTheSelectionAndTheKeypadStopsAtTheEdge) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  const HexCoor hex = QuietHex();
  Item* unit = OfferedOfKind(frame, kUnitKind, 0);
  ASSERT_NE(unit, nullptr);
  frame.Units()->Select(unit);
  RightClick(hex);
  ASSERT_EQ(Game().UnitsAt(hex.column, hex.row).Count(), 1);

  // Ctrl held: the click moves the selected unit, with no rule.
  control = true;
  const HexCoor to{hex.column, hex.row - 1};
  RightClick(to);
  // Released at once, so that later input is not taken as a Ctrl move.
  control = false;
  EXPECT_TRUE(Game().UnitsAt(hex.column, hex.row).IsEmpty());
  ASSERT_EQ(Game().UnitsAt(to.column, to.row).Count(), 1);
  EXPECT_EQ(View().cursorHex, to);
  EXPECT_TRUE(frame.Panel()->StackList().IsSelected(0));

  // Keypad 2 moves it down again; on the top row keypad 8 does nothing.
  Command(1602);
  EXPECT_EQ(Game().UnitsAt(hex.column, hex.row).Count(), 1);
  EXPECT_EQ(View().cursorHex, hex);
  frame.MoveCursorTo(hex.column, hex.row);
  frame.Panel()->SelectHex(hex.column, hex.row, std::vector<int>{0}.data(), 1);
  // More steps than the map has rows, so the last ones are made on row 0 and must leave the unit
  // there.
  for (int step = 0; step < Game().rows + 2; ++step) Command(1605);
  EXPECT_EQ(View().cursorHex.row, 0);
  bool arrived = false;
  // Looks through the whole stack, because units of the battle may already stand in the top row's
  // hex.
  for (auto* node = Game().UnitsAt(hex.column, 0).first; node; node = node->next) arrived |= node->value.item == unit;
  EXPECT_TRUE(arrived);
}

TEST_F(EditorPlacementTest, TheSelectionRowsAndSpaceOnAnEmptyHex) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  const HexCoor empty = QuietHex();
  frame.MoveCursorTo(empty.column, empty.row);
  Command(1702);
  EXPECT_EQ(StatusText(frame), "Hex is empty or contains unknown units");

  // The first stack with a unit that is not a leader.
  for (int column = 0; column < Game().columns; ++column) {
    for (int row = 0; row < Game().rows; ++row) {
      auto& stack = Game().UnitsAt(column, row);
      for (auto* node = stack.first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (unit_kinds::IsLeader(unit)) continue;
        frame.MoveCursorTo(column, row);
        const std::vector<std::string> rows = frame.SelectionRows();
        ASSERT_EQ(static_cast<int>(rows.size()), stack.Count());
        // Strength and weapon apart; a unit without a weapon shows its strength alone.
        const std::string weapon = unit.item->GetWeapon() ? "/" + std::to_string(unit.item->WeaponId()) : "";
        const std::string head = "[" + std::to_string(unit.strength) + weapon + "] ";
        // IndexOf counts from 1 and the rows from 0. A unit of strength 300 with weapon 4 must
        // have a row starting "[300/4] " and then its name.
        const int index = stack.IndexOf(node) - 1;
        EXPECT_EQ(rows[static_cast<std::size_t>(index)].rfind(head + unit.Name().c_str(), 0), 0u)
            << rows[static_cast<std::size_t>(index)];
        // One matching unit is enough; the rest of the map is not looked at.
        return;
      }
    }
  }
}

}  // namespace

namespace {

TEST_F(EditorPlacementTest, RestoreUnitsAsksFirstAndOnlyYesRestores) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  MapUnit* weakened = nullptr;
  for (int column = 0; column < Game().columns && !weakened; ++column) {
    for (int row = 0; row < Game().rows && !weakened; ++row) {
      for (auto* node = Game().UnitsAt(column, row).first; node && !weakened; node = node->next) {
        // A plain unit without flags. The pointer goes into the stack's own record, so the checks
        // below see what the command does to it.
        if (node->value.item->Kind() == kUnitKind && node->value.flags == 0) weakened = &node->value;
      }
    }
  }
  ASSERT_NE(weakened, nullptr);
  // Written straight to the record, past the editor, so the document still counts as unmodified
  // when No is answered.
  weakened->strength = 1;
  // The answer is queued before the command, because the question is asked while the command runs.
  ui.answers.push_back(IDNO);
  Command(203);
  EXPECT_EQ(weakened->strength, 1);
  EXPECT_FALSE(frame.IsDirty());
  ui.answers.push_back(IDYES);
  Command(203);
  EXPECT_EQ(weakened->strength, weakened->item->Strength());
  EXPECT_TRUE(frame.IsDirty());
  // One caption per command: the question came up for No as well as for Yes.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Restore Units Dialog", "Restore Units Dialog"}));
}

}  // namespace
