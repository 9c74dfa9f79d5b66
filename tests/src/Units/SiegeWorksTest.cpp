// Ladders, the siege tower and boiling oil before the walls of Corvenne, and
// how crews climb on, step off and take over as units move.

#include "src/Units/SiegeFixture.h"

using siege::D;

namespace {

class SiegeWorksTest : public SiegeTest {
 protected:
  void SetUp() override { BuildSiege(); }

  Forces::StackNode* NodeOf(const char* path, const HexCoor& hex) const {
    return game->FindUnitOfItemInHex(ItemAt(path), hex.column, hex.row);
  }

  // Puts a unit of the item on the hex as it is, below the units there.
  MapUnit& Add(const char* path, const HexCoor& hex, uint32_t facing, uint32_t flags,
               uint32_t flags2 = 0) {
    const MapUnit unit = Unit({path, hex, facing, facing, flags, flags2});
    return game->UnitsAt(hex.column, hex.row).Append(unit)->value;
  }

  // A unit of the item moving between two hexes: the siege rules a
  // transfer runs first, then the move itself. Answers the unit where it
  // arrived, at the bottom of the stack.
  MapUnit& Move(const char* path, const HexCoor& from, const HexCoor& to) {
    Forces::StackNode* node = NodeOf(path, from);
    EXPECT_NE(node, nullptr) << path;
    game->ApplySiegeRulesOnTransfer(node, from.column, from.row, to.column, to.row);
    const MapUnit moved = node->value;
    game->UnitsAt(from.column, from.row).Remove(node);
    return game->UnitsAt(to.column, to.row).Append(moved)->value;
  }
};

}  // namespace

TEST_F(SiegeWorksTest, LaddersAgainstTheWalls) {
  EXPECT_TRUE(game->HasDeployedLadder(4, 6));
  EXPECT_FALSE(game->HasDeployedLadder(4, 5));
  EXPECT_TRUE(game->LaddersLinkHexes(4, 6, 5, 6, false));
  EXPECT_FALSE(game->LaddersLinkHexes(5, 6, 4, 6, false));
  EXPECT_TRUE(game->LaddersLinkHexes(5, 6, 4, 6, true));
  EXPECT_FALSE(game->LaddersLinkHexes(4, 6, 4, 7, true));

  const struct {
    HexCoor wall;
    bool laddered, climbed;
    uint32_t sides;
  } cases[] = {
      {siege::kWestWall, true, true, D::DownLeft},   // the ladder company is on it
      {siege::kEastWall, true, false, D::DownRight},  // nobody on this one yet
      {siege::kWestTower, false, false, 0},           // a tower is no wall
      {siege::kWestLadder, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.wall.column << ", " << c.wall.row << ")");
    DirectionSet sides;
    EXPECT_EQ(game->IsWallLaddered(c.wall.column, c.wall.row), c.laddered);
    EXPECT_EQ(game->LadderSidesAgainstWall(c.wall.column, c.wall.row, sides), c.laddered);
    EXPECT_EQ(sides, D(c.sides));
    EXPECT_EQ(game->IsWallLadderedAndClimbed(c.wall.column, c.wall.row), c.climbed);
  }
  EXPECT_TRUE(game->IsLadderClimbed(4, 6));
  EXPECT_FALSE(game->IsLadderClimbed(8, 6));
}

TEST_F(SiegeWorksTest, SiegeTowerAndBoilingOil) {
  EXPECT_TRUE(game->HasSiegeTower(8, 4));
  EXPECT_TRUE(game->IsSiegeTowerManned(8, 4));
  EXPECT_TRUE(Forces::IsWeaponLetterPUnit(*UnitOf("1.7", siege::kSiegeTowerHex)));
  EXPECT_FALSE(Forces::IsWeaponLetterPUnit(*UnitOf("1.5", siege::kSiegeTowerHex)));
  EXPECT_TRUE(game->HasHotOilWeapon(6, 6));
  EXPECT_FALSE(game->HasHotOilWeapon(5, 6));
  EXPECT_FALSE(game->HasSiegeTower(-1, -1));
  UnitOf("1.5", siege::kSiegeTowerHex)->flags2 &= ~uint32_t{UnitFlags2::InSiegeTower};
  EXPECT_FALSE(game->IsSiegeTowerManned(8, 4));
}

TEST_F(SiegeWorksTest, NoSiegeWorksOutsideTheSpecialTitles) {
  for (const char* code : {"sab", "hfd"}) {  // a siege title that is not special, and another
    UseTitle(code);
    SCOPED_TRACE(code);
    EXPECT_FALSE(game->HasDeployedLadder(4, 6));
    EXPECT_FALSE(game->LaddersLinkHexes(4, 6, 5, 6, true));
    EXPECT_FALSE(game->IsWallLaddered(5, 6));
    EXPECT_FALSE(game->IsLadderClimbed(4, 6));
    EXPECT_FALSE(game->IsWallLadderedAndClimbed(5, 6));
    EXPECT_FALSE(game->HasSiegeTower(8, 4));
    EXPECT_FALSE(game->IsSiegeTowerManned(8, 4));
    EXPECT_FALSE(game->HasHotOilWeapon(6, 6));
    // The grids keep what they hold.
    EXPECT_EQ(game->GetLadderSides(4, 6), D(D::UpRight));
  }
}

TEST_F(SiegeWorksTest, WhoMayManSiegeWorks) {
  const struct {
    const char* name;
    const char* path;
    uint32_t flags, flags2;
    bool may;
  } cases[] = {
      {"company in column", "1.5", siege::kTravel, 0, true},
      {"company formed", "1.5", 0, 0, false},
      {"company already in a tower", "1.5", siege::kTravel, UnitFlags2::InSiegeTower, false},
      {"company already on a ladder", "1.5", siege::kTravel, UnitFlags2::OnLadder, false},
      {"400 men are too many", "1.2", siege::kTravel, 0, false},
      {"sappers dig instead", "1.6", siege::kTravel, 0, false},
      {"horse", "1.9", siege::kTravel, 0, false},
      {"colonel on foot", "1.1", 0, 0, true},
      {"colonel mounted", "1.1", siege::kTravel, 0, false},
      {"the tower itself", "1.7", siege::kTravel, 0, false},
  };
  for (const auto& c : cases) {
    const MapUnit unit = Unit({c.path, {}, D::Up, D::Up, c.flags, c.flags2});
    EXPECT_EQ(game->CanManSiegeWork(unit), c.may) << c.name;
  }
  // The limit is the parameter table's: at 400 the musketeers may climb too.
  game->parameters->SetValue(IntParameter::SiegeWorkLimit, 400);
  EXPECT_TRUE(game->CanManSiegeWork(Unit({"1.2", {}, D::Up, D::Up, siege::kTravel, 0})));
}

TEST_F(SiegeWorksTest, ClimbersTakeOverAndJoinLadders) {
  // The pikemen wait at the foot of the west ladder with none of their own.
  Add("1.3", siege::kWestLadder, D::Up, siege::kTravel);
  EXPECT_FALSE(Move("1.4", siege::kWestLadder, {3, 6}).Has2(UnitFlags2::OnLadder));
  const MapUnit& pikes = *UnitOf("1.3", siege::kWestLadder);
  EXPECT_TRUE(pikes.Has2(UnitFlags2::OnLadder));
  EXPECT_EQ(pikes.facing, D(D::UpRight));

  // Back again: one fighting unit on the ladder is enough, a leader may join.
  EXPECT_FALSE(Move("1.4", {3, 6}, siege::kWestLadder).Has2(UnitFlags2::OnLadder));
  Add("1.1", {3, 6}, D::Up, 0);
  const MapUnit& colonel = Move("1.1", {3, 6}, siege::kWestLadder);
  EXPECT_TRUE(colonel.Has2(UnitFlags2::OnLadder));
  EXPECT_EQ(colonel.facing, D(D::UpRight));

  // Nobody takes over from the pikemen while the colonel stays on the ladder.
  Move("1.3", siege::kWestLadder, {3, 6});
  EXPECT_FALSE(UnitOf("1.4", siege::kWestLadder)->Has2(UnitFlags2::OnLadder));
}

TEST_F(SiegeWorksTest, StackTransfersRunTheSiegeRules) {
  Add("1.3", siege::kWestLadder, D::Up, siege::kTravel);
  Forces::Stack& atLadder = game->UnitsAt(siege::kWestLadder.column, siege::kWestLadder.row);
  int32_t positions[] = {atLadder.IndexOf(NodeOf("1.4", siege::kWestLadder))};
  ASSERT_GT(positions[0], 0);
  game->TransferUnits(siege::kWestLadder.column, siege::kWestLadder.row, 3, 6, positions, 1);
  EXPECT_TRUE(UnitOf("1.3", siege::kWestLadder)->Has2(UnitFlags2::OnLadder));
}

TEST_F(SiegeWorksTest, ClimbersWithTheirOwnLadderDoNotTakeOver) {
  Add("1.3", siege::kWestLadder, D::Up, siege::kTravel, UnitFlags2::LadderReady);
  Move("1.4", siege::kWestLadder, {3, 6});
  EXPECT_FALSE(UnitOf("1.3", siege::kWestLadder)->Has2(UnitFlags2::OnLadder));

  // An empty ladder takes the first fit unit that comes; a routed one never.
  UnitOf("1.4", {3, 6})->flags |= UnitFlags::Routed;
  EXPECT_FALSE(Move("1.4", {3, 6}, siege::kEastLadder).Has2(UnitFlags2::OnLadder));
  UnitOf("1.4", siege::kEastLadder)->flags &= ~uint32_t{UnitFlags::Routed};
  Move("1.4", siege::kEastLadder, {9, 6});
  const MapUnit& company = Move("1.4", {9, 6}, siege::kEastLadder);
  EXPECT_TRUE(company.Has2(UnitFlags2::OnLadder));
  EXPECT_EQ(company.facing, D(D::UpLeft));
}

TEST_F(SiegeWorksTest, TowerCrewHandsOverOrLeavesTheTowerEmpty) {
  const MapUnit& tower = *UnitOf("1.7", siege::kSiegeTowerHex);
  Add("1.3", siege::kSiegeTowerHex, D::Up, siege::kTravel);
  EXPECT_FALSE(Move("1.5", siege::kSiegeTowerHex, {9, 4}).Has2(UnitFlags2::InSiegeTower));
  const MapUnit& pikes = *UnitOf("1.3", siege::kSiegeTowerHex);
  EXPECT_TRUE(pikes.Has2(UnitFlags2::InSiegeTower));
  EXPECT_EQ(pikes.facing, D(D::DownLeft));
  EXPECT_TRUE(tower.Has2(UnitFlags2::SiegeTowerOccupied));

  // The last crew leaves with nobody fit behind: the tower stands empty.
  EXPECT_FALSE(Move("1.3", siege::kSiegeTowerHex, {9, 4}).Has2(UnitFlags2::InSiegeTower));
  EXPECT_FALSE(tower.Has2(UnitFlags2::SiegeTowerOccupied));
}

TEST_F(SiegeWorksTest, BoardingATowerThatFacesTheWall) {
  MapUnit& tower = *UnitOf("1.7", siege::kSiegeTowerHex);
  Add("1.3", {9, 4}, D::Up, siege::kTravel);
  // The tower company is inside already.
  EXPECT_FALSE(Move("1.3", {9, 4}, siege::kSiegeTowerHex).Has2(UnitFlags2::InSiegeTower));
  Add("1.1", {9, 4}, D::Up, 0);
  const MapUnit& colonel = Move("1.1", {9, 4}, siege::kSiegeTowerHex);
  EXPECT_TRUE(colonel.Has2(UnitFlags2::InSiegeTower));  // a leader may always join
  EXPECT_EQ(colonel.facing, D(D::DownLeft));

  Move("1.3", siege::kSiegeTowerHex, {9, 4});
  Move("1.5", siege::kSiegeTowerHex, {9, 5});
  tower.facing = D(D::Up);  // turned away from the walls
  EXPECT_FALSE(Move("1.3", {9, 4}, siege::kSiegeTowerHex).Has2(UnitFlags2::InSiegeTower));
  Move("1.3", siege::kSiegeTowerHex, {9, 4});
  tower.facing = D(D::DownLeft);
  const MapUnit& pikes = Move("1.3", {9, 4}, siege::kSiegeTowerHex);
  EXPECT_TRUE(pikes.Has2(UnitFlags2::InSiegeTower));
  EXPECT_EQ(pikes.facing, D(D::DownLeft));
}

TEST_F(SiegeWorksTest, TowerRolledUpToTheWallTakesItsCrewAboard) {
  game->UnitsAt(8, 4).Clear();
  const MapUnit& pikes = Add("1.3", siege::kSiegeTowerHex, D::Up, siege::kTravel);
  const MapUnit& colonel = Add("1.1", siege::kSiegeTowerHex, D::Up, 0);
  Add("1.7", {9, 5}, D::Down, 0);
  const MapUnit& tower = Move("1.7", {9, 5}, siege::kSiegeTowerHex);
  // Moving up-left, its front turns to cover the move and meets the east tower.
  EXPECT_EQ(tower.facing, D(D::DownLeft));
  EXPECT_TRUE(tower.Has2(UnitFlags2::SiegeTowerOccupied));
  for (const MapUnit* crew : {&pikes, &colonel}) {
    EXPECT_TRUE(crew->Has2(UnitFlags2::InSiegeTower));
    EXPECT_EQ(crew->facing, D(D::DownLeft));
  }

  // Rolled along open ground nobody boards.
  Add("1.7", {7, 9}, D::Down, 0);
  const MapUnit& waiting = Add("1.3", {7, 10}, D::Up, siege::kTravel);
  EXPECT_FALSE(Move("1.7", {7, 9}, {7, 10}).Has2(UnitFlags2::SiegeTowerOccupied));
  EXPECT_FALSE(waiting.Has2(UnitFlags2::InSiegeTower));
}

TEST_F(SiegeWorksTest, WallRuleOnTransfer) {
  Add("1.3", {4, 7}, D::Up, siege::kTravel, UnitFlags2::LadderReady);
  EXPECT_TRUE(Move("1.3", {4, 7}, siege::kWestWall).Has2(UnitFlags2::OnWall));
  EXPECT_FALSE(Move("1.3", siege::kWestWall, {4, 7}).Has2(UnitFlags2::OnWall));
  // Through the gate's passage a unit stays at ground level.
  UnitOf("1.3", {4, 7})->flags2 |= UnitFlags2::PassedGate;
  const MapUnit& inGate = Move("1.3", {4, 7}, siege::kSouthGate);
  EXPECT_FALSE(inGate.Has2(UnitFlags2::OnWall | UnitFlags2::PassedGate));
  // Only title type 1 has the siege rules of a transfer.
  UseTitle("hfd");
  EXPECT_FALSE(Move("1.3", siege::kSouthGate, siege::kWestWall).Has2(UnitFlags2::OnWall));
}

TEST_F(SiegeWorksTest, DefendersBreakTheEnemysLadders) {
  const struct {
    const char* name;
    HexCoor from, to;
    std::vector<HexCoor> extraLadders;
    const char* message;
    std::vector<HexCoor> cleared;
  } cases[] = {
      {"the ladder hex itself", siege::kWestWall, siege::kWestLadder, {}, "Ladder destroyed",
       {siege::kWestLadder}},
      {"an empty ladder against the wall", siege::kSouthGate, siege::kEastWall, {},
       "Ladder destroyed at (8, 6)", {siege::kEastLadder}},
      {"two empty ladders", siege::kSouthGate, siege::kEastWall, {{7, 7}},
       "Ladders destroyed at (8, 6),  at (7, 7)", {siege::kEastLadder, {7, 7}}},
      {"a manned ladder stands", siege::kSouthGate, siege::kWestWall, {}, "", {}},
      {"besiegers break nothing", {6, 8}, siege::kEastWall, {}, "", {}},
      {"the castellan alone breaks nothing", siege::kKeep, siege::kEastWall, {}, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const siege::FixtureSides& ladder : siege::kLadders) {
      game->SetLadderSides(ladder.hex.column, ladder.hex.row, D(ladder.sides));
    }
    for (const HexCoor& hex : c.extraLadders) game->SetLadderSides(hex.column, hex.row, D(D::Up));
    CharString message;
    game->DestroyEnemyLadders(c.from.column, c.from.row, c.to.column, c.to.row, message);
    EXPECT_EQ(std::string(message.c_str()), c.message);
    for (const HexCoor& hex : c.cleared) {
      EXPECT_FALSE(game->HasDeployedLadder(hex.column, hex.row)) << hex.column << "," << hex.row;
    }
    const bool westLadderCleared = !c.cleared.empty() && c.cleared[0] == siege::kWestLadder;
    EXPECT_EQ(game->HasDeployedLadder(4, 6), !westLadderCleared);
  }
}

TEST_F(SiegeWorksTest, MovesFromOrToNoHexChangeNothing) {
  const auto marks = [this] {
    std::ostringstream out;
    for (const siege::FixtureUnit& fixture : siege::kUnits) {
      out << UnitOf(fixture.path, fixture.hex)->flags2 << ' ';
    }
    return out.str();
  };
  const std::string before = marks();
  Forces::StackNode* company = NodeOf("1.4", siege::kWestLadder);
  for (const HexCoor& elsewhere : {HexCoor(-1, -1), HexCoor(siege::kColumns, 0)}) {
    game->ApplySiegeRulesOnTransfer(company, 4, 6, elsewhere.column, elsewhere.row);
    game->MoveTowerCrew(company, elsewhere.column, elsewhere.row, 4, 6);
    game->MoveLadderClimbers(company, elsewhere.column, elsewhere.row, 4, 6);
    CharString message;
    game->DestroyEnemyLadders(5, 6, elsewhere.column, elsewhere.row, message);
    EXPECT_EQ(message.Length(), 0u);
  }
  game->ApplySiegeRulesOnTransfer(nullptr, 4, 6, 4, 7);
  EXPECT_EQ(marks(), before);
}
