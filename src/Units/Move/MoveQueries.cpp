// Whether a selection may overrun or push back what holds the destination,
// and how far the nearest force of a side stands: questions the movement
// checks ask and the moves themselves ask again.

#include <algorithm>

#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Move/Move.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;

namespace {

constexpr uint32_t kRulePushSkirmishers = 0x8000000;
// A screen of skirmishers weaker than this share of the stacking limit gives way.
constexpr int kScreenShare = 8;
// A disordered unit pushes with a third of its men.
constexpr int kDisorderedPushDivisor = 3;

}  // namespace

bool Move::IsOverrunTarget(const UnitSelection& selection, int toColumn, int toRow) const {
  if (!IsOnMap(toColumn, toRow) || CountNonLeaders(selection) == 0) return false;
  if (GetHexSide(toColumn, toRow, false) != OtherSide(side)) return false;
  for (auto* node = UnitsAt(toColumn, toRow).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!IsLeader(unit) && !IsSupply(unit) && !unit.Has(UnitFlags::Uncrewed)) return false;
  }
  return true;
}

bool Move::CanSelectionOverrun(const UnitSelection& selection, int toColumn, int toRow) const {
  return IsOverrunTarget(selection, toColumn, toRow);
}

bool Move::CanChargeOverrun(const UnitSelection& selection, int toColumn, int toRow) const {
  if (!IsOnMap(toColumn, toRow) || GetHexSide(toColumn, toRow, false) != OtherSide(side)) {
    return false;
  }
  bool anyCharging = false;
  for (const auto* node : ResolveSelection(selection)) {
    if (IsLeader(node->value)) continue;
    if (!node->value.Has(UnitFlags::Charging)) return false;
    anyCharging = true;
  }
  const DirectionSet direction =
      DirectionSet::FromAdjacent(selection.column, selection.row, toColumn, toRow);
  return anyCharging && direction.IsValid() && IsOpenGround(toColumn, toRow) &&
         !HasBarrierSide(selection.column, selection.row, direction, season) &&
         IsArtilleryStack(toColumn, toRow);
}

bool Move::CanOverrun(const UnitSelection& selection, int toColumn, int toRow) const {
  return CanSelectionOverrun(selection, toColumn, toRow) ||
         CanChargeOverrun(selection, toColumn, toRow);
}

int Move::PushBackStrength(const UnitSelection& selection, int toColumn, int toRow) const {
  // A step into broken ground or over an obstacle costs the line its order
  // as surely as disorder does (the draw of a line on the march is left
  // out: a question must not use up the generator's numbers).
  const bool disorderingStep = IsDisorderingStep(HexCoor(selection.column, selection.row),
                                                 HexCoor(toColumn, toRow), false, true);
  int64_t strength = 0;
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    if (!IsCombat(unit) || !IsInfantry(unit) || IsRouted(unit) || IsSkirmisherPart(unit)) continue;
    if (!IsInArc(selection.column, selection.row, unit.facing, toColumn, toRow)) continue;
    const bool weakened = IsDisordered(unit) || disorderingStep;
    strength += weakened ? unit.strength / kDisorderedPushDivisor : unit.strength;
  }
  return static_cast<int>(std::min<int64_t>(strength, INT32_MAX));
}

bool Move::CanPushBackSkirmishers(int strength, int toColumn, int toRow) const {
  if ((optionalRules & kRulePushSkirmishers) == 0 || !IsOnMap(toColumn, toRow)) return false;
  const int screen = parameters->Value(IntParameter::MaxStacking) / kScreenShare;
  return strength > screen && GetHexSide(toColumn, toRow, false) == OtherSide(side) &&
         IsOpenGround(toColumn, toRow) && HexCombatStrength(toColumn, toRow, true) > 0 &&
         IsSkirmisherOnlyHex(toColumn, toRow) && HexSkirmisherStrength(toColumn, toRow) <= screen;
}

bool Move::HasRetreatHex(int column, int row) {
  if (!IsOnMap(column, row)) return false;
  std::vector<int32_t> positions;
  for (int32_t i = 1; i <= UnitsAt(column, row).Count(); ++i) positions.push_back(i);
  return ChooseRetreatHex(column, row, positions.data(), static_cast<int>(positions.size()), false,
                          AreAllOnWall(column, row), false)
      .IsValid();
}

bool Move::IsPushBackPossible(const UnitSelection& selection, int toColumn, int toRow) {
  return CanPushBackSkirmishers(PushBackStrength(selection, toColumn, toRow), toColumn, toRow) &&
         HasRetreatHex(toColumn, toRow);
}

int Move::DistanceToNearestForce(int column, int row, int forSide, int limit, bool fortMode,
                                 int excludedColumn, int excludedRow) const {
  if (!IsOnMap(column, row)) return limit;
  int nearest = limit;
  int firstColumn, lastColumn, firstRow, lastRow;
  ClampBox(column, row, limit, firstColumn, lastColumn, firstRow, lastRow);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      if (c == excludedColumn && r == excludedRow) continue;
      const int distance = HexDistance(column, row, c, r);
      if (distance >= nearest) continue;
      int holder = GetHexSide(c, r, false);
      if (fortMode) {
        if (IsBesideTowerFacing(c, r)) {
          holder = -1;
        } else if (IsIntactFortStructure(c, r)) {
          holder = GetHexSide(c, r, true);
        }
      }
      if (holder == forSide && HexCombatStrength(c, r, true) > 0) nearest = distance;
    }
  }
  return nearest;
}
