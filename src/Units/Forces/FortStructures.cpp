// The fort structure questions that placing and moving units ask: whether a
// hex holds an intact gate or structure, and whether a unit is a siege tower.

#include "Base/Title.h"
#include "Units/Forces/Forces.h"

namespace {

bool HasStructure(const HexGrid<FortRecord>& grid, int column, int row) {
  return grid.Contains(column, row) && grid.At(column, row).sides.IsValid();
}

bool IsDestroyed(const HexGrid<FortRecord>& grid, int column, int row) {
  return grid.At(column, row).strength == 0;
}

constexpr char kSiegeTowerWeaponLetter = 'P';

}  // namespace

bool Forces::HasFortGate(int column, int row) const { return HasStructure(fortGates, column, row); }

bool Forces::IsIntactFortGate(int column, int row) const {
  return HasFortGate(column, row) && !IsDestroyed(fortGates, column, row);
}

bool Forces::IsIntactFortStructure(int column, int row) const {
  // A wall or tower counts by the first of its grids that holds one.
  bool anyStructure = false;
  bool wallOrTowerDestroyed = false;
  bool wallOrTowerSeen = false;
  for (const HexGrid<FortRecord>* grid : {&fortWalls, &fortWalls2, &fortTowers, &fortTowers2}) {
    if (!HasStructure(*grid, column, row)) continue;
    anyStructure = true;
    if (!wallOrTowerSeen) wallOrTowerDestroyed = IsDestroyed(*grid, column, row);
    wallOrTowerSeen = true;
  }
  const bool gate = HasFortGate(column, row);
  const bool gateDestroyed = gate && IsDestroyed(fortGates, column, row);
  return (anyStructure || gate) && !wallOrTowerDestroyed && !gateDestroyed;
}

bool Forces::IsWeaponLetterPUnit(const MapUnit& unit) {
  if (!IsSpecialTitle() || !unit.item) return false;
  const int kind = unit.item->Kind();
  if (kind == kLeaderKind || kind == kSupplyKind) return false;
  const Weapon* weapon = unit.item->GetWeapon();
  return weapon && weapon->typeLetter == kSiegeTowerWeaponLetter;
}

void Forces::ApplyWallRule(MapUnit& unit, int column, int row) const {
  if (IsIntactFortStructure(column, row) && !unit.Has2(UnitFlags2::PassedGate)) {
    unit.flags2 &= ~uint32_t{UnitFlags2::InSiegeTower | UnitFlags2::PassedGate |
                             UnitFlags2::OnLadder};
    unit.flags2 |= UnitFlags2::OnWall;
    if (unit.item && unit.item->Kind() == kLeaderKind) {
      unit.flags &= ~uint32_t{UnitFlags::TravelFormation};
    }
  } else {
    unit.flags2 &= ~uint32_t{UnitFlags2::OnWall | UnitFlags2::PassedGate};
  }
}
