// The effective forces of both sides of the prepared melee, each unit's
// breakdown written to the attacker and defender report texts.
#include <algorithm>
#include <string>

#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Melee/Melee.h"
#include "Units/Melee/MeleeSupport.h"
#include "Units/Parameters/FatigueRules.h"
#include "Units/Parameters/ParameterData.h"

using namespace melee_support;
using namespace target_support;
using namespace unit_kinds;

// Turns the units around and inside the defending hex into two force totals, two draw seeds and
// two report texts, all held in the Melee object. ComputeStrengths is the entry: it settles the
// defender first, from a fort structure, a bridge or the stacked units, and then walks the
// attackers' hexes. Each unit's strength passes through multiplying steps applied at once, while
// percent modifiers are summed and applied together at the end. The per-unit methods add to the
// shared totals and flags, so a recalculation has to begin with ResetTotals.
int ScaleNonZero(int value, int numerator, int denominator) {
  if (value == 0 || denominator == 0) return value;
  // The product is taken in 64 bits so that a large strength times the numerator can't overflow
  // before the division.
  const int scaled = static_cast<int>(static_cast<int64_t>(numerator) * value / denominator);
  // A unit that had some strength keeps at least 1: 2 men at 1/3 give 0 and are raised to 1, while
  // 10 men give 3. A strength that was already 0 has left above and stays 0.
  return scaled == 0 ? 1 : scaled;
}

namespace {

// Only a positive value needs the sign added, as to_string writes the minus itself and zero stays
// bare.
std::string Signed(int value) { return (value > 0 ? "+" : "") + std::to_string(value); }

// "\tWeapon multiplier: x" with the factor as a stream shows it.
void ApplyWeapon(ReportLines& lines, int& strength, const Weapon* weapon, bool attack) {
  // Without a weapon the factor is 0, which brings the strength to 0, and the later scaling steps
  // leave it there.
  const double factor = weapon ? (attack ? weapon->meleeAttack : weapon->meleeDefence) : 0;
  // The poor melee flag replaces the weapon's own factor with an exact third. The report shows
  // 0.33, but 100 men become 33 by integer division, and a small unit keeps at least 1.
  if (weapon && weapon->HasFlag(kWeaponPoorMelee)) {
    strength = ScaleNonZero(strength, 1, 3);
    lines << "\tWeapon multiplier: x" << ReportLines::Plain(0.33) << "\t" << strength << "\n";
    return;
  }
  strength = static_cast<int>(strength * factor);
  lines << "\tWeapon multiplier: x" << ReportLines::Plain(factor) << "\t" << strength << "\n";
}

void ApplyRating(ReportLines& lines, int& strength, const MapUnit& unit) {
  const int rating = unit.item ? unit.item->MeleeValue() : 0;
  if (rating == 0) return;
  // One rating point is worth a tenth, with the fraction of the added part dropped: 45 men with
  // rating 2 gain 90 / 10 = 9 and stand at 54, shown as +20%.
  strength += rating * strength / 10;
  lines << "\tMelee rating: " << (rating > 0 ? "+" : "") << rating * 10 << "%\t" << strength
        << "\n";
}

void Scale(ReportLines& lines, int& strength, int numerator, int denominator, const char* label) {
  strength = ScaleNonZero(strength, numerator, denominator);
  lines << label << strength << "\n";
}

// The summed percent, clamped at -100, applied once.
void ApplyTotal(ReportLines& lines, int& strength, int total) {
  if (total == 0) return;
  // Penalties may sum below -100, say -130, and would then make the strength negative. The clamp
  // stops them at 0, and unlike Scale this step may wipe out a unit.
  total = std::max(total, -100);
  strength = (total + 100) * strength / 100;
  lines << "\tTotal modifiers: " << (total > 0 ? "+" : "") << total << "%\t" << strength << "\n";
}

// Infantry in column, in column of march or on a ladder: the nation's and
// the table's percent, each with its line. The two sides label the march
// column differently.
int InfantryFormationModifiers(ReportLines& lines, const ParameterData& table, const MapUnit& unit,
                               const char* marchLabel) {
  // Other arms leave before the item is read for its nation.
  if (!IsInfantry(unit)) return 0;
  const int nation = unit.item->nation;
  int total = 0;
  // A modifier that doesn't apply or is worth 0 leaves no line, so the lines shown add up to the
  // returned total. The labels open the bracket that is closed here.
  auto add = [&](bool applies, int value, const char* label) {
    if (!applies || value == 0) return;
    total += value;
    lines << label << Signed(value) << "%)\n";
  };
  add(unit.Has(UnitFlags::TravelFormation), table.NationValue(NationParameter::ColumnMelee, nation),
      "\t(Column Melee mod: ");
  add(IsInColumnOfMarch(unit), table.NationValue(NationParameter::ColumnOfMarchMelee, nation),
      marchLabel);
  add(unit.Has2(UnitFlags2::OnLadder), table.Value(IntParameter::LadderMeleeModifier),
      "\t(Ladder Melee mod: ");
  return total;
}

}  // namespace

void Melee::ComputeStrengths() {
  ResetTotals();
  attackerReport = "Attacker Strength Calculation\n============================";
  defenderReport = "";
  // A negative column means no defending hex is set: the attacker report keeps its bare heading
  // and the defender report stays empty.
  if (defendingHex.column < 0) return;
  const int dc = defendingHex.column, dr = defendingHex.row;
  // A fort structure fights with its own strength only when its hex holds no units, no unknown
  // units and no fired-on mark. This branch and the bridge's write no defender breakdown, and both
  // clear the cavalry flag because no men stand there.
  if (FortStructureStrength(dc, dr) != 0 && UnitsAt(dc, dr).Count() == 0 &&
      !HasUnknownUnits(dc, dr) && !IsHexMarkedFiredOn(dc, dr)) {
    defenderForce = defenderActualStrength = FortStructureStrength(dc, dr);
    allDefendersMountedCavalry = 0;
  } else if (IsBridgeMelee()) {
    defenderForce = defenderActualStrength = bridges.At(dc, dr).strength;
    allDefendersMountedCavalry = 0;
  } else {
    DefenderStrength(dc, dr);
  }
  // A side with an AI mode counts only the attackers in its one approach hex. When that hex is
  // missing or off the map, or the side has no AI mode, all the neighbouring hexes are gathered.
  const HexCoor approach = GetAIMode(side) != 0 ? GetApproachHex(dc, dr) : HexCoor{-1, -1};
  if (approach.column >= 0 && IsOnMap(approach.column, approach.row)) {
    AttackersOfHex(approach.column, approach.row,
                   HasCommittedLeader(approach.column, approach.row));
    return;
  }
  for (int d = 0; d < 6; ++d) {
    HexCoor around;
    if (!Neighbour(DirectionSet::FromIndex(d), dc, dr, around)) continue;
    AttackersOfHex(around.column, around.row, HasCommittedLeader(around.column, around.row));
  }
}

void Melee::AttackersOfHex(int column, int row, bool leaderPresent) {
  // The position counts the whole stack, uncommitted units included, so the seed depends on where
  // a committed unit stands in it.
  int32_t position = 1;
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (!unit.Has(UnitFlags::CommittedToMelee)) continue;
    AttackerStrength(unit, column, row, leaderPresent);
    attackerSeed += MakeUnitSeed(unit, column, row, turn, phase, position);
  }
}

void Melee::AttackerStrength(const MapUnit& unit, int column, int row, bool leaderPresent) {
  const int dc = defendingHex.column, dr = defendingHex.row;
  // Units that don't count as combat add no strength or report, but they still reach the nation
  // and wall tests at the end.
  if (IsCombat(unit)) {
    const ParameterData& table = *parameters;
    ReportLines lines;
    int s = unit.strength;
    attackerActualStrength += s;
    if (!IsMountedCavalry(unit)) allAttackersMountedCavalry = 0;
    lines << "\n>" << unit.Name().c_str() << "  (" << s << ")\n";
    const Weapon* weapon = WeaponOf(unit);
    const double m = weapon ? weapon->meleeAttack : 0;
    bool structure = false;
    // Only siege units can strike at a structure. Other units in the same melee take the ordinary
    // steps below.
    if (IsSiegeUnit(unit)) {
      for (const FortStructureGrid* grid :
           {&fortGates, &fortTowers2, &fortTowers, &fortWalls2, &fortWalls}) {
        structure = structure || IsStructureMelee(*grid, true);
      }
      structure = structure || IsBridgeMelee();
    }
    bool charged = false;
    int t = 0;
    // Against a structure only the weapon's attack factor and the hexside or terrain percent
    // count; formation, weather, morale, fatigue and leaders are passed over. A factor of 0 leaves
    // the strength as it is.
    if (structure) {
      structureMelee = 1;
      if (m > 0) s = static_cast<int>(s * m);
    } else {
      bool weaponStep = true;
      if (IsMountedCavalry(unit) && !unit.item->IsLight() && !unit.item->IsDragoon()) {
        // The quarter is rounded down: 50 men gain 12 and count as 62.
        s += s / 4;
        lines << "\tHeavy Cav bonus: +25%\t" << s << "\n";
      } else if (IsDismountedCavalry(unit)) {
        Scale(lines, s, 3, 4, "\tDismounted Cav: -25%\t");
        // For dismounted attackers the quarter's loss takes the place of the weapon factor.
        // Defenders take both.
        weaponStep = false;
      }
      if (weaponStep) ApplyWeapon(lines, s, weapon, true);
      ApplyRating(lines, s, unit);
      // The trench is looked for in the defending hex, the abatis in the attacker's own; both
      // together still halve the strength once.
      if (unit.item->HasFlag(kAssaultPenalty) &&
          (HasHexFlag(dc, dr, kHexTrench) || HasHexFlag(column, row, kHexAbatis))) {
        Scale(lines, s, 1, 2, "\tAssault Pen.: -50%\t");
      }
      // Stakes in the defending hex deny the charge factor when they cover the side opposite to
      // the unit's facing.
      if (CanCavalryAttackInto(unit, column, row, dc, dr, true) &&
          !(GetArcherStakes(dc, dr).value & unit.facing.Opposite().value)) {
        const double factor = table.Value(RealParameter::CavalryChargeFactor);
        s = static_cast<int>(s * factor);
        charged = true;
        lines << "\tCharge Factor: x" << ReportLines::Plain(factor) << "\t\t" << s << "\n";
      }
      // Disorder is tested first, so a disordered unit in open order drops to a third and doesn't
      // lose the further fifth.
      if (IsAttackDisordered(unit, column, row)) {
        Scale(lines, s, 1, 3, "\tDisorder penalty: -66%\t");
      } else if (unit.Has2(UnitFlags2::OpenOrder)) {
        Scale(lines, s, 4, 5, "\tOO formation: -20%\t");
      }
      // The halving and the terrain table's percent are alternatives: the same rule bit that turns
      // this off adds the table's value to the hexside modifier below.
      if (Terrain(dc, dr) == TerrainChateau && !(optionalRules & kRuleTerrainInsteadOfChateau)) {
        Scale(lines, s, 1, 2, "\tAttacking Chateau: -50%\t");
      }
      if (CanUnitFire(unit, column, row)) {
        t += 20;
        lines << "\t(Can Fire bonus: +20%)\n";
      }
      // A unit that already took the charge factor is left out, so the two cavalry gains never
      // stack.
      if (allAttackersMountedCavalry && !charged && !IsInColumnOfMarch(unit) &&
          IsOpenGround(dc, dr) && AreAllArtilleryOrSkirmish(dc, dr)) {
        t += 80;
        lines << "\t(Cavalry Attack: +80%)\n";
      }
      if (!IsSkirmisherPart(unit) && IsFlankAttack(column, row)) {
        t += 40;
        lines << "\t(Flank Attack: +40%)\n";
      }
      const int malus = DefenderFireMalus(column, row);
      if (malus != 0) {
        t -= malus;
        lines << "\t(Def. Can Fire: -" << malus << "%)\n";
      }
      t += InfantryFormationModifiers(lines, table, unit, "\t(CoM Melee mod: ");
    }
    // The direction runs from the defending hex to the attacker, because HexsideMeleeModifier
    // reads the features on the defender's sides.
    const int hexside = HexsideMeleeModifier(DirectionSet::FromAdjacent(dc, dr, column, row));
    const int terrain =
        (optionalRules & kRuleTerrainInsteadOfChateau)
            ? hexside + table.TerrainValue(TerrainTable::CombatModifiers, Terrain(dc, dr))
            : hexside;
    if (terrain != 0) {
      t += terrain;
      lines << "\t(Terrain modifier: " << Signed(terrain) << "%)\n";
    }
    if (!structure) {
      const int weatherMod = table.WeatherAttackMod(weather);
      if (weatherMod != 0) {
        t += weatherMod;
        lines << "\t(Weather modifier: " << Signed(weatherMod) << "%)\n";
      }
      if (unit.Quality() >= 6) {
        t += 20;
        lines << "\t(Morale modifier: +20%)\n";
      } else if (unit.Quality() <= 2) {
        t -= 20;
        lines << "\t(Morale modifier: -20%)\n";
      }
      const int level = FatigueLevel(unit.fatigue);
      if (level == 1) {
        t -= 10;
        lines << "\t(Fatigue modifier: -10%)\n";
      } else if (level == 2 && unit.fatigue >= table.Value(IntParameter::MaxFatigue)) {
        t -= 40;
        lines << "\t(Fatigue modifier: -40%)\n";
      } else if (level == 2) {
        t -= 20;
        lines << "\t(Fatigue modifier: -20%)\n";
      }
      if (leaderPresent) {
        t += 20;
        lines << "\t(Leader modifier: +20%)\n";
      }
    }
    // The percents are summed, not compounded: 100 men with +40 for the flank, +20 for morale and
    // -30 for terrain get +30 and count as 130.
    ApplyTotal(lines, s, t);
    attackerForce += s;
    attackerUnitCount += CounterValue(unit);
    attackerUnitCount2 += CounterValue(unit);
    attackerWeightedStrength += WeightedStrength(unit);
    attackerWeightedStrength2 += WeightedStrength(unit);
    if (!IsSkirmisherPart(unit)) allAttackersSkirmishers = 0;
    lines << "\tEffective strength:\t\t[" << s << "]\n";
    attackerReport += lines.text.c_str();
  }
  // The first crewed attacker with an item sets the nation; later ones leave it alone once it is
  // no longer negative.
  if (attackingNation < 0 && !unit.Has(UnitFlags::Uncrewed) && unit.item) {
    attackingNation = unit.item->nation;
  }
  if (IsAboveGround(unit) && !IsBesideTowerFacing(dc, dr)) wallLevel = 1;
}

// Of the features and breastworks on the side only the worst counts, and the climb is added to it.
// With -20 and -30 on the side and two levels at -10 each, the result is -30 - 20 = -50.
int Melee::HexsideMeleeModifier(DirectionSet direction) const {
  const int dc = defendingHex.column, dr = defendingHex.row;
  const ParameterData& table = *parameters;
  constexpr TerrainTable kTable = TerrainTable::CombatModifiers;
  // Starting at 0 means that a positive table value for a feature or breastworks is ignored.
  int lowest = 0;
  for (int feature = 0; feature < kParameterHexsideCount; ++feature) {
    if (Feature(dc, dr, feature).value & direction.value) {
      lowest = std::min(lowest, table.HexsideValue(kTable, feature));
    }
  }
  if (Breastworks(dc, dr).value & direction.value) {
    lowest = std::min(lowest, table.Value(IntParameter::BreastworksCombat));
  }
  HexCoor across;
  if (Neighbour(direction, dc, dr, across)) {
    // The climb is measured from the attacker's hex up to the defender's; attacking downhill or on
    // the level changes nothing.
    const int climb = ElevationLevel(dc, dr) - ElevationLevel(across.column, across.row);
    if (climb > 0) lowest += table.ElevationValue(kTable) * climb;
  }
  // Hexside and climb alone can't take more than 90 percent, though other penalties may still
  // bring the unit's total to -100.
  return std::max(lowest, -90);
}

bool Melee::IsAttackDisordered(const MapUnit& unit, int fromColumn, int fromRow) const {
  const int dc = defendingHex.column, dr = defendingHex.row;
  const DirectionSet d = DirectionSet::FromAdjacent(fromColumn, fromRow, dc, dr);
  const bool barrier = HasBarrierSide(fromColumn, fromRow, d, season);
  const bool rough1 = IsRoughTerrain(dc, dr, true, true) || barrier;
  const bool rough2 = IsRoughTerrain(dc, dr, false, true) || barrier;
  const bool cover = IsRoughTerrain(dc, dr, false, false);
  // Formed units in travel mode pass rough ground and barriers in order unless they are cavalry.
  // Open order has no such exemption and uses its own terrain test.
  if (!unit.Has2(UnitFlags2::OpenOrder)) {
    if (IsDisordered(unit)) return true;
    if (rough2 && (!unit.IsInTravelMode() || IsCavalry(unit))) return true;
    if (cover && (optionalRules & kRuleColumnsDisorderedInCover) && IsInfantryInColumn(unit))
      return true;
  } else if (IsDisordered(unit) || rough1) {
    return true;
  }
  // Stakes disorder either formation when they stand on the shared side, whether planted in the
  // defending hex or in the attacker's own.
  return (GetArcherStakes(dc, dr).value & d.Opposite().value) ||
         (GetArcherStakes(fromColumn, fromRow).value & d.value);
}

int Melee::DefenderStrength(int column, int row) {
  defenderForce = 0;
  allDefendersMountedCavalry = 1;
  defenderReport = "Defender Strength Calculation\n============================";
  int32_t position = 0;
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    // The wall level chooses who is fought: units on the wall when it is set, those off it when it
    // is 0. Skipped units don't advance the position, so they leave the defender seed unchanged.
    if (IsOnWall(unit) != (wallLevel != 0)) continue;
    ++position;
    DefenderUnitStrength(unit, column, row);
    defenderSeed += MakeUnitSeed(unit, column, row, turn, phase, position);
  }
  // The flag starts at 1 and is only cleared by counted units, so without this an empty hex would
  // pass for mounted cavalry.
  if (defenderForce == 0) allDefendersMountedCavalry = 0;
  defenderReport += "\n";
  return defenderForce;
}

void Melee::DefenderUnitStrength(const MapUnit& unit, int column, int row) {
  if (!IsCombat(unit) || unit.Has(UnitFlags::Uncrewed)) return;
  const ParameterData& table = *parameters;
  // The factor divides below, so a table value of 0 is raised to 1.
  const int gunsFactor = std::max(1, table.Value(IntParameter::ArtilleryFactor));
  ReportLines lines;
  int s = unit.strength;
  if (IsArtillery(unit)) s *= gunsFactor;
  defenderActualStrength += s;
  if (IsArtillery(unit) && !IsOnWall(unit)) {
    // Dividing recovers the unit's own strength exactly, since it was multiplied by the same
    // factor. With a factor of 25 and a melee value of 10, a strength of 4 adds 100 to the actual
    // strength but fights as 40. Artillery on the wall keeps the full 100.
    s = s / gunsFactor * table.Value(IntParameter::ArtilleryMeleeValue);
  }
  lines << "\n>" << unit.Name().c_str() << "  (" << s << ")\n";
  ApplyWeapon(lines, s, WeaponOf(unit), false);
  ApplyRating(lines, s, unit);
  if (IsDismountedCavalry(unit)) Scale(lines, s, 3, 4, "\tDismounted Cav: -25%\t");
  if (IsRouted(unit) && unit.Has(UnitFlags::Isolated)) {
    // Set directly because Scale would leave at least 1; the later steps keep it at 0.
    s = 0;
    lines << "\tRouted & isolated: -100%\t" << s << "\n";
  } else if (IsRouted(unit)) {
    Scale(lines, s, 1, 3, "\tRouted: -66%\t\t");
  } else if (unit.Has(UnitFlags::Isolated) && !unit.HasQualityBonus()) {
    Scale(lines, s, 1, 2, "\tIsolated: -50%\t\t");
  }
  // When TitleType() is 1, terrain doesn't disorder formed defenders, only their own state does. A
  // disordered defender keeps two thirds, where an attacker keeps one.
  const bool plainTitle = TitleType() != 1;
  const bool rough = plainTitle && IsRoughTerrain(column, row, false, true);
  const bool cover = plainTitle && IsRoughTerrain(column, row, false, false);
  if (!unit.Has2(UnitFlags2::OpenOrder)) {
    if (IsDisordered(unit) || (rough && (!unit.IsInTravelMode() || IsCavalry(unit))) ||
        (cover && (optionalRules & kRuleColumnsDisorderedInCover) && IsInfantryInColumn(unit))) {
      Scale(lines, s, 2, 3, "\tDisorder penalty: -33%\t");
    }
  } else if (IsDisordered(unit) || IsRoughTerrain(column, row, true, true)) {
    Scale(lines, s, 2, 3, "\tOO disordered: -33%\t\t");
  } else {
    Scale(lines, s, 4, 5, "\tOO formation: -20%\t");
  }
  // Both tests share one penalty, so a unit caught by both is cut to a third once: 60 becomes 20.
  if (IsFlankedByCharge(unit, column, row) ||
      (IsChargedByMountedCavalry(unit, column, row) && IsOpenGround(column, row))) {
    Scale(lines, s, 1, 3, "\tFlanked penalty: -66%\t");
  }
  int t = 0;
  t += InfantryFormationModifiers(lines, table, unit, "\t(CofM Melee mod: ");
  if (unit.Quality() >= 6) {
    t += 20;
    lines << "\t(Morale modifier: +20%)\n";
  } else if (unit.Quality() <= 2) {
    t -= 20;
    lines << "\t(Morale modifier: -20%)\n";
  }
  // Defenders tire more lightly than attackers: the first level costs nothing, the second 10, and
  // the maximum 20.
  if (FatigueLevel(unit.fatigue) == 2) {
    const bool worn = unit.fatigue >= table.Value(IntParameter::MaxFatigue);
    t -= worn ? 20 : 10;
    lines << (worn ? "\t(Fatigue modifier: -20%)\n" : "\t(Fatigue modifier: -10%)\n");
  }
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
    // A leader helps only units on his own level, wall or ground, and the break keeps a second
    // leader from adding another 20.
    if (IsLeader(node->value) && IsOnWall(node->value) == IsOnWall(unit)) {
      t += 20;
      lines << "\t(Leader modifier: +20%)\n";
      break;
    }
  }
  ApplyTotal(lines, s, t);
  lines << "\tEffective strength:\t\t[" << s << "]\n";
  defenderReport += lines.text.c_str();
  defenderForce += s;
  defenderUnitCount += CounterValue(unit);
  if (!IsMountedCavalry(unit)) allDefendersMountedCavalry = 0;
}

bool Melee::IsFlankedByCharge(const MapUnit& unit, int column, int row) const {
  if (IsInBlock(unit)) return false;
  for (int d = 0; d < 6; ++d) {
    const DirectionSet direction = DirectionSet::FromIndex(d);
    HexCoor around;
    if (!Neighbour(direction, column, row, around)) continue;
    // Charges through the front don't count as flanking, but skirmisher parts have no protected
    // side.
    if (!IsSkirmisherPart(unit) && unit.facing.IsInFront(direction)) continue;
    for (const auto* node = UnitsAt(around.column, around.row).first; node; node = node->next) {
      const MapUnit& other = node->value;
      // The charger must still have its melee to come, be able to attack into this hex and face
      // it; a charging unit that merely stands next to it doesn't count.
      if (other.Has(UnitFlags::CommittedToMelee) && other.Has(UnitFlags::Charging) &&
          !other.Has(UnitFlags::HasMeleed) &&
          CanCavalryAttackInto(other, around.column, around.row, column, row, true) &&
          other.facing.IsInFront(direction.Opposite())) {
        return true;
      }
    }
  }
  return false;
}

bool Melee::IsChargedByMountedCavalry(const MapUnit& unit, int column, int row) const {
  // Only these kinds, and units without a weapon of positive id, can be caught this way; formed
  // troops leave at once.
  const bool exposed = IsLeader(unit) || IsSupply(unit) || IsSkirmisherPart(unit) ||
                       IsArtillery(unit) || !WeaponOf(unit) || WeaponOf(unit)->id <= 0;
  if (!exposed) return false;
  for (int d = 0; d < 6; ++d) {
    HexCoor around;
    if (!Neighbour(DirectionSet::FromIndex(d), column, row, around)) continue;
    for (const auto* node = UnitsAt(around.column, around.row).first; node; node = node->next) {
      // Neither a charge nor the right facing is asked for here: committed cavalry in travel mode
      // in any adjacent hex is enough. The caller adds the demand for open ground.
      if (node->value.Has(UnitFlags::CommittedToMelee) && IsCavalry(node->value) &&
          node->value.IsInTravelMode()) {
        return true;
      }
    }
  }
  return false;
}
