// The siege and field-work steps of a side's movement phase: orders given
// in the side's previous turn are carried out (breastworks, archer stakes,
// repairs, mining), abandoned ladders go, bridges suffer random damage,
// batteries finish setting up and guns without crews are taken over again.

#include <algorithm>
#include <string>

#include "Base/Nations.h"
#include "Base/Title.h"
#include "Scenario/Scenario/Scenario.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Parameters/WeatherRecord.h"
#include "Units/Target/TargetSupport.h"

namespace {

constexpr int kSiegeTitle = 1;
// Strength a repaired bridge (a fort wall) is brought back to at most.
constexpr int32_t kRepairedBridge = 200;
constexpr int32_t kRepairedWall = 300;
// Men of a repairing unit per point of strength it puts back each phase.
constexpr int32_t kMenPerRepairPoint = 25;
// The setup counter after a failed try: first the middle mark, then sure.
constexpr int32_t kSetupHalfway = 66;
constexpr int32_t kSetupLast = 100;
// Marks a gun taken over by a new crew; the crew counts as the poorest
// quality (the bit is the placeholder leader's).
constexpr uint32_t kRecrewedGun = UnitFlags::PlaceholderLeader;

// Four blanks, the unit's name, where it stands.
CharString UnitLine(const MapUnit& unit, int column, int row) {
  CharString line = "    ";
  line += unit.Name();
  line += HexAtText(column, row).c_str();
  line += "\n";
  return line;
}

bool IsOfSide(const MapUnit& unit, int side) {
  return unit.item && NationSide(unit.item->nation) == side;
}

bool IsWorking(const MapUnit& unit) {
  return !unit.Has(UnitFlags::Routed | UnitFlags::Disordered);
}

// The strength of the hex's record in the grid; null for no hex.
template <class Grid>
int32_t* StrengthAt(Grid& grid, const HexCoor& hex) {
  if (hex.column < 0 || hex.row < 0) return nullptr;
  return &grid.At(hex.column, hex.row).strength;
}

CharString CountReport(int done, const char* middle, int checked) {
  return CharString(("***** " + std::to_string(done) + middle + std::to_string(checked) +
                     " units checked *****\n")
                        .c_str());
}

}  // namespace

// --- Breastworks -----------------------------------------------------------

CharString Scenario::BuildBreastworks(List<HexCoor>& changed) {
  CharString lines;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSideToMove(column, row)) continue;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        MapUnit& unit = node->value;
        if (!unit.Has(UnitFlags::BuildingBreastworks) || !FinishesBreastworks(unit)) continue;
        const DirectionSet sides = unit.miningDirection;
        AddBreastworks(column, row, sides);
        lines += UnitLine(unit, column, row);
        StopBuildingBreastworks(column, row, sides);
        changed.Append(HexCoor{column, row});
      }
    }
  }
  if (lines.Length() == 0) return lines;
  CharString report = "**** Units constructed breastworks ****\n";
  report += lines;
  return report;
}

// One chance per man of strength, each an even chance of the "Building:"
// percentage.
bool Scenario::FinishesBreastworks(const MapUnit& unit) const {
  const double chance = parameters->Value(IntParameter::BreastworksBuilding) / 100.0;
  for (int32_t tries = 0; tries < unit.strength; ++tries) {
    if (chance >= RandomDraw(false)) return true;
  }
  return false;
}

void Scenario::StopBuildingBreastworks(int column, int row, DirectionSet sides) {
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    MapUnit& unit = node->value;
    if (!unit.Has(UnitFlags::BuildingBreastworks) || unit.miningDirection != sides) continue;
    unit.flags &= ~UnitFlags::BuildingBreastworks;
    unit.miningDirection = DirectionSet(DirectionSet::None);
  }
}

// --- Archer stakes ---------------------------------------------------------

CharString Scenario::UseArcherStakes(List<HexCoor>& changed) {
  if (parameters->Value(IntParameter::ArcherStakesAllowed) == 0) return CharString();
  CharString used, failed;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSideToMove(column, row)) continue;
      bool hexDone = false;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        MapUnit& unit = node->value;
        if (!unit.Has2(UnitFlags2::UsingStakes)) continue;
        unit.flags2 &= ~uint32_t{UnitFlags2::UsingStakes};
        if (hexDone) continue;
        if (!StakesOrderSucceeds(unit)) {
          failed += UnitLine(unit, column, row);
          continue;
        }
        used += PlantOrPullStakes(unit, column, row);
        hexDone = true;
        changed.Append(HexCoor{column, row});
      }
    }
  }
  CharString report;
  if (WeatherForbidsStakes()) {
    report += "**** Current weather does not permit the use of archer stakes ****\n";
  } else if (used.Length() > 0) {
    report += "**** Units used archer stakes ****\n";
    report += used;
  }
  if (failed.Length() > 0) {
    report += "**** Units failed to use archer stakes ****\n";
    report += failed;
  }
  return report;
}

bool Scenario::WeatherForbidsStakes() const {
  return parameters->WeatherHasFlag(WeatherRecord::kNoArcherStakes, weather);
}

// A disordered unit gets its stakes in on an even chance.
bool Scenario::StakesOrderSucceeds(const MapUnit& unit) const {
  if (WeatherForbidsStakes()) return false;
  return !(unit.Has(UnitFlags::Disordered) && RandomDraw(false) < 0.5);
}

// Stakes cover the unit's front: the hexside it faces and the next one
// clockwise. Both there already means the order was to pull them up.
CharString Scenario::PlantOrPullStakes(const MapUnit& unit, int column, int row) {
  const DirectionSet front(unit.facing.value | unit.facing.Clockwise().value);
  const bool bothThere = (GetArcherStakes(column, row).value & front.value) == front.value;
  CharString line = "    ";
  line += unit.Name();
  if (bothThere) {
    RemoveArcherStakes(column, row, front);
    line += " removed Archer Stakes";
  } else {
    AddArcherStakes(column, row, front);
    line += " added Archer Stakes";
  }
  line += HexAtText(column, row).c_str();
  line += "\n";
  return line;
}

// --- Ladders ---------------------------------------------------------------

CharString Scenario::ClearUnmannedLadders(List<HexCoor>& changed) {
  CharString report;
  if (TitleType() != kSiegeTitle) return report;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const DirectionSet ladder = GetLadderSides(column, row);
      if (!ladder.IsValid() || ladder.IsEmpty()) continue;
      HexCoor wall;
      if (!Neighbour(ladder, column, row, wall)) continue;
      bool lost = false;
      const int slot = FortIndexOfHex(wall.column, wall.row, lost);
      if (slot == 0) continue;
      const int32_t owner = forts[static_cast<std::size_t>(slot - 1)].ownerSide;
      if (owner != 0 && owner != 1) continue;
      if (!IsLadderAbandoned(HexCoor{column, row}, wall, owner)) continue;
      ClearLadders(column, row);
      report += "Unmanned enemy ladder";
      report += HexAtText(column, row).c_str();
      report += " has been destroyed\n";
      changed.Append(HexCoor{column, row});
    }
  }
  return report;
}

// The fort's owner, moving, stands on the ladder's foot; or nobody does and
// the owner holds the wall the ladder leans on.
bool Scenario::IsLadderAbandoned(HexCoor foot, HexCoor wall, int owner) const {
  if (GetHexSide(foot.column, foot.row, false) == side && owner == side &&
      HexCombatStrength(foot.column, foot.row, true) > 0) {
    return true;
  }
  return UnitsAt(foot.column, foot.row).IsEmpty() &&
         GetHexSide(wall.column, wall.row, false) == owner &&
         HexCombatStrength(wall.column, wall.row, false) > 0;
}

// --- Repairs ---------------------------------------------------------------

CharString Scenario::RepairStructures(List<HexCoor>& changed) {
  CharString lines;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (IsHexOfSideToMove(column, row)) lines += RepairHex(column, row, changed);
    }
  }
  if (lines.Length() == 0) return lines;
  CharString report = "**** Units repairing bridges / fort wall ****\n";
  report += lines;
  return report;
}

CharString Scenario::RepairHex(int column, int row, List<HexCoor>& changed) {
  CharString lines;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    MapUnit& unit = node->value;
    if (!unit.Has(UnitFlags::Repairing)) continue;
    const HexCoor bridge = FindDamagedBridgeAhead(unit, column, row);
    const HexCoor wall = GetFrontWallHex(unit, column, row, true);
    const HexCoor wall2 = GetFrontWall2Hex(unit, column, row, true);
    if (!IsOnMap(bridge.column, bridge.row) && !IsOnMap(wall.column, wall.row) &&
        !IsOnMap(wall2.column, wall2.row)) {
      unit.flags &= ~UnitFlags::Repairing;
      changed.Append(HexCoor{column, row});
      continue;
    }
    if (!IsWorking(unit)) continue;
    const int32_t gain = unit.strength / kMenPerRepairPoint;
    struct Work {
      HexCoor hex;
      int32_t* strength;
      int32_t cap;
    };
    const Work works[] = {
        {bridge, StrengthAt(bridges, bridge), kRepairedBridge},
        {wall, StrengthAt(fortWalls, wall), kRepairedWall},
        {wall2, StrengthAt(fortWalls2, wall2), kRepairedWall},
    };
    for (const Work& work : works) {
      if (!work.strength || !unit.Has(UnitFlags::Repairing)) continue;
      if (IsHexOfSide(work.hex.column, work.hex.row, OtherSide(side))) continue;
      *work.strength = std::min(*work.strength + gain, work.cap);
      NoteBattleChanged();
      if (*work.strength >= work.cap) {
        unit.flags &= ~UnitFlags::Repairing;
        changed.Append(HexCoor{column, row});
      }
      lines += UnitLine(unit, column, row);
      changed.Append(work.hex);
    }
  }
  return lines;
}

// --- Bridge and sapper damage ------------------------------------------------

CharString Scenario::SapperAndBridgeDamage(List<HexCoor>& changed) {
  bool bridgeHit = false;
  CharString report = DamageRandomBridge(changed, bridgeHit);
  if (bridgeHit) return report;
  if (TitleType() != kSiegeTitle || parameters->Value(IntParameter::WallDamageValue) == 0) {
    return report;
  }
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        report += SapperDamage(node->value, column, row, changed);
      }
    }
  }
  return report;
}

// On an even chance one bridge of the map, any of them alike, takes up to
// "Bridge Damage Value" points; one brought down takes its hex's units with it.
CharString Scenario::DamageRandomBridge(List<HexCoor>& changed, bool& bridgeHit) {
  bridgeHit = false;
  const int32_t value = parameters->Value(IntParameter::BridgeDamageValue);
  if (value == 0 || RandomDraw(false) >= 0.5) return CharString();
  RandomChooser chooser;
  HexCoor chosen;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (bridges.At(column, row).strength > 0 && chooser.Offer()) chosen = HexCoor{column, row};
    }
  }
  if (!IsOnMap(chosen.column, chosen.row)) return CharString();
  BridgeRecord& bridge = bridges.At(chosen.column, chosen.row);
  const int32_t damage =
      std::min(bridge.strength, static_cast<int32_t>(RandomDraw(false) * value + 1));
  bridge.strength -= damage;
  NoteBattleChanged();
  if (bridge.strength == 0) EliminateHexUnits(chosen.column, chosen.row);
  changed.Append(chosen);
  bridgeHit = true;
  CharString report = "Bridge damage";
  report += HexAtText(chosen.column, chosen.row).c_str();
  report += (" of " + std::to_string(damage) + " pts\n").c_str();
  return report;
}

// A sapper of the side to move at work against the wall or tower it faces.
CharString Scenario::SapperDamage(MapUnit& sapper, int column, int row, List<HexCoor>& changed) {
  if (!IsOfSide(sapper, side) || !sapper.item->IsSapper()) return CharString();
  if (!sapper.Has2(UnitFlags2::MinorOperations) || !IsWorking(sapper)) return CharString();
  HexCoor target;
  if (!sapper.miningDirection.IsValid() ||
      !Neighbour(sapper.miningDirection, column, row, target) ||
      !IsIntactWallOrTower(target.column, target.row)) {
    return CharString();
  }
  const Weapon* weapon = target_support::WeaponOf(sapper);
  const double force = sapper.strength * (weapon ? weapon->meleeAttack : 0.0);
  const bool isWall =
      HasFortWall(target.column, target.row) || HasFortWall2(target.column, target.row);
  FortStructureGrid& grid = HasFortWall(target.column, target.row)    ? fortWalls
                            : HasFortWall2(target.column, target.row) ? fortWalls2
                            : HasFortTower(target.column, target.row) ? fortTowers
                                                                      : fortTowers2;
  // A damage value of 0 shields the structure, as it shields the walls from
  // the whole step.
  const int32_t divisor =
      parameters->Value(isWall ? IntParameter::WallDamageValue : IntParameter::TowerDamageValue);
  if (divisor == 0) return CharString();
  FortRecord& structure = grid.At(target.column, target.row);
  int32_t damage = static_cast<int32_t>(force / divisor);
  if (structure.strength - damage <= 0) {
    damage = structure.strength;
    structure.strength = 0;
    sapper.SetMining(DirectionSet(DirectionSet::None));
    EliminateHexUnits(target.column, target.row);
    StopMiningAgainst(target.column, target.row);
  } else {
    structure.strength -= damage;
  }
  NoteBattleChanged();
  if (damage <= 0) return CharString();
  changed.Append(target);
  CharString line = isWall ? "Wall damage" : "Tower damage";
  line += HexAtText(target.column, target.row).c_str();
  line += (" is " + std::to_string(damage) + " pts from Sapper").c_str();
  line += HexAtText(column, row).c_str();
  line += "\n";
  return line;
}

// --- Batteries ---------------------------------------------------------------

CharString Scenario::SetUpBatteries(List<HexCoor>& changed) {
  int checked = 0, setUp = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSideToMove(column, row)) continue;
      bool any = false;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        MapUnit& unit = node->value;
        if (!IsOfSide(unit, side) || unit.counter <= 0) continue;
        ++checked;
        any = true;
        // A battery nearly ready (a high counter) is the likelier to finish.
        if (RandomDraw(false) * 100 < unit.counter) {
          unit.counter = 0;
          ++setUp;
        } else {
          unit.counter = unit.counter < kSetupHalfway ? kSetupHalfway : kSetupLast;
        }
      }
      if (any) changed.Append(HexCoor{column, row});
    }
  }
  if (setUp == 0) return CharString();
  return CountReport(setUp, " batteries setup out of ", checked);
}

CharString Scenario::RecrewBatteries(List<HexCoor>& changed) {
  int checked = 0, recrewed = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const int32_t holder = GetHexSide(column, row, false);
      const bool unheld = holder == -1 && GetHexSide(column, row, true) == -1 &&
                          !UnitsAt(column, row).IsEmpty();
      if (!IsHexOfSideToMove(column, row) && !unheld) continue;
      bool any = false;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        MapUnit& unit = node->value;
        if (!IsOfSide(unit, side) || !unit.Has(UnitFlags::Uncrewed)) continue;
        ++checked;
        if (!HasCrewAtHand(column, row)) continue;
        unit.flags &= ~UnitFlags::Uncrewed;
        unit.flags |= kRecrewedGun;
        ++recrewed;
        any = true;
      }
      if (any) changed.Append(HexCoor{column, row});
    }
  }
  if (recrewed == 0) return CharString();
  return CountReport(recrewed, " batteries recrewed out of ", checked);
}

// Infantry in the gun's hex, or in a neighbour the side to move holds.
bool Scenario::HasCrewAtHand(int column, int row) const {
  if (HasInfantryNotSkirmish(column, row, false)) return true;
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor next;
    if (Neighbour(d, column, row, next) && IsHexOfSideToMove(next.column, next.row) &&
        HasInfantryNotSkirmish(next.column, next.row, false)) {
      return true;
    }
  }
  return false;
}
