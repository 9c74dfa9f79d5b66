/*
 * Exercises the stacks of units on hexes: placing units and choosing their display positions and
 * facing, resolving selections, transferring units between hexes, eliminating them, and finding
 * units, split halves and commanders again. Units are named by their path in a small order of
 * battle, and a selection names them by stack position counted from 1 at the top. A transfer
 * resolves those positions to nodes, moves the nodes and writes their new positions back into the
 * selection, so the tests check the returned count, the rewritten positions and the resulting
 * stack together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ForcesTestSupport.h"
#include "Units/OrderOfBattle/LeafItems.h"

namespace {

using D = DirectionSet;
using Paths = std::vector<std::string>;

// Records each partner half the stacks ask to bring along.
class PartnerLog : public TestGameObject {
 public:
  struct Call {
    HexCoor partner, from;
    const Item* item;
  };
  std::vector<Call> calls;

  // Only notes the request and moves nothing, so the test sees exactly what was asked for. It
  // keeps the item rather than the node, which stays meaningful even if the node later leaves its
  // stack.
  void TransferUnit(int partnerColumn, int partnerRow, int fromColumn, int fromRow,
                    ListNode<MapUnit>* unit) override {
    calls.push_back({HexCoor(partnerColumn, partnerRow), HexCoor(fromColumn, fromRow),
                     unit->value.item});
  }
};

class UnitStackTest : public ForcesTest {
 protected:
  // A selection of the hex as the window makes it.
  UnitSelection Select(int column, int row, std::vector<int32_t> positions) {
    return UnitSelection(column, row, std::move(positions));
  }
};

}  // namespace

TEST_F(UnitStackTest, PlacementGivesEachUnitAFreeDisplayPosition) {
  const struct {
    const char* name;
    std::vector<const char*> paths;  // placed in order on an empty hex, all facing Up
    // Expected position of the unit at the same index in paths; the loop runs over paths, so both
    // lists must have the same length.
    std::vector<uint32_t> positions;
  } cases[] = {
      // Infantry in line tries its back before its flanks.
      {"line", {"1.2.2", "1.2.3", "1.2.2"}, {D::Up, D::Down, D::UpLeft}},
      // Horse rides in travel formation and tries its flanks first.
      {"travel", {"1.2.4", "1.2.4", "1.2.4"}, {D::Up, D::UpLeft, D::UpRight}},
      // Leaders and the other units keep separate sets of positions.
      {"leaders apart", {"1.2.2", "1.1", "1.2.1", "1.2.3"}, {D::Up, D::Up, D::UpLeft, D::Down}},
  };
  for (const auto& c : cases) {
    UseMap(3, 3);
    for (std::size_t i = 0; i < c.paths.size(); ++i) {
      // Each choice depends on the units already there. In the leaders case the foot takes Up, 1.1
      // takes Up again in the leaders' own set, 1.2.1 finds that taken and gets Up-Left, and 1.2.3
      // sees only the first foot and goes to Down.
      const Forces::StackNode* node = Place(c.paths[i], 1, 1);
      EXPECT_EQ(node->value.position, D(c.positions[i])) << c.name << " unit " << i;
    }
  }
}

TEST_F(UnitStackTest, PlacementWhenAllSixPositionsAreTakenKeepsThePosition) {
  for (int i = 0; i < 6; ++i) Place("1.2.4", 1, 1);
  MapUnit seventh = Unit("1.2.4");
  // The six units before it fill all six directions, so the search finds nothing free. The seventh
  // then shares Down with one of them and is still added to the stack.
  seventh.position = D(D::Down);
  EXPECT_EQ(game->PlaceUnitOnHex(seventh, 1, 1)->value.position, D(D::Down));
  EXPECT_EQ(game->UnitsAt(1, 1).Count(), 7);
}

TEST_F(UnitStackTest, PlacementSetsTheFormationDefaultsOfTheUnitsKind) {
  const struct {
    const char* path;
    uint32_t flags2;
    uint32_t expectedFlags;
  } cases[] = {
      {"1.2.2", 0, 0},
      {"1.2.4", 0, UnitFlags::TravelFormation},
      {"1.2.5", 0, UnitFlags::SkirmisherPart | UnitFlags::TravelFormation},
      {"1.2.6", 0, UnitFlags::TravelFormation},  // may not form line
      {"1.3", 0, UnitFlags::TravelFormation},
      // A unit in column of march is not put into travel formation.
      {"1.2.6", UnitFlags2::ColumnOfMarch, 0},
  };
  for (const auto& c : cases) {
    MapUnit unit = Unit(c.path, D::Up, 0, c.flags2);
    // The flags are cleared below so that whatever is set afterwards came from the placement
    // itself.
    unit.flags = 0;
    const Forces::StackNode* node = game->PlaceUnitOnHex(unit, 2, 2);
    EXPECT_EQ(node->value.flags, c.expectedFlags) << c.path;
    // The map is not reset between cases, so the stack grows with each one. The first node's prev
    // leads to the last node, which must be the unit just placed.
    EXPECT_EQ(game->UnitsAt(2, 2).first->prev, node) << "placed at the bottom: " << c.path;
  }
}

TEST_F(UnitStackTest, NearestAllowedFacingTurnsTheFrontOntoTheDirection) {
  const struct {
    uint32_t facing, direction, expected;
  } cases[] = {
      {D::Up, D::Up, D::Up},           {D::Up, D::UpRight, D::Up},
      {D::Up, D::DownRight, D::UpRight}, {D::Up, D::Down, D::DownRight},
      {D::Up, D::DownLeft, D::DownLeft}, {D::Up, D::UpLeft, D::UpLeft},
      {D::Down, D::Up, D::UpLeft},    {D::Up, D::None, D::Up},
  };
  // A front covers the facing and the next direction clockwise. Facing Up therefore already covers
  // Up-Right; towards Down it turns two steps to Down-Right, and towards Down-Left two steps the
  // other way. With no direction given, the facing stays as it is.
  for (const auto& c : cases) {
    EXPECT_EQ(Forces::NearestAllowedFacing(D(c.facing), D(c.direction)), D(c.expected))
        << D(c.facing).Name() << " towards " << D(c.direction).Name();
  }
}

TEST_F(UnitStackTest, SelectionsNameOnlyUnitsOfTheStack) {
  Place("1.2.2", 1, 1);
  Place("1.2.3", 1, 1);
  Place("1.2.4", 1, 1);
  const Forces::Stack& stack = game->UnitsAt(1, 1);
  const struct {
    const char* name;
    std::vector<int32_t> positions;
    std::vector<int> expected;  // stack positions of the resolved nodes
  } cases[] = {
      {"in handling order", {3, 1}, {3, 1}},
      // The list answers 0 with its last node; a selection must not.
      {"zero", {0}, {}},
      {"past the end", {4, 2}, {2}},
      {"no position", {-1}, {}},
      {"named twice", {2, 2, 1}, {2, 1}},
  };
  for (const auto& c : cases) {
    const StackNodes nodes = game->ResolveSelection(Select(1, 1, c.positions));
    std::vector<int> resolved;
    // Nodes are turned back into stack positions, which shows both that the handling order is kept
    // and that a unit named twice is resolved once.
    for (const auto* node : nodes) resolved.push_back(stack.IndexOf(node));
    EXPECT_EQ(resolved, c.expected) << c.name;
  }
  // A missing position array yields an empty result even when the count claims three entries, and
  // so does a hex outside the map.
  EXPECT_TRUE(game->ResolveSelection(1, 1, nullptr, 3).empty());
  EXPECT_TRUE(game->ResolveSelection(9, 9, std::vector<int32_t>{1}.data(), 1).empty());

  // A hex off the map moves nothing, from it or to it.
  UnitSelection fromOffMap = Select(1, -1, {1});
  // The result is the unit count of the destination stack: still 3 on (1, 1), which nothing
  // joined, and 0 for a destination off the map. The position is overwritten too, so the selection
  // no longer names a unit that did not move.
  EXPECT_EQ(game->TransferUnits(fromOffMap, 1, 1), 3);
  EXPECT_EQ(fromOffMap.positions, std::vector<int32_t>{kNoStackPosition});
  UnitSelection toOffMap = Select(1, 1, {1});
  EXPECT_EQ(game->TransferUnits(toOffMap, -1, -1), 0);
  EXPECT_EQ(toOffMap.positions, std::vector<int32_t>{kNoStackPosition});
  EXPECT_EQ(stack.Count(), 3);
}

TEST_F(UnitStackTest, TransferRewritesThePositionsToTheDestinationStack) {
  // Up (1, 1) -> (1, 0) is adjacent; gates and towers decide who goes on top.
  const struct {
    const char* name;
    std::vector<int32_t> positions;
    bool gate;
    int gateStrength;
    // Parallel to positions: the new place of each moved unit, or -1 for an entry that moved
    // nothing, including the second mention of a unit named twice.
    std::vector<int32_t> rewritten;
    int count;
    Paths destination;
  } cases[] = {
      {"onto three units", {1, 2}, false, 0, {4, 5}, 5,
       {"1.1", "1.2.6", "1.3", "1.2.2", "1.2.4"}},
      {"handling order", {2, 1}, false, 0, {4, 5}, 5,
       {"1.1", "1.2.6", "1.3", "1.2.4", "1.2.2"}},
      {"intact gate", {1, 2}, true, 10, {2, 1}, 5, {"1.2.4", "1.2.2", "1.1", "1.2.6", "1.3"}},
      {"destroyed gate", {1, 2}, true, 0, {4, 5}, 5,
       {"1.1", "1.2.6", "1.3", "1.2.2", "1.2.4"}},
      {"nothing selected", {0, 3, -1}, false, 0, {-1, -1, -1}, 3, {"1.1", "1.2.6", "1.3"}},
      {"named twice", {2, 2}, false, 0, {4, -1}, 4, {"1.1", "1.2.6", "1.3", "1.2.4"}},
  };
  for (const auto& c : cases) {
    UseMap(3, 3);
    Place("1.2.2", 1, 1);
    Place("1.2.4", 1, 1);
    Place("1.1", 1, 0);
    Place("1.2.6", 1, 0);
    Place("1.3", 1, 0);
    // Behind an intact gate each unit goes on top, so the first one moved is pushed down to 2 by
    // the second, giving {2, 1}. At strength 0 the gate no longer counts and the units join the
    // bottom as 4 and 5.
    if (c.gate) game->fortGates.At(1, 0) = FortRecord{D(D::Up), D(D::Up), c.gateStrength};
    UnitSelection selection = Select(1, 1, c.positions);
    EXPECT_EQ(game->TransferUnits(selection, 1, 0), c.count) << c.name;
    EXPECT_EQ(selection.positions, c.rewritten) << c.name;
    EXPECT_EQ(StackPaths(1, 0), c.destination) << c.name;
    // Whoever the positions now name is who was moved.
    for (std::size_t i = 0; i < c.rewritten.size(); ++i) {
      // Entries below 1 name nobody and must be skipped before the subtraction below, which turns
      // a position counted from 1 into an index: position 4 reads destination[3].
      if (c.rewritten[i] < 1) continue;
      const std::string moved = c.positions[i] == 1 ? "1.2.2" : "1.2.4";
      EXPECT_EQ(c.destination[static_cast<std::size_t>(c.rewritten[i] - 1)], moved) << c.name;
    }
  }
}

TEST_F(UnitStackTest, SiegeTowersGoOnTopOfTheStack) {
  Weapon tower;
  tower.id = 30;
  tower.typeLetter = 'P';
  // The item holds a plain pointer to this local weapon, so the weapon must outlive every call
  // here that looks at its letter.
  static_cast<UnitItem*>(ItemAt("1.2.7"))->weapon = &tower;
  UseTitle("ctr");  // a siege title with towers
  Place("1.2.7", 1, 1);
  Place("1.2.2", 1, 1);
  Place("1.3", 1, 0);
  UnitSelection selection = Select(1, 1, {2, 1});
  EXPECT_EQ(game->TransferUnits(selection, 1, 0), 3);
  EXPECT_EQ(StackPaths(1, 0), (Paths{"1.2.7", "1.3", "1.2.2"}));
  // The foot is handled first and lands under the wagon at 2; the tower then goes on top and
  // pushes it to 3. Positions must therefore be worked out after the last unit has moved, not as
  // each one arrives.
  EXPECT_EQ(selection.positions, (std::vector<int32_t>{3, 1}));

  // Outside the siege titles no unit is a siege tower.
  UseTitle(kGameProgramCode);
  // The unit still carries the same weapon letter; only the title has changed.
  EXPECT_FALSE(Forces::IsWeaponLetterPUnit(game->UnitsAt(1, 0).first->value));
}

TEST_F(UnitStackTest, MovedUnitsAreMarkedAndTurnUnlessTheyKeepALine) {
  const uint32_t repairing = UnitFlags::Repairing;
  const uint32_t minor = UnitFlags2::MinorOperations;
  Place("1.2.2", 1, 1, D::Up, repairing, minor);  // a formed line keeps its front
  Place("1.2.4", 1, 1, D::Up);                    // horse turns to face the move
  Place("1.1", 1, 1, D::Up);                      // so does a leader
  UnitSelection selection = Select(1, 1, {1, 2, 3});
  game->TransferUnits(selection, 1, 2);  // straight Down
  const Forces::Stack& stack = game->UnitsAt(1, 2);
  ASSERT_EQ(stack.Count(), 3);
  const MapUnit& line = stack.Get(1)->value;
  EXPECT_EQ(line.facing, D(D::Up));
  // Moving ends repairs and minor operations, even for a line that does not turn.
  EXPECT_FALSE(line.Has(repairing));
  EXPECT_FALSE(line.Has2(minor));
  EXPECT_TRUE(line.Has2(UnitFlags2::Moved));
  // Down-Right rather than Down: from Up, two steps clockwise already bring Down into the front.
  EXPECT_EQ(stack.Get(2)->value.facing, D(D::DownRight));
  EXPECT_EQ(stack.Get(3)->value.facing, D(D::DownRight));
  EXPECT_TRUE(game->UnitsAt(1, 1).IsEmpty());
}

TEST_F(UnitStackTest, TransferChoosesPositionsAgainstTheDestination) {
  Place("1.2.4", 1, 0, D::Up);  // takes Up at the destination
  // The foot holds Up in its old hex, which is taken in the new one. Travel formation makes it try
  // the flanks first; in line it would try its back, Down, before them.
  Place("1.2.2", 1, 1, D::Up, UnitFlags::TravelFormation);
  UnitSelection selection = Select(1, 1, {1});
  game->TransferUnits(selection, 1, 0);
  // One unit of its kind: the odd table, Up taken, so Up-Left.
  EXPECT_EQ(game->UnitsAt(1, 0).Get(2)->value.position, D(D::UpLeft));
}

TEST_F(UnitStackTest, UnitsPlacedTogetherSpreadAroundTheirFacing) {
  const struct {
    const char* name;
    std::vector<const char*> paths;  // all facing Up, placed on an empty hex
    bool reversed;
    std::vector<uint32_t> positions;
  } cases[] = {
      {"odd count", {"1.2.4", "1.2.4", "1.2.4"}, false, {D::Up, D::UpLeft, D::UpRight}},
      {"even count", {"1.2.4", "1.2.4"}, false, {D::UpLeft, D::UpRight}},
      {"reversed", {"1.2.4", "1.2.4"}, true, {D::DownRight, D::DownLeft}},
      {"line ignores the count", {"1.2.2", "1.2.3"}, false, {D::Up, D::Down}},
      // Leaders count and choose among themselves.
      {"leaders and others", {"1.1", "1.2.4", "1.2.1"}, false, {D::UpLeft, D::Up, D::UpRight}},
  };
  for (const auto& c : cases) {
    UseMap(3, 3);
    for (const char* path : c.paths) Put(0, 0, Unit(path));
    // Always asks for three positions; those past the end of a two-unit stack are simply dropped.
    const StackNodes nodes(game->ResolveSelection(0, 0, std::vector<int32_t>{1, 2, 3}.data(), 3));
    // The nodes still lie in (0, 0) while positions are chosen for the empty (1, 1). An odd group
    // puts one unit straight ahead, an even one splits evenly to both sides, and reversed turns
    // the pair to the opposite side. The two leaders form an even group of their own, leaving the
    // single horse unit Up.
    game->AssignAllStackPositions(nodes, 1, 1, c.reversed);
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      EXPECT_EQ(nodes[i]->value.position, D(c.positions[i])) << c.name << " unit " << i;
    }
  }
}

TEST_F(UnitStackTest, LeadingHalfBringsItsPartnerFromAThirdHex) {
  // Built by hand instead of using the fixture's game object, because the test needs the
  // overridden hook.
  auto logged = std::unique_ptr<PartnerLog>(new PartnerLog());
  std::istringstream oob(kForcesArmy);
  ASSERT_TRUE(logged->orderOfBattle.Read(oob));
  logged->Init(4, 4);
  logged->AllocateGrids();
  Item* foot = logged->orderOfBattle.FindByPath("1.2.2");
  MapUnit leading(foot);
  leading.flags2 = UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf;
  MapUnit following = leading;
  following.flags2 = UnitFlags2::ColumnOfMarch | UnitFlags2::MarchFollowingHalf;

  for (bool columnMove : {false, true}) {
    // Allocating the grids again empties the stacks of the previous round.
    logged->AllocateGrids();
    logged->calls.clear();
    logged->columnMoveActive = columnMove ? 1 : 0;
    logged->UnitsAt(2, 2).Append(leading);
    logged->UnitsAt(2, 3).Append(following);  // behind it, Down
    int32_t positions[] = {1};
    logged->TransferUnits(2, 2, 2, 1, positions, 1);  // leads on Up
    // The item and the found partner are recorded in both rounds; only the request to bring the
    // partner along depends on whether a column move is active.
    EXPECT_EQ(logged->columnMoveItem, foot);
    EXPECT_EQ(logged->columnMovePartnerFound, 1);
    if (columnMove) {
      EXPECT_TRUE(logged->calls.empty());
    } else {
      ASSERT_EQ(logged->calls.size(), 1u);
      EXPECT_EQ(logged->calls[0].partner, HexCoor(2, 3));
      // The hex the leading half has just left, which is where the partner is to follow.
      EXPECT_EQ(logged->calls[0].from, HexCoor(2, 2));
      EXPECT_EQ(logged->calls[0].item, foot);
    }
  }
}

TEST_F(UnitStackTest, EliminatedUnitsAreKeptAndLeaveTheirHex) {
  Forces::StackNode* first = Place("1.2.2", 1, 1);
  Forces::StackNode* other = Place("1.2.3", 2, 2);
  game->EliminateUnit(1, 1, first);
  EXPECT_TRUE(game->UnitsAt(1, 1).IsEmpty());
  ASSERT_EQ(game->eliminatedUnits.Count(), 1);
  EXPECT_EQ(game->eliminatedUnits.first->value.item, ItemAt("1.2.2"));
  // A node of another hex is no unit of this one.
  game->EliminateUnit(1, 1, other);
  // Both calls name (1, 1) but pass a node linked in (2, 2). Neither may unlink it, and the first
  // may not record it as eliminated.
  Forces::RemoveUnitFromStack(game->UnitsAt(1, 1), other);
  EXPECT_EQ(game->UnitsAt(2, 2).Count(), 1);
  EXPECT_EQ(game->eliminatedUnits.Count(), 1);
}

TEST_F(UnitStackTest, InsertsGoOnTopOrBeforeTheirNode) {
  Forces::Stack& stack = game->UnitsAt(1, 1);
  // There is no node to go before, so on this empty stack the unit simply becomes the only one.
  Forces::StackNode* bottom = Forces::InsertMapUnitBefore(stack, nullptr, Unit("1.2.2"));
  Forces::PrependMapUnit(stack, Unit("1.2.3"));
  Forces::InsertMapUnitBefore(stack, bottom, Unit("1.2.4"));
  EXPECT_EQ(StackPaths(1, 1), (Paths{"1.2.3", "1.2.4", "1.2.2"}));
  // Answers with the node itself when it belongs to the stack and with null otherwise.
  EXPECT_EQ(Forces::ContainsNode(stack, bottom), bottom);
  EXPECT_EQ(Forces::ContainsNode(game->UnitsAt(0, 0), bottom), nullptr);
}

TEST_F(UnitStackTest, FindUnitNearPrefersANeighbourToTheUnitsOwnHex) {
  Forces::StackNode* unit = Put(2, 2, Unit("1.2.2"));
  // A second unit of the same item: the search must pass over the node it starts from and accept
  // this one, but only while no neighbouring hex holds another.
  Forces::StackNode* sameHex = Put(2, 2, Unit("1.2.2"));
  HexCoor hex(-1, -1);
  EXPECT_EQ(game->FindUnitNear(unit, 2, 2, hex), sameHex);
  EXPECT_EQ(hex, HexCoor(2, 2));

  Forces::StackNode* neighbour = Put(3, 3, Unit("1.2.2"));  // Down-Right of (2, 2)
  EXPECT_EQ(game->FindUnitNear(unit, 2, 2, hex), neighbour);
  EXPECT_EQ(hex, HexCoor(3, 3));

  // Elsewhere on the map is not near: nothing found, the hex left alone.
  UseMap(6, 6);
  // The new map replaces the old stacks, so the node pointers from above are not used again.
  Forces::StackNode* alone = Put(2, 2, Unit("1.2.2"));
  Put(5, 5, Unit("1.2.2"));
  // A value no hex on the map has, so any write by the failed search would show.
  hex = HexCoor(-1, -1);
  EXPECT_EQ(game->FindUnitNear(alone, 2, 2, hex), nullptr);
  EXPECT_EQ(hex, HexCoor(-1, -1));
}

TEST_F(UnitStackTest, SplitHalvesAreFoundButNeverSkirmisherParts) {
  const uint32_t march = UnitFlags2::ColumnOfMarch;
  Forces::StackNode* leading = Put(2, 2, Unit("1.2.2", D::Up, 0, march | UnitFlags2::MarchLeadingHalf));
  Put(2, 1, Unit("1.2.2", D::Up, UnitFlags::SkirmisherPart, march | UnitFlags2::MarchFollowingHalf));
  Put(3, 2, Unit("1.2.2"));  // the item, but no half
  HexCoor hex;
  // Two decoys lie next to the leading half: a skirmisher part that carries the following-half
  // mark, and a unit of the item without any half mark. Neither may be taken for its partner.
  EXPECT_EQ(game->FindOtherHalf(leading, 2, 2, hex), nullptr);
  EXPECT_EQ(game->FindSplitHalfInHex(ItemAt("1.2.2"), 2, 1), nullptr);
  // Searching by item alone has no such restriction and does find the skirmisher part.
  EXPECT_EQ(game->FindUnitOfItemInHex(ItemAt("1.2.2"), 2, 1), game->UnitsAt(2, 1).first);

  Forces::StackNode* following =
      Put(2, 3, Unit("1.2.2", D::Up, 0, march | UnitFlags2::MarchFollowingHalf));
  EXPECT_EQ(game->FindOtherHalf(leading, 2, 2, hex), following);
  EXPECT_EQ(hex, HexCoor(2, 3));
  EXPECT_EQ(game->FindOtherSplitHalf(following, 2, 3, hex), leading);
  EXPECT_EQ(hex, HexCoor(2, 2));

  std::vector<int32_t> positions = {1};
  // Asks whether the selected units of the first hex have their other half in the second. The unit
  // at (3, 2) is of the same item but no half, and position 0 selects nobody, so both of those
  // answer false.
  EXPECT_TRUE(game->HasSplitHalfIn(2, 2, 2, 3, positions.data(), 1));
  EXPECT_FALSE(game->HasSplitHalfIn(2, 2, 3, 2, positions.data(), 1));
  positions = {0};
  EXPECT_FALSE(game->HasSplitHalfIn(2, 2, 2, 3, positions.data(), 1));
}

TEST_F(UnitStackTest, FindItemHexSkipsPlaceholdersAndFindsCommanders) {
  Put(1, 1, Unit("1.2.2"));
  Put(1, 1, Unit("1.2.1", D::Up, UnitFlags::PlaceholderLeader));
  Put(4, 3, Unit("1.2.3"));
  Put(4, 3, Unit("1.2.1"));
  HexCoor hex;
  // The result is the stack position counted from 1, with 0 for not found. The placeholder at (1,
  // 1) is passed over, so the leader is found second in the stack at (4, 3).
  EXPECT_EQ(game->FindItemHex(ItemAt("1.2.1"), hex, false), 2);
  EXPECT_EQ(hex, HexCoor(4, 3));
  hex = HexCoor();
  // With the last argument true, the item 1.2 is found through its leader 1.2.1, and here the
  // placeholder does count: the answer is position 2 at (1, 1).
  EXPECT_EQ(game->FindItemHex(ItemAt("1.2"), hex, true), 2);
  EXPECT_EQ(hex, HexCoor(1, 1));
  EXPECT_EQ(game->FindItemHex(ItemAt("1.2.7"), hex, false), 0);
}

TEST_F(UnitStackTest, HasUnitsAnswersForTheStack) {
  EXPECT_FALSE(game->HasUnits(1, 1));
  Place("1.2.2", 1, 1);
  EXPECT_TRUE(game->HasUnits(1, 1));
  // A hex off the map answers false instead of indexing outside the grid.
  EXPECT_FALSE(game->HasUnits(-1, -1));
  EXPECT_FALSE(game->HasUnits(6, 0));
}
