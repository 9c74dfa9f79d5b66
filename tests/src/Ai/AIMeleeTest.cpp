#include <gtest/gtest.h>

#include <string>

#include "Units/Forces/RandomDraws.h"
#include "src/Ai/AITestSupport.h"

namespace {

// Side 0's First Brigade at (4, 5) facing up at the enemy brigade's foot at
// (4, 4), in the melee phase with side 0 to move.
class AIMeleeTest : public AITest {
 protected:
  AIMeleeTest() {
    game->phase = MeleePhase;
    game->side = 0;
    game->ResetMelee();
  }

  // A weakened enemy foot, so the odds favour the attack.
  void PutWeakEnemy(int column, int row) {
    PutFacing(column, row, "2.2.2", DirectionSet::Down).strength = 150;
  }

  MapUnit& PutFacing(int column, int row, const char* path, uint32_t facing) {
    MapUnit& unit = Put(column, row, path);
    unit.flags &= ~UnitFlags::TravelFormation;
    unit.facing = DirectionSet(facing);
    return unit;
  }

  // The brigade's order, current, scanning the hex it stands on.
  void GiveOrder(int32_t type, HexCoor hex = HexCoor(4, 5)) {
    AIOrder order(ItemAt("1.2"), type, HexCoor(4, 0), HexBox(), MapUnit(), HexCoor(), 0, 0);
    order.area.Include(hex.column, hex.row);
    game->orderLists.ClearSide(0);
    game->orderLists.AppendOrder(0, order);
    game->orderLists.current = game->orderLists.Orders(0).first;
    game->StartAreaScan();
  }

  std::string Step() {
    CharString report;
    HexCoor target;
    game->MeleeStep(report, target);
    lastTarget = target;
    return report.c_str();
  }

  // A seed of the ordinary generator whose next 1..100 draw is `value`.
  static uint32_t SeedDrawing(int value) {
    for (uint32_t seed = 1;; ++seed) {
      SetRandomSeed(seed, false);
      if (RandomInt(100, false) == value) return seed;
    }
  }

  HexCoor lastTarget;
};

}  // namespace

TEST_F(AIMeleeTest, AnAttackOrderMeleesTheEnemyInFrontAndReportsIt) {
  PutFacing(4, 5, "1.2.2", DirectionSet::Up);
  PutWeakEnemy(4, 4);
  GiveOrder(kAttack);
  const std::string report = Step();
  EXPECT_EQ(report.rfind("Melee attack\n    Foot\n", 0), 0u) << report;
  EXPECT_NE(report.find("\nagainst target at (4, 4)"), std::string::npos) << report;
  EXPECT_EQ(lastTarget, HexCoor(4, 4));
  EXPECT_EQ(game->defendingHex, HexCoor(4, 4));

  // Under fog of war the attackers are not named.
  game->ResetMelee();
  game->SetFogOfWar(0, true);
  GiveOrder(kAttack);
  EXPECT_EQ(Step().rfind("Melee attack\nAdvantage", 0), 0u);
}

TEST_F(AIMeleeTest, ExecuteMeleeCarriesOutThePreparedMeleeAndRefreshesBothSidesAreas) {
  PutFacing(4, 5, "1.2.2", DirectionSet::Up);
  PutWeakEnemy(4, 4);
  AIOrder enemy(ItemAt("2.2"), kDefend, HexCoor(4, 9), HexBox(), MapUnit(), HexCoor(), 0, 0);
  game->orderLists.AppendOrder(1, enemy);
  GiveOrder(kAttack);
  ASSERT_NE(Step(), "");
  CharString report;
  HexCoor target = lastTarget;
  game->ExecuteMelee(report, target);
  EXPECT_NE(report.Length(), 0);
  EXPECT_EQ(game->defendingHex, HexCoor(-1, -1));
  // Whoever stands next to the target now, both sides' areas hold them.
  for (int side = 0; side < 2; ++side) {
    const AIOrder& order = game->orderLists.Orders(side).first->value;
    for (int column = 3; column <= 5; ++column) {
      for (int row = 3; row <= 5; ++row) {
        if (!game->IsHexOfSide(column, row, side)) continue;
        const HexBox& a = order.area;
        EXPECT_TRUE(column >= a.minColumn && column <= a.maxColumn && row >= a.minRow &&
                    row <= a.maxRow) << side << " " << column << "," << row;
      }
    }
  }
}

TEST_F(AIMeleeTest, ADefensiveOrderNeverAttacksOutOfASkirmisherOnlyHex) {
  MapUnit& skirmishers = PutFacing(4, 5, "1.2.2", DirectionSet::Up);
  skirmishers.flags |= UnitFlags::SkirmisherPart;
  PutWeakEnemy(4, 4);
  for (const int32_t type : {kDefendExtreme, kDefend}) {
    GiveOrder(type);
    EXPECT_EQ(Step(), "") << type;
    EXPECT_EQ(game->defendingHex, HexCoor(-1, -1)) << "nothing left prepared";
  }
}

TEST_F(AIMeleeTest, ASpentChargeCallsOffItsHexsAttackUpToTheDraw) {
  // 2 points of charge movement spent, fatigue band 1, attack order:
  // 15 x 2 + 5 x quality + 10 + 30 (85 for quality 3).
  MapUnit& horse = PutFacing(4, 5, "1.2.3", DirectionSet::Up);
  horse.flags |= UnitFlags::Charging;
  horse.movementSpent = horse.item->MovementAllowance() + 2;
  horse.fatigue = 300;
  PutWeakEnemy(4, 4);
  const int callOff = 15 * 2 + 5 * horse.Quality() + 10 + 30;
  struct Case {
    int draw;
    bool attacks;
  };
  for (const Case& c : {Case{callOff, false}, Case{callOff - 40, false}, Case{callOff + 1, true}}) {
    if (c.draw < 1 || c.draw > 100) continue;
    game->ResetMelee();
    GiveOrder(kAttack);
    const uint32_t seed = SeedDrawing(c.draw);
    SetRandomSeed(seed, false);
    EXPECT_EQ(Step() != "", c.attacks) << "draw " << c.draw;
  }
}

TEST_F(AIMeleeTest, APassThatKeepsProposingTheSameMeleeEndsAtTheCap) {
  // Nobody carries the melee out, so the same one is proposed again and
  // again: the pass must end anyway.
  PutFacing(4, 5, "1.2.2", DirectionSet::Up);
  PutWeakEnemy(4, 4);
  GiveOrder(kAttack);
  const int cap = game->PassActionCap();
  int steps = 0;
  while (Step() != "" && steps <= cap + 1) ++steps;
  EXPECT_EQ(steps, cap);
  EXPECT_EQ(game->CurrentOrder(), nullptr);
  EXPECT_EQ(game->defendingHex, HexCoor(-1, -1)) << "no melee left prepared";
  EXPECT_EQ(game->passActions, 0) << "the next pass starts afresh";
}
