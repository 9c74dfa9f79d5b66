#pragma once
// A game object for rule tests: the computer opponent's hooks answer values
// that a test sets instead of maps the computer opponent would build. Every
// value starts at the answer of the layers below the computer opponent.

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Ai/Control/Control.h"

class TestGameObject : public Control {
 public:
  static std::unique_ptr<TestGameObject> Create() {
    return std::unique_ptr<TestGameObject>(new TestGameObject());
  }

  // One value per hex, `fallback` for every hex not set.
  struct HexValues {
    int fallback = INT_MAX;
    std::map<std::pair<int, int>, int> values;

    void Set(int column, int row, int value) { values[{column, row}] = value; }
    int At(int column, int row) const {
      auto found = values.find({column, row});
      return found == values.end() ? fallback : found->second;
    }
  };

  struct SideHooks {
    bool computer = false;
    int aiMode = 0;
    int engageRange = 0;
    int threatLimit = 0;
    int countLimit = 0;
  };

  SideHooks sides[2];
  int linePercent = 100;
  int columnPercent = 100;
  int aiStepLimit = 0;
  // Hexes whose units the side to move may not count (HasUnits answers false).
  std::set<std::pair<int, int>> hiddenHexes;
  std::map<std::pair<int, int>, HexCoor> approachHexes;
  HexValues enemyThreat, cavalryThreat, infantryThreat, artilleryThreat, nonSkirmisherThreat;
  HexValues enemyDistance, cavalryDistance, infantryDistance, artilleryDistance,
      nearestCombatDistance;
  int rebuildCount = 0;

  bool IsComputerSide(int side) const override {
    return IsSide(side) ? sides[side].computer : Control::IsComputerSide(side);
  }
  bool HasUnits(int column, int row) const override {
    if (hiddenHexes.count({column, row})) return false;
    return Control::HasUnits(column, row);
  }
  int GetAIMode(int side) const override { return IsSide(side) ? sides[side].aiMode : 0; }
  HexCoor GetApproachHex(int column, int row) const override {
    auto found = approachHexes.find({column, row});
    return found == approachHexes.end() ? HexCoor() : found->second;
  }
  int GetAIEngageRange(int side) const override {
    return IsSide(side) ? sides[side].engageRange : 0;
  }
  int GetAIThreatLimit(int side) const override {
    return IsSide(side) ? sides[side].threatLimit : 0;
  }
  int GetAICountLimit(int side) const override { return IsSide(side) ? sides[side].countLimit : 0; }
  int GetAILinePercent() const override { return linePercent; }
  int GetAIColumnPercent() const override { return columnPercent; }
  int GetEnemyThreat(int column, int row) const override { return enemyThreat.At(column, row); }

  void RebuildAIMaps() override { ++rebuildCount; }
  int GetAIStepLimit() const override { return aiStepLimit; }
  int GetCavalryThreat(int column, int row) const override {
    return cavalryThreat.At(column, row);
  }
  int GetInfantryThreat(int column, int row) const override {
    return infantryThreat.At(column, row);
  }
  int GetArtilleryThreat(int column, int row) const override {
    return artilleryThreat.At(column, row);
  }
  int GetNonSkirmisherThreat(int column, int row) const override {
    return nonSkirmisherThreat.At(column, row);
  }
  int GetEnemyDistance(int column, int row) const override {
    return enemyDistance.At(column, row);
  }
  int GetCavalryDistance(int column, int row) const override {
    return cavalryDistance.At(column, row);
  }
  int GetInfantryDistance(int column, int row) const override {
    return infantryDistance.At(column, row);
  }
  int GetArtilleryDistance(int column, int row) const override {
    return artilleryDistance.At(column, row);
  }
  int GetNearestCombatDistance(int column, int row) const override {
    return nearestCombatDistance.At(column, row);
  }
  // The path layer's answer: the hexes reachable from a start hex (within
  // any cost limit); nothing from a hex not set.
  std::map<std::pair<int, int>, std::vector<HexCoor>> reachableHexes;
  void CollectReachableHexes(int column, int row, int /*costLimit*/,
                             List<HexCoor>& hexes) override {
    auto found = reachableHexes.find({column, row});
    if (found == reachableHexes.end()) return;
    for (const HexCoor& hex : found->second) hexes.Append(hex);
  }


 protected:
  TestGameObject() = default;

 private:
  static bool IsSide(int side) { return side == 0 || side == 1; }
};
