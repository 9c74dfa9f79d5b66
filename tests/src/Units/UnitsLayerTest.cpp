/*
 * Checks the game object's rules for combat losses, phase changes, battle end, unit marks, hex
 * lookups, supply wagons and objective visibility. The tests place named units on the fixture's
 * map, set side, phase or fog directly on the shared game object, call one rule and read the units
 * back. Several tests build on their own earlier steps, so their order matters: a phase step
 * starts from the phase before it, and a wagon's second draw from what the first left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "src/Units/TurnStepsTestSupport.h"

namespace {

class UnitsLayerTest : public TurnStepsTest {
 protected:
  // The loss after the bias, with the combat draw's seed set as fire and
  // melee set it.
  int32_t Biased(int32_t bias, int32_t loss, int32_t cap, int sideFlag, uint32_t seed) {
    // The bias stays on the game object after the call, so a later check in the same test still
    // sees the last value used.
    game->advantage = bias;
    SetRandomSeed(seed, true);
    // The call rewrites the parameter in place, so the value returned below is the biased loss and
    // the caller's own number is untouched.
    game->ApplyLossBias(loss, cap, sideFlag);
    return loss;
  }

  // The mean loss over many combat seeds.
  double MeanBiased(int32_t bias, int32_t loss, int32_t cap, int sideFlag) {
    constexpr int kRounds = 400;
    int64_t sum = 0;
    for (int round = 0; round < kRounds; ++round) {
      // The seeds are fixed, running from 1000 to 3160681, so the mean is the same on every run
      // and a strict comparison with it cannot fail by chance.
      const int32_t biased = Biased(bias, loss, cap, sideFlag, 1000u + 7919u * round);
      EXPECT_GE(biased, 0);
      EXPECT_LE(biased, std::max(loss, cap));
      sum += biased;
    }
    return static_cast<double>(sum) / kRounds;
  }

  // Gives both sides the same value, so the outcome turns on owner, type and value, not on which
  // side's entry is read.
  void SetObjective(int column, int row, int32_t owner, int32_t type, int32_t value) {
    Objective& objective = game->objectives.At(column, row);
    objective.owner = owner;
    objective.type = type;
    objective.sideValues[0] = value;
    objective.sideValues[1] = value;
  }
};

TEST_F(UnitsLayerTest, LossBiasFavoursOneSideAndEndsOnItsOwn) {
  // A positive bias lowers side 0's losses and raises side 1's, and a negative one does the
  // reverse. Means are compared because the bias works through random draws. With no bias the mean
  // is 4000 / 400, exactly 10.
  EXPECT_LT(MeanBiased(50, 10, 20, 0), 10.0);
  EXPECT_GT(MeanBiased(50, 10, 20, 1), 10.0);
  EXPECT_GT(MeanBiased(-50, 10, 20, 0), 10.0);
  EXPECT_LT(MeanBiased(-50, 10, 20, 1), 10.0);
  EXPECT_EQ(MeanBiased(0, 10, 20, 0), 10.0);
  EXPECT_EQ(MeanBiased(0, 10, 20, 1), 10.0);
  // A bias of 100% or more steps all the way; the loop still ends.
  EXPECT_EQ(Biased(100, 10, 20, 0, 5), 0);
  EXPECT_EQ(Biased(250, 10, 20, 1, 5), 20);
  // Against side 0 the loss climbs from 10 to the cap and stops there, even with a cap of a
  // million.
  EXPECT_EQ(Biased(-1000, 10, 1000000, 0, 5), 1000000);
  // Every player draws alike from the same combat seed.
  EXPECT_EQ(Biased(60, 50, 100, 1, 42), Biased(60, 50, 100, 1, 42));
  // Reads the bias of 60 left by the calls just above: 60 / 100 = 0.6.
  EXPECT_DOUBLE_EQ(game->LossBiasFraction(), 0.6);
}

// Four phases: side 0's offensive fire, its melee, then side 1's movement,
// then side 0's defensive fire.
TEST_F(UnitsLayerTest, PhaseChangesClearTheMarksTheNewPhaseNoLongerNeeds) {
  // Masking with these three bits keeps the comparisons free of other flags, such as
  // ActedThisTurn, that a phase change may set.
  constexpr uint32_t kMarks = UnitFlags::HasFired | UnitFlags::HasMeleed | UnitFlags::Acted;
  game->optionalRules = Forces::kRulePhaseNames;
  game->side = 0;
  game->phase = OffensiveFirePhase;
  game->lastTurn = 5;
  MapUnit& own = PutNamed(1, 1, "Reyes's Musketeers");
  own.flags |= kMarks;
  own.movementSpent = 6;
  own.flags2 |= UnitFlags2::Moved | UnitFlags2::Retreated;
  MapUnit& rested = PutNamed(1, 1, "Reyes's Pikemen");
  MapUnit& enemy = PutNamed(4, 4, "Vasse's Musketeers");
  enemy.flags |= kMarks;

  // Going from fire to melee stays within side 0's turn, so both sides keep all three marks and
  // the movement spent is not reset.
  ASSERT_TRUE(game->AdvancePhaseState(0, 30));
  EXPECT_EQ(game->phase, MeleePhase);
  EXPECT_EQ(own.flags & kMarks, kMarks);
  EXPECT_EQ(enemy.flags & kMarks, kMarks);
  EXPECT_EQ(own.movementSpent, 6);

  ASSERT_TRUE(game->AdvancePhaseState(0, 30));
  EXPECT_EQ(game->phase, MovementPhase);
  EXPECT_EQ(game->side, 1);
  // When the turn passes to side 1, side 0's unit keeps only its fired mark, while side 1's unit
  // loses its fired and melee marks and keeps Acted. The pikemen had no marks, so they gain no
  // ActedThisTurn.
  EXPECT_EQ(own.flags & kMarks, uint32_t{UnitFlags::HasFired});
  EXPECT_EQ(enemy.flags & kMarks, uint32_t{UnitFlags::Acted});
  EXPECT_EQ(own.movementSpent, 0);
  EXPECT_TRUE(own.Has(UnitFlags::ActedThisTurn));
  EXPECT_FALSE(rested.Has(UnitFlags::ActedThisTurn));
  EXPECT_FALSE(own.Has2(UnitFlags2::Moved | UnitFlags2::Retreated));

  // Set by hand so that own enters the step with both combat marks. Defensive fire then clears
  // HasFired and leaves HasMeleed.
  own.flags |= UnitFlags::HasMeleed;
  ASSERT_TRUE(game->AdvancePhaseState(0, 30));
  EXPECT_EQ(game->phase, DefensiveFirePhase);
  EXPECT_EQ(game->side, 0);
  EXPECT_EQ(own.flags & kMarks, uint32_t{UnitFlags::HasMeleed});
  EXPECT_EQ(enemy.flags & kMarks, 0u);
}

TEST_F(UnitsLayerTest, TheBattleGoesOnWhileASidePresentHasAClaim) {
  game->side = 1;
  game->phase = MeleePhase;
  EXPECT_TRUE(game->CanBattleContinue());  // no objectives at all

  SetObjective(3, 3, 0, kHiddenObjective, 50);  // a claim of side 0
  EXPECT_FALSE(game->CanBattleContinue());
  // A battle that cannot continue makes the step return false and leaves the phase as it was.
  EXPECT_FALSE(game->AdvancePhaseState(0, 30));
  EXPECT_EQ(game->phase, MeleePhase);

  // Units still due to arrive count as presence: side 0 has nobody on the map here, yet its claim
  // keeps the battle going.
  Forces::ScheduledReinforcement coming;
  coming.group.units.Append(UnitOf("Reyes's Musketeers"));
  game->reinforcements.Append(coming);
  EXPECT_TRUE(game->CanBattleContinue());

  game->reinforcements.Clear();
  // Side 1 is now the only side present, and the sole objective is a claim of side 0, so nothing
  // is left to fight for until an objective has a value for side 1.
  PutNamed(5, 5, "Vasse's Musketeers");
  EXPECT_FALSE(game->CanBattleContinue());
  SetObjective(2, 2, 0, kSideValuesObjective, 10);  // worth taking for side 1
  EXPECT_TRUE(game->CanBattleContinue());
  SetObjective(2, 2, 0, kSideValuesObjective, 0);
  EXPECT_FALSE(game->CanBattleContinue());
}

// A gun abandoned among the side's men is theirs to take: its fired mark
// no longer holds it.
TEST_F(UnitsLayerTest, AbandonedGunsAmongTheSideLoseTheirFiredMark) {
  MapUnit& holders = PutNamed(3, 3, "Vasse's Musketeers");
  holders.flags |= UnitFlags::HasFired;
  MapUnit& gun = PutNamed(3, 3, "Heavy Battery");
  gun.flags |= UnitFlags::Uncrewed | UnitFlags::HasFired;
  MapUnit& crewed = PutNamed(5, 5, "Field Battery");
  crewed.flags |= UnitFlags::HasFired;

  // Side 0 has no men in the gun's hex, so its call changes nothing. Only the call for side 1,
  // whose musketeers stand there, frees the gun, and their own fired mark stays.
  game->ReleaseCapturableFired(0);
  EXPECT_TRUE(gun.Has(UnitFlags::HasFired));
  game->ReleaseCapturableFired(1);
  EXPECT_FALSE(gun.Has(UnitFlags::HasFired));
  EXPECT_TRUE(holders.Has(UnitFlags::HasFired));
  EXPECT_TRUE(crewed.Has(UnitFlags::HasFired));
}

TEST_F(UnitsLayerTest, HexQuestions) {
  PutNamed(1, 1, "Reyes's Musketeers");
  PutNamed(1, 1, "Colonel Amund Reyes");
  PutNamed(1, 1, "Reyes's Pikemen");
  PutNamed(1, 1, "Train Wagons");
  MapUnit& part = PutNamed(2, 2, "Reyes's Forlorn Hope");
  part.flags |= UnitFlags::SkirmisherPart;
  PutNamed(3, 3, "Bray's Lancers");

  EXPECT_EQ(game->FindUnitOfKind(1, 1, kLeaderKind)->item, Named("Colonel Amund Reyes"));
  EXPECT_TRUE(game->HasLeader(1, 1));
  EXPECT_TRUE(game->HasSupply(1, 1));
  EXPECT_FALSE(game->HasLeader(3, 3));
  EXPECT_EQ(game->FindUnitOfKind(20, 1, kLeaderKind), nullptr);
  // The count starts at 1 and skips the colonel, so the pikemen are second although they were
  // placed third. Wagons count as non-leaders, and asking past the end gives null.
  EXPECT_EQ(game->GetNthNonLeader(1, 1, 2)->item, Named("Reyes's Pikemen"));
  EXPECT_EQ(game->GetNthNonLeader(1, 1, 3)->item, Named("Train Wagons"));
  EXPECT_EQ(game->GetNthNonLeader(1, 1, 4), nullptr);

  // The last argument set to true leaves out skirmisher parts, which is why (2, 2) answers
  // differently to the two calls. Lancers are not infantry either way.
  EXPECT_TRUE(game->HasInfantryNotSkirmish(1, 1, true));
  EXPECT_TRUE(game->HasInfantryNotSkirmish(2, 2, false));
  EXPECT_FALSE(game->HasInfantryNotSkirmish(2, 2, true));
  EXPECT_FALSE(game->HasInfantryNotSkirmish(3, 3, false));

  game->bridges.At(4, 4) = BridgeRecord{DirectionSet(DirectionSet::Down), 30};
  // The limit is inclusive: 30 passes and 31 does not. A bridge without sides carries nothing, not
  // even a load of 0.
  EXPECT_TRUE(game->BridgeCarries(4, 4, 30));
  EXPECT_FALSE(game->BridgeCarries(4, 4, 31));
  game->bridges.At(4, 4).sides = DirectionSet(DirectionSet::None);
  EXPECT_FALSE(game->BridgeCarries(4, 4, 0));
}

TEST_F(UnitsLayerTest, MarksClearByHexNationSideAndMap) {
  // Fixed is set alongside HasFired so that the last check can show that clearing one flag leaves
  // the other alone.
  constexpr uint32_t kBits = UnitFlags::HasFired | UnitFlags::Fixed;
  std::vector<MapUnit*> all = {&PutNamed(1, 1, "Reyes's Musketeers"),
                               &PutNamed(1, 1, "Vasse's Musketeers"),
                               &PutNamed(2, 2, "Bray's Lancers"),
                               &PutNamed(3, 3, "Sorel's Cuirassiers")};
  auto markAll = [&] {
    // Marking every unit again before each call makes each result show the effect of that call
    // alone.
    for (MapUnit* unit : all) unit->flags |= kBits;
  };
  auto marked = [&] {
    std::vector<bool> result;
    for (MapUnit* unit : all) result.push_back(unit->Has(UnitFlags::HasFired));
    return result;
  };
  markAll();
  game->ClearFlagInHex(1, 1, UnitFlags::HasFired);
  EXPECT_EQ(marked(), (std::vector<bool>{false, false, true, true}));
  markAll();
  game->ClearFlagForNation(1, 1, UnitFlags::HasFired, 1);
  EXPECT_EQ(marked(), (std::vector<bool>{true, false, true, true}));
  markAll();
  game->ClearFlagForSide(UnitFlags::HasFired, 0);
  EXPECT_EQ(marked(), (std::vector<bool>{false, true, false, true}));
  markAll();
  game->ClearFlagAll(UnitFlags::HasFired);
  EXPECT_EQ(marked(), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(all[3]->Has(UnitFlags::Fixed));
}

TEST_F(UnitsLayerTest, SupplyWagonsEmptyAndLeaveOutsideTheExemptHex) {
  PutNamed(1, 1, "Reyes's Musketeers");
  PutNamed(1, 1, "Train Wagons");
  PutNamed(2, 2, "Train Wagons");
  // The arguments are the amount, the exempt hex and the wagon's hex. The wagon starts at 10, so
  // 10 - 4 leaves 6, and the next draw of 6 empties it and removes it from the map.
  game->DrawFromSupplyWagon(4, 2, 2, 1, 1);
  EXPECT_EQ(game->UnitsAt(1, 1).Get(2)->value.strength, 6);
  game->DrawFromSupplyWagon(6, 2, 2, 1, 1);
  EXPECT_EQ(Names(1, 1), (std::vector<std::string>{"Reyes's Musketeers"}));
  // Here the wagon stands in the exempt hex, so it stays even when overdrawn: 10 - 12 = -2.
  game->DrawFromSupplyWagon(12, 2, 2, 2, 2);
  ASSERT_EQ(game->UnitsAt(2, 2).Count(), 1);
  EXPECT_EQ(game->UnitsAt(2, 2).first->value.strength, -2);
}

TEST_F(UnitsLayerTest, HiddenObjectivesShowToTheSideWithoutFogOrOnceTaken) {
  Objective objective;
  EXPECT_FALSE(game->IsObjectiveVisible(objective, 1, 1));
  objective.owner = 0;
  objective.type = kSideValuesObjective;
  EXPECT_TRUE(game->IsObjectiveVisible(objective, 1, 1));
  objective.type = kHiddenObjective;
  EXPECT_TRUE(game->IsObjectiveVisible(objective, 1, 1));
  game->SetFogOfWar(0, true);
  EXPECT_FALSE(game->IsObjectiveVisible(objective, 1, 1));
  // A unit of side 0, the owner, does not reveal the objective under fog. Only a side 1 unit in
  // the hex does, although the owner field is still 0.
  PutNamed(1, 1, "Reyes's Musketeers");
  EXPECT_FALSE(game->IsObjectiveVisible(objective, 1, 1));
  game->UnitsAt(1, 1).Clear();
  PutNamed(1, 1, "Vasse's Musketeers");
  EXPECT_TRUE(game->IsObjectiveVisible(objective, 1, 1));
}

}  // namespace
