// A leader's own action: back to its organisation's troops when it stands
// out of their reach or alone, away from the enemy when it cannot join
// them. A leader among its troops stays where it is, unless it stands on a
// wall of its own fort while its troops are elsewhere.

#include <climits>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;

namespace {

// Siege marks of units at their siege posts: they do not count as troops
// a leader joins.
constexpr uint32_t kSiegePostMarks = UnitFlags2::LadderReady | UnitFlags2::InSiegeTower |
                                     UnitFlags2::OnLadder | UnitFlags2::MinorOperations;
// How far around a leader its troops are looked for before the whole map.
constexpr int kNearTroopsReach = 12;

}  // namespace

bool AIMove::HexHoldsOrgUnit(const Item* organisation, HexCoor hex, bool anyCombat) const {
  if (!organisation || !IsOnMap(hex.column, hex.row) || !IsHexOfSide(hex.column, hex.row, side) ||
      IsIntactFortWall(hex.column, hex.row) || IsIntactFortTower(hex.column, hex.row)) {
    return false;
  }
  const bool siege = parameters->IsSiegeScenario();
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!IsCombat(unit) || !organisation->Contains(unit.item)) continue;
    if (unit.Has(UnitFlags::Charging) || unit.Has2(UnitFlags2::MarchFollowingHalf)) continue;
    if (siege && unit.Has2(kSiegePostMarks)) continue;
    if (!anyCombat && (IsSkirmisherPart(unit) || IsArtillery(unit))) continue;
    return true;
  }
  return false;
}

bool AIMove::LacksLineUnits(const Item* organisation, HexCoor near) const {
  const auto anyIn = [&](int firstColumn, int lastColumn, int firstRow, int lastRow) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      for (int row = firstRow; row <= lastRow; ++row) {
        if (HexHoldsOrgUnit(organisation, HexCoor(column, row), false)) return true;
      }
    }
    return false;
  };
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(near.column, near.row, kNearTroopsReach, firstColumn, lastColumn, firstRow, lastRow);
  if (anyIn(firstColumn, lastColumn, firstRow, lastRow)) return false;
  return !anyIn(0, columns - 1, 0, rows - 1);
}

namespace {

// The hex holds troops of the organisation a leader stands with: its line
// units, or any of its combat units when it has no line units at all. A hex
// holding a line unit answers at once, so the map is searched for line units
// only when the answer depends on it, and then once.
struct OrgUnitTest {
  const AIMove& game;
  const Item* organisation;
  mutable bool searched = false;
  mutable bool anyCombat = false;

  OrgUnitTest(const AIMove& game, const Item* organisation) : game(game), organisation(organisation) {}
  bool operator()(HexCoor hex) const {
    if (game.HexHoldsOrgUnit(organisation, hex, false)) return true;
    if (!searched) {
      anyCombat = game.LacksLineUnits(organisation, hex);
      searched = true;
    }
    return anyCombat && game.HexHoldsOrgUnit(organisation, hex, true);
  }
};

}  // namespace

bool AIMove::LeaderOutOfReach(const MapUnit& leader, HexCoor hex) {
  const Item* organisation = leader.Organisation();
  if (!organisation) return false;
  if (OrgUnitTest(*this, organisation)(hex) ||
      (organisation->parent && OrgUnitTest(*this, organisation->parent)(hex))) {
    return false;
  }
  const int radius = CommandRadius(leader, false);
  const HexCoor centre = OrgCentreNear(hex.column, hex.row, radius, side, organisation, 0);
  if (!centre.IsValid() || HexDistance(hex.column, hex.row, centre.column, centre.row) > radius / 2)
    return true;
  return GetEnemyThreat(hex.column, hex.row) < LeaderRange(leader);
}

bool AIMove::LeaderAlone(const MapUnit& leader, HexCoor hex) {
  const Item* organisation = leader.Organisation();
  if (!organisation) return false;
  const OrgUnitTest own(*this, organisation);
  if (own(hex) || (organisation->parent && OrgUnitTest(*this, organisation->parent)(hex)))
    return false;
  const int stepLimit = GetAIStepLimit();
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, stepLimit, firstColumn, lastColumn, firstRow, lastRow);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      const HexCoor other(column, row);
      if (other == hex || HexDistance(hex.column, hex.row, column, row) > stepLimit) continue;
      if (own(other)) return false;
    }
  }
  return true;
}

bool AIMove::JoinOrganisation(MapUnit& leader, HexCoor hex, List<HexCoor>& changed) {
  const int radius = ThreatLimit();
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, radius, firstColumn, lastColumn, firstRow, lastRow);
  // Its own troops first, else those of the organisation above it.
  for (const Item* organisation = leader.Organisation(), *above = organisation ? organisation->parent : nullptr;
       organisation; organisation = above, above = nullptr) {
    const OrgUnitTest holds(*this, organisation);
    HexCoor best(-1, -1);
    int bestDistance = INT_MAX;
    for (int column = firstColumn; column <= lastColumn; ++column) {
      for (int row = firstRow; row <= lastRow; ++row) {
        const int distance = HexDistance(hex.column, hex.row, column, row);
        if (distance == 0 || distance > radius || distance > bestDistance) continue;
        if (!holds(HexCoor(column, row))) continue;
        best = HexCoor(column, row);  // among equals the last one scanned
        bestDistance = distance;
      }
    }
    if (best.IsValid()) return MoveLeader(hex, leader, best, changed);
  }
  return false;
}

bool AIMove::LeaderAction(MapUnit& leader, HexCoor hex, List<HexCoor>& changed) {
  if (!IsLeader(leader) || leader.Has(UnitFlags::Fixed) || unitOrder) return false;
  const Item* organisation = leader.Organisation();
  if (!organisation) return false;
  bool lost = true;
  const int fort = FortIndexOfHex(hex.column, hex.row, lost);
  const bool inHeldFort = fort != 0 && !lost;

  // On a wall of its own fort while its troops are not mostly on the walls:
  // down to where they are.
  if (inHeldFort && IsFortOwnedBy(fort, side) && IsOnWall(leader)) {
    const OrgSummary* summary = orderLists.FindSummary(organisation);
    const HexCoor centre = summary ? summary->Centre() : HexCoor(-1, -1);
    if (centre.IsValid() && centre != hex && !summary->allArtillery &&
        !summary->IsMostlyOnWalls() && MoveLeader(hex, leader, centre, changed)) {
      return true;
    }
  }
  if (!LeaderOutOfReach(leader, hex) && !LeaderAlone(leader, hex)) return false;

  const int range = LeaderRange(leader);
  // A leader that finds no way to one place of its troops (the search may
  // have run out of time) does not search again in the same call.
  leaderPathFound = true;
  if (organisation->Kind() <= kCorps && !leader.Has(UnitFlags::ComputerOpponentMark)) {
    const HexCoor centre = OrgCentreNear(hex.column, hex.row, range, side, organisation, 0);
    if (centre.IsValid() && centre != hex && GetEnemyThreat(centre.column, centre.row) >= range &&
        MoveLeader(hex, leader, centre, changed)) {
      return true;
    }
  }
  if (leaderPathFound && !IsOnWall(leader) && JoinOrganisation(leader, hex, changed)) return true;
  if (inHeldFort || GetEnemyThreat(hex.column, hex.row) >= range) return false;
  UnitSelection selection(hex.column, hex.row, {StackPositionOf(hex, &leader)});
  return WithdrawFromEnemy(selection, range, true, changed).Length() != 0;
}
