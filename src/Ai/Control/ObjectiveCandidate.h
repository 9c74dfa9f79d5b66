#pragma once
// One objective the planner may send an organisation to, with the balance
// of strength around it. The list of candidates is rebuilt at every planning
// pass and read by the re-planning in between.

#include <cstdint>

#include "Base/HexCoor.h"
#include "Base/Nations.h"
#include "Units/Records/Objective.h"

// The planner's own objectives, on the map for one planning pass: the centre
// of the enemy's forces, an enemy division or brigade leader, a damaged or
// taken structure of the side's own fort, a wall or tower of it under
// ladders or a siege tower.
enum PlannerObjectiveType : int32_t {
  kEnemyArmyObjective = 4,
  kEnemyLeaderObjective = 5,
  kFortStructureObjective = 6,
  kThreatenedWallObjective = 7,
};

struct ObjectiveCandidate {
  Objective objective;  // a copy: the planner's own objectives leave the map
  HexCoor hex;
  int load = 0;          // own strength around it less the enemy's, plus what was sent
  double share = 0.0;    // the load scaled to 0..1 among the enemy's candidates
  uint8_t reachable = 0;  // a leader of another side can get there
  int32_t taken = 0;      // claimed by a siege defence

  int Side() const { return NationSide(objective.owner); }
  bool IsSiegeStructure() const {
    return objective.type == kFortStructureObjective || objective.type == kThreatenedWallObjective;
  }
};
