// Moves on the bundled battle, headless: a stack marches towards the enemy
// hex by hex until a zone of control or its allowance stops it, a lone
// enemy wagon is overrun and taken, and undo gives back the battle text.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "Units/Changes/UnitKinds.h"
#include "src/Units/ScenarioTestSupport.h"

namespace {

using MoveBundledTest = ScenarioTest;

std::vector<int32_t> WholeStack(const Forces& game, HexCoor hex) {
  std::vector<int32_t> positions(static_cast<std::size_t>(game.UnitsAt(hex.column, hex.row).Count()));
  std::iota(positions.begin(), positions.end(), 1);
  return positions;
}

// The hexes of the side, column by column.
std::vector<HexCoor> HexesOf(const Forces& game, int side) {
  std::vector<HexCoor> hexes;
  for (int c = 0; c < game.units.Columns(); ++c) {
    for (int r = 0; r < game.units.Rows(); ++r) {
      if (!game.UnitsAt(c, r).IsEmpty() && game.GetHexSide(c, r, false) == side) {
        hexes.emplace_back(c, r);
      }
    }
  }
  return hexes;
}

int DistanceToNearest(HexCoor from, const std::vector<HexCoor>& targets) {
  int nearest = INT_MAX;
  for (HexCoor t : targets) {
    nearest = std::min(nearest, HexDistance(from.column, from.row, t.column, t.row));
  }
  return nearest;
}

}  // namespace

TEST_F(MoveBundledTest, AStackMarchesTowardsTheEnemyUntilStoppedAndUndoRestoresTheBattle) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  const std::vector<HexCoor> enemies = HexesOf(*game, OtherSide(game->side));
  ASSERT_FALSE(enemies.empty());
  const std::vector<HexCoor> own = HexesOf(*game, game->side);
  ASSERT_FALSE(own.empty());
  const std::string before = ScenarioTest::Written(*game);

  // The stack nearest the enemy walks, each step the allowed neighbour
  // nearest the enemy, until a step is refused or nothing is left to spend.
  HexCoor at = own.front();
  for (HexCoor hex : own) {
    if (DistanceToNearest(hex, enemies) < DistanceToNearest(at, enemies)) at = hex;
  }
  const HexCoor start = at;
  int steps = 0;
  std::string lastRefusal;
  for (int attempt = 0; attempt < 30; ++attempt) {
    UnitSelection probe(at.column, at.row, WholeStack(*game, at));
    HexCoor best(-1, -1);
    for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
      HexCoor n;
      if (!game->Neighbour(d, at.column, at.row, n) || !game->UnitsAt(n.column, n.row).IsEmpty()) {
        continue;
      }
      UnitSelection trial = probe;
      if (!game->CanStepWithMovementLeft(trial, n.column, n.row)) continue;
      if (!best.IsValid() || DistanceToNearest(n, enemies) < DistanceToNearest(best, enemies)) {
        best = n;
      }
    }
    if (!best.IsValid()) break;
    const StackNodes units = game->ResolveSelection(probe);
    std::vector<int32_t> spentBefore;
    for (auto* node : units) spentBefore.push_back(node->value.movementSpent);
    std::string message;
    CharString ladders;
    UnitSelection selection = probe;
    const CharString refusal = game->CommandMove(selection, best.column, best.row, message, ladders);
    if (!(refusal.Length() == 0)) {
      lastRefusal = refusal.c_str();
      break;
    }
    ++steps;
    // Every combat unit paid for the step.
    for (auto* node : game->ResolveSelection(selection)) {
      if (unit_kinds::IsCombat(node->value)) {
        EXPECT_GT(node->value.movementSpent, 0);
      }
    }
    at = best;
  }
  EXPECT_GT(steps, 0) << lastRefusal;
  EXPECT_NE(at, start);

  ASSERT_TRUE(game->UndoLastMovement());
  game->ClearUndo();
  EXPECT_EQ(ScenarioTest::Written(*game), before);
}

TEST_F(MoveBundledTest, ALoneEnemyWagonIsOverrunAndChangesHands) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  game->phase = 0;
  // A combat unit of the side to move with an empty neighbour; an enemy
  // wagon alone is put there.
  const int enemySide = OtherSide(game->side);
  HexCoor from(-1, -1), to(-1, -1);
  for (HexCoor hex : HexesOf(*game, game->side)) {
    std::vector<int32_t> top;
    game->SelectTopLeadersAndUnit(hex.column, hex.row, top);
    const UnitSelection probe(hex.column, hex.row, top);
    if (game->CountNonLeaders(probe) == 0 || game->IsInEnemyZoc(hex.column, hex.row)) continue;
    for (DirectionSet d(DirectionSet::Up); d.IsValid() && !to.IsValid(); d = d.Next()) {
      HexCoor n;
      if (game->Neighbour(d, hex.column, hex.row, n) && game->UnitsAt(n.column, n.row).IsEmpty() &&
          game->IsOpenGround(n.column, n.row) && !game->IsInEnemyZoc(n.column, n.row) &&
          game->CanStepWithMovementLeft(probe, n.column, n.row)) {
        from = hex;
        to = n;
      }
    }
    if (to.IsValid()) break;
  }
  ASSERT_TRUE(to.IsValid());
  Item* enemyWagons = nullptr;
  for (Item* item : game->orderOfBattle.supplyItems) {
    if (item && NationSide(item->nation) == enemySide) enemyWagons = item;
  }
  ASSERT_TRUE(enemyWagons);
  MapUnit wagon(enemyWagons);
  wagon.strength = 9;
  game->PlaceUnitOnHex(wagon, to.column, to.row);
  const std::string before = ScenarioTest::Written(*game);

  std::vector<int32_t> positions;
  game->SelectTopLeadersAndUnit(from.column, from.row, positions);
  UnitSelection selection(from.column, from.row, positions);
  std::string message;
  CharString ladders;
  const CharString refusal = game->CommandMove(selection, to.column, to.row, message, ladders);
  ASSERT_TRUE((refusal.Length() == 0)) << refusal.c_str();
  EXPECT_EQ(message, "4 Supply");
  bool taken = false;
  for (auto* n = game->UnitsAt(to.column, to.row).first; n; n = n->next) {
    if (unit_kinds::IsSupply(n->value)) {
      taken = NationSide(n->value.item->nation) == game->side && n->value.strength == 4;
    }
  }
  EXPECT_TRUE(taken);
  // A capture books losses: undo refuses rather than give back half a battle.
  EXPECT_FALSE(game->UndoLastMovement());
  EXPECT_NE(ScenarioTest::Written(*game), before);
}
