// Fort structure questions: which walls, towers and gates a hex carries, in
// what state they are, which way they face, and what stands in front of a
// unit. A structure whose strength is 0 is destroyed but still there.

#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Forces/Forces.h"

namespace {

// Answers yes-or-no and strength questions about fort structures from five parallel grids (two of
// walls, one of gates, two of towers), each holding a record of sides, strength and facing per
// hex. The small helpers here read one grid, and the Forces methods pick the grids and combine the
// answers, always asking for presence before strength. Where several kinds share a hex, the first
// one found often decides, so the order in which grids are listed matters. The queries change
// nothing; ApplyWallRule alone writes, and only to the flags of the unit it is given.
bool HasStructure(const FortStructureGrid& grid, int column, int row) {
  return grid.Contains(column, row) && grid.At(column, row).sides.IsValid();
}

// Ask HasStructure first: a hex without a structure also holds strength 0 and would pass for
// destroyed here.
bool IsDestroyed(const FortStructureGrid& grid, int column, int row) {
  return grid.At(column, row).strength == 0;
}

// Across one of the record's outward sides lies (toColumn, toRow); with no
// second hex, whether there are outward sides at all.
bool FacesTowards(const FortStructureGrid& grid, int column, int row, int toColumn, int toRow) {
  // This has to come before the record is read, since the hex asked about may lie off the map.
  // Strength plays no part, so a destroyed structure keeps its facing.
  if (!HasStructure(grid, column, row)) return false;
  const DirectionSet facing = grid.At(column, row).facing;
  if (toColumn == -1 && toRow == -1) return facing.Has(DirectionSet::AllSides);
  const DirectionSet towards = DirectionSet::FromAdjacent(column, row, toColumn, toRow);
  return towards.IsValid() && facing.Has(towards.value);
}

// The record's structure stands on that hexside of the hex.
bool StandsOn(const FortStructureGrid& grid, int column, int row, DirectionSet side) {
  return HasStructure(grid, column, row) && grid.At(column, row).sides.Has(side.value);
}

// Walls beaten down below this still stand, but count as weak.
constexpr int32_t kWeakWallStrength = 300;

}  // namespace

FortStructureGrid& Forces::FortGrid(FortKind kind) {
  switch (kind) {
    case FortKind::Wall: return fortWalls;
    case FortKind::Wall2: return fortWalls2;
    case FortKind::Gate: return fortGates;
    case FortKind::Tower: return fortTowers;
    case FortKind::Tower2: break;
  }
  // Tower2 leaves the switch to end here, so every path returns a grid.
  return fortTowers2;
}

// Borrows the switch of the non-const overload. The cast only serves to pick a member, and the
// result is const again, so callers cannot write through it.
const FortStructureGrid& Forces::FortGrid(FortKind kind) const { return const_cast<Forces&>(*this).FortGrid(kind); }

bool Forces::HasFortWall(int column, int row) const { return HasStructure(fortWalls, column, row); }
bool Forces::HasFortWall2(int column, int row) const {
  return HasStructure(fortWalls2, column, row);
}
bool Forces::HasFortGate(int column, int row) const { return HasStructure(fortGates, column, row); }
bool Forces::HasFortTower(int column, int row) const {
  return HasStructure(fortTowers, column, row);
}
bool Forces::HasFortTower2(int column, int row) const {
  return HasStructure(fortTowers2, column, row);
}

bool Forces::HasAnyFortWall(int column, int row) const {
  return HasFortWall(column, row) || HasFortWall2(column, row);
}

bool Forces::HasAnyFortTower(int column, int row) const {
  return HasFortTower(column, row) || HasFortTower2(column, row);
}

bool Forces::HasWallOrTower(int column, int row) const {
  return HasAnyFortWall(column, row) || HasAnyFortTower(column, row);
}

bool Forces::HasAnyFortStructure(int column, int row) const {
  return HasWallOrTower(column, row) || HasFortGate(column, row);
}

// The first grid with a structure in the hex decides alone: a standing wall gives false even if a
// tower in the same hex has strength 0. A hex with neither wall nor tower gives false too.
bool Forces::IsWallOrTowerDestroyed(int column, int row) const {
  for (const FortStructureGrid* grid : {&fortWalls, &fortWalls2, &fortTowers, &fortTowers2}) {
    if (HasStructure(*grid, column, row)) return IsDestroyed(*grid, column, row);
  }
  return false;
}

bool Forces::IsFortGateDestroyed(int column, int row) const {
  return HasFortGate(column, row) && IsDestroyed(fortGates, column, row);
}

bool Forces::IsAnyFortStructureDestroyed(int column, int row) const {
  return IsWallOrTowerDestroyed(column, row) || IsFortGateDestroyed(column, row);
}

// One destroyed part can spoil the hex: a wall of strength 500 beside a gate of strength 0 is not
// intact here, while IsIntactWallOrTower, which leaves gates out, still says yes.
bool Forces::IsIntactFortStructure(int column, int row) const {
  return HasAnyFortStructure(column, row) && !IsAnyFortStructureDestroyed(column, row);
}

bool Forces::IsIntactFortGate(int column, int row) const {
  return HasFortGate(column, row) && !IsDestroyed(fortGates, column, row);
}

bool Forces::IsIntactWallOrTower(int column, int row) const {
  return HasWallOrTower(column, row) && !IsWallOrTowerDestroyed(column, row);
}

// A destroyed gate in the same hex makes this false, even if the wall itself stands.
bool Forces::IsIntactFortWall(int column, int row) const {
  return HasAnyFortWall(column, row) && !IsAnyFortStructureDestroyed(column, row);
}

bool Forces::IsIntactFortTower(int column, int row) const {
  return HasAnyFortTower(column, row) && !IsAnyFortStructureDestroyed(column, row);
}

bool Forces::IsIntactWallOrIntactTower(int column, int row) const {
  return IsIntactFortWall(column, row) || IsIntactFortTower(column, row);
}

bool Forces::GateOpensTowards(int column, int row, int toColumn, int toRow) const {
  return FacesTowards(fortGates, column, row, toColumn, toRow);
}

bool Forces::WallFacesTowards(int column, int row, int toColumn, int toRow) const {
  return FacesTowards(fortWalls, column, row, toColumn, toRow);
}

bool Forces::Wall2FacesTowards(int column, int row, int toColumn, int toRow) const {
  return FacesTowards(fortWalls2, column, row, toColumn, toRow);
}

bool Forces::TowerFacesTowards(int column, int row, int toColumn, int toRow) const {
  return FacesTowards(fortTowers, column, row, toColumn, toRow);
}

bool Forces::Tower2FacesTowards(int column, int row, int toColumn, int toRow) const {
  return FacesTowards(fortTowers2, column, row, toColumn, toRow);
}

bool Forces::AnyWallFacesTowards(int column, int row, int toColumn, int toRow) const {
  return WallFacesTowards(column, row, toColumn, toRow) ||
         Wall2FacesTowards(column, row, toColumn, toRow);
}

bool Forces::AnyTowerFacesTowards(int column, int row, int toColumn, int toRow) const {
  return TowerFacesTowards(column, row, toColumn, toRow) ||
         Tower2FacesTowards(column, row, toColumn, toRow);
}

// A structure on the shared hexside may be recorded in either hex, so both are asked, the second
// with the opposite direction. Strength is not looked at, so destroyed structures count as well.
bool Forces::IsFortLineBetween(int column, int row, int toColumn, int toRow) const {
  const DirectionSet towards = DirectionSet::FromAdjacent(column, row, toColumn, toRow);
  if (!towards.IsValid()) return false;
  const DirectionSet back = towards.Opposite();
  for (const FortStructureGrid* grid : {&fortWalls, &fortWalls2, &fortGates, &fortTowers, &fortTowers2}) {
    if (StandsOn(*grid, column, row, towards) || StandsOn(*grid, toColumn, toRow, back)) return true;
  }
  return false;
}

namespace {

// Whether some neighbour of the hex answers the facing question towards it.
template <typename FacesTowardsHex>
bool AnyNeighbourFaces(int column, int row, FacesTowardsHex facesTowards) {
  // The loop relies on Next turning invalid after the last side.
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    const HexCoor neighbour = NeighbourPosition(d, column, row);
    // Neighbours off the map need no check here, because the facing questions answer false for a
    // hex outside their grid.
    if (facesTowards(neighbour.column, neighbour.row)) return true;
  }
  return false;
}

}  // namespace

bool Forces::IsBesideGateOpening(int column, int row) const {
  return AnyNeighbourFaces(column, row,
                           [&](int c, int r) { return GateOpensTowards(c, r, column, row); });
}

bool Forces::IsBesideTowerFacing(int column, int row) const {
  return AnyNeighbourFaces(column, row,
                           [&](int c, int r) { return AnyTowerFacesTowards(c, r, column, row); });
}

bool Forces::IsBesideWallFacing(int column, int row) const {
  return AnyNeighbourFaces(column, row,
                           [&](int c, int r) { return AnyWallFacesTowards(c, r, column, row); });
}

int32_t Forces::FortStructureStrength(int column, int row) const {
  // From here on some structure stands in the hex. Grids without one hold 0 and are passed over,
  // so the first non-zero strength is the answer: wall 400 with tower 900 gives 400, not the sum.
  if (!IsIntactFortStructure(column, row)) return 0;
  for (const FortStructureGrid* grid :
       {&fortWalls, &fortWalls2, &fortGates, &fortTowers, &fortTowers2}) {
    const int32_t strength = grid->At(column, row).strength;
    if (strength != 0) return strength;
  }
  return 0;
}

// A hex without a wall has no wall to breach, though its empty record's
// strength of 0 lies below every fort's.
bool Forces::IsFortWallBreached(int column, int row) const {
  bool lost = false;
  // The slot counts from 1, with 0 for a hex of no fort, hence the slot - 1 below. Whether the
  // fort is lost does not matter here.
  const int slot = FortIndexOfHex(column, row, lost);
  if (slot == 0 || !HasAnyFortWall(column, row)) return false;
  const FortStructureGrid& grid = HasFortWall(column, row) ? fortWalls : fortWalls2;
  // Strength equal to the fort's value is not a breach: with wallStrength 600, 599 is breached and
  // 600 is not.
  return grid.At(column, row).strength < forts[static_cast<std::size_t>(slot - 1)].wallStrength;
}

// Works as IsFortWallBreached does, measured against the fort's towerStrength; fortTowers is
// preferred when both grids have a tower.
bool Forces::IsFortTowerBreached(int column, int row) const {
  bool lost = false;
  const int slot = FortIndexOfHex(column, row, lost);
  if (slot == 0 || !HasAnyFortTower(column, row)) return false;
  const FortStructureGrid& grid = HasFortTower(column, row) ? fortTowers : fortTowers2;
  return grid.At(column, row).strength < forts[static_cast<std::size_t>(slot - 1)].towerStrength;
}

namespace {

// A unit's front is two hexsides, its facing and the next one clockwise. The result holds none,
// one or both of them.
template <typename NeighbourTest>
DirectionSet FrontSidesWhere(const MapUnit& unit, int column, int row, NeighbourTest test) {
  DirectionSet sides(0);
  for (DirectionSet d : {unit.facing, unit.facing.Clockwise()}) {
    const HexCoor neighbour = NeighbourPosition(d, column, row);
    if (neighbour.IsValid() && test(neighbour.column, neighbour.row)) sides.Add(d.value);
  }
  return sides;
}

// The facing side is tried before the clockwise one, so it wins when both qualify. With no match
// the default HexCoor comes back, which callers must check for.
HexCoor FirstFrontWall(const FortStructureGrid& grid, const MapUnit& unit, int column, int row,
                       bool weak) {
  for (DirectionSet d : {unit.facing, unit.facing.Clockwise()}) {
    const HexCoor neighbour = NeighbourPosition(d, column, row);
    if (!HasStructure(grid, neighbour.column, neighbour.row)) continue;
    const int32_t strength = grid.At(neighbour.column, neighbour.row).strength;
    // Weak takes 0 to 299, destroyed walls included; otherwise any wall still standing will do. A
    // wall of 250 passes both ways, one of 300 only the second.
    if (weak ? strength < kWeakWallStrength : strength != 0) return neighbour;
  }
  return HexCoor();
}

}  // namespace

DirectionSet Forces::GetFrontGateSides(const MapUnit& unit, int column, int row) const {
  return FrontSidesWhere(unit, column, row,
                         [this](int c, int r) { return IsIntactFortGate(c, r); });
}

// Gates are ignored: a neighbour with only a gate adds no side, and a destroyed gate does not hide
// a standing wall.
DirectionSet Forces::GetFrontWallSides(const MapUnit& unit, int column, int row) const {
  return FrontSidesWhere(unit, column, row,
                         [this](int c, int r) { return IsIntactWallOrTower(c, r); });
}

HexCoor Forces::GetFrontWallHex(const MapUnit& unit, int column, int row, bool weak) const {
  return FirstFrontWall(fortWalls, unit, column, row, weak);
}

HexCoor Forces::GetFrontWall2Hex(const MapUnit& unit, int column, int row, bool weak) const {
  return FirstFrontWall(fortWalls2, unit, column, row, weak);
}

// PassedGate works once: it keeps the unit off the wall in this call and is cleared by it, so a
// second call on the same intact hex would put the unit on the wall.
void Forces::ApplyWallRule(MapUnit& unit, int column, int row) const {
  if (IsIntactFortStructure(column, row) && !unit.Has2(UnitFlags2::PassedGate)) {
    unit.flags2 &=
        ~uint32_t{UnitFlags2::InSiegeTower | UnitFlags2::PassedGate | UnitFlags2::OnLadder};
    unit.flags2 |= UnitFlags2::OnWall;
    // Only leaders lose travel formation on the wall; other units keep theirs.
    if (unit.item && unit.item->Kind() == kLeaderKind) {
      unit.flags &= ~uint32_t{UnitFlags::TravelFormation};
    }
  } else {
    // The ladder and siege tower flags are left as they are, unlike in the branch above.
    unit.flags2 &= ~uint32_t{UnitFlags2::OnWall | UnitFlags2::PassedGate};
  }
}
