// Ladders, siege towers and hot oil: where they stand, who mans them, and
// how crews climb on, step off and take over as units move. Only the
// special siege titles have siege works, so every question here answers
// false for the other titles whatever the grids hold.

#include <string>

#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Forces/Forces.h"
#include "Units/Parameters/ParameterData.h"

namespace {

constexpr char kSiegeTowerWeaponLetter = 'P';
constexpr char kHotOilWeaponLetter = 'V';
// ApplySiegeRulesOnTransfer compares TitleType() with this, while the queries below ask
// IsSpecialTitle() instead.
constexpr int32_t kSiegeTitleType = 1;

bool IsLeader(const MapUnit& unit) { return unit.item && unit.item->Kind() == kLeaderKind; }

bool IsInfantry(const MapUnit& unit) { return unit.item && unit.item->UnitClass() == kInfantry; }

// Whether some unit of the stack passes the test.
template <typename UnitTest>
bool AnyUnit(const Forces::Stack& stack, UnitTest test) {
  for (auto* node = stack.first; node; node = node->next) {
    if (test(node->value)) return true;
  }
  return false;
}

// A unit in a siege work faces the way the work does; a set of several
// sides is no facing, so the unit keeps its own.
void TakeFacing(MapUnit& unit, DirectionSet facing) {
  if (facing.IsSingle()) unit.facing = facing;
}

}  // namespace

// Leaders and supply are ruled out before the weapon is looked at, and a unit without a weapon
// answers false for any letter.
bool Forces::HasSiegeWeaponLetter(const MapUnit& unit, char letter) {
  if (!IsSpecialTitle() || !unit.item) return false;
  const int kind = unit.item->Kind();
  if (kind == kLeaderKind || kind == kSupplyKind) return false;
  const Weapon* weapon = unit.item->GetWeapon();
  return weapon && weapon->typeLetter == letter;
}

bool Forces::IsWeaponLetterPUnit(const MapUnit& unit) {
  return HasSiegeWeaponLetter(unit, kSiegeTowerWeaponLetter);
}

// A hex outside the ladder grid answers false before At is reached, so callers may pass neighbours
// beyond the map edge.
bool Forces::HasDeployedLadder(int column, int row) const {
  return IsSpecialTitle() && ladders.Contains(column, row) && ladders.At(column, row).IsValid();
}

// A ladder is recorded in the hex it stands in, as the direction it leans. The plain question is
// therefore one-way, from hex 1 to hex 2; bothWays also accepts a ladder standing in hex 2 and
// leaning on hex 1.
bool Forces::LaddersLinkHexes(int column1, int row1, int column2, int row2, bool bothWays) const {
  const auto leansOn = [this](int c, int r, int toC, int toR) {
    if (!HasDeployedLadder(c, r)) return false;
    const DirectionSet towards = DirectionSet::FromAdjacent(c, r, toC, toR);
    return towards.IsValid() && ladders.At(c, r).Has(towards.value);
  };
  return leansOn(column1, row1, column2, row2) ||
         (bothWays && leansOn(column2, row2, column1, row1));
}

// Fills sides as seen from the wall hex: a ladder in the Up neighbour that leans on this hex adds
// Up, although the ladder's own record points the opposite way. The set is emptied first, so it is
// empty whenever the answer is false.
bool Forces::LadderSidesAgainstWall(int column, int row, DirectionSet& sides) const {
  sides = DirectionSet(0);
  if (!IsSpecialTitle() || !HasAnyFortWall(column, row)) return false;
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    const HexCoor neighbour = NeighbourPosition(d, column, row);
    // Asked one-way, so a ladder standing in the wall hex itself and leaning outwards does not
    // count as set against it.
    if (LaddersLinkHexes(neighbour.column, neighbour.row, column, row, false)) sides.Add(d.value);
  }
  return !sides.IsEmpty();
}

bool Forces::IsWallLaddered(int column, int row) const {
  DirectionSet sides;
  return LadderSidesAgainstWall(column, row, sides);
}

bool Forces::IsLadderClimbed(int column, int row) const {
  // HasDeployedLadder goes first because it checks the bounds before the stack is read. A unit on
  // the ladder whose class is not infantry does not make it climbed.
  return HasDeployedLadder(column, row) && AnyUnit(units.At(column, row), [](const MapUnit& unit) {
           return IsInfantry(unit) && unit.Has2(UnitFlags2::OnLadder);
         });
}

bool Forces::IsWallLadderedAndClimbed(int column, int row) const {
  DirectionSet sides;
  if (!LadderSidesAgainstWall(column, row, sides)) return false;
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    const HexCoor neighbour = NeighbourPosition(d, column, row);
    // Both conditions must hold for the same neighbour: a climbed ladder next to this hex that
    // leans on some other wall does not count.
    if (sides.Has(d.value) && IsLadderClimbed(neighbour.column, neighbour.row)) return true;
  }
  return false;
}

bool Forces::HasSiegeTower(int column, int row) const {
  return units.Contains(column, row) && AnyUnit(units.At(column, row), IsWeaponLetterPUnit);
}

// Stricter than the tower's SiegeTowerOccupied mark, which a leader alone can set: here an
// infantry unit must be inside.
bool Forces::IsSiegeTowerManned(int column, int row) const {
  return HasSiegeTower(column, row) && AnyUnit(units.At(column, row), [](const MapUnit& unit) {
           return IsInfantry(unit) && unit.Has2(UnitFlags2::InSiegeTower);
         });
}

bool Forces::HasHotOilWeapon(int column, int row) const {
  return units.Contains(column, row) && AnyUnit(units.At(column, row), [](const MapUnit& unit) {
           return HasSiegeWeaponLetter(unit, kHotOilWeaponLetter);
         });
}

// Leaders and infantry have opposite formation rules: a leader must be out of travel formation,
// infantry must be in it. Infantry must also not be sappers and needs a nonzero weighted strength
// up to and including SiegeWorkLimit. A unit already in a tower or on a ladder is refused, so the
// transfer code clears the old mark before asking again.
bool Forces::CanManSiegeWork(const MapUnit& unit) const {
  if (!unit.item || unit.Has2(UnitFlags2::InSiegeTower | UnitFlags2::OnLadder)) return false;
  const bool travelling = unit.Has(UnitFlags::TravelFormation);
  if (IsLeader(unit)) return !travelling;
  if (!IsInfantry(unit) || unit.item->IsSapper() || !travelling) return false;
  const int32_t siegeStrength = WeightedStrength(unit);
  return siegeStrength != 0 && siegeStrength <= parameters->Value(IntParameter::SiegeWorkLimit);
}

namespace {

// The hex's siege-tower unit, or null.
MapUnit* FindSiegeTower(Forces::Stack& stack) {
  for (auto* node = stack.first; node; node = node->next) {
    if (Forces::IsWeaponLetterPUnit(node->value)) return &node->value;
  }
  return nullptr;
}

// A unit fit to take over a siege work from one leaving it: it may man
// siege works and has a siege strength within the limit, so never a leader.
bool IsFitCrew(const Forces& forces, const MapUnit& unit) {
  // Leaders pass CanManSiegeWork without any strength test, so they have to be excluded separately
  // here.
  return forces.CanManSiegeWork(unit) && !IsLeader(unit);
}

// The tower's front meets a wall, tower or gate hexside.
bool FrontFacesStructure(const Forces& forces, const MapUnit& tower, int column, int row) {
  return !forces.GetFrontWallSides(tower, column, row).IsEmpty() ||
         !forces.GetFrontGateSides(tower, column, row).IsEmpty();
}

bool BothOnGrid(const HexGrid<Forces::Stack>& units, int fromColumn, int fromRow, int toColumn,
                int toRow) {
  return units.Contains(fromColumn, fromRow) && units.Contains(toColumn, toRow);
}

}  // namespace

void Forces::ApplySiegeRulesOnTransfer(StackNode* node, int fromColumn, int fromRow, int toColumn,
                                       int toRow) {
  if (TitleType() != kSiegeTitleType || !node) return;
  if (!BothOnGrid(units, fromColumn, fromRow, toColumn, toRow)) return;
  // The tower comes before the ladder: a mover that boards a tower here then fails CanManSiegeWork
  // in MoveLadderClimbers, so one move never puts it in both.
  MoveTowerCrew(node, fromColumn, fromRow, toColumn, toRow);
  MoveLadderClimbers(node, fromColumn, fromRow, toColumn, toRow);
  ApplyWallRuleOnTransfer(node->value, toColumn, toRow);
}

void Forces::ApplyWallRuleOnTransfer(MapUnit& unit, int toColumn, int toRow) const {
  ApplyWallRule(unit, toColumn, toRow);
}

// Handles three cases in turn: the mover leaves a tower, the mover boards one in the destination,
// or the mover is itself a tower that picks up a crew. Only marks and facings change here; the
// stacks themselves are left as they are.
void Forces::MoveTowerCrew(StackNode* node, int fromColumn, int fromRow, int toColumn, int toRow) {
  if (!node || !BothOnGrid(units, fromColumn, fromRow, toColumn, toRow)) return;
  MapUnit& mover = node->value;
  // A crew member stepping out hands the tower to a fit unit left behind.
  if (mover.Has2(UnitFlags2::InSiegeTower)) {
    MapUnit* tower = FindSiegeTower(units.At(fromColumn, fromRow));
    bool otherInside = false;
    MapUnit* candidate = nullptr;
    for (auto* other = units.At(fromColumn, fromRow).first; other; other = other->next) {
      // The mover may still be linked in the hex it leaves, so it must neither count as remaining
      // inside nor become its own successor.
      if (other == node) continue;
      MapUnit& unit = other->value;
      if (unit.Has2(UnitFlags2::InSiegeTower)) otherInside = true;
      if (!candidate && IsFitCrew(*this, unit)) candidate = &unit;
    }
    // Anyone still inside, a leader included, keeps the tower occupied and no successor is named.
    // Otherwise the first fit unit in stack order takes over and SiegeTowerOccupied stays set; it
    // is cleared only when nobody can follow.
    if (tower && !otherInside) {
      if (candidate) {
        candidate->flags2 |= UnitFlags2::InSiegeTower;
        candidate->facing = tower->facing;
      } else {
        tower->flags2 &= ~uint32_t{UnitFlags2::SiegeTowerOccupied};
      }
    }
    // Has to be cleared before the boarding test below, because CanManSiegeWork refuses a unit
    // that still carries the mark; without this a crew could not go from one tower straight into
    // another.
    mover.flags2 &= ~uint32_t{UnitFlags2::InSiegeTower};
  }

  Stack& destination = units.At(toColumn, toRow);
  // Boarding a tower: one fighting unit at a time, leaders besides.
  if (CanManSiegeWork(mover)) {
    MapUnit* tower = FindSiegeTower(destination);
    if (tower) {
      bool nonLeaderInside = false;
      for (auto* other = destination.first; other; other = other->next) {
        if (other->value.Has2(UnitFlags2::InSiegeTower) && !IsLeader(other->value)) {
          nonLeaderInside = true;
        }
      }
      // With an infantry unit already inside, a second one is turned away but a leader still
      // boards. With only a leader inside, infantry may board. In either case the tower's front
      // must meet a wall or gate side.
      if ((IsLeader(mover) || !nonLeaderInside) &&
          FrontFacesStructure(*this, *tower, toColumn, toRow)) {
        tower->flags2 |= UnitFlags2::SiegeTowerOccupied;
        mover.flags2 |= UnitFlags2::InSiegeTower;
        mover.facing = tower->facing;
      }
    }
  }

  // A tower rolled up to a wall takes on the first fit crew waiting there.
  if (IsWeaponLetterPUnit(mover)) {
    const DirectionSet direction = DirectionSet::FromAdjacent(fromColumn, fromRow, toColumn, toRow);
    // Turned before the front is tested, since both that test and the facing handed to the crew go
    // by the tower's new facing.
    mover.facing = NearestAllowedFacing(mover.facing, direction);
    if (!FrontFacesStructure(*this, mover, toColumn, toRow)) return;
    MapUnit* crew = nullptr;
    MapUnit* leader = nullptr;
    for (auto* other = destination.first; other; other = other->next) {
      MapUnit& unit = other->value;
      if (!CanManSiegeWork(unit)) continue;
      // The formation test keeps the two places apart: CanManSiegeWork passes leaders only out of
      // travel formation, so a leader whose class reads as infantry cannot take the crew's place.
      if (!crew && IsInfantry(unit) && unit.Has(UnitFlags::TravelFormation)) crew = &unit;
      if (!leader && IsLeader(unit)) leader = &unit;
    }
    // Either pointer may be null. One infantry unit and one leader can board together, and either
    // of them alone is enough to mark the tower occupied.
    for (MapUnit* boarding : {crew, leader}) {
      if (!boarding) continue;
      boarding->flags2 |= UnitFlags2::InSiegeTower;
      boarding->facing = mover.facing;
      mover.flags2 |= UnitFlags2::SiegeTowerOccupied;
    }
  }
}

// Works like MoveTowerCrew, but the ladder has no occupied mark of its own: the OnLadder flags of
// the units are the only record, so they have to be handed over and cleared here.
void Forces::MoveLadderClimbers(StackNode* node, int fromColumn, int fromRow, int toColumn,
                                int toRow) {
  if (!node || !BothOnGrid(units, fromColumn, fromRow, toColumn, toRow)) return;
  MapUnit& mover = node->value;
  // A climber stepping off leaves the ladder to a fit unit below it.
  if (mover.Has2(UnitFlags2::OnLadder)) {
    bool otherOnLadder = false;
    MapUnit* candidate = nullptr;
    for (auto* other = units.At(fromColumn, fromRow).first; other; other = other->next) {
      if (other == node) continue;
      MapUnit& unit = other->value;
      if (unit.Has2(UnitFlags2::OnLadder)) otherOnLadder = true;
      // A unit marked LadderReady is passed over as successor even when it would otherwise be fit.
      if (!candidate && !unit.Has2(UnitFlags2::LadderReady) && IsFitCrew(*this, unit)) {
        candidate = &unit;
      }
    }
    if (candidate && !otherOnLadder) {
      candidate->flags2 |= UnitFlags2::OnLadder;
      TakeFacing(*candidate, ladders.At(fromColumn, fromRow));
    }
    // Cleared before CanManSiegeWork is asked below, which would otherwise refuse a climber moving
    // from one ladder to the next.
    mover.flags2 &= ~uint32_t{UnitFlags2::OnLadder};
  }

  // One fighting unit on a ladder at a time; a leader may always join.
  if (mover.Has(UnitFlags::Routed) || !CanManSiegeWork(mover) ||
      !HasDeployedLadder(toColumn, toRow)) {
    return;
  }
  if (!IsLeader(mover)) {
    for (auto* other = units.At(toColumn, toRow).first; other; other = other->next) {
      if (other->value.Has2(UnitFlags2::OnLadder) && !IsLeader(other->value)) return;
    }
  }
  mover.flags2 |= UnitFlags2::OnLadder;
  TakeFacing(mover, ladders.At(toColumn, toRow));
}

// Each fighting unit of the from hex is tried against the to hex in two ways: a ladder standing
// there that leans on the unit's own fort, or ladders around it that lean on it when it is itself
// a wall of that fort. Message is left alone when nothing falls.
void Forces::DestroyEnemyLadders(int fromColumn, int fromRow, int toColumn, int toRow,
                                 CharString& message) {
  if (!BothOnGrid(units, fromColumn, fromRow, toColumn, toRow)) return;
  for (auto* node = units.At(fromColumn, fromRow).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!unit.item || unit.item->Kind() == kSupplyKind || IsLeader(unit) ||
        unit.Has2(UnitFlags2::ColumnOfMarch)) {
      continue;
    }
    const int32_t unitSide = NationSide(unit.item->nation);
    bool lost = false;
    if (HasDeployedLadder(toColumn, toRow)) {
      // The ladder leans on a wall of the unit's own fort.
      const HexCoor beyond = NeighbourPosition(ladders.At(toColumn, toRow), toColumn, toRow);
      if (IsFortOwnedBy(FortIndexOfHex(beyond.column, beyond.row, lost), unitSide)) {
        ClearLadders(toColumn, toRow);
        message = "Ladder destroyed";
        continue;
      }
    }
    DirectionSet sides;
    if (!LadderSidesAgainstWall(toColumn, toRow, sides) ||
        !IsFortOwnedBy(FortIndexOfHex(toColumn, toRow, lost), unitSide)) {
      continue;
    }
    std::string cleared;
    int count = 0;
    for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
      const HexCoor neighbour = NeighbourPosition(d, toColumn, toRow);
      // Only ladders in hexes without units fall; one with any unit beside it stays and is not
      // listed.
      if (!sides.Has(d.value) || !units.At(neighbour.column, neighbour.row).IsEmpty()) continue;
      ClearLadders(neighbour.column, neighbour.row);
      cleared += (count++ == 0 ? "" : ", ") + HexAtText(neighbour.column, neighbour.row);
    }
    // Written only when something fell, so a later unit of the stack that finds no ladder does not
    // wipe out the text of an earlier one.
    if (count > 0) {
      message = CharString((count == 1 ? "Ladder destroyed" : "Ladders destroyed") + cleared);
    }
  }
}
