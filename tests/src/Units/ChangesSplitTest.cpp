// Splitting units into halves and parts and joining them again: column of
// march, extended line, skirmishers and squadrons. A split keeps s - s/2 in
// the unit; a merge sums strength and weighs fatigue by strength.

#include <gtest/gtest.h>

#include "ChangesTestSupport.h"

namespace {

// Runs the commands that divide a unit and checks the strengths, marks and selection they leave
// behind. Each works as a switch: a whole unit is split or takes the formation, while a half or
// detached part is joined to its unit again. Positions count from 1 at the top and shift as units
// come and go, so column of march and skirmish rewrite the selection passed in. Column of march
// also reports other hexes it changed. The limits of 6 for infantry and 10 for cavalry come from
// the fixture.
constexpr uint32_t kMarch = UnitFlags2::ColumnOfMarch;
constexpr uint32_t kLeading = UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf;
constexpr uint32_t kFollowing = UnitFlags2::ColumnOfMarch | UnitFlags2::MarchFollowingHalf;
// Used as a mask, so that a unit marching undivided, which has kMarch but neither half mark, can
// be told from a leading or following half.
constexpr uint32_t kHalves = UnitFlags2::MarchLeadingHalf | UnitFlags2::MarchFollowingHalf;

using ChangesSplitTest = ChangesTest;

// Lists strengths from the top of the stack down; an empty stack gives an empty vector.
std::vector<int32_t> Strengths(const Forces::Stack& stack) {
  std::vector<int32_t> strengths;
  for (auto* node = stack.first; node; node = node->next) strengths.push_back(node->value.strength);
  return strengths;
}

}  // namespace

TEST_F(ChangesSplitTest, ColumnOfMarchSplitsUnitsAboveTheirThreshold) {
  // Thresholds: infantry 6, cavalry 10; guns split from 3.
  const struct {
    // A strength equal to the limit does not split. Infantry of 7 sends 7 / 2 = 3 to the following
    // half and keeps 4, while infantry of 6 stays whole and only takes the march mark.
    const char* path;
    int32_t strength;
    std::vector<int32_t> strengths;  // the stack below the marshal, from the top
  } cases[] = {
      {"1.2.2", 7, {3, 4}},  {"1.2.2", 6, {6}}, {"1.2.4", 11, {5, 6}},
      {"1.2.4", 10, {10}},   {"1.2.7", 3, {1, 2}}, {"1.2.7", 2, {2}},
  };
  for (const auto& c : cases) {
    UseMap(3, 3);
    // The marshal keeps position 1, which shows that a new half goes in directly above its unit
    // and not on top of the stack.
    PutUnit(1, 1, "1.1", 1);
    PutUnit(1, 1, c.path, c.strength);
    UnitSelection selection = Select(1, 1, {2});
    List<HexCoor> changed;
    game->ChangeColumnOfMarch(selection, changed);

    const Forces::Stack& stack = game->UnitsAt(1, 1);
    // Braces make this one element of value 1, the marshal's strength.
    std::vector<int32_t> expected{1};
    expected.insert(expected.end(), c.strengths.begin(), c.strengths.end());
    EXPECT_EQ(Strengths(stack), expected) << c.path << " " << c.strength;
    // The unit itself stays selected; a new following half stands directly above it.
    ASSERT_EQ(selection.positions, std::vector<int32_t>{static_cast<int32_t>(expected.size())});
    // Get(0) is read here as the bottom node, where the unit stands whether it was split (position
    // 3) or not (position 2).
    const MapUnit& unit = stack.Get(0)->value;
    if (c.strengths.size() == 2) {
      EXPECT_EQ(unit.flags2 & (kMarch | kHalves), kLeading) << c.path;
      EXPECT_EQ(stack.Get(2)->value.flags2 & (kMarch | kHalves), kFollowing) << c.path;
    } else {
      EXPECT_EQ(unit.flags2 & (kMarch | kHalves), kMarch) << c.path;
    }
    // The new half stays in the unit's own hex, so there is no other hex to report.
    EXPECT_TRUE(changed.IsEmpty());
  }
}

TEST_F(ChangesSplitTest, LeavingColumnOfMarchJoinsTheHalves) {
  // Halves of 4 (fatigue 10) and 3 (fatigue 3): (4 x 10 + 3 x 3) / 7 = 7.
  PutUnit(1, 1, "1.2.2", 3, 3, 0, kFollowing);
  PutUnit(1, 1, "1.2.2", 4, 10, 0, kLeading);
  PutUnit(1, 1, "1.2.3", 5);
  UnitSelection both = Select(1, 1, {1, 2, 3});
  List<HexCoor> changed;
  game->ChangeColumnOfMarch(both, changed);
  EXPECT_EQ(StackPaths(1, 1), (Paths{"1.2.2", "1.2.3"}));
  const MapUnit& joined = At(1, 1, 1);
  EXPECT_EQ(joined.strength, 7);
  EXPECT_EQ(joined.fatigue, 7);
  EXPECT_EQ(joined.flags2 & (kMarch | kHalves), 0u);
  EXPECT_TRUE(joined.Has(UnitFlags::TravelFormation));
  // The half taken back drops out of the selection; the rest is renumbered.
  EXPECT_EQ(both.positions, (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(changed.IsEmpty());

  // A half in another hex leaves that hex, which is reported once.
  UseMap(4, 4);
  PutUnit(1, 1, "1.2.2", 4, 10, 0, kLeading);
  PutUnit(1, 2, "1.2.2", 3, 3, 0, kFollowing);
  UnitSelection leading = Select(1, 1, {1});
  // The list is reused, and was checked to be empty above, so the single entry comes from this
  // call. Only the leading half is selected; the command finds the other one in (1, 2) itself.
  game->ChangeColumnOfMarch(leading, changed);
  EXPECT_EQ(Strengths(game->UnitsAt(1, 1)), std::vector<int32_t>{7});
  EXPECT_TRUE(game->UnitsAt(1, 2).IsEmpty());
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.first->value, HexCoor(1, 2));
}

TEST_F(ChangesSplitTest, RoutedDisorderedAndDetachedUnitsKeepTheirFormation) {
  const uint32_t refused[] = {UnitFlags::Routed, UnitFlags::Disordered, UnitFlags::SkirmisherPart};
  for (uint32_t flags : refused) {
    UseMap(3, 3);
    // A strength of 7 is above the limit of 6, so without the refused flag this unit would split.
    PutUnit(1, 1, "1.2.2", 7, 0, flags);
    UnitSelection selection = Select(1, 1, {1});
    List<HexCoor> changed;
    game->ChangeColumnOfMarch(selection, changed);
    EXPECT_EQ(Strengths(game->UnitsAt(1, 1)), std::vector<int32_t>{7}) << flags;
    EXPECT_FALSE(At(1, 1, 1).Has2(kMarch)) << flags;
  }
}

TEST_F(ChangesSplitTest, ArrivingInColumnOfMarchPlacesBothHalves) {
  MapUnit large = Unit("1.2.2", D::Up, 0, kMarch);
  large.strength = 9;
  // On arrival the leading half (9 - 4 = 5) stands above the following one (4), the reverse of the
  // order ChangeColumnOfMarch makes.
  game->PlaceMarchUnit(1, 1, large);
  MapUnit small = Unit("1.2.3", D::Up, 0, kMarch);
  small.strength = 6;
  game->PlaceMarchUnit(1, 1, small);
  EXPECT_EQ(StackPaths(1, 1), (Paths{"1.2.2", "1.2.2", "1.2.3"}));
  EXPECT_EQ(Strengths(game->UnitsAt(1, 1)), (std::vector<int32_t>{5, 4, 6}));
  EXPECT_EQ(At(1, 1, 1).flags2 & kHalves, uint32_t{UnitFlags2::MarchLeadingHalf});
  EXPECT_EQ(At(1, 1, 2).flags2 & kHalves, uint32_t{UnitFlags2::MarchFollowingHalf});
  EXPECT_EQ(At(1, 1, 3).flags2 & kHalves, 0u);
}

TEST_F(ChangesSplitTest, ExtendedLineSendsHalfToTheFlankAndFoldsBack) {
  // (3, 2) lies Down-Right of (2, 2); rough ground, with a line facing Down-Right.
  game->Hex(3, 2).terrain = TerrainRough;
  // Placed with no flags, this foot is a formed line. The arriving half takes its facing, although
  // the unit it comes from faces Up.
  PutUnit(3, 2, "1.2.3", 500, 0, 0, 0, D::DownRight);
  PutUnit(2, 2, "1.2.2", 9, 0, UnitFlags::TravelFormation);
  UnitSelection selection = Select(2, 2, {1});
  // The coordinates name the hex for the flank half: 9 / 2 = 4 go there and 5 stay.
  game->ChangeExtendedLine(selection, 3, 2);

  const MapUnit& stays = At(2, 2, 1);
  EXPECT_EQ(stays.strength, 5);
  EXPECT_EQ(stays.flags & (UnitFlags::ExtendedLine | UnitFlags::TravelFormation),
            uint32_t{UnitFlags::ExtendedLine});
  ASSERT_EQ(StackPaths(3, 2), (Paths{"1.2.3", "1.2.2"}));
  MapUnit& flank = At(3, 2, 2);
  EXPECT_EQ(flank.strength, 4);
  EXPECT_TRUE(flank.Has(UnitFlags::ExtendedLine));
  EXPECT_TRUE(flank.Has2(UnitFlags2::NewlyDisordered)) << "rough ground";
  EXPECT_EQ(flank.facing, D(D::DownRight));

  // Folding back: (5 x 0 + 4 x 14) / 9 = 6 in integer division.
  flank.fatigue = 14;
  // Folding back needs no target hex, since the unit is already extended and its other half is
  // found from it. That half leaves (3, 2), so the flank reference must not be used after this
  // call.
  game->ChangeExtendedLine(selection, -1, -1);
  EXPECT_EQ(StackPaths(3, 2), (Paths{"1.2.3"}));
  EXPECT_EQ(At(2, 2, 1).strength, 9);
  EXPECT_EQ(At(2, 2, 1).fatigue, 6);
  EXPECT_FALSE(At(2, 2, 1).Has(UnitFlags::ExtendedLine));

  // Without a flank hex on the map nothing is extended.
  UnitSelection again = Select(2, 2, {1});
  game->ChangeExtendedLine(again, -1, -1);
  EXPECT_EQ(At(2, 2, 1).strength, 9);
  EXPECT_FALSE(At(2, 2, 1).Has(UnitFlags::ExtendedLine));
}

TEST_F(ChangesSplitTest, DetachingTakesAShareOfTheItemOrTheWholeUnit) {
  const struct {
    const char* name;
    const char* path;
    // The share is taken from the item's strength in the order of battle, not from the unit's
    // strength on the map. The two differ only in the first row.
    int32_t itemStrength, strength;
    // A divisor of 0 gives a part of 25 instead of a division.
    int32_t scale, divisor;
    std::vector<int32_t> strengths;  // the stack afterwards, from the top
    uint32_t partFlags;              // of the top unit
    std::vector<int32_t> selected;
  } cases[] = {
      // 200 / 4 = 50 > 30 - 25: the whole unit becomes a skirmisher part.
      {"whole unit", "1.2.2", 200, 30, 0, 4, {30}, UnitFlags::SkirmisherPart, {1}},
      {"share", "1.2.2", 600, 600, 0, 4, {150, 450}, UnitFlags::SkirmisherPart, {1}},
      // 600 / 100 = 6, but a company-scale part is at least 10.
      {"company minimum", "1.2.2", 600, 600, 1, 100, {10, 590}, UnitFlags::SkirmisherPart, {1}},
      {"no divisor", "1.2.2", 600, 600, 0, 0, {25, 575}, UnitFlags::SkirmisherPart, {1}},
      {"squadron", "1.2.4", 300, 300, 0, 5, {60, 240}, UnitFlags::DetachedSquadron, {1}},
      {"guns stay", "1.2.7", 4, 4, 0, 4, {4}, 0, {}},
  };
  for (const auto& c : cases) {
    UseMap(3, 3);
    // The item belongs to the order of battle and not to the map, so each row sets its strength
    // anew, as it does the scale.
    UnitItemAt(c.path)->strength = c.itemStrength;
    game->scale = c.scale;
    PutUnit(1, 1, c.path, c.strength, 0, UnitFlags::InBlock);
    UnitSelection selection = Select(1, 1, {1});
    // The divisor is passed twice so that a row holds whichever of the two the command reads for
    // the unit's kind.
    game->ChangeSkirmish(selection, c.divisor, c.divisor);
    EXPECT_EQ(Strengths(game->UnitsAt(1, 1)), c.strengths) << c.name;
    EXPECT_EQ(selection.positions, c.selected) << c.name;
    // The part is put above its unit, so position 1 is the right place to look after a split, a
    // whole detachment or a refusal.
    const MapUnit& top = At(1, 1, 1);
    EXPECT_EQ(top.flags & (UnitFlags::SkirmisherPart | UnitFlags::DetachedSquadron), c.partFlags)
        << c.name;
    if (c.partFlags == UnitFlags::SkirmisherPart) {
      EXPECT_EQ(top.flags & (UnitFlags::InBlock | UnitFlags::TravelFormation),
                uint32_t{UnitFlags::TravelFormation})
          << c.name;
    }
    // A unit that detached whole leaves nobody behind to carry the mark.
    if (c.strengths.size() == 2 && c.partFlags == UnitFlags::SkirmisherPart) {
      EXPECT_TRUE(At(1, 1, 2).Has(UnitFlags::SkirmishersOut)) << c.name;
    }
  }
}

TEST_F(ChangesSplitTest, DetachedPartsRejoinTheirUnit) {
  UnitItemAt("1.2.2")->strength = 600;
  MapUnit& parent = PutUnit(1, 1, "1.2.2", 450, 10, UnitFlags::SkirmishersOut);
  parent.movementSpent = 3;
  PutUnit(1, 1, "1.2.3", 500);
  MapUnit part = Unit("1.2.2", D::Up, UnitFlags::SkirmisherPart);
  part.strength = 150;
  part.fatigue = 30;
  part.movementSpent = 5;
  // Prepending puts the part at position 1 and moves its unit to 2, so the selection below names
  // the part alone.
  game->PrependMapUnit(game->UnitsAt(1, 1), part);

  UnitSelection selection = Select(1, 1, {1});
  game->ChangeSkirmish(selection, 4, 4);
  ASSERT_EQ(StackPaths(1, 1), (Paths{"1.2.2", "1.2.3"}));
  const MapUnit& joined = At(1, 1, 1);
  EXPECT_EQ(joined.strength, 600);
  EXPECT_EQ(joined.fatigue, 15);  // (450 x 10 + 150 x 30) / 600
  // The joined unit has spent the larger of 3 and 5, not their sum, so rejoining wins back no
  // movement.
  EXPECT_EQ(joined.movementSpent, 5);
  EXPECT_FALSE(joined.Has(UnitFlags::SkirmishersOut));
  EXPECT_EQ(selection.positions, std::vector<int32_t>{1});
}

TEST_F(ChangesSplitTest, AUnitRejoinedAndDetachedWholeInOneCommandIsSelectedOnce) {
  // The part rejoins its unit (40 + 10), which then detaches whole, since
  // 600 / 4 leaves less than 25 of it: the selection names the new part alone.
  UnitItemAt("1.2.2")->strength = 600;
  PutUnit(1, 1, "1.2.2", 10, 0, UnitFlags::SkirmisherPart);
  PutUnit(1, 1, "1.2.2", 40);
  UnitSelection selection = Select(1, 1, {1, 2});
  // After rejoining, 600 / 4 = 150 is more than 50 - 25 = 25, so all 50 detach. The unit has moved
  // up from 2 to 1 by then, and both entries of the selection must end as one.
  game->ChangeSkirmish(selection, 4, 4);
  EXPECT_EQ(Strengths(game->UnitsAt(1, 1)), std::vector<int32_t>{50});
  EXPECT_TRUE(At(1, 1, 1).Has(UnitFlags::SkirmisherPart));
  EXPECT_EQ(selection.positions, std::vector<int32_t>{1});
}
