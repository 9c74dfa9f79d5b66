// Melee against a structure instead of men: a bridge in an empty hex, or a
// fort's wall, gate or tower attacked by siege units. The blow takes the
// structure's strength; a fort structure beaten down loses its defenders.
#include <algorithm>
#include <string>

#include "Units/Melee/Melee.h"
#include "Units/Melee/MeleeSupport.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Records/SiegeDrawSeed.h"

using namespace unit_kinds;

namespace {

// Section codes of the structure records, which the damage seed names.
constexpr int kBridgeSection = 11;
constexpr int kWallSection = 18;
constexpr int kWall2Section = 19;
constexpr int kGateSection = 20;
constexpr int kTowerSection = 21;
constexpr int kTower2Section = 22;

}  // namespace

CharString Melee::StructureMelee() {
  if (IsBridgeMelee()) return BridgeMelee();
  const bool flag = structureMelee != 0;
  if (IsStructureMelee(fortWalls, flag)) return WallMelee(fortWalls);
  if (IsStructureMelee(fortWalls2, flag)) return WallMelee(fortWalls2);
  if (IsStructureMelee(fortGates, flag)) return GateMelee();
  if (IsStructureMelee(fortTowers, flag)) return TowerMelee(fortTowers);
  return TowerMelee(fortTowers2);
}

// The damage of one blow, at most the structure's strength, which it takes.
int Melee::StructureDamage(int32_t& strength, int sectionCode) {
  // Every player must draw the same blow: the draw is seeded from the
  // attackers and the structure, never from what an earlier draw left.
  SetRandomSeed(StructureDrawSeed(attackerSeed, defendingHex, turn, phase, sectionCode, strength),
                true);
  int32_t damage = parameters->DrawDefenseLoss(attackerForce, false);
  int32_t attackerLoss = 0;
  ApplyLossBias(damage, std::max(defenderForce, 0), 1 - side);
  ApplyLossBias(attackerLoss, std::max(attackerForce, 0), side);
  damage = std::clamp(damage, 0, std::max(strength, 0));
  strength -= damage;
  // A weaker bridge or a breached wall prices steps differently.
  NoteBattleChanged();
  EndAttack(false, false, true);
  return damage;
}

CharString Melee::BridgeMelee() {
  BridgeRecord& bridge = bridges.At(defendingHex.column, defendingHex.row);
  const int damage = StructureDamage(bridge.strength, kBridgeSection);
  MarkHexMeleedAgainst(defendingHex.column, defendingHex.row);
  ResetMelee();
  const std::string text = std::to_string(damage) + (shortResults ? " Bridge" : "");
  if (shortResults) return CharString(text.c_str());
  return CharString(("Loss of " + std::to_string(damage) + " to bridge\n").c_str());
}

CharString Melee::FortMelee(FortRecord& record, int sectionCode, const char* brief,
                            const char* full) {
  const int dc = defendingHex.column, dr = defendingHex.row;
  const int damage = StructureDamage(record.strength, sectionCode);
  MarkWallMeleed(dc, dr);
  CharString removed;
  if (record.strength <= 0) {
    removed = RemoveDefenders();
    StopMiningAgainst(dc, dr);
  }
  ResetMelee();
  if (shortResults) return CharString((std::to_string(damage) + brief).c_str());
  CharString report(("Loss of " + std::to_string(damage) + full).c_str());
  report += removed;
  return report;
}

CharString Melee::GateMelee() {
  return FortMelee(*fortGates.Find(defendingHex.column, defendingHex.row), kGateSection, " Gate",
                   " to Fort Gate\n");
}

CharString Melee::TowerMelee(FortStructureGrid& towers) {
  return FortMelee(*towers.Find(defendingHex.column, defendingHex.row),
                   &towers == &fortTowers ? kTowerSection : kTower2Section, " Tower",
                   " to Fort Tower\n");
}

CharString Melee::WallMelee(FortStructureGrid& walls) {
  return FortMelee(*walls.Find(defendingHex.column, defendingHex.row),
                   &walls == &fortWalls ? kWallSection : kWall2Section, " Wall", " to Fort Wall\n");
}

CharString Melee::RemoveDefenders() {
  const int dc = defendingHex.column, dr = defendingHex.row;
  std::string names;
  std::vector<int32_t> positions;
  int32_t position = 1;
  for (const auto* node = UnitsAt(dc, dr).first; node; node = node->next, ++position) {
    names += node->value.Name().c_str();
    names += "\n";
    if (IsLeader(node->value)) AddCasualtyRecord(node->value, dc, dr, kKilledCasualty);
    positions.push_back(position);
  }
  if (positions.empty()) return CharString("");
  EliminateSelectedUnits(dc, dr, positions.data(), static_cast<int>(positions.size()));
  return CharString(("Defending units removed:\n" + names).c_str());
}
