// Moves on the bundled battle, headless: a stack marches hex by hex with
// its costs and fatigue until an enemy's zone of control stops it, and undo
// gives back the battle text; a lone enemy wagon is overrun and taken.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Units/Changes/UnitKinds.h"
#include "src/Units/ScenarioTestSupport.h"

namespace {

using MoveBundledTest = ScenarioTest;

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

// Every unit of the selection could take two steps in the direction and
// still have points left, so that only a zone of control ends its march.
bool HasLegsForTwoSteps(Forces& forces, const UnitSelection& selection, DirectionSet d) {
  auto& game = static_cast<TestGameObject&>(forces);
  const int load = game.MaxBridgeLoad(selection);
  const int count = game.CountNonLeaders(selection);
  for (auto* node : game.ResolveSelection(selection)) {
    const int cost =
        game.UnitStepCost(node->value, selection.column, selection.row, d, count, false, load);
    const int left =
        game.parameters->MovementAllowance(node->value, false) - node->value.movementSpent;
    if (cost <= 0 || left <= 2 * cost) return false;
  }
  return true;
}

}  // namespace

TEST_F(MoveBundledTest, AStackMarchesHexByHexUntilAZoneOfControlStopsItAndUndoRestoresTheBattle) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  game->phase = 0;
  // A stack of the side to move with open ground ahead; an enemy company
  // three hexes on faces it, so that the second step ends in its zone.
  HexCoor start(-1, -1);
  DirectionSet ahead;
  std::vector<HexCoor> path;
  for (HexCoor hex : HexesOf(*game, game->side)) {
    std::vector<int32_t> top;
    game->SelectTopLeadersAndUnit(hex.column, hex.row, top);
    const UnitSelection probe(hex.column, hex.row, top);
    if (game->CountNonLeaders(probe) == 0) continue;
    if (game->IsInEnemyZoc(hex.column, hex.row)) continue;
    for (DirectionSet d(DirectionSet::Up); d.IsValid() && !start.IsValid(); d = d.Next()) {
      std::vector<HexCoor> line;
      HexCoor at = hex;
      for (int i = 0; i < 4; ++i) {
        HexCoor next;
        if (!game->Neighbour(d, at.column, at.row, next) ||
            !game->UnitsAt(next.column, next.row).IsEmpty() ||
            !game->IsOpenGround(next.column, next.row) ||
            game->IsInEnemyZoc(next.column, next.row) ||
            game->IsAdjacentToSide(next.column, next.row, OtherSide(game->side))) {
          break;
        }
        line.push_back(next);
        at = next;
      }
      if (line.size() == 4 && game->CanStepWithMovementLeft(probe, line[0].column, line[0].row) &&
          HasLegsForTwoSteps(*game, probe, d)) {
        start = hex;
        ahead = d;
        path = line;
      }
    }
    if (start.IsValid()) break;
  }
  ASSERT_TRUE(start.IsValid());
  Item* enemyFoot = nullptr;
  List<Item*> items;
  game->orderOfBattle.CollectUnits(items);
  for (auto* n = items.first; n && !enemyFoot; n = n->next) {
    const MapUnit probe(n->value);
    HexCoor where;
    if (unit_kinds::IsCombat(probe) && unit_kinds::IsInfantry(probe) &&
        NationSide(n->value->nation) == OtherSide(game->side) &&
        game->FindItemHex(n->value, where, false) == 0) {
      enemyFoot = n->value;
    }
  }
  ASSERT_TRUE(enemyFoot);
  MapUnit blocker(enemyFoot);
  blocker.facing = ahead.Opposite();
  game->PlaceUnitOnHex(blocker, path[2].column, path[2].row);
  game->UnitsAt(path[2].column, path[2].row).first->value.facing = ahead.Opposite();
  const std::string before = ScenarioTest::Written(*game);

  std::vector<int32_t> top;
  game->SelectTopLeadersAndUnit(start.column, start.row, top);
  UnitSelection selection(start.column, start.row, top);
  std::string message;
  CharString ladders;
  for (int step = 0; step < 2; ++step) {
    std::vector<MapUnit> was;
    for (auto* node : game->ResolveSelection(selection)) was.push_back(node->value);
    const CharString refusal =
        game->CommandMove(selection, path[static_cast<size_t>(step)].column,
                          path[static_cast<size_t>(step)].row, message, ladders);
    ASSERT_EQ(refusal.Length(), 0u) << "step " << step << ": " << refusal.c_str();
    EXPECT_EQ(HexCoor(selection.column, selection.row), path[static_cast<size_t>(step)]);
    const StackNodes now = game->ResolveSelection(selection);
    ASSERT_EQ(now.size(), was.size());
    for (size_t i = 0; i < now.size(); ++i) {
      if (!unit_kinds::IsCombat(now[i]->value)) continue;
      EXPECT_GT(now[i]->value.movementSpent, was[i].movementSpent) << "step " << step;
      EXPECT_GE(now[i]->value.fatigue, was[i].fatigue) << "step " << step;
    }
  }
  // Beside the enemy's front: the march ends there, points left or not.
  for (auto* node : game->ResolveSelection(selection)) {
    EXPECT_EQ(node->value.movementSpent, game->parameters->MovementAllowance(node->value, false));
  }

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
