// The planner in a siege: which wall, tower or gate an organisation makes
// for. Besiegers storm a gate from its outside approach or go for the
// nearest objective they can reach; a garrison holds its own threatened
// structures and gates from the inside.

#include <climits>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/ParameterData.h"

using move_support::IsSide;

namespace {

// Searches for a way may take this long (ms): to an objective, to a gate's
// approach.
constexpr int kNearBudgetMs = 100;
constexpr int kGateBudgetMs = 150;
// A gate at or below this strength is held whatever else is near.
constexpr int32_t kWeakGateStrength = 75;
// The siege value at which an organisation outside the forts may go for the
// nearest objective rather than the preferred one.
constexpr int kNearestSiegeValue = 2;

}  // namespace

int Control::SiegeThreatRadius() const { return AITuning::Scaled(tuning.threatRadius, IsSmallScaleNotSiege()); }

HexCoor Control::DestinationFor(const ObjectiveCandidate& target, bool outside) const {
  if (IsIntactFortGate(target.hex.column, target.hex.row)) {
    const HexCoor approach = GateApproachHex(target.hex.column, target.hex.row, true, outside);
    if (approach.IsValid()) return approach;
  }
  return target.hex;
}

ObjectiveCandidate* Control::SiegeCandidateNear(HexCoor hex) {
  const int radius = SiegeThreatRadius();
  for (auto* node = candidates.first; node; node = node->next) {
    ObjectiveCandidate& c = node->value;
    if (c.Side() != side || !c.reachable || c.taken || !c.IsSiegeStructure()) continue;
    if (HexDistance(hex.column, hex.row, c.hex.column, c.hex.row) <= radius) return &c;
  }
  return nullptr;
}

ObjectiveCandidate* Control::ChooseSiegeCandidate(HexCoor at) {
  if (!IsOnMap(at.column, at.row)) return nullptr;
  bool atLost = false;
  const int fort = FortIndexOfHex(at.column, at.row, atLost);
  const bool ownFort = fort != 0 && IsFortOwnedBy(fort, side);
  // A garrison looks at its own structures; everyone else at the enemy's.
  const int examined = ownFort ? side : OtherSide(side);
  const int radius = SiegeThreatRadius();
  const int range = ApproachRange();

  ObjectiveCandidate* nearest = nullptr;
  int nearestDistance = INT_MAX;
  ObjectiveCandidate* preferred = nullptr;
  int preferredDistance = INT_MAX;
  int bestLoad = 0;
  int bestThreat = INT_MAX;
  for (auto* node = candidates.first; node; node = node->next) {
    ObjectiveCandidate& c = node->value;
    if (c.Side() != examined || c.objective.sideValues[0] <= 0) continue;
    const int distance = HexDistance(at.column, at.row, c.hex.column, c.hex.row);
    bool candidateLost = false;
    const int candidateFort = FortIndexOfHex(c.hex.column, c.hex.row, candidateLost);

    if (!IsIntactFortGate(c.hex.column, c.hex.row)) {
      if (distance < nearestDistance && CanReach(at, c.hex, kNearBudgetMs)) {
        nearest = &c;
        nearestDistance = distance;
      }
      const bool intoLostFort = fort != 0 ? atLost : candidateFort != 0 && candidateLost;
      if (!ownFort && intoLostFort && distance < preferredDistance) {
        preferred = &c;
        preferredDistance = distance;
      }
    } else if (!ownFort) {
      const HexCoor approach = GateApproachHex(c.hex.column, c.hex.row, true, true);
      if (approach.IsValid() && distance < preferredDistance && CanReach(at, approach, kGateBudgetMs)) {
        preferred = &c;
        preferredDistance = distance;
        if (c.load <= 0) break;
      }
    } else if (candidateFort == fort && c.reachable && !c.taken && distance <= radius) {
      const HexCoor approach = GateApproachHex(c.hex.column, c.hex.row, true, false);
      if (!approach.IsValid() || !CanReach(at, approach, kGateBudgetMs)) continue;
      if (FortStructureStrength(c.hex.column, c.hex.row) <= kWeakGateStrength) {
        preferred = &c;
        break;
      }
      const int threat = GetEnemyThreat(c.hex.column, c.hex.row);
      if (c.load < 0 && c.load < bestLoad) {
        preferred = &c;
        bestLoad = c.load;
      } else if (threat < bestThreat && threat < range) {
        preferred = &c;
        bestThreat = threat;
      }
    }
  }
  const bool mayTakeNearest = parameters && parameters->IsSiegeScenario() == kNearestSiegeValue && fort == 0;
  if (mayTakeNearest && nearest && nearestDistance < preferredDistance) return nearest;
  return preferred;
}
