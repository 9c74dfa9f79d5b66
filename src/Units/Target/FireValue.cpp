// The fire value of one firing unit against one target, with every penalty
// and modifier written as a line of the breakdown, and the seeded loss draw.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>

#include "Base/HexGeometry.h"
#include "Units/Parameters/FatigueRules.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Target/Target.h"
#include "Units/Target/TargetSupport.h"

using namespace target_support;
using namespace unit_kinds;

namespace {

// Saturates instead of wrapping, so a product worked out in 64 bits can be narrowed without
// changing sign.
int ClampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// value × a / b in integers, truncating, without a floor.
int Scale(int value, int numerator, int denominator) {
  if (denominator == 0) return value;
  // The widened numerator makes the product 64-bit before it can overflow. Division truncates
  // toward zero, so 5 at 3/4 gives 3.
  return ClampToInt(int64_t{numerator} * value / denominator);
}

bool IsInColumnOrBlock(const MapUnit& unit) {
  return unit.Has(UnitFlags::TravelFormation | UnitFlags::InBlock) ||
         unit.Has2(UnitFlags2::MinorOperations);
}
bool IsMarchColumnTarget(const MapUnit& unit) {
  return unit.Has2(UnitFlags2::ColumnOfMarch | UnitFlags2::MinorOperations);
}
// Formed foot that artillery and volleys punish when it stands in depth.
bool IsDeepInfantryTarget(const MapUnit& unit, bool deep) {
  // The caller decides what counts as deep; this adds the shared exemptions for skirmishers and
  // for foot standing on a wall.
  return deep && ClassOf(unit) == kInfantry && !IsSkirmisherPart(unit) && !IsOnWall(unit);
}

}  // namespace

int ScaleAtLeastOne(int value, int numerator, int denominator) {
  if (denominator == 0) return value;
  const int scaled = Scale(value, numerator, denominator);
  // A value of 3 at 1/4 truncates to 0 and comes back as 1, so a chain of penalties wears a value
  // down but does not erase it. A 0 passed in also comes back as 1, unless the denominator is 0.
  return scaled <= 0 ? 1 : scaled;
}

double Target::UnitFrontShare(const MapUnit& unit, int column, int row, int& frontPercent) const {
  frontPercent = 0;
  if (!IsOnMap(column, row)) return 0;
  // Both arrays are filled by ComputeFrontLine for the whole hex; this unit's entry is then picked
  // by its place in the stack.
  int percents[kMaxFrontUnits] = {};
  double weights[kMaxFrontUnits] = {};
  bool notFull = true;
  ComputeFrontLine(percents, weights, column, row, notFull);
  const int position = StackPositionOf(UnitsAt(column, row), unit);
  // Stack positions count from 1 while the arrays count from 0. A unit that is not in the stack,
  // or stands beyond the last front place, has no share and must not index the arrays.
  if (position < 1 || position > kMaxFrontUnits) return 0;
  frontPercent = percents[position - 1];
  return std::max(weights[position - 1], 0.0);
}

double Target::FireTableValue(const MapUnit& unit, int range, bool hard) const {
  // Ids, loads and ranges outside the tables read 0: such a unit cannot reach.
  const int32_t weaponId = unit.item ? unit.item->WeaponId() : -1;
  // The weapon bound is inclusive, so kMaxWeaponId itself is a valid index; the load and range
  // bounds below are exclusive.
  if (weaponId < 0 || weaponId > kMaxWeaponId) return 0;
  if (unit.loadIndex < 0 || unit.loadIndex >= kLoadsPerWeapon) return 0;
  if (range < 0 || range >= kFireTableSteps) return 0;
  return fireTables[hard ? 1 : 0][weaponId][unit.loadIndex][range];
}

// Multiplies front share by weapon damage, applies the halving and quartering penalties one after
// another, then applies the summed percentages once. Lines already waiting in modifierLines are
// written out with this unit's breakdown, so TargetModifiers has to run before this call for its
// lines to appear here.
int Target::FiringValue(const MapUnit& unit, int firingColumn, int firingRow, int range,
                        int additiveModifier, bool hardTarget, bool targetCommitted) {
  ReportLines lines;
  const Weapon* weapon = WeaponOf(unit);
  const Load* load = CurrentLoad(unit);
  lines << "\n> Firing: " << unit.Name().c_str() << "  (Strength:" << unit.strength
        << ", Weapon: " << (weapon ? weapon->name.c_str() : "") << "; Load: "
        << (load ? load->name.c_str() : "") << ")\n";
  int frontPercent = 0;
  const double share = UnitFrontShare(unit, firingColumn, firingRow, frontPercent);
  lines << "     Effective firing strength: \t\t" << static_cast<int>(share) << "\n";
  const double damage = FireTableValue(unit, range, hardTarget);
  // Converting a double outside the integer range is undefined, so the product is held to ±2e9,
  // which also fits an int, before the cast.
  int value = ClampToInt(static_cast<int64_t>(std::clamp(share * damage, -2e9, 2e9)));
  lines << "     Weapon damage: x" << ReportLines::Fixed(damage, 2)
        << (hardTarget ? " (hard)" : " (soft)") << "\t" << value << "\n";

  // Penalties compound on the running value and truncate at each step: 100 becomes 50 when
  // disordered and 25 when the unit has also moved without fire and move.
  auto penalty = [&](const char* label, const char* tabs, int numerator, int denominator) {
    value = ScaleAtLeastOne(value, numerator, denominator);
    lines << label << tabs << value << "\n";
  };
  if (unit.Has(UnitFlags::Disordered)) penalty("     Disordered penalty: -50%", "\t\t", 1, 2);
  if (unit.movementSpent != 0) {
    if (ItemHas(unit, kItemFireAndMove)) {
      penalty("     Has moved (Fire & Move): -25%", "\t", 3, 4);
    } else {
      penalty("     Has moved: -50%", "\t\t", 1, 2);
    }
  }
  if (unit.Has(UnitFlags::Repairing | UnitFlags::BuildingBreastworks) ||
      unit.Has2(UnitFlags2::UsingStakes)) {
    penalty("     Stakes/Breastworks/Repairs: -50%", "\t", 1, 2);
  }
  // Off the map the holder is -1, which keeps HolderSide from being asked about a hex that does
  // not exist.
  const int holder = IsOnMap(firingColumn, firingRow) ? HolderSide(unit, firingColumn, firingRow) : -1;
  // Fire by a holder other than the side in `side` is halved, except against a target already
  // committed to melee.
  if (holder != side && !targetCommitted) penalty("     Defensive fire: -50%", "\t\t", 1, 2);
  // Capture is judged by comparing the side of the item's nation with the holder of the firing
  // hex, not with the side whose turn it is.
  if (unit.item && NationSide(unit.item->nation) != holder) {
    penalty("     Captured Arty: -50%", "\t\t", 1, 2);
  }

  // From here on percentages are added together and applied once, unlike the compounding penalties
  // above. +20 for quality and -10 for fatigue make +10, so 80 becomes 88.
  int additive = additiveModifier;
  const int quality = unit.Quality();
  if (quality >= 6) {
    additive += 20;
    modifierLines += "     (High Quality modifier: +20%)\n";
  } else if (quality <= 2) {
    additive -= 20;
    modifierLines += "     (Low Quality modifier: -20%)\n";
  }
  const int level = FatigueLevel(unit.fatigue);
  if (level == 1) {
    additive -= 10;
    modifierLines += "     (Med Fatigue modifier: -10%)\n";
  } else if (level == 2) {
    // The maximum fatigue penalty replaces the high fatigue one and is tested only within level 2;
    // the two are not added.
    if (unit.fatigue == parameters->Value(IntParameter::MaxFatigue)) {
      additive -= 40;
      modifierLines += "     (Max Fatigue modifier: -40%)\n";
    } else {
      additive -= 20;
      modifierLines += "     (High Fatigue modifier: -20%)\n";
    }
  }
  // The penalty lines go out before the modifier lines, so the report keeps the order in which the
  // value was worked out.
  reportHeader += lines.text.c_str();
  if (additive != 0) {
    // The floor of -100 stops the factor from turning negative. At -100 the value becomes 0,
    // because this step has no minimum of one.
    additive = std::max(additive, -100);
    value = ClampToInt(int64_t{additive + 100} * value / 100);
  }
  // Tests the text and not the sum, so modifiers that cancel out, such as +20 and -20, still get
  // their lines and a total.
  if (modifierLines.Length() != 0) {
    ReportLines total;
    total << "     Total additive modifiers: " << (additive >= 1 ? "+" : " ") << additive << "%\t"
          << value << "\n";
    modifierLines += total.text.c_str();
    reportHeader += modifierLines;
    // Cleared so that the next firing unit does not repeat these lines.
    modifierLines = "";
  }
  return value;
}

// Returns the first match in stack order. The pointer refers to the unit inside the stack's own
// node, so it must not outlive that node.
const MapUnit* Target::FindSiegeTowerUnit(int column, int row) const {
  if (!IsOnMap(column, row)) return nullptr;
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
    if (IsWeaponLetterPUnit(node->value)) return &node->value;
  }
  return nullptr;
}

// Changes `value` in place, one factor after another. Each step truncates, so reordering the steps
// can change the result as well as the report.
void Target::AppendTargetModifiers(ReportLines& lines, int& value, const MapUnit& unit,
                                   const MapUnit& target, int range, int firingColumn,
                                   int firingRow, int targetColumn, int targetRow) {
  auto scaled = [&](const char* label, int numerator, int denominator) {
    value = ScaleAtLeastOne(value, numerator, denominator);
    lines << label << value << "\n";
  };
  const int maxStacking = parameters->Value(IntParameter::MaxStacking);
  const bool artillery = IsArtillery(unit);
  // The reduction depends on all skirmisher strength in the hex, not just the target's. With a
  // maximum stacking of 1000 it applies up to 125.
  if (IsSkirmisherPart(target) && HexSkirmisherStrength(targetColumn, targetRow) <= maxStacking / 8) {
    scaled("     Fire against skirmishers: -75%\t", 1, 4);
  }
  // Both tests look at MinorOperations, so the two bonuses can apply together: 100 becomes 150 and
  // then 225 under artillery, or 125 and then 156 under other fire.
  const bool columnOrBlock = IsDeepInfantryTarget(target, IsInColumnOrBlock(target));
  const bool marchColumn = IsDeepInfantryTarget(target, IsMarchColumnTarget(target));
  if (artillery && columnOrBlock) scaled("     Arty against Col/Block Inf: +50%\t", 3, 2);
  if (artillery && marchColumn) scaled("     Arty against CofM Inf: +50%\t", 3, 2);
  if (IsArtillery(target) && target.Has(UnitFlags::TravelFormation) &&
      !IsWeaponLetterPUnit(target) && !IsLetterNWeapon(target)) {
    scaled("     Fire against Limb. Arty: +50%\t", 3, 2);
  }
  if (IsArtillery(target) && IsInColumnOfMarch(target)) {
    scaled("     Fire against CofM. Arty: +50%\t", 3, 2);
  }
  if (!artillery && columnOrBlock) scaled("     Fire against Col/Block Inf: +25%\t", 5, 4);
  if (!artillery && marchColumn) scaled("     Fire against CofM Inf: +25%\t", 5, 4);
  if (target.Has2(UnitFlags2::OpenOrder)) scaled("     Fire against OO target: -20%\t", 4, 5);
  const bool shipTarget = IsShipUnit(target);
  if (!shipTarget && IsSupply(target)) {
    value = ClampToInt(int64_t{value} * 2);
    lines << "     Fire against Supply unit: +100%\t" << value << "\n";
  } else if (shipTarget && !artillery) {
    // Fire from anything but artillery has no effect on a ship.
    value = 0;
  }
  if (ItemHas(unit, kItemHorseBow) &&
      !IsInArc(firingColumn, firingRow, unit.facing, targetColumn, targetRow)) {
    scaled("     Horse Bow fire from rear/flank: -50%\t", 1, 2);
  }
  // A unit inside a siege tower is protected by the tower's armour instead of its own. If no tower
  // is found in the hex, its own armour counts.
  const MapUnit* tower =
      target.Has2(UnitFlags2::InSiegeTower) ? FindSiegeTowerUnit(targetColumn, targetRow) : nullptr;
  const MapUnit& armoured = tower ? *tower : target;
  const int armour = armoured.item ? armoured.item->Armor() : 0;
  if (armour > 0) {
    // Heavy armour may stop the fire altogether, but never turns it into a gain.
    value = std::max(0, ClampToInt(int64_t{value} - int64_t{armour} * value / 10));
    lines << "     Target Armor rating: -" << int64_t{armour} * 10 << "%\t\t" << value << "\n";
  }
  if (optionalRules & kRuleTargetDensity) {
    // The density limit is two thirds of maximum stacking, kept at 1 or more because it is a
    // divisor. With a maximum of 1000 the limit is 666, so 900 points raise 100 to 135.
    const int limit = std::max(2 * maxStacking / 3, 1);
    const int points = HexStackingPoints(targetColumn, targetRow);
    if (points >= limit) {
      value = Scale(value, points, limit);
      lines << "     Target density modifier: x"
            << ReportLines::Fixed(static_cast<double>(points) / limit, 3) << "\t" << value << "\n";
    }
  }
  // Weather applies to all fire that is not artillery. Artillery escapes it below 10 hexes at
  // scale 1, below 5 at other scales, and at any range with an indirect weapon.
  const bool shortRange = range < (scale == 1 ? 10 : 5) || WeaponHas(unit, kWeaponIndirect);
  if (!artillery || !shortRange) {
    const int percent =
        artillery ? parameters->WeatherArtilleryMod(weather) : parameters->WeatherFireMod(weather);
    if (percent != 100) {
      value = Scale(value, percent, 100);
      lines << (artillery ? "     Weather Arty fire modifier: x" : "     Weather fire modifier: x")
            << ReportLines::Plain(percent / 100.0) << "\t" << value << "\n";
    }
  }
}

int Target::FinalFireValue(const MapUnit& unit, const MapUnit& target, int range, int firingColumn,
                           int firingRow, int targetColumn, int targetRow, int additiveModifier) {
  const bool insideTower = target.Has2(UnitFlags2::InSiegeTower) &&
                           FindSiegeTowerUnit(targetColumn, targetRow) != nullptr;
  // Hardness picks the damage table, so it must be settled before FiringValue runs. Armour counts
  // again later as a percentage reduction in AppendTargetModifiers.
  const bool hard =
      (target.item && target.item->Armor() != 0) || IsShipUnit(target) || insideTower;
  int value = FiringValue(unit, firingColumn, firingRow, range, additiveModifier, hard,
                          target.Has(UnitFlags::CommittedToMelee));
  ReportLines lines;
  if (IsOnMap(targetColumn, targetRow)) {
    AppendTargetModifiers(lines, value, unit, target, range, firingColumn, firingRow, targetColumn,
                          targetRow);
  }
  lines << "     Final Fire Value:\t\t\t[" << value << "]\n";
  reportHeader += lines.text.c_str();
  return value;
}

int Target::CavalryAndEnfiladeModifier(int firingColumn, int firingRow, int targetColumn,
                                       int targetRow, MapUnit& target, bool skirmisherFire) {
  int modifier = 0;
  if (IsMountedCavalry(target)) {
    const int distance = HexDistance(firingColumn, firingRow, targetColumn, targetRow);
    const int near = scale == 1 ? 15 : 6;
    const int full = parameters->Value(IntParameter::CavalryFireModifier);
    // At scale 1 the full modifier reaches 15 hexes and half of it reaches 30; at other scales the
    // limits are 6 and 12. Halving truncates, so 25 becomes 12.
    const int value = distance <= near ? full : distance <= 2 * near ? full / 2 : 0;
    if (value != 0) {
      modifier += value;
      modifierLines += ("     (Mtd. Cavalry modifier: +" + std::to_string(value) + "%)\n").c_str();
    }
  }
  // Enfilade means the firing hex lies outside the target's facing arc. Columns, blocks and ships
  // are exempt, as is skirmisher fire.
  if (!skirmisherFire && !target.Has(UnitFlags::TravelFormation | UnitFlags::InBlock) &&
      !IsInColumnOfMarch(target) && !IsShipUnit(target) &&
      !IsInArc(targetColumn, targetRow, target.facing, firingColumn, firingRow)) {
    const int enfilade = parameters->Value(IntParameter::EnfiladedModifier);
    modifier += enfilade;
    // This mark stays on the caller's unit; nothing in this function takes it off again.
    target.flags |= UnitFlags::Enfiladed;
    modifierLines += ("     (Enfiladed modifier: +" + std::to_string(enfilade) + "%)\n").c_str();
  }
  return modifier;
}

int Target::TerrainModifier(int firingColumn, int firingRow, int targetColumn, int targetRow,
                            const MapUnit& target) {
  constexpr TerrainTable kTable = TerrainTable::CombatModifiers;
  DirectionSet primary, secondary;
  HexDirectionTo(firingColumn, firingRow, targetColumn, targetRow, primary, secondary);
  // The directions run from firer to target, so their opposites are the target's hexsides that
  // face the fire. Only cover on those sides counts below.
  const DirectionSet facingSides = DirectionSet(primary.Opposite().value | secondary.Opposite().value);
  const ParameterData& table = *parameters;

  int sum = table.TerrainValue(kTable, Terrain(targetColumn, targetRow));
  // Buildings and rough ground give their terrain modifier to skirmishers only.
  if (!IsSkirmisherPart(target) && IsBuildingOrRough(targetColumn, targetRow)) sum = 0;
  if (IsArtillery(target) && !target.Has(UnitFlags::TravelFormation) &&
      !IsInColumnOfMarch(target) && IsForestOrVillage(targetColumn, targetRow)) {
    // Guns in a wood or a village fire out of its edge and have no cover there.
    for (DirectionSet side : {primary.Opposite(), secondary.Opposite()}) {
      HexCoor across;
      // One open neighbour toward the firer is enough to lose the cover. A side with no
      // neighbouring hex does not count as open.
      if (Neighbour(side, targetColumn, targetRow, across) &&
          !IsForestOrVillage(across.column, across.row)) {
        sum = 0;
      }
    }
  }
  // A target that has moved loses hexside, breastwork and fort cover, but keeps the hex's terrain,
  // abatis or trench and height.
  if (target.movementSpent == 0) {
    for (int feature = 0; feature < kParameterHexsideCount; ++feature) {
      // The masks only need to overlap, so a feature on both facing sides is still added once.
      if (Feature(targetColumn, targetRow, feature).value & facingSides.value) {
        sum += table.HexsideValue(kTable, feature);
      }
    }
    if (Breastworks(targetColumn, targetRow).value & facingSides.value) {
      sum += table.Value(IntParameter::BreastworksCombat);
    }
    auto strength = [&](const FortStructureGrid& grid) {
      const FortRecord* record = grid.Find(targetColumn, targetRow);
      // A missing record reads -1, which sets it apart from a record with strength 0. The first
      // wall and tower grids still count at 0, while the gates and the second grids need strength
      // left.
      return record ? record->strength : -1;
    };
    const int wallFire = table.Value(IntParameter::FortWallFire);
    const int towerFire = table.Value(IntParameter::FortTowerFire);
    if (strength(fortWalls) >= 0) sum += wallFire;
    if (strength(fortWalls2) > 0) sum += wallFire;
    if (strength(fortGates) > 0) sum += table.Value(IntParameter::FortGateFire);
    if (strength(fortTowers) >= 0) sum += towerFire;
    if (strength(fortTowers2) > 0) sum += towerFire;
  }
  // A hex carrying both flags gets the abatis value alone.
  if (HasHexFlag(targetColumn, targetRow, 1)) {
    sum += table.Value(IntParameter::AbatisFire);
  } else if (HasHexFlag(targetColumn, targetRow, 2)) {
    sum += table.Value(IntParameter::TrenchFire);
  }
  const int climb = ElevationLevel(targetColumn, targetRow) - ElevationLevel(firingColumn, firingRow);
  // Only a target above the firer gains from height, and at most two levels count: five levels up
  // is treated as two.
  if (climb > 0) sum += std::min(climb, 2) * table.ElevationValue(kTable);
  if (sum != 0) {
    modifierLines += ("     (Terrain modifiers: " + std::string(sum >= 1 ? "+" : " ") +
                      std::to_string(sum) + "%)\n")
                         .c_str();
  }
  if (screenedBySkirmishers) {
    sum -= 20;
    modifierLines += "    (Skirmishers in LOS: -20%)\n";
  }
  // The floor applies to this sum alone, after its lines are written. With other penalties added,
  // FiringValue can still reach its own floor of -100.
  return std::max(sum, -90);
}

int Target::TargetModifiers(int firingColumn, int firingRow, int targetColumn, int targetRow,
                            MapUnit& target, bool skirmisherFire) {
  if (!IsOnMap(firingColumn, firingRow) || !IsOnMap(targetColumn, targetRow)) return 0;
  return CavalryAndEnfiladeModifier(firingColumn, firingRow, targetColumn, targetRow, target,
                                    skirmisherFire) +
         TerrainModifier(firingColumn, firingRow, targetColumn, targetRow, target);
}

// Reseeds before drawing, so the same fire value and fireSeedTotal give the same loss however
// often this is called. fireSeedTotal must therefore be set beforehand.
int Target::DrawLoss(int fireValue) const {
  const uint32_t seed = static_cast<uint32_t>(fireSeedTotal);
  SetRandomSeed(seed, true);
  int loss = parameters->DrawFireLoss(fireValue, false);
  if (optionalRules & kRuleAverageFireDraws) {
    // The inverted seed gives the second draw a sequence of its own; reusing the first seed would
    // only repeat the first loss. The average truncates, so 3 and 4 give 3.
    SetRandomSeed(~seed, true);
    const int second = parameters->DrawFireLoss(fireValue, false);
    loss = ClampToInt((int64_t{loss} + second) / 2);
  }
  // A negative loss would hand men, casualties and points back.
  return std::max(loss, 0);
}

// The bounds are thousandths of the fire value: a parameter of 50 at value 200 gives 10. The
// chances treat the loss as spread evenly between the bounds, with its fraction as the chance of
// rounding up.
void Target::WritePossibleLosses(std::ostream& report, int fireValue) const {
  const double low = parameters->Value(RealParameter::FireLow) / 1000.0 * fireValue;
  const double high = parameters->Value(RealParameter::FireHigh) / 1000.0 * fireValue;
  const double least = std::floor(low);
  const double most = std::ceil(high);
  report << std::fixed << std::setprecision(2) << "\nPossible losses: ";
  const auto whole = [](double v) { return static_cast<int64_t>(v); };
  // Equal bounds, as with a fire value of 0, are handled here, which also keeps the division by
  // `width` below away from zero.
  if (high - low <= 0.000001) {
    report << whole(least) << " (100.0%);";
  } else if (most == least + 1) {
    // The chance of the higher loss is the average fraction of the two bounds: 2.2 and 2.8 give
    // 0.5, so losses of 2 and 3 are equally likely.
    const double upper = ((high - least) + (low - least)) / 2;
    report << whole(least) << " (" << (1 - upper) * 100 << "%), " << whole(most) << " ("
           << upper * 100 << "%);";
  } else {
    // The outer losses are triangle areas over the spread. Bounds of 1.5 and 3.5 give 6.25% each
    // for 1 and 4, leaving 87.5% for 2-3.
    const double width = 2 * (high - low);
    const double a = (least + 1 - low) * (least + 1 - low) / width;
    const double b = (high - (most - 1)) * (high - (most - 1)) / width;
    report << whole(least) << " (" << a * 100 << "%), " << whole(least + 1);
    if (most - 1 > least + 1) report << "-" << whole(most - 1);
    report << " (" << (1 - a - b) * 100 << "%), " << whole(most) << " (" << b * 100 << "%);";
  }
  // The stream belongs to the caller, so number format and precision go back to the defaults for
  // whatever is written next.
  report.unsetf(std::ios::floatfield);
  report << std::setprecision(6);
}

int Target::FirerLoss(std::ostream& report, const MapUnit& unit, const MapUnit& target,
                      int firingColumn, int firingRow, int range, int targetColumn, int targetRow,
                      int additiveModifier) {
  const int value = FinalFireValue(unit, target, range, firingColumn, firingRow, targetColumn,
                                   targetRow, additiveModifier);
  report << " " << value;
  const int loss = DrawLoss(value);
  // The extra text draws nothing, so verbose reports do not alter the loss.
  if (VerboseReports) {
    WritePossibleLosses(report, value);
    report << " Rolled: " << loss;
  }
  return loss;
}

int Target::PlainFirerLoss(std::ostream& report, const MapUnit& unit, int firingColumn,
                           int firingRow, int range, bool hardTarget) {
  // Without a target there is no additive modifier and no melee exemption, so the defensive fire
  // penalty can apply. AppendTargetModifiers is bypassed altogether.
  const int value = FiringValue(unit, firingColumn, firingRow, range, 0, hardTarget, false);
  report << " " << value;
  return DrawLoss(value);
}
