/*
 * Checks the Forces layer from construction and Reset through loading, new-game setup and the
 * small record changes made to hexes, stacks and forts. The fixture gives each test its own game
 * object with a small army on a 6 by 6 map, and the tests write to its grids and lists directly
 * before calling the method in question. Dirty and the Reset test form a pair: a field filled in
 * the one needs its expectation in the other. The installed title is shared by the whole program
 * and decides how many loss grids a map gets, so a title has to be installed before the map is
 * made.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "ForcesTestSupport.h"
#include "GameHome.h"

namespace {

using D = DirectionSet;

// Fills every part of the state that Reset is to clear, or keep.
void Dirty(Forces& forces, const MapUnit& unit) {
  // Each value here differs from the one the Reset test expects, so a field that Reset passes over
  // shows up. A new field should likewise get a value other than its reset value. All hex data
  // goes to (1, 1), so the map needs at least two columns and two rows.
  forces.version = 9;
  forces.title = "Old battle";
  forces.optionalRules = 0xFF;
  forces.scale = 1;
  forces.side = 1;
  forces.phase = MeleePhase;
  forces.turn = 7;
  forces.losses[kCavalryLoss][1] = 30;
  forces.lossPoints[kShipLoss][0] = 5;
  forces.UnitsAt(1, 1).Append(unit);
  forces.MarkHexFiredOn(1, 1);
  forces.spotting[1].At(1, 1) = 1;
  Objective& objective = forces.objectives.At(1, 1);
  objective.owner = 2;
  objective.type = 3;
  objective.flag = 1;
  objective.byTurns = 1;
  objective.sideValues[0] = 10;
  objective.valueText = "10/20";
  // Gives ownerByTurn four entries; the Reset test looks for the same four afterwards.
  objective.Allocate(4);
  // Grid 3 exists only under a title with a fourth loss grid, so this function cannot be used
  // after switching to a title of two nations.
  forces.lossGrids[3].At(1, 1) = 12;
  forces.AddBreastworks(1, 1, D(D::Up));
  forces.AddArcherStakes(1, 1, D(D::Down));
  forces.SetLadderSides(1, 1, D(D::UpLeft));
  forces.bridges.At(1, 1) = BridgeRecord{D(D::Up), 50};
  forces.fortGates.At(1, 1) = FortRecord{D(D::Up), D(D::Down), 80};
  forces.fortTowers2.At(1, 1) = FortRecord{D(D::Up), D(D::Down), 80};
  forces.supplySources.At(1, 1) = 2;
  forces.hexFlags.At(1, 1) = HexFlagBits::Trench;
  forces.reinforcements.Append(Forces::ScheduledReinforcement());
  forces.arrived[1].Append(Forces::ArrivedGroup());
  forces.releases.Append(ReleaseRecord());
  forces.withdrawals.Append(WithdrawalRecord());
  forces.casualties.Append(CasualtyRecord<MapUnit>());
  forces.victoryLevels = {1, 2, 3, 4};
  forces.artilleryAmmo[5] = 100;
  forces.nationValues[19] = 3;
  forces.aiFlags = 1;
  forces.advantage = 2;
  forces.organisations.Append(OrgStrength());
  forces.aiScripts.resize(3);
  // Index 2 is valid only with the three scripts made above. Reset has to bring the index back to
  // 0 along with cutting the list to one script.
  forces.selectedAIScript = 2;
  forces.removedUnits.Append(unit);
  forces.eliminatedUnits.Append(unit);
  forces.keptUnits.Append(unit);
  forces.season = 3;
  forces.weather = 2;
  // Neither side has the default of 1, so a reset of just one side would be noticed.
  forces.infantryDefensiveFire = {0, 2};
  forces.artilleryDefensiveFire = {2, 0};
}

void ExpectSingleDefaultScript(const Forces& forces) {
  // A failed ASSERT leaves only this helper, which is enough to keep the lines below from indexing
  // an empty list; the calling test carries on.
  ASSERT_EQ(forces.aiScripts.size(), 1u);
  EXPECT_STREQ(forces.aiScripts[0].name.c_str(), "AI Script #0");
  EXPECT_EQ(forces.aiScripts[0].weight, 100u);
  EXPECT_TRUE(forces.aiScripts[0].orders.IsEmpty());
  EXPECT_EQ(forces.selectedAIScript, 0);
}

}  // namespace

// Only the whole game object is ever built, so no layer of a built object
// finds the parameter table missing.
static_assert(!std::is_default_constructible_v<Forces>);

TEST_F(ForcesTest, ConstructionGivesTheOneHexBattleAndItsValues) {
  // The fixture's own object already has a 6 by 6 map, so a second one is made here to see the
  // state that construction alone leaves.
  std::unique_ptr<Control> control = Control::Create();
  const Forces& forces = *control;
  EXPECT_EQ(forces.version, 16);
  EXPECT_EQ(forces.columns, 1);
  EXPECT_EQ(forces.rows, 1);
  EXPECT_TRUE(forces.UnitsAt(0, 0).IsEmpty());
  EXPECT_FALSE(forces.HasUnits(0, 0));
  // Zero is a real side number, so "none" has to be -1 here, as it is for the owners below.
  EXPECT_EQ(forces.supplySources.At(0, 0), -1);
  EXPECT_EQ(forces.GetLadderSides(0, 0), D(D::None));
  EXPECT_EQ(forces.objectives.At(0, 0).owner, -1);
  EXPECT_FALSE(forces.fortWalls.At(0, 0).sides.IsValid());
  for (int32_t posture : forces.aiPosture) EXPECT_EQ(posture, 2);
  EXPECT_EQ(forces.infantryDefensiveFire[0], 1);
  EXPECT_EQ(forces.artilleryDefensiveFire[1], 1);
  ExpectSingleDefaultScript(forces);
  for (const FortSlot& slot : forces.forts) {
    EXPECT_TRUE(slot.IsEmpty());
    EXPECT_EQ(slot.centre, HexCoor(-1, -1));
    EXPECT_EQ(slot.ownerSide, -1);
  }
  EXPECT_EQ(forces.columnMoveActive, 0);
  EXPECT_EQ(forces.columnMoveItem, nullptr);
  EXPECT_FALSE(forces.orderOfBattle.weapons.IsEmpty());
  // This game's title has four nations, so four loss grids exist.
  EXPECT_EQ(Forces::LossGridCount(), 4);
  // A count of 4 means grids 0 to 3 have storage, and index 4 is the first without.
  EXPECT_TRUE(forces.lossGrids[3].IsAllocated());
  EXPECT_FALSE(forces.lossGrids[4].IsAllocated());
  EXPECT_NE(forces.parameters, nullptr);
}

// Built with every kind of state filled and destroyed again: run under the
// sanitizers this shows that the layer frees what it owns.
TEST_F(ForcesTest, GameObjectWithFullStateIsDestroyedCleanly) {
  Place("1.2.2", 2, 2);
  Place("1.1", 2, 2);
  MapUnit unit = Unit("1.2.4");
  Dirty(*game, unit);
  // Dirty appends an empty reinforcement; this one carries a unit and an entry hex, so that lists
  // nested inside list nodes are also there to be freed.
  Forces::ScheduledReinforcement reinforcement;
  reinforcement.group.units.Append(unit);
  reinforcement.entryHexes.push_back(EntryHex{HexCoor(1, 2), 50});
  game->reinforcements.Append(reinforcement);
  // Script 1 exists because Dirty resized the list to three, so Dirty has to run first.
  game->aiScripts[1].orders.Append(ScriptOrder{ItemAt("1.2"), Date(), HexCoor(3, 3), 1, 1});
  game->forts[0].hexes.Append(HexCoor(1, 1));
  game->EliminateUnit(2, 2, game->UnitsAt(2, 2).first);
  // Destroys the object inside the test body, with all of the above still in place, instead of
  // leaving it to the fixture.
  game.reset();
}

TEST_F(ForcesTest, ResetClearsTheBattleAndKeepsLaddersAndKeptUnits) {
  Dirty(*game, Unit("1.2.2"));
  game->Reset();

  EXPECT_EQ(game->version, 16);
  EXPECT_STREQ(game->title.c_str(), "");
  EXPECT_EQ(game->optionalRules, 0u);
  EXPECT_EQ(game->scale, 0);
  EXPECT_EQ(game->side, 0);
  EXPECT_EQ(game->phase, MovementPhase);
  EXPECT_EQ(game->turn, 1);
  EXPECT_EQ(game->losses[kCavalryLoss][1], 0);
  EXPECT_EQ(game->lossPoints[kShipLoss][0], 0);

  EXPECT_TRUE(game->UnitsAt(1, 1).IsEmpty());
  EXPECT_FALSE(game->IsHexMarkedFiredOn(1, 1));
  EXPECT_EQ(game->spotting[1].At(1, 1), 0);
  const Objective& objective = game->objectives.At(1, 1);
  EXPECT_EQ(objective.owner, -1);
  EXPECT_EQ(objective.type, 0);
  EXPECT_EQ(objective.flag, 0);
  EXPECT_EQ(objective.byTurns, 0);
  EXPECT_EQ(objective.sideValues[0], 0);
  // What the scenario reader parses again is left for it.
  EXPECT_STREQ(objective.valueText.c_str(), "10/20");
  // Only the number of turn entries is checked here, not what they hold.
  EXPECT_EQ(objective.ownerByTurn.size(), 4u);
  EXPECT_EQ(game->GetHexGridValue(1, 1, 3), 0);
  EXPECT_EQ(game->Breastworks(1, 1), D(0));
  EXPECT_EQ(game->archerStakes.At(1, 1), D(0));
  EXPECT_EQ(game->bridges.At(1, 1).sides, D(D::None));
  EXPECT_EQ(game->bridges.At(1, 1).strength, 0);
  for (const FortRecord& fort : {game->fortGates.At(1, 1), game->fortTowers2.At(1, 1)}) {
    EXPECT_EQ(fort.sides, D(D::None));
    EXPECT_EQ(fort.strength, 0);
  }
  EXPECT_EQ(game->supplySources.At(1, 1), -1);
  EXPECT_FALSE(game->HasHexFlag(1, 1, HexFlagBits::Abatis | HexFlagBits::Trench));
  // Reset leaves ladders standing. They go when the grids are made afresh, as the loading test
  // below shows.
  EXPECT_EQ(game->GetLadderSides(1, 1), D(D::UpLeft));

  EXPECT_TRUE(game->reinforcements.IsEmpty());
  EXPECT_TRUE(game->arrived[1].IsEmpty());
  EXPECT_TRUE(game->releases.IsEmpty());
  EXPECT_TRUE(game->withdrawals.IsEmpty());
  EXPECT_TRUE(game->casualties.IsEmpty());
  EXPECT_EQ(game->victoryLevels[3], 0);
  EXPECT_EQ(game->artilleryAmmo[5], 0);
  // Construction makes every posture "NO"; a reset battle starts from 0.
  for (int32_t posture : game->aiPosture) EXPECT_EQ(posture, 0);
  EXPECT_EQ(game->nationValues[19], 0);
  EXPECT_EQ(game->aiFlags, 0u);
  EXPECT_EQ(game->advantage, 0);
  EXPECT_TRUE(game->organisations.IsEmpty());
  ExpectSingleDefaultScript(*game);
  EXPECT_TRUE(game->removedUnits.IsEmpty());
  EXPECT_TRUE(game->eliminatedUnits.IsEmpty());
  // Dirty put the same unit into three lists; the removed and eliminated ones are emptied, and
  // this one keeps its entry.
  EXPECT_EQ(game->keptUnits.Count(), 1);
  EXPECT_EQ(game->season, 0);
  EXPECT_EQ(game->weather, 0);
  EXPECT_EQ(game->infantryDefensiveFire, (std::array<int32_t, 2>{1, 1}));
  EXPECT_EQ(game->artilleryDefensiveFire, (std::array<int32_t, 2>{1, 1}));
}

TEST_F(ForcesTest, LoadingDataFilesSizesEveryGridForTheMapAtItsDefaults) {
  // The unit and the ladder go on the old 6 by 6 map, at a hex that also exists on the new one, so
  // anything carried over would be found there.
  Place("1.2.2", 1, 1);
  game->SetLadderSides(1, 1, D(D::Up));
  // Init comes first because the grids are then made for the size it sets, here 9 columns by 7
  // rows.
  game->Init(9, 7);
  CharString error;
  ASSERT_TRUE(game->LoadDataFiles(error));
  EXPECT_STREQ(error.c_str(), "");
  EXPECT_TRUE(game->UnitsAt(1, 1).IsEmpty());
  // (8, 6) is the last hex of the new map and lies outside the old one, so it can be read only if
  // the grids really grew.
  EXPECT_TRUE(game->UnitsAt(8, 6).IsEmpty());
  EXPECT_EQ(game->GetLadderSides(1, 1), D(D::None));
  EXPECT_EQ(game->GetLadderSides(8, 6), D(D::None));
  // A freshly made objective has type -1, whereas Reset writes 0.
  EXPECT_EQ(game->objectives.At(8, 6).type, -1);
  EXPECT_EQ(game->supplySources.At(8, 6), -1);
  EXPECT_EQ(game->hexState.Columns(), 9);
  EXPECT_EQ(game->lossGrids[3].Rows(), 7);
}

// A title of two nations still has the three marked loss grids.
TEST_F(ForcesTest, LossGridsHideTheirMarkerBitInTheFirstThreeGrids) {
  UseTitle("hfd");
  // The map is made again after the title change because the fixture had already allocated four
  // grids for its own title; grid 3 must now be gone.
  UseMap(4, 4);
  EXPECT_EQ(Forces::LossGridCount(), 3);
  EXPECT_TRUE(game->lossGrids[2].IsAllocated());
  EXPECT_FALSE(game->lossGrids[3].IsAllocated());
  EXPECT_FALSE(game->HasLossesAtHex(2, 2));

  // The marker is bit 0x4000 and the count sits below it, so this hex has 7 losses and a mark.
  // Grid 0 carries the gun mark, grid 1 the cavalry mark and grid 2 the supply mark.
  game->lossGrids[0].At(2, 2) = 0x4000 | 7;
  // A mark without a count: the grid value reads 0, yet the hex still counts as having losses.
  game->lossGrids[2].At(3, 3) = 0x4000;
  EXPECT_EQ(game->GetHexGridValue(2, 2, 0), 7);
  EXPECT_TRUE(game->HasGunLossMark(2, 2));
  EXPECT_FALSE(game->HasCavalryLossMark(2, 2));
  EXPECT_TRUE(game->HasSupplyLossMark(3, 3));
  EXPECT_EQ(game->GetHexGridValue(3, 3, 2), 0);
  EXPECT_TRUE(game->HasLossesAtHex(3, 3));
  // A nation without a grid has lost nothing.
  EXPECT_EQ(game->GetHexGridValue(2, 2, 3), 0);
  EXPECT_EQ(game->GetHexGridValue(2, 2, -1), 0);

  game->Reset();
  EXPECT_FALSE(game->HasLossesAtHex(3, 3));

  UseTitle(kGameProgramCode);
  UseMap(4, 4);
  // The fourth grid has no marker bit, so the same stored number comes back whole, as 16391 and
  // not 7.
  game->lossGrids[3].At(1, 1) = 0x4000 | 7;
  EXPECT_EQ(game->GetHexGridValue(1, 1, 3), 0x4000 | 7);
}

TEST_F(ForcesTest, HexStateMarksAndAccessors) {
  game->MarkHexFiredOn(2, 3);
  game->MarkHexMeleedAgainst(2, 3);
  EXPECT_TRUE(game->IsHexMarkedFiredOn(2, 3));
  EXPECT_TRUE(game->IsHexMeleedAgainst(2, 3));
  EXPECT_FALSE(game->IsWallMeleed(2, 3));
  game->ClearHexFiredOn(2, 3);
  game->MarkWallMeleed(2, 3);
  EXPECT_FALSE(game->IsHexMarkedFiredOn(2, 3));
  EXPECT_TRUE(game->IsHexMeleedAgainst(2, 3));
  EXPECT_TRUE(game->IsWallMeleed(2, 3));
  // Comparing the whole value shows that the marks share one word per hex and that clearing the
  // fired-on bit left the melee bit alone.
  EXPECT_EQ(game->hexState.At(2, 3), HexStateBits::MeleedAgainst | HexStateBits::WallMeleed);

  game->AddBreastworks(1, 1, D(D::Up));
  // Adding joins the new sides to those already there; it does not replace them.
  game->AddBreastworks(1, 1, D(D::Down));
  EXPECT_EQ(game->Breastworks(1, 1), D(D::Up | D::Down));
  game->hexFlags.At(1, 1) = HexFlagBits::Abatis;
  EXPECT_TRUE(game->HasHexFlag(1, 1, HexFlagBits::Abatis));
  EXPECT_FALSE(game->HasHexFlag(1, 1, HexFlagBits::Trench));
}

TEST_F(ForcesTest, FortOwnershipAsksOnlyTheTenSlots) {
  // Callers number forts from 1, with 0 for no fort, so forts[0] is asked for as 1 and forts[9] as
  // 10. The case of slot 0 and side 1 would come out true if the number were used as an index.
  game->forts[0].ownerSide = 1;
  game->forts[9].ownerSide = 0;
  const struct {
    int slot, side;
    bool owned;
  } cases[] = {{0, 1, false}, {1, 1, true}, {1, 0, false}, {10, 0, true}, {11, 0, false},
               {-1, 1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(game->IsFortOwnedBy(c.slot, c.side), c.owned) << c.slot << " " << c.side;
  }
}

// The draw is held against the running total of the weights. With 10, 20 and 70 the totals are 10,
// 30 and 100, so a draw of 3 picks script 0, 12 picks script 1 and 52 picks script 2. With 10 and
// 10 the total is 20, and a draw of 92 picks none.
TEST_F(ForcesTest, NewGameKeepsOneScriptsOrdersByTheDrawAndForgetsLosses) {
  // The generator's first draws (1 to 100): seed 2 gives 3, seed 8 gives 12,
  // seed 1 gives 52 and seed 99999 gives 92.
  const struct {
    std::vector<uint32_t> weights;
    int32_t selectedInFile;
    uint32_t seed;
    int32_t expected;
  } cases[] = {
      {{10, 20, 70}, 2, 2, 0},
      {{10, 20, 70}, 0, 8, 1},
      {{10, 20, 70}, 0, 1, 2},
      // Weights that fall short of the draw keep the file's choice.
      {{10, 10}, 0, 99999, 0},
      {{10, 10}, 1, 99999, 1},
  };
  for (const auto& c : cases) {
    game->removedUnits.Append(Unit("1.2.2"));
    game->eliminatedUnits.Append(Unit("1.2.3"));
    // The previous case left orders in one script only, so the list is rebuilt with new scripts,
    // each given an order again below.
    game->aiScripts.assign(c.weights.size(), AIScript());
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
      game->aiScripts[i].weight = c.weights[i];
      game->aiScripts[i].orders.Append(ScriptOrder{ItemAt("1.2"), Date(), HexCoor(1, 1), 1, 1});
    }
    game->selectedAIScript = c.selectedInFile;
    // A new generator per case makes the first draw depend on the seed alone. An extra draw taken
    // before the choice of script would shift the expected results.
    RandomSC generator(c.seed);

    game->PrepareNewGame(generator);
    EXPECT_TRUE(game->removedUnits.IsEmpty());
    EXPECT_TRUE(game->eliminatedUnits.IsEmpty());
    EXPECT_EQ(game->selectedAIScript, c.expected) << "seed " << c.seed;
    ASSERT_EQ(game->aiScripts.size(), c.weights.size());
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
      // Orders survive in the chosen script only; the others stay in the list with their weights,
      // so indexes remain valid.
      EXPECT_EQ(game->aiScripts[i].orders.IsEmpty(), static_cast<int32_t>(i) != c.expected);
      EXPECT_EQ(game->aiScripts[i].weight, c.weights[i]);
    }
  }
}

TEST_F(ForcesTest, RecordChangesOnStacksAndHexFeatures) {
  Place("1.2.2", 1, 1);
  Place("1.2.3", 1, 1);
  Place("1.2.4", 1, 1);
  // Positions count from 1 and refer to the stack as it was before the call. Removing 3 and 1
  // leaves the middle unit, 1.2.3, while 0 and 7 select nothing.
  const int32_t positions[] = {3, 1, 0, 7};
  game->RemoveSelectedUnits(1, 1, positions, 4);
  ASSERT_EQ(game->UnitsAt(1, 1).Count(), 1);
  EXPECT_EQ(game->UnitsAt(1, 1).first->value.item, ItemAt("1.2.3"));

  Forces::Stack saved;
  saved.Append(Unit("1.3"));
  Objective other;
  other.owner = 3;
  other.type = kBracketObjective;
  game->objectives.At(1, 1).owner = 1;
  // The swap goes both ways: the hex takes the saved stack and objective, and the caller's two
  // variables receive what the hex held.
  game->ExchangeHexContents(1, 1, saved, other);
  EXPECT_EQ(game->UnitsAt(1, 1).first->value.item, ItemAt("1.3"));
  EXPECT_EQ(saved.first->value.item, ItemAt("1.2.3"));
  EXPECT_EQ(game->objectives.At(1, 1).owner, 3);
  EXPECT_EQ(game->objectives.At(1, 1).type, kBracketObjective);
  EXPECT_EQ(other.owner, 1);

  game->AddArcherStakes(2, 2, D(D::Up | D::Down));
  game->RemoveArcherStakes(2, 2, D(D::Up));
  EXPECT_EQ(game->GetArcherStakes(2, 2), D(D::Down));
  game->SetLadderSides(2, 2, D(D::Up));
  game->ClearLadders(2, 2);
  EXPECT_EQ(game->GetLadderSides(2, 2), D(D::None));

  game->MarkCavalryLossAt(2, 2);
  // A hex off the map has to be ignored; the test asks no more than that the call returns.
  game->MarkGunLossAt(-1, -1);
  EXPECT_TRUE(game->HasCavalryLossMark(2, 2));
  EXPECT_EQ(game->GetHexGridValue(2, 2, 1), 0);

  game->side = 1;
  game->arrived[1].Append(Forces::ArrivedGroup());
  // Side -1 stands for the side to move, which is 1 here. Comparing addresses shows that the list
  // itself is returned, not a copy.
  EXPECT_EQ(&game->GetReinforcementList(-1), &game->arrived[1]);
  EXPECT_EQ(&game->GetReinforcementList(0), &game->arrived[0]);
}

TEST_F(ForcesTest, OptionalRulesAndAmmunitionPools) {
  game->phase = OffensiveFirePhase;
  game->SetOptionalRules(Forces::kRulePhaseNames | 0x1);
  EXPECT_EQ(game->phase, OffensiveFirePhase);
  // Taking kRulePhaseNames out of the rules sends the phase back to movement; while the bit was
  // set, the fire phase stayed.
  game->SetOptionalRules(0x1);
  EXPECT_EQ(game->optionalRules, 0x1u);
  EXPECT_EQ(game->phase, MovementPhase);

  const struct {
    int nation;
    // A pool stops at zero: 20 less 50 leaves 0, not -30.
    int32_t pool, amount, left;
  } cases[] = {{0, 100, 30, 70}, {3, 20, 50, 0}, {19, 5, 5, 0}};
  for (const auto& c : cases) {
    game->artilleryAmmo[static_cast<std::size_t>(c.nation)] = c.pool;
    game->ReduceArtilleryAmmo(c.nation, c.amount);
    EXPECT_EQ(game->artilleryAmmo[static_cast<std::size_t>(c.nation)], c.left) << c.nation;
  }
  // These nation numbers have no pool, so both calls must return without writing.
  game->ReduceArtilleryAmmo(20, 5);
  game->ReduceArtilleryAmmo(-1, 5);
}

TEST_F(ForcesTest, WithdrawalTakesTheUnitOffTheMapIntoTheCasualtyList) {
  Place("1.2.2", 2, 2);
  Place("1.2.3", 2, 2);
  List<HexCoor> changed;
  // The path names a single unit, so the other foot of the same brigade stays on the hex. The hex
  // goes into the changed list and the unit into the list passed last, here the game's own
  // casualties.
  ASSERT_TRUE(game->WithdrawOrganisation(ItemAt("1.2.2"), changed, game->casualties));
  EXPECT_EQ(game->UnitsAt(2, 2).Count(), 1);
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.first->value, HexCoor(2, 2));
  ASSERT_EQ(game->casualties.Count(), 1);
  EXPECT_EQ(game->casualties.first->value.kind, kWithdrawnCasualty);
}

TEST_F(ForcesTest, FortListIsBuiltFromTheLayersGridsAndReach) {
  const FortRecord standing{D(D::Up), D(D::Up), 50};
  game->fortGates.At(3, 3) = standing;
  game->fortWalls.At(2, 3) = standing;
  game->fortWalls.At(4, 3) = standing;
  game->fortTowers.At(3, 2) = FortRecord{D(D::Up), D(D::Up), 80};
  // The reach is filled in by hand under the gate's hex. (3, 4) has no works of its own but is
  // reachable, so it counts as the fifth hex of the fort.
  game->reachableHexes[{3, 3}] = {HexCoor(3, 3), HexCoor(2, 3), HexCoor(4, 3), HexCoor(3, 2),
                                  HexCoor(3, 4)};
  game->BuildFortList();
  const FortSlot& slot = game->forts[0];
  EXPECT_FALSE(slot.IsEmpty());
  EXPECT_EQ(slot.gateStrength, 50);
  EXPECT_EQ(slot.towerStrength, 80);
  EXPECT_EQ(slot.hexes.Count(), 5);
  // One gate gives one fort; the walls and the tower join its slot and start none of their own.
  EXPECT_TRUE(game->forts[1].IsEmpty());
}
