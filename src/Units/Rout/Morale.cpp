// Pending disorder, the disorder check of the Offensive Fire Phase, rally
// and fatigue recovery.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "Base/HexGeometry.h"
#include "Base/Nations.h"
#include "Units/Parameters/FatigueRules.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Rout/Rout.h"
#include "Units/Target/TargetSupport.h"

using namespace unit_kinds;

Rout::Rout() = default;

Rout::~Rout() = default;

// With 2 of 5 rallied it gives "***** 2 units rallied out of 5 units checked *****". When nothing
// was checked the text is empty, so the report gets no line at all.
std::string MoraleReport(int count, const char* words, int checked) {
  if (checked <= 0) return "";
  return "***** " + std::to_string(count) + words + std::to_string(checked) +
         " units checked *****\n";
}

// Seeding just before the draw ties the result to the unit, hex, turn, phase and index rather than
// to whatever was drawn earlier.
int Rout::MoraleDie(const MapUnit& unit, int column, int row, int index) const {
  SetRandomSeed(MakeUnitSeed(unit, column, row, turn, phase, index), true);
  return RandomInt(6, true);
}

// Turns the charging mark left on the other side's units into disorder. Clearing the mark keeps a
// second call from disordering them again, and a hex is appended once however many units it
// affects.
void Rout::ApplyPendingDisorder(List<HexCoor>& changed) {
  const int other = OtherSide(side);
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (GetHexSide(column, row, false) != other) continue;
      bool any = false;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        MapUnit& unit = node->value;
        if (!unit.Has(UnitFlags::Charging)) continue;
        DisorderUnit(unit, true);
        unit.flags &= ~UnitFlags::Charging;
        any = true;
      }
      if (any) changed.Append(HexCoor{column, row});
    }
  }
}

// True means the unit failed. A draw equal to the quality still passes: with quality 4, a 4 holds
// and a 5 disorders. Artillery passes without a draw.
bool Rout::DisorderTest(MapUnit& unit, int column, int row, int checked) {
  if (IsArtillery(unit)) return false;
  const int quality = EffectiveQuality(unit, column, row, true);
  if (MoraleDie(unit, column, row, checked) <= quality) return false;
  DisorderUnit(unit, true);
  return true;
}

// Only marked units are tested, and the mark is used up whatever the result. Artillery therefore
// adds to the checked total although it cannot fail.
CharString Rout::DisorderCheck(List<HexCoor>& changed) {
  int checked = 0, disordered = 0;
  ForEachHexToMove(changed, [&](int column, int row) {
    bool any = false;
    for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
      MapUnit& unit = node->value;
      if (!unit.Has(UnitFlags::MoraleCheckMark)) continue;
      unit.flags &= ~UnitFlags::MoraleCheckMark;
      any = true;
      // The count is raised before the call, so each tested unit gets its own index for the seed,
      // starting at 1.
      if (DisorderTest(unit, column, row, ++checked)) ++disordered;
    }
    return any;
  });
  return CharString(MoraleReport(disordered, " units disordered out of ", checked).c_str());
}

// A detached skirmisher strays too far from its parent to rally: four hexes
// or more from the first hex holding the rest of its item.
CharString Rout::Rally(List<HexCoor>& changed) {
  int checked = 0, rallied = 0;
  ForEachHexToMove(changed, [&](int column, int row) {
    bool any = false;
    for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
      MapUnit& unit = node->value;
      if (IsRouted(unit)) {
        ++checked;
        const int rallyNumber = OrganisationQuality(unit, column, row);
        SetRandomSeed(MakeUnitSeed(unit, column, row, turn, phase, checked), true);
        // A stray skirmisher is turned away before the draw but stays in the checked total. The
        // draw must be below the rally number: with 4, a 3 rallies and a 4 does not.
        if (!IsSkirmisherNearParent(unit, column, row) || RandomInt(6, true) >= rallyNumber) continue;
        RallyUnit(unit);
        unit.flags |= UnitFlags::TestedThisPass;
        UpdateObjectiveOwner(column, row);
        ++rallied;
        any = true;
      } else if (unit.Has(UnitFlags::Fixed) && IsInEnemyZoc(column, row)) {
        // Reached only by units that are not routed; enemy zone of control ends their fixed state.
        unit.flags &= ~UnitFlags::Fixed;
        any = true;
      }
    }
    return any;
  });
  return CharString(MoraleReport(rallied, " units rallied out of ", checked).c_str());
}

// Returns -1 when the unit takes no part in recovery, 0 when fatigue remains and 1 when it has
// reached zero. The caller counts only the last two as checked.
int Rout::RecoverFatigueUnit(MapUnit& unit, bool siege) {
  constexpr uint32_t kBusy = UnitFlags::Routed | UnitFlags::Uncrewed | UnitFlags::ActedThisTurn |
                             UnitFlags::BuildingBreastworks | UnitFlags::Repairing;
  if (unit.fatigue == 0 || unit.Has(kBusy) || unit.Has2(UnitFlags2::UsingStakes)) return -1;
  const int rate =
      parameters->Value(IsNight() ? IntParameter::NightRecovery : IntParameter::DayRecovery);
  // A draw of 0.5 at rate 3 gives 0.5 * 2 * 4 = 4 points, with fractions cut off. Halving for
  // isolation cuts again, so 5 becomes 2.
  int recovery = static_cast<int>(RandomDraw(false) * 2 * (rate + 1));
  if (siege && unit.Has(UnitFlags::Isolated)) recovery /= 2;
  unit.fatigue = std::max(0, unit.fatigue - recovery);
  return unit.fatigue == 0 ? 1 : 0;
}

// For each own unit, recovery comes first, then siege fatigue for the isolated, then the
// adjustment for works and stakes.
CharString Rout::RecoverFatigue(List<HexCoor>& changed, bool siege) {
  int checked = 0, recoveredAll = 0;
  const bool night = NightFatigueRule(IsNight(), optionalRules);
  ForEachHexToMove(changed, [&](int column, int row) {
    bool any = false;
    for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
      MapUnit& unit = node->value;
      if (!unit.item || NationSide(unit.item->nation) != side) continue;
      const int outcome = RecoverFatigueUnit(unit, siege);
      if (outcome >= 0) {
        ++checked;
        any = true;
        if (outcome == 1) ++recoveredAll;
      }
      if (siege && unit.Has(UnitFlags::Isolated)) {
        // The fatigue rules work on a separate value, so the result must be stored back into the
        // unit.
        FatigueUnit plain = FatigueUnitOf(unit);
        AddFatigue(*parameters, plain, parameters->Value(IntParameter::SiegeFatigue), true);
        StoreFatigue(plain, unit);
      }
      if (unit.Has(UnitFlags::BuildingBreastworks | UnitFlags::Repairing) ||
          unit.Has2(UnitFlags2::UsingStakes)) {
        FatigueUnit plain = FatigueUnitOf(unit);
        AdjustRestFatigue(*parameters, plain, night, unit.Has(UnitFlags::ActedThisTurn));
        StoreFatigue(plain, unit);
      }
      // Cleared last because both the recovery and the rest adjustment above still depend on it.
      // Own units that recovered nothing lose it as well.
      unit.flags &= ~UnitFlags::ActedThisTurn;
    }
    return any;
  });
  return CharString(
      MoraleReport(recoveredAll, " units recovered all fatigue out of ", checked).c_str());
}
