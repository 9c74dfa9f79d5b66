// The threat that enemies within six hexes pose to a hex, and the effective
// quality with which a unit meets it; the movement threat checks draw
// against the percentage the two give.

#include <algorithm>

#include "Units/Count/Count.h"
#include "Units/Count/CountSupport.h"
#include "Units/Parameters/FatigueRules.h"

using namespace unit_kinds;
using count_support::ClampToInt;

namespace {

// ThreatAtDistance gives nothing beyond this distance either, so a larger radius alone would only
// scan more hexes without raising a sum.
constexpr int kThreatRadius = 6;
// Optional-rule bits of `optionalRules`.
constexpr uint32_t kFlankMoraleRule = 0x80;          // "Flank Morale Modifier"
constexpr uint32_t kMixedOrganisationRule = 0x400000;  // "Mixed Organization Penalty"

// Fatigue levels 0, 1 and 2 cost this much quality.
constexpr int kFatiguePenalty[] = {2, 3, 4};

// Units in towers, on walls or on ladders are out of reach of a threat.
constexpr uint32_t kAboveTheFight =
    UnitFlags2::InSiegeTower | UnitFlags2::OnWall | UnitFlags2::OnLadder;

// Strength is multiplied before the division, which drops the remainder of each unit separately.
// Cavalry of 250 gives 7 up to two hexes, 5 up to four and 2 up to six. Other troops of 250 give 5
// when adjacent, 2 at two hexes and 0 beyond.
int64_t ThreatAtDistance(const MapUnit& unit, int64_t strength, int distance, bool cavalryOnly) {
  if (IsArtillery(unit)) {
    // Guns count whole, not by the hundred.
    if (cavalryOnly) return 0;
    if (distance <= 2) return 2 * strength;
    return distance <= 4 ? strength : 0;
  }
  if (IsCavalry(unit)) {
    if (distance <= 2) return 3 * strength / 100;
    if (distance <= 4) return 2 * strength / 100;
    return distance <= 6 ? strength / 100 : 0;
  }
  if (cavalryOnly) return 0;
  if (distance <= 1) return 2 * strength / 100;
  return distance == 2 ? strength / 100 : 0;
}

}  // namespace

bool Count::CanUnitThreaten(const MapUnit& unit, int column, int row, int targetColumn,
                            int targetRow) {
  if (!IsCombat(unit)) return false;
  if (unit.Has(UnitFlags::Routed | UnitFlags::Uncrewed | UnitFlags::Disordered)) return false;
  if (IsArtillery(unit) && unit.IsInTravelMode()) return false;
  // Blocks and skirmishers threaten in all directions; other units need the target inside the arc
  // of their facing.
  if (!IsInBlock(unit) && !IsSkirmisherPart(unit) &&
      !IsInArc(column, row, unit.facing, targetColumn, targetRow)) {
    return false;
  }
  if (!IsInLineOfSight(column, row, targetColumn, targetRow)) return false;
  // Guns return before the barrier test, so a barrier side stops other units but not artillery.
  if (IsArtillery(unit)) return true;
  DirectionSet primary, secondary;
  // The directions are taken from the target back to the unit, because the sides tested belong to
  // the target's hex. A barrier on either one ends the threat.
  HexDirectionTo(targetColumn, targetRow, column, row, primary, secondary);
  return !HasBarrierSide(targetColumn, targetRow, primary, season) &&
         !HasBarrierSide(targetColumn, targetRow, secondary, season);
}

int Count::UnitThreat(const MapUnit& unit, int column, int row, int targetColumn, int targetRow,
                      bool cavalryOnly) {
  if (!CanUnitThreaten(unit, column, row, targetColumn, targetRow)) return 0;
  int64_t strength = unit.strength;
  // Tripling comes before the division by a hundred: 250 adjacent foot give 15 on a small-hex map
  // instead of 5.
  if (scale != 0) strength *= 3;
  const int distance = HexDistance(column, row, targetColumn, targetRow);
  return ClampToInt(ThreatAtDistance(unit, strength, distance, cavalryOnly));
}

int Count::ThreatSum(int column, int row, int forSide, bool cavalryOnly) {
  if (!IsOnMap(column, row)) return 0;
  const int enemy = OtherSide(forSide);
  int32_t firstColumn, lastColumn, firstRow, lastRow;
  ClampBox(column, row, kThreatRadius, firstColumn, lastColumn, firstRow, lastRow);
  int64_t sum = 0;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      const int distance = HexDistance(column, row, c, r);
      // The box has corners farther away than the radius, and it includes the target hex itself;
      // both are dropped here.
      if (distance < 1 || distance > kThreatRadius) continue;
      if (!HasUnits(c, r) || !IsHeldBy(c, r, enemy)) continue;
      for (auto* node = UnitsAt(c, r).first; node; node = node->next) {
        sum += UnitThreat(node->value, c, r, column, row, cavalryOnly);
      }
    }
  }
  return ClampToInt(sum);
}

int Count::ThreatValue(const MapUnit& unit, int column, int row, int forSide) {
  if (unit.Has2(kAboveTheFight) || !IsOnMap(column, row)) return 0;
  // A water hex draws no threat unless a bridge carries there.
  if (IsWater(column, row) && !BridgeCarries(column, row, 0)) return 0;
  return ThreatPercent(EffectiveQuality(unit, column, row, false),
                       ThreatSum(column, row, forSide, false));
}

// The threat's share of threat plus 25 per quality point. Quality 5 against threat 125 gives 125
// of 250, so 50. Against threat 25 the quality's share is cut from 83.3 to 83, which leaves 17.
// Quality 0 against any positive threat gives 100.
int Count::ThreatPercent(int quality, int threat) {
  const double x = 25.0 * quality;
  const double total = threat + x;
  if ((x == 0 && threat == 0) || total == 0) return 0;
  return 100 - static_cast<int>(x / total * 100);
}

// --- Effective quality ---

int Count::EffectiveQuality(const MapUnit& unit, int column, int row, bool fanatic) const {
  // 64 bits: the fanaticism value is the table's.
  int64_t quality = unit.Quality();
  if (fanatic && unit.HasQualityBonus()) {
    quality += parameters->Value(IntParameter::FanaticismValue);
  }
  // Either ammunition flag loses the bonus. As an example of the whole sum, quality 4 with full
  // ammunition, a leader present, daylight, fatigue level 0 and nothing else gives 4 + 1 + 2 - 2 =
  // 5.
  if (!unit.Has(UnitFlags::LowOnAmmunition | UnitFlags::OutOfAmmunition)) quality += 1;
  if (!HasLeaderOnLevel(unit, column, row)) quality -= 1;
  if (!IsNight()) quality += 2;
  // The table has three entries, so FatigueLevel must stay within 0 to 2.
  quality -= kFatiguePenalty[FatigueLevel(unit.fatigue)];
  if (unit.Has(UnitFlags::Enfiladed)) quality -= 2;
  if (unit.Has(UnitFlags::Disordered)) quality -= 1;
  if ((optionalRules & kFlankMoraleRule) != 0 && AreFlanksCovered(unit, column, row)) {
    quality += 1;
  }
  if ((optionalRules & kMixedOrganisationRule) != 0 && IsMixedWithOtherOrg(unit, column, row)) {
    quality -= 1;
  }
  if (IsSkirmisherPart(unit)) quality -= 1;
  // The floor is applied only after all modifiers, so their order does not matter, and
  // ThreatPercent gets no negative quality from here.
  return ClampToInt(std::max<int64_t>(quality, 0));
}

bool Count::AreFlanksCovered(const MapUnit& unit, int column, int row) const {
  if (IsSkirmisherPart(unit) || !unit.facing.IsSingle()) return false;
  const int unitSide = count_support::SideOf(unit);
  for (DirectionSet flank : {unit.facing.CounterClockwise(), unit.facing.Rotate(2)}) {
    HexCoor n;
    // Both flanks must be covered, and a flank beyond the map edge counts as open.
    if (!Neighbour(flank, column, row, n)) return false;
    if (!IsFriendlyCombatNeighbour(n.column, n.row, unitSide)) return false;
  }
  return true;
}

bool Count::IsFriendlyCombatNeighbour(int column, int row, int forSide) const {
  return IsHeldBy(column, row, forSide) && !AreAllSkirmishers(column, row) &&
         HexCombatStrength(column, row, false) > 0;
}

// Any leader in the hex will do, whatever it commands, but it must share the unit's level: one on
// the wall does not help those below.
bool Count::HasLeaderOnLevel(const MapUnit& unit, int column, int row) const {
  if (!units.Contains(column, row)) return false;
  const bool onWall = IsOnWall(unit);
  return AnyUnit(UnitsAt(column, row), [onWall](const MapUnit& other) {
    return IsLeader(other) && IsOnWall(other) == onWall;
  });
}

namespace {

// Formed troops whose organisation the mixing penalty looks at.
bool IsLineTroop(const MapUnit& unit) {
  return IsCombat(unit) && !IsArtillery(unit) && !IsSkirmisherPart(unit);
}

}  // namespace

bool Count::IsMixedWithOtherOrg(const MapUnit& unit, int column, int row) const {
  if (!IsLineTroop(unit) || !units.Contains(column, row)) return false;
  const Item* organisation = unit.Organisation();
  const bool onWall = IsOnWall(unit);
  return AnyUnit(UnitsAt(column, row), [&](const MapUnit& other) {
    // Organisations are compared by pointer, so two units without one do not count as mixed, while
    // one with and one without do.
    return &other != &unit && IsLineTroop(other) && IsOnWall(other) == onWall &&
           other.Organisation() != organisation;
  });
}
