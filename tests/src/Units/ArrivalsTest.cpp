/*
 * Plays the steps that open a movement phase: scheduled reinforcements roll to arrive,
 * organisations are released or fixed, withdrawals are announced or carried out, and spotted fixed
 * units are let go. The fixture sets the game to a fixed hour with side 0 moving; the tests add
 * schedule entries dated relative to that hour, run a step and compare its report text with the
 * lists it filled. Where a roll matters, a test first reads the draw the seed gives and derives
 * the chances from it, so the generator must be reseeded before a draw is used again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/Units/TurnStepsTestSupport.h"

namespace {

// An entry dated at this moment or earlier is due; a later one is still coming.
const Date kNow(1640, 6, 1, 8, 0);

class ArrivalsTest : public TurnStepsTest {
 protected:
  // The cast assigns only the Date part of the game object, so its other state stays as the base
  // fixture built it.
  ArrivalsTest() {
    static_cast<Date&>(*game) = kNow;
    game->side = 0;
    game->phase = MovementPhase;
  }

  // Negative hours give an overdue date: -2 is 06:00 on the same day, while 25 is 09:00 on the
  // next.
  static Date HoursFromNow(int hours) {
    Date date = kNow;
    date.AddMinutes(hours * 60);
    return date;
  }

  // Returns a reference to the entry inside the game's own list, not to the local copy, so a test
  // can watch its delay change. It must not be used once the entry has arrived or the list was
  // cleared.
  Forces::ScheduledReinforcement& Schedule(const char* name, const Date& date, int32_t chance,
                                           int32_t delay = 0, HexCoor hex = HexCoor(1, 1)) {
    Forces::ScheduledReinforcement reinforcement;
    reinforcement.group.units.Append(UnitOf(name));
    reinforcement.group.hex = hex;
    reinforcement.date = date;
    reinforcement.chance = chance;
    reinforcement.delay = delay;
    return game->reinforcements.Append(reinforcement)->value;
  }

  // With flags left at 0 the record releases the organisation; kFixInstead makes the same kind of
  // record fix it.
  void AddRelease(const char* organisation, const Date& date, uint32_t flags = 0) {
    ReleaseRecord record;
    record.date = date;
    record.organisation = Named(organisation);
    record.flags = flags;
    game->releases.Append(record);
  }

  // The record holds a non-const pointer, hence the cast. The default chance of 100 makes a due
  // withdrawal succeed whatever is drawn.
  void AddWithdrawal(const Item* item, const Date& date, int32_t chance = 100) {
    WithdrawalRecord record;
    record.date = date;
    record.chance = chance;
    record.item = const_cast<Item*>(item);
    game->withdrawals.Append(record);
  }

  // Returns the report text; the positions, changed hexes and casualty records land in the
  // fixture's lists for the test to inspect.
  CharString Withdraw() { return game->WithdrawalReport(withdrawnPositions, changed, withdrawn); }

  // Copies the list into a vector so that a test can compare contents and order in one
  // expectation.
  static std::vector<int32_t> Values(const List<int32_t>& list) {
    std::vector<int32_t> values;
    for (auto* node = list.first; node; node = node->next) values.push_back(node->value);
    return values;
  }

  // These lists are filled by the steps under test, which take them as arguments and return only
  // the report text.
  List<Placement> placements;
  List<int32_t> releasedPositions, withdrawnPositions;
  List<HexCoor> changed;
  List<CasualtyRecord<MapUnit>> withdrawn;
};

// The arrival roll succeeds when the chance plus the delay reaches the draw;
// each failure raises the delay, up to 10.
TEST_F(ArrivalsTest, ArrivalChanceGrowsWithEachFailedRoll) {
  const int32_t draw = NextInts(1, 100)[0];
  // Keeps the chance of draw - 4 used next at 1 or more.
  ASSERT_GE(draw, 5);
  // Chance plus delay is draw - 1, one short: with a draw of 42, 38 + 3 = 41 fails, and the delay
  // goes from 3 to 4.
  auto& missing = Schedule("Reyes's Musketeers", kNow, draw - 4, 3);
  EXPECT_EQ(game->ArriveReinforcements(placements), "");
  EXPECT_EQ(missing.delay, 4);

  // The failed entry must go, or it would roll first and use up the draw meant for the next one.
  // This also ends the life of the entry that missing refers to.
  game->reinforcements.Clear();
  SetRandomSeed(kSeed, false);
  // Now the sum equals the draw, 39 + 3 = 42 in the same example, and reaching it is enough.
  Schedule("Reyes's Musketeers", kNow, draw - 3, 3);
  EXPECT_EQ(game->ArriveReinforcements(placements), "***** Reinforcements have arrived *****\n");
  EXPECT_TRUE(game->reinforcements.IsEmpty());

  auto& patient = Schedule("Reyes's Pikemen", kNow, 0, 10);
  SetRandomSeed(kSeed, false);
  // Chance 0 with delay 10 fails only against a draw above 10. A lower draw would let the entry
  // arrive and leave the schedule, and there would be no delay left to read.
  if (draw > 10) {
    game->ArriveReinforcements(placements);
    EXPECT_EQ(patient.delay, 10);
  }
}

// Only due reinforcements of the side to move roll; arrivals leave the
// schedule, and each placement names the position the reinforcement had
// when it arrived.
TEST_F(ArrivalsTest, DueReinforcementsOfTheSideToMoveArrive) {
  // A chance of 100 covers every draw, so only the side and the date decide here. The second entry
  // belongs to the other side and the fourth is due an hour from now.
  Schedule("Reyes's Musketeers", kNow, 100, 0, HexCoor(2, 3));
  Schedule("Vasse's Musketeers", kNow, 100);
  Schedule("Keep Guard Pikemen", HoursFromNow(-2), 100, 0, HexCoor(4, 5));
  Schedule("Bray's Lancers", HoursFromNow(1), 100);

  EXPECT_EQ(game->ArriveReinforcements(placements), "***** Reinforcements have arrived *****\n");
  ASSERT_EQ(placements.Count(), 2);
  EXPECT_EQ(placements.first->value.position, 1);
  EXPECT_EQ(placements.first->value.hex, HexCoor(2, 3));
  // The pikemen were scheduled third, but the musketeers had already left position 1, so they
  // arrive from position 2. Positions count from 1 and hold only when applied in the order given.
  EXPECT_EQ(placements.Get(2)->value.position, 2);
  EXPECT_EQ(placements.Get(2)->value.hex, HexCoor(4, 5));

  ASSERT_EQ(game->arrived[0].Count(), 2);
  EXPECT_EQ(game->arrived[0].first->value.units.first->value.item, Named("Reyes's Musketeers"));
  EXPECT_EQ(game->arrived[0].first->value.hex, HexCoor(2, 3));
  EXPECT_TRUE(game->arrived[1].IsEmpty());
  ASSERT_EQ(game->reinforcements.Count(), 2);
  EXPECT_EQ(game->reinforcements.first->value.group.units.first->value.item,
            Named("Vasse's Musketeers"));
  EXPECT_TRUE(game->HasArrivalsToPlace());
  // The arrivals are still waiting; the phase alone turns the answer to false.
  game->phase = DefensiveFirePhase;
  EXPECT_FALSE(game->HasArrivalsToPlace());
}

// The entry draw walks the alternate hexes' running sum of percentages; a
// draw past their sum enters at the reinforcement's own hex.
TEST_F(ArrivalsTest, EntryHexFollowsTheRunningSumOfWeights) {
  const int32_t draw = NextInts(1, 100)[0];
  // Keeps the smallest weight below, draw - 2, at 1 or more.
  ASSERT_GE(draw, 3);
  struct Case {
    std::vector<int32_t> weights;
    HexCoor expected;
  };
  // With a draw of 40: weights 40 and 1 reach it at the first hex; 39 and 1 reach it only at the
  // second, where the sum is 40; 38 and 1 stop at 39 and fall back to the group's own hex, as does
  // an empty list.
  const Case cases[] = {
      {{draw, 1}, HexCoor(5, 0)},
      {{draw - 1, 1}, HexCoor(5, 1)},
      {{draw - 2, 1}, HexCoor(1, 1)},
      {{}, HexCoor(1, 1)},
  };
  for (const Case& c : cases) {
    Forces::ScheduledReinforcement reinforcement;
    reinforcement.group.hex = HexCoor(1, 1);
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
      // The row of each alternate hex is its index, so the hex returned tells which weight was
      // chosen.
      reinforcement.entryHexes.push_back({HexCoor(5, static_cast<int32_t>(i)), c.weights[i]});
    }
    // Each case must meet the same draw, since its weights were derived from it.
    SetRandomSeed(kSeed, false);
    EXPECT_EQ(game->DrawEntryHex(reinforcement), c.expected) << c.weights.size();
  }
}

// ArriveScheduled makes no arrival roll: both entries have chance 0 and still come in.
TEST_F(ArrivalsTest, ArrivingAtAGivenHexMovesTheGroupThere) {
  Schedule("Reyes's Musketeers", kNow, 0);
  game->ArriveScheduled(game->reinforcements.first, 6, 2);
  ASSERT_EQ(game->arrived[0].Count(), 1);
  EXPECT_EQ(game->arrived[0].first->value.hex, HexCoor(6, 2));
  EXPECT_TRUE(game->reinforcements.IsEmpty());

  Schedule("Reyes's Musketeers", kNow, 0, 0, HexCoor(3, 3));
  // Column and row of -1 mean no hex was given, so the group keeps the one it was scheduled for.
  game->ArriveScheduled(game->reinforcements.first, -1, -1);
  EXPECT_EQ(game->arrived[0].first->next->value.hex, HexCoor(3, 3));
}

// Of the four records, two are due for side 0. Ferrand's Brigade is due as well but belongs to the
// other side, and Bray's Horse is two hours off, so both records stay.
TEST_F(ArrivalsTest, ReleasesAndFixesChangeTheFixedMarks) {
  MapUnit& musketeers = PutNamed(1, 1, "Reyes's Musketeers");
  musketeers.flags |= UnitFlags::Fixed;
  MapUnit& guards = PutNamed(2, 2, "Keep Guard Musketeers");
  MapUnit& corvenne = PutNamed(5, 5, "Vasse's Musketeers");
  corvenne.flags |= UnitFlags::Fixed;
  AddRelease("Tull's Foot", kNow);
  AddRelease("Guard of the Keep", HoursFromNow(-3), ReleaseRecord::kFixInstead);
  AddRelease("Ferrand's Brigade", kNow);
  AddRelease("Bray's Horse", HoursFromNow(2));

  EXPECT_EQ(game->ReleaseUnits(releasedPositions, changed),
            "***** Units that have been released *****\n"
            "    Tull's Foot\n"
            "***** Units that have been fixed *****\n"
            "    Guard of the Keep\n");
  EXPECT_FALSE(musketeers.Has(UnitFlags::Fixed));
  EXPECT_TRUE(guards.Has(UnitFlags::Fixed));
  EXPECT_TRUE(corvenne.Has(UnitFlags::Fixed));
  // Both positions are 1 because the first record is removed before the second is reached, which
  // moves that one up to the front.
  EXPECT_EQ(Values(releasedPositions), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(game->releases.Count(), 2);
  ASSERT_EQ(changed.Count(), 2);
  EXPECT_EQ(changed.first->value, HexCoor(1, 1));
  EXPECT_EQ(changed.Get(2)->value, HexCoor(2, 2));

  // A handled record is gone, so running the step again in the same phase neither reports nor
  // changes anything.
  EXPECT_EQ(game->ReleaseUnits(releasedPositions, changed), "");
}

TEST_F(ArrivalsTest, WithdrawalsDueTogetherShareOneHeading) {
  AddWithdrawal(Named("Tull's Foot"), HoursFromNow(5));
  AddWithdrawal(Named("Bray's Horse"), HoursFromNow(5));
  AddWithdrawal(Named("Ferrand's Brigade"), HoursFromNow(5));  // the other side's
  // At 25 hours this one lies outside the 24 hours that are announced.
  AddWithdrawal(Named("Guard of the Keep"), HoursFromNow(25));
  EXPECT_EQ(Withdraw(),
            "*** Withdrawal in 5 hours for ***\n"
            "    Tull's Foot\n"
            "    Bray's Horse\n");
  // Announcing a withdrawal does not use up its record; it stays until the units leave.
  EXPECT_EQ(game->withdrawals.Count(), 4);
}

// Nine coming withdrawals are named, the tenth closes the list and the rest
// add nothing.
TEST_F(ArrivalsTest, AtMostNineComingWithdrawalsAreNamed) {
  List<Item*> leaves;
  game->orderOfBattle.CollectUnits(leaves);
  std::string expected;
  int added = 0;
  for (auto* node = leaves.first; node && added < 11; node = node->next) {
    if (NationSide(node->value->nation) != 0) continue;
    ++added;
    // Each withdrawal gets an hour of its own, 1 to 11, so none share a heading and all lie within
    // the 24 hours. Only the limit on names can keep the last two out.
    AddWithdrawal(node->value, HoursFromNow(added));
    if (added <= 9) {
      expected += "*** Withdrawal in " + std::to_string(added) + " hours for ***\n    " +
                  node->value->name.c_str() + "\n";
    }
  }
  // With fewer than eleven units of side 0, the entry that must add nothing after the closing line
  // would be missing.
  ASSERT_EQ(added, 11);
  expected += "*** Other withdrawals within 24 hours ***\n";
  EXPECT_EQ(Withdraw(), expected);
}

// A due record has three outcomes: it succeeds and leaves the schedule, fails its chance and is
// reported as pending, or finds nobody on the map and stays without a word. The report puts
// pending first, then coming, then withdrawn, whatever the order of the records.
TEST_F(ArrivalsTest, DueWithdrawalsLeaveOrWaitByTheirChance) {
  PutNamed(1, 1, "Reyes's Musketeers");
  PutNamed(1, 1, "Vasse's Musketeers");
  PutNamed(3, 2, "Count Hakon Bray");
  AddWithdrawal(Named("Bray's Horse"), HoursFromNow(2));
  AddWithdrawal(Named("Tull's Foot"), kNow, 100);
  AddWithdrawal(Named("Guard of the Keep"), HoursFromNow(-1), 0);
  AddWithdrawal(Named("Count Hakon Bray"), HoursFromNow(-5), 100);
  AddWithdrawal(Named("Velt Free Company"), kNow, 100);  // nobody on the map

  EXPECT_EQ(Withdraw(),
            "*** Withdrawal is pending for ***\n"
            "    Guard of the Keep\n"
            "*** Withdrawal in 2 hours for ***\n"
            "    Bray's Horse\n"
            "*** Units that have been withdrawn ***\n"
            "    Tull's Foot\n"
            "    Count Hakon Bray\n");
  // Units leave by organisation, not by hex: the other side's musketeers in the same hex stay.
  EXPECT_EQ(Names(1, 1), (std::vector<std::string>{"Vasse's Musketeers"}));
  EXPECT_TRUE(game->UnitsAt(3, 2).IsEmpty());
  // These are positions in the schedule as it stood before the step. Unlike the releases, the
  // second is not lowered for the first: removing entry 2 would have moved the Count to 3, yet 4
  // is given.
  EXPECT_EQ(Values(withdrawnPositions), (std::vector<int32_t>{2, 4}));
  ASSERT_EQ(game->withdrawals.Count(), 3);
  EXPECT_EQ(game->withdrawals.Get(3)->value.item, Named("Velt Free Company"));
  // Only the Count leaves a casualty record; the withdrawn musketeers add none.
  ASSERT_EQ(withdrawn.Count(), 1);
  EXPECT_EQ(withdrawn.first->value.unit.item, Named("Count Hakon Bray"));
  EXPECT_EQ(changed.Count(), 2);
}

TEST_F(ArrivalsTest, OnlyTheMovementPhaseStartsWithTurnSteps) {
  Schedule("Reyes's Musketeers", kNow, 100);
  game->MarkHexFiredOn(2, 3);
  game->MarkHexMeleedAgainst(4, 4);
  game->hexState.At(4, 4) |= 7;  // arrival costs
  List<CasualtyRecord<MapUnit>> casualties;

  // The reinforcement is due and certain to arrive, and a hex is marked, so an empty report with
  // both left in place shows that the steps were not run.
  game->phase = OffensiveFirePhase;
  EXPECT_EQ(game->PhaseStartReport(placements, releasedPositions, withdrawnPositions, changed,
                                   casualties),
            "");
  EXPECT_EQ(game->reinforcements.Count(), 1);
  EXPECT_TRUE(game->IsHexMarkedFiredOn(2, 3));

  game->phase = MovementPhase;
  EXPECT_EQ(game->PhaseStartReport(placements, releasedPositions, withdrawnPositions, changed,
                                   casualties),
            "***** Reinforcements have arrived *****\n");
  EXPECT_FALSE(game->IsHexMarkedFiredOn(2, 3));
  EXPECT_FALSE(game->IsHexMeleedAgainst(4, 4));
  // The whole word is cleared, arrival costs included, and not just the marks.
  EXPECT_EQ(game->hexState.At(4, 4), 0u);
  // Every hex whose word was cleared is changed: the other players clear it too.
  ASSERT_EQ(changed.Count(), 2);
  EXPECT_EQ(changed.first->value, HexCoor(2, 3));
  // This hex had both a melee mark and costs but is listed once.
  EXPECT_EQ(changed.first->next->value, HexCoor(4, 4));
}

// A unit is released only if it belongs to the side to move, carries SpottedFixed as well as
// Fixed, and stands in a hex where the enemy's spotting value is 1. Each of the other three units
// misses one of these conditions.
TEST_F(ArrivalsTest, SpottedFixedUnitsOfTheSideToMoveAreReleased) {
  constexpr uint32_t kBoth = UnitFlags::Fixed | UnitFlags::SpottedFixed;
  MapUnit& seen = PutNamed(1, 1, "Reyes's Musketeers");
  seen.flags |= kBoth;
  MapUnit& onlyFixed = PutNamed(1, 1, "Reyes's Pikemen");
  onlyFixed.flags |= UnitFlags::Fixed;
  MapUnit& detected = PutNamed(2, 2, "Keep Guard Musketeers");
  detected.flags |= kBoth;
  MapUnit& enemy = PutNamed(4, 4, "Vasse's Musketeers");
  enemy.flags |= kBoth;
  // The first index is the side that spots, so side 1's table covers the hexes of side 0's units.
  // The value 2 at (2, 2) is not enough for a release.
  game->spotting[1].At(1, 1) = 1;
  game->spotting[1].At(2, 2) = 2;
  game->spotting[0].At(4, 4) = 1;

  // The release is silent; only the list of changed hexes tells of it.
  EXPECT_EQ(game->ReleaseSpottedFixedUnits(changed), "");
  EXPECT_FALSE(seen.Has(kBoth));
  EXPECT_TRUE(onlyFixed.Has(UnitFlags::Fixed));
  EXPECT_TRUE(detected.Has(UnitFlags::SpottedFixed));
  EXPECT_TRUE(enemy.Has(UnitFlags::SpottedFixed));
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.first->value, HexCoor(1, 1));
}

}  // namespace
