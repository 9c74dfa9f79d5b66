// Who holds a hex, what its holder's enemy sees of it (and of an objective's
// values), how strong its combat units are, which side a selection fights
// for, who takes the guns left without crews, and which fort a hex belongs
// to and whether that fort still stands.

#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/Forces/Forces.h"
#include "Units/Numeric/NumericHelpers.h"
#include "Units/Records/ObjectiveLabel.h"
#include "Units/Records/StackQueries.h"

namespace {

// A gun is worth this many men when crews are counted against it.
constexpr int32_t kMenPerGun = 25;
// More enemy-held hexes than this and the fort is lost.
constexpr int kLostFortHexes = 3;

bool IsLeaderOrSupply(const Item* item) {
  return item->Kind() == kLeaderKind || item->Kind() == kSupplyKind;
}

bool IsSide(int32_t side) { return side == 0 || side == 1; }

int32_t SideOfUnit(const MapUnit& unit) { return unit.item ? NationSide(unit.item->nation) : -1; }

// What one unit adds to its hex's combat strength: only formed, crewed,
// armed units count, guns only when asked for.
int32_t UnitCombatStrength(const MapUnit& unit, bool guns) {
  if (!unit.item || IsLeaderOrSupply(unit.item)) return 0;
  if (unit.Has(UnitFlags::Routed | UnitFlags::Uncrewed) || unit.item->WeaponId() == 0) return 0;
  switch (unit.item->UnitClass()) {
    case kInfantry:
      return unit.strength;
    case kCavalry:
      return unit.Has(UnitFlags::TravelFormation) ? unit.strength
                                                  : ClampToInt(int64_t{unit.strength} * 3 / 4);
    case kArtillery:
    case kHorseArtillery:
      return guns ? ClampToInt(int64_t{kMenPerGun} * unit.strength) : 0;
    default:
      return 0;
  }
}

}  // namespace

int32_t Forces::OccupiedHexSide(int column, int row, bool onWall) const {
  if (IsSpecialTitle() && IsIntactFortGate(column, row)) {
    return onWall ? GetGateHolderSide(column, row) : GetGateGroundSide(column, row);
  }
  return NationSide(GetTopUnitNation(column, row));
}

int32_t Forces::GetGateHolderSide(int column, int row) const {
  if (!IsIntactFortGate(column, row)) return -1;
  return NationSide(NationAtLevel(column, row, true));
}

int32_t Forces::GetGateGroundSide(int column, int row) const {
  if (!IsIntactFortGate(column, row)) return -1;
  return NationSide(NationAtLevel(column, row, false));
}

// Only an intact gate of a siege has two holders, one on the wall and one on
// the ground; elsewhere the wall level asks the same question again.
bool Forces::IsOccupiedHexOfSide(int column, int row, int forSide) const {
  if (OccupiedHexSide(column, row, false) == forSide) return true;
  return IsSpecialTitle() && IsIntactFortGate(column, row) &&
         OccupiedHexSide(column, row, true) == forSide;
}

bool Forces::IsHexOfSideToMove(int column, int row) const { return IsHexOfSide(column, row, side); }

bool Forces::IsHexOfEnemy(int column, int row) const {
  return IsHexOfSide(column, row, OtherSide(side));
}

int32_t Forces::GetSpotState(int column, int row) const {
  const int32_t opponent = OtherSide(GetHexSide(column, row, false));
  if (!IsSide(opponent)) return 0;
  return spotting[static_cast<std::size_t>(opponent)].At(column, row);
}

bool Forces::HasUnknownUnits(int column, int row) const {
  constexpr int32_t kSeenAsUnknown = 2;
  return GetSpotState(column, row) == kSeenAsUnknown && !units.At(column, row).IsEmpty();
}

bool Forces::IsHexVisible(int column, int row) const {
  if (!units.Contains(column, row)) return false;
  if (GetSpotState(column, row) != 0) return true;
  const int32_t holder = GetHexSide(column, row, false);
  if (IsSide(holder) && !HasFogOfWar(holder)) return true;
  for (int32_t viewer : {0, 1}) {
    if (spotting[static_cast<std::size_t>(viewer)].At(column, row) != 0 && !HasFogOfWar(viewer)) {
      return true;
    }
  }
  return !HasFogOfWar(0) && !HasFogOfWar(1);
}

int32_t Forces::HexCombatStrength(int column, int row, bool guns) const {
  if (!units.Contains(column, row)) return 0;
  int32_t total = 0;
  for (auto* node = units.At(column, row).first; node; node = node->next) {
    total = ClampToInt(int64_t{total} + UnitCombatStrength(node->value, guns));
  }
  return total;
}

void Forces::NationCombatStrength(int column, int row, std::array<int32_t, kMaxNations>& perNation,
                                  bool guns) const {
  if (!units.Contains(column, row)) return;
  for (auto* node = units.At(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!unit.item || unit.item->nation < 0 || unit.item->nation >= kMaxNations) continue;
    int32_t& strength = perNation[static_cast<std::size_t>(unit.item->nation)];
    strength = ClampToInt(int64_t{strength} + UnitCombatStrength(unit, guns));
  }
}

// Each uncrewed enemy gun, from the top, goes to the first nation with men
// enough left to take it; a gun too many for every nation stays untaken.
int32_t Forces::CapturingNation(int column, int row, const MapUnit& unit) const {
  if (IsSpecialTitle() || !unit.Has(UnitFlags::Uncrewed) || !units.Contains(column, row)) {
    return -1;
  }
  const int32_t holder = GetHexSide(column, row, false);
  std::array<int32_t, kMaxNations> capacity{};
  NationCombatStrength(column, row, capacity, false);
  for (auto* node = units.At(column, row).first; node; node = node->next) {
    const MapUnit& gun = node->value;
    if (!gun.Has(UnitFlags::Uncrewed) || SideOfUnit(gun) == holder) continue;
    int32_t captor = -1;
    const int32_t needed = ClampToInt(int64_t{kMenPerGun} * gun.strength);
    for (std::size_t nation = 0; nation < capacity.size(); ++nation) {
      if (capacity[nation] < needed) continue;
      capacity[nation] -= needed;
      captor = static_cast<int32_t>(nation);
      break;
    }
    if (&gun == &unit) return captor;
  }
  return -1;
}

void Forces::CountCapturedGuns(std::array<int32_t, 2>& gunPoints,
                               std::array<int32_t, 2>& guns) const {
  for (int32_t column = 0; column < units.Columns(); ++column) {
    for (int32_t row = 0; row < units.Rows(); ++row) {
      for (auto* node = units.At(column, row).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (!unit.item || !unit.item->IsArtillery()) continue;
        const int32_t unitSide = SideOfUnit(unit);
        if (!IsSide(unitSide) ||
            GetHexSide(column, row, unit.Has2(UnitFlags2::OnWall)) == unitSide) {
          continue;
        }
        int32_t& points = gunPoints[static_cast<std::size_t>(unitSide)];
        points = ClampToInt(points + int64_t{unit.strength} * unit.item->VictoryPoints());
        int32_t& count = guns[static_cast<std::size_t>(unitSide)];
        count = ClampToInt(int64_t{count} + unit.strength);
      }
    }
  }
}

int32_t Forces::GetSelectionSide(int column, int row, const int32_t* positions, int count) const {
  const StackNodes nodes = ResolveSelection(column, row, positions, count);
  if (nodes.empty()) return -1;
  int32_t selectionSide = -2;  // none seen yet
  for (const StackNode* node : nodes) {
    const MapUnit& unit = node->value;
    const int32_t unitSide =
        unit.Has(UnitFlags::Uncrewed) ? GetHexSide(column, row, false) : SideOfUnit(unit);
    if (selectionSide != -2 && unitSide != selectionSide) return -1;
    selectionSide = unitSide;
  }
  return selectionSide;
}

std::string Forces::GetObjectiveLabel(const Objective& objective) const {
  ObjectiveLabelView view;
  view.turn = turn;
  view.sideToMove = side;
  for (int32_t s : {0, 1}) {
    view.fogOfWar[s] = HasFogOfWar(s);
    view.computerPlays[s] = GetAIMode(s) != 0;
  }
  view.replay = replay != 0;
  return ::GetObjectiveLabel(objective, view);
}

int Forces::FortIndexOfHex(int column, int row, bool& lost) const {
  // The enemy holding the gate asked about takes the whole fort with it.
  const bool gateAsked = IsIntactFortGate(column, row);
  const int32_t gateOwnerSide = gateAsked ? NationSide(objectives.At(column, row).owner) : -1;
  for (std::size_t i = 0; i < forts.size() && !forts[i].IsEmpty(); ++i) {
    const FortSlot& slot = forts[i];
    const int32_t enemy = OtherSide(slot.ownerSide);
    bool found = false;
    int enemyHexes = 0;
    for (auto* node = slot.hexes.first; node; node = node->next) {
      const HexCoor& hex = node->value;
      if (hex == HexCoor(column, row)) found = true;
      if (gateAsked && IsSide(enemy) && gateOwnerSide == enemy) {
        ++enemyHexes;
      } else if (IsSide(enemy) && GetHexSide(hex.column, hex.row, false) == enemy &&
                 !HasWallOrTower(hex.column, hex.row) &&
                 HexCombatStrength(hex.column, hex.row, false) != 0) {
        ++enemyHexes;
      }
    }
    if (found) {
      lost = !IsSide(slot.ownerSide) || enemyHexes > kLostFortHexes;
      return static_cast<int>(i) + 1;
    }
  }
  lost = true;
  return 0;
}
