// One fire order carried out: artillery against bridges and forts, then the
// units the fire reaches, their losses, the leaders among them and the
// ammunition the firing units spend.
#include <algorithm>
#include <sstream>
#include <string>

#include "Base/HexGeometry.h"
#include "Units/Numeric/NumericHelpers.h"
#include "Units/OrderOfBattle/ItemTexts.h"
#include "Units/Parameters/FatigueRules.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Target/Target.h"
#include "Units/Target/TargetSupport.h"

using namespace target_support;
using namespace unit_kinds;

// Resolves a fire order from the line of sight check to the report text. ResolveFire sends
// selected artillery through FireAtStructures first; unless that ends the fire, FireAtHexUnits
// finds the units hit, FireAtUnit adds up the firers' losses and ApplyFireLoss takes them from the
// target, while a hex without a target unit goes to FireAtLeaders. RecordFiring then charges the
// firing units with fatigue and ammunition, once per order. The steps share the seed total, the
// modifier lines and the two units shown. Losses can shorten a stack, so positions and references
// taken before a loss may not hold after it.
bool VerboseReports = false;

namespace {

// The fire-at-hex state word bit of the side not to move that a fire clears.
constexpr uint32_t kClearedByFire = 0x200;

// Compares addresses and never reads through unit, so it can also be asked about a unit that may
// have left the stack; null then means it is gone.
Forces::StackNode* NodeOf(List<MapUnit>& stack, const MapUnit* unit) {
  for (auto* node = stack.first; node; node = node->next) {
    if (&node->value == unit) return node;
  }
  return nullptr;
}

std::string Plural(int count, const char* one, const char* many) {
  return std::to_string(count) + (count == 1 ? one : many);
}

}  // namespace

// Divides and rounds up with a chance equal to the remainder's share. For 7 / 3 the result is 2,
// and it becomes 3 when the draw times 3 is below the remainder 1, about one time in three. A
// divisor below 1 counts as 1, which keeps small factors cut down to 0 from dividing by zero.
int RandomRoundDivide(int a, int b) {
  b = std::max(b, 1);
  int result = a / b;
  if (a % b > RandomDraw(false) * b) ++result;
  return result;
}

// The chance grows with the value but never reaches certainty: 25 gives 25 / 125 = 0.2 and 100
// gives 0.5. Zero or less fails without taking a draw.
bool LeaderLossCheck(int value) {
  if (value <= 0) return false;
  return static_cast<double>(value) / (value + 100.0) > RandomDraw(false);
}

// The cushion is a tenth of the men left, but at least 25, so large units bear the same loss
// better. A loss of 10 with 400 left gives 10 / (40 + 10) = 0.2; with 100 left it gives 10 / 35,
// about 0.29.
bool LossShockDraw(int loss, int remaining) {
  const double cushion = std::max(25.0, remaining / 10.0);
  return loss / (cushion + loss) > RandomDraw(false);
}

// A small remnant may vanish along with its losses. A unit of 12 that loses 7 has 5 left and is
// wiped out on a draw of 5 or more. Detached parts, guns and supplies are exempt and go only when
// their strength is used up.
bool IsWipedOut(const MapUnit& unit, int loss) {
  if (IsDetachedPart(unit) || IsArtillery(unit) || IsSupply(unit)) return false;
  return RandomInt(10, false) >= unit.strength - loss;
}

std::string LossWords(const MapUnit& unit, int count) {
  if (IsSupply(unit)) return Plural(count, " Supply", " Supplies");
  if (IsArtillery(unit)) return Plural(count, " Piece", " Pieces");
  return Plural(count, " Man", " Men");
}

// Must be called after the units are removed, since it tests the hex as it stands now.
void Target::MarkEmptiedHex(int column, int row) {
  if (phase == OffensiveFirePhase && IsTargetHexEmpty(column, row)) MarkHexFiredOn(column, row);
}

CharString Target::ResolveFire(int firingColumn, int firingRow, int targetColumn, int targetRow,
                               const int32_t* positions, int count, int targetPosition,
                               CharString& ammunitionNotes) {
  // Cleared here because the later steps fill each record only while its item is empty, which
  // makes the first firer and the first target the ones shown.
  firingUnitShown.Clear();
  targetUnitShown.Clear();
  ammunitionNotes = "";
  if (!IsOnMap(firingColumn, firingRow) || !IsOnMap(targetColumn, targetRow) || count <= 0) {
    return CharString("");
  }
  const UnitSelection selection(firingColumn, firingRow,
                                std::vector<int32_t>(positions, positions + count));
  for (const auto* node : ResolveSelection(selection)) {
    // One check serves the whole selection, as all firers stand in the same hex. The first unit
    // that is neither a leader nor an indirect weapon triggers it; a selection of indirect weapons
    // alone needs no line of sight. A refusal leaves before any loss, fatigue or ammunition is
    // charged.
    if (IsLeader(node->value) || WeaponHas(node->value, kWeaponIndirect)) continue;
    if (!LineOfSight(firingColumn, firingRow, targetColumn, targetRow, false)) {
      return CharString("No LOS from firing unit to target");
    }
    break;
  }
  CharString report;
  // When this returns true the notes are already filled by its own call of RecordFiring, so the
  // call further down must be skipped or the guns would pay twice.
  if (AnySelectedArtillery(selection) &&
      FireAtStructures(report, firingColumn, firingRow, targetColumn, targetRow, selection,
                       ammunitionNotes)) {
    return report;
  }
  report += FireAtHexUnits(firingColumn, firingRow, targetColumn, targetRow, selection,
                           targetPosition);
  ammunitionNotes = RecordFiring(firingColumn, firingRow, selection);
  SpotHex(firingColumn, firingRow);
  return report;
}

// Artillery strikes the bridge or the fort first; true when the fire ends
// there (the hex emptied, or nothing stood in it).
bool Target::FireAtStructures(CharString& report, int firingColumn, int firingRow,
                              int targetColumn, int targetRow, const UnitSelection& selection,
                              CharString& notes) {
  // Charges the guns for a fire that ends at the structure; it returns true so that the exits
  // below can pass it straight on.
  auto finish = [&] {
    notes = RecordFiring(firingColumn, firingRow, selection);
    return true;
  };
  const bool wasEmpty = IsTargetHexEmpty(targetColumn, targetRow);
  if (BridgeCarries(targetColumn, targetRow, 1)) {
    BridgeRecord& bridge = bridges.At(targetColumn, targetRow);
    report += FireOnStructure(firingColumn, firingRow, targetColumn, targetRow, selection, true,
                              bridge.strength);
    // An empty hex here means that the fall of the bridge removed its units or that nobody stood
    // there. Otherwise the same selection goes on to fire at the units, and the separator joins
    // both results in one report.
    if (IsTargetHexEmpty(targetColumn, targetRow)) return finish();
    if (report.Length() != 0 && shortResults) report += " + ";
    return false;
  }
  if (IsIntactFortStructure(targetColumn, targetRow)) {
    // Each kind of fort record found in the hex takes a full round of fire of its own, in this
    // order, until the hex is empty.
    for (FortStructureGrid* grid : {&fortWalls, &fortWalls2, &fortTowers, &fortTowers2, &fortGates}) {
      FortRecord* record = grid->Find(targetColumn, targetRow);
      if (!record) continue;
      report += FireOnStructure(firingColumn, firingRow, targetColumn, targetRow, selection, false,
                                record->strength);
      if (IsTargetHexEmpty(targetColumn, targetRow)) return finish();
    }
    if (report.Length() != 0) report += shortResults ? " / " : "\n";
    return false;
  }
  // Fire at a hex with neither structure nor units still costs fatigue and ammunition.
  if (wasEmpty) {
    finish();
    report = "Miss";
    return true;
  }
  return false;
}

CharString Target::FireAtHexUnits(int firingColumn, int firingRow, int targetColumn, int targetRow,
                                  const UnitSelection& selection, int targetPosition) {
  ClearFlagForNation(targetColumn, targetRow, kClearedByFire, 1 - side);
  MapUnit* target =
      targetPosition > 0 ? GetNthNonLeader(targetColumn, targetRow, targetPosition) : nullptr;
  // A position of 0 or less, or one with no such unit, leaves only the leaders in the hex to be
  // hit.
  if (!target) return FireAtLeaders(firingColumn, firingRow, targetColumn, targetRow, selection);
  std::vector<int32_t> hit;
  CollectHitUnits(targetColumn, targetRow, target, hit);
  auto& stack = UnitsAt(targetColumn, targetRow);
  const bool targetReached =
      std::find(hit.begin(), hit.end(), StackPositionOf(stack, *target)) != hit.end();
  // Fire stays on the chosen target alone when fewer than two units are hit, when no artillery
  // takes part or when the target is not among those reached. In the last case the target is still
  // fired on, although IsHitByArtilleryFire left it out.
  if (hit.size() < 2 || !AnySelectedArtillery(selection) || !targetReached) {
    return FireAtUnit(firingColumn, firingRow, targetColumn, targetRow, selection, *target, true,
                      HashString(target->Name().c_str()));
  }
  CharString report;
  std::size_t index = 0;
  // k counts the shots and not the list places, because index can stand still after a loss.
  // Dividing the name hash by k gives units of the same name different seeds as a rule.
  for (uint32_t k = 1; index < hit.size(); ++k) {
    if (report.Length() != 0) report += shortResults ? ", " : "\n";
    MapUnit& unit = stack.Get(hit[index])->value;
    const bool direct = &unit == target;
    const int before = stack.Count();
    report += FireAtUnit(firingColumn, firingRow, targetColumn, targetRow, selection, unit, direct,
                         HashString(unit.Name().c_str()) / k);
    // A shorter stack makes the stored positions stale, so they are collected again and index
    // stays put. If the second of positions 1, 2, 3 is eliminated, the new list is 1, 2 and the
    // same index now names the former third unit. The reference unit must not be used past this
    // point, as its node may be gone.
    if (stack.Count() < before) {
      if (direct || !NodeOf(stack, target)) target = nullptr;
      CollectHitUnits(targetColumn, targetRow, target, hit);
    } else {
      ++index;
    }
  }
  return report;
}

int Target::CollectHitUnits(int column, int row, const MapUnit* target,
                            std::vector<int32_t>& positions) {
  positions.clear();
  int32_t position = 1;
  // Positions count from 1 and step over every node, leaders included, because Get is later called
  // with them on the whole stack.
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next, ++position) {
    if (IsHitByArtilleryFire(column, row, node->value, &node->value == target)) {
      positions.push_back(position);
    }
  }
  return static_cast<int>(positions.size());
}

// Decides who suffers when artillery fires into a stack. Skirmishers and units on minor operations
// are hit only as the chosen target. Infantry in travel formation, block or column of march
// depends on the optional rule alone, even as the target. Other infantry, and cavalry out of
// travel and march formation, is hit as the target or when no unit stands in front of it.
bool Target::IsHitByArtilleryFire(int column, int row, const MapUnit& unit, bool isTarget) const {
  if (IsSkirmisherPart(unit) || unit.Has2(UnitFlags2::MinorOperations)) return isTarget;
  const bool deep = unit.Has(UnitFlags::TravelFormation | UnitFlags::InBlock) || IsInColumnOfMarch(unit);
  if (IsInfantry(unit)) {
    if (deep) return (optionalRules & kRuleColumnsHitByArtillery) != 0;
    return isTarget || !IsUnitInFront(unit, column, row);
  }
  if (IsCavalry(unit) && !unit.Has(UnitFlags::TravelFormation) && !IsInColumnOfMarch(unit)) {
    return isTarget || !IsUnitInFront(unit, column, row);
  }
  if (ClassOf(unit) == kArtillery && IsWeaponLetterPUnit(unit)) {
    return isTarget && IsSiegeTowerManned(column, row);
  }
  return false;
}

CharString Target::FireAtUnit(int firingColumn, int firingRow, int targetColumn, int targetRow,
                              const UnitSelection& selection, MapUnit& target, bool direct,
                              uint32_t seedExtra) {
  fireSeedTotal = 0;
  reportHeader = "Target: ";
  reportHeader += HasFogOfWar(1 - side) ? CharString("Unknown unit") : target.Name();
  reportHeader += "\n============================";
  modifierLines = "";
  if (!targetUnitShown.item) targetUnitShown = target;
  int additive = TargetModifiers(firingColumn, firingRow, targetColumn, targetRow, target,
                                 AreSelectedSkirmishers(selection));
  if (!direct) {
    additive -= 50;
    modifierLines += "     (Pass-through fire: -50%)\n";
  }
  // Holds the lines that apply to the target as a whole. They are put back before each firer, so
  // that one firer's lines do not carry over to the next.
  const CharString savedLines = modifierLines;
  const int distance = HexDistance(firingColumn, firingRow, targetColumn, targetRow);
  std::ostringstream summary;
  summary << "Range = " << distance << "\n";

  const bool shipTarget = IsShipUnit(target);
  const int targetHolder = HolderSide(target, targetColumn, targetRow);
  const uint32_t firingPair = PackPair(firingColumn, firingRow);
  const StackNodes firers = ResolveSelection(selection);
  int32_t hits = 0, crewHits = 0, fatigueSum = 0;
  bool artilleryFired = false, smallArmsFired = false;
  for (std::size_t i = 0; i < firers.size(); ++i) {
    const MapUnit& unit = firers[i]->value;
    const bool artillery = IsArtillery(unit);
    // Fire that passes through to a unit other than the target comes from artillery alone; small
    // arms and ships without guns of that class are skipped.
    if (!(IsCombat(unit) || IsShipUnit(unit)) || !(direct || artillery)) continue;
    if (!firingUnitShown.item) firingUnitShown = unit;
    const int32_t position = StackPositionOf(UnitsAt(firingColumn, firingRow), unit);
    // The sum is made in unsigned numbers because it may wrap, which signed arithmetic must not
    // do. The firer's stack position keeps like units in one hex apart.
    fireSeedTotal = static_cast<int32_t>(
        static_cast<uint32_t>(fireSeedTotal) +
        MakeUnitSeed(unit, targetColumn, targetRow, turn, phase,
                     static_cast<int32_t>(firingPair + position + seedExtra)));
    modifierLines = savedLines;
    summary << "\n" << "Fire = ";
    int32_t loss = FirerLoss(summary, unit, target, firingColumn, firingRow, distance, targetColumn,
                             targetRow, additive);
    ApplyLossBias(loss, target.strength, targetHolder);
    loss = std::max(loss, 0);
    // Fatigue is drawn from the loss in men, before it is turned into hits on a ship or into guns.
    // Fire that scores no hit can therefore still tire the target.
    fatigueSum += RandomFatigueGain(*parameters, loss, scale == 1);
    if (shipTarget) {
      // Only artillery harms a ship, and only one with a positive rate. With rate 4, a factor of
      // 0.5 and a ShipHitFactor of 2, the divisor is 3.5 * 0.5 * 2 = 3.5, cut to 3, so a loss of
      // 10 gives 3 hits and sometimes 4.
      const int rate = target.item->ShipRate();
      const double factor = ShipRateFactor(*target.item, rate);
      if (artillery && rate > 0) {
        const double base = rate < 5 ? 3.5 : 4.5;
        hits += RandomRoundDivide(
            loss, static_cast<int>(base * factor * parameters->Value(RealParameter::ShipHitFactor)));
      }
    } else if (IsArtillery(target)) {
      // Strength of artillery is counted in guns, so losses in men are scaled down. At 30 men per
      // gun a loss of 75 gives 2 hits and an even chance of a third. The crew hits are drawn
      // separately and may differ.
      const int menPerGun = parameters->Value(IntParameter::ArtilleryFireValue);
      hits += RandomRoundDivide(loss, menPerGun);
      crewHits += RandomRoundDivide(loss, menPerGun);
    } else {
      hits += loss;
    }
    (artillery ? artilleryFired : smallArmsFired) = true;
    // Once the target is used up the other firers add neither loss nor seed, yet RecordFiring
    // still charges the whole selection.
    if (hits >= target.strength) break;
  }
  if (shipTarget) {
    const double factor = ShipRateFactor(*target.item, target.item->ShipRate());
    // Below the fatigue limit each hit has a small chance to sink the ship outright: a factor of
    // 0.6 gives 0.4 / 20 = 0.02 per hit while fatigue is under 600. At the limit or above, a
    // single hit sinks it.
    if (target.fatigue < factor * 1000) {
      for (int32_t i = 0; i < hits; ++i) {
        if (RandomDraw(false) <= (1 - factor) / 20) {
          hits = target.strength;
          break;
        }
      }
    } else if (hits > 0) {
      hits = target.strength;
    }
  }
  summary << "\n";
  const int32_t loss = std::min(hits, target.strength);

  std::ostringstream effect;
  const bool brief = shortResults != 0;
  // Kept apart because the target may be removed by ApplyFireLoss, while AddLosses needs its item
  // afterwards. The tower test below is taken early for the same reason.
  const Item* targetItem = target.item;
  if (loss <= 0) {
    // Without a loss the collected fatigue is still applied to combat units and ships. An uncrewed
    // target is tired too but is reported as not affected.
    const bool mayTire = fatigueSum != 0 && (IsCombat(target) || shipTarget);
    if (mayTire) {
      FatigueUnit plain = FatigueUnitOf(target);
      ApplyFireFatigue(*parameters, plain, fatigueSum, NightFatigueRule(IsNight(), optionalRules));
      StoreFatigue(plain, target);
    }
    if (!mayTire || target.Has(UnitFlags::Uncrewed)) {
      effect << (brief ? "No Effect" : "Fire had no effect\n");
    } else {
      effect << (brief ? "Fatigue" : "Fire increased fatigue of target unit\n");
    }
  } else {
    const bool wasTower = IsWeaponLetterPUnit(target);
    const bool eliminated = ApplyFireLoss(effect, target, firingColumn, firingRow, targetColumn,
                                          targetRow, loss, fatigueSum);
    if (eliminated && wasTower) {
      CharString removed;
      if (EliminateTowerUnits(targetColumn, targetRow, removed) && !brief) {
        effect << "    Occupants eliminated" << ": \n" << removed.c_str();
      }
    }
    // The eliminated test has to come first, since the target may be read only while it still
    // exists.
    if (!eliminated && crewHits > 0 && FatigueLevel(target.fatigue) > 0) {
      target.flags |= UnitFlags::MoraleCheckMark;
    }
    AddLosses(targetItem, targetColumn, targetRow, loss, smallArmsFired, artilleryFired, eliminated);
  }
  // Short results leave out the range and fire figures. In the long form the effect comes before
  // them, although they were gathered first.
  if (brief) return CharString(effect.str().c_str());
  CharString block;
  if (VerboseReports) {
    block += reportHeader;
    block += "\n";
  }
  block += effect.str().c_str();
  block += summary.str().c_str();
  return block;
}

bool Target::ApplyFireLoss(std::ostream& report, MapUnit& target, int firingColumn, int firingRow,
                           int targetColumn, int targetRow, int32_t loss, int fatigue) {
  const bool brief = shortResults != 0;
  // Keeps the loss between 0 and the strength left, so strength cannot fall below zero further
  // down.
  loss = std::clamp(loss, 0, std::max(target.strength, 0));
  if (brief) {
    report << LossWords(target, loss);
  } else {
    report << "Loss of " << loss;
    if (HexDistance(firingColumn, firingRow, targetColumn, targetRow) == 1 || !HasFogOfWar(side)) {
      report << " to " << target.Name().c_str() << "\n";
    } else {
      report << " to target unit\n";
    }
  }
  // This follows the loss text, so the report names the loss from the fire itself and not the
  // remnant that vanishes with it. The raised figure stays local, and the caller learns of the
  // removal through the return value.
  if (scale == 0 && IsWipedOut(target, loss)) loss = target.strength;
  target.strength -= loss;
  const bool night = NightFatigueRule(IsNight(), optionalRules);
  bool eliminated = false;
  if (target.strength <= 0) {
    // Both kinds are read now because the target cannot be asked once EliminateUnit has run.
    const bool ship = IsShipUnit(target);
    const bool skirmisher = IsSkirmisherPart(target);
    auto& stack = UnitsAt(targetColumn, targetRow);
    EliminateUnit(targetColumn, targetRow, NodeOf(stack, &target));
    if (brief) {
      report << ", " << (ship ? "Ship sunk" : "Unit eliminated");
    } else {
      report << (ship ? "*** Target ship sunk ***\n" : "*** Target unit was eliminated ***\n");
    }
    MarkEmptiedHex(targetColumn, targetRow);
    // The loss of a skirmisher shakes only other skirmishers in the hex, while the loss of any
    // other unit can shake whichever qualifies.
    ShockNeighbourUnit(targetColumn, targetRow, !skirmisher, fatigue);
    eliminated = true;
  } else {
    FatigueUnit plain = FatigueUnitOf(target);
    // A loss that shocks the unit turns the same fatigue figure into melee fatigue instead of fire
    // fatigue.
    if (LossShockDraw(loss, target.strength)) {
      ApplyMeleeFatigue(*parameters, plain, fatigue, night);
    } else {
      ApplyFireFatigue(*parameters, plain, fatigue, night);
    }
    StoreFatigue(plain, target);
    // When the unit survives, leaders are at risk only if this draw succeeds; when it is
    // eliminated they are checked without one.
    if (!LeaderLossCheck(loss)) return false;
  }
  const CharString casualties = CheckLeaderCasualties(targetColumn, targetRow, eliminated);
  if (casualties.Length() != 0) {
    if (brief) {
      report << ", Leader casualty";
    } else {
      report << casualties.c_str();
    }
  }
  return eliminated;
}

void Target::ShockNeighbourUnit(int column, int row, bool anyUnit, int fatigue) {
  RandomChooser chooser;
  MapUnit* chosen = nullptr;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    MapUnit& unit = node->value;
    if (!IsCombat(unit) || unit.Has(UnitFlags::Uncrewed)) continue;
    if (!anyUnit && !IsSkirmisherPart(unit)) continue;
    // Guns can be shaken only in travel mode. Units passed over here are not offered to the
    // chooser and do not thin out the chances of the rest.
    if (IsArtillery(unit) && !unit.IsInTravelMode()) continue;
    if (chooser.Offer()) chosen = &unit;
  }
  if (!chosen) return;
  FatigueUnit plain = FatigueUnitOf(*chosen);
  ApplyMeleeFatigue(*parameters, plain, fatigue, NightFatigueRule(IsNight(), optionalRules));
  StoreFatigue(plain, *chosen);
}

CharString Target::CheckLeaderCasualties(int column, int row, bool afterElimination) {
  std::ostringstream lines;
  std::vector<int32_t> hit;
  const int die = std::max(parameters->Value(IntParameter::LeaderLossBase), 1);
  // After an elimination that leaves no manpower in the hex, no leader escapes: whoever is not
  // wounded is killed.
  const bool noManpower = afterElimination && HexManpower(column, row) == 0;
  int32_t position = 1;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next, ++position) {
    MapUnit& leader = node->value;
    if (!IsLeader(leader)) continue;
    leader.flags |= UnitFlags::Acted;
    // Seeding from the leader, hex, turn, phase and position ties each roll to that leader,
    // whatever was drawn before.
    SetRandomSeed(MakeUnitSeed(leader, column, row, turn, phase, position), true);
    const int roll = RandomInt(die, true);
    const double exposure = leader.Has(UnitFlags::TravelFormation) ? 1.0 : 0.5;
    const int nation = leader.item->nation;
    // One roll decides both results, so the kill value matters only above the wound value. With
    // values of 100 and 160, a leader outside travel formation is wounded on rolls up to 50 and
    // killed from 51 to 80; travel formation doubles both limits.
    if (roll <= parameters->NationValue(NationParameter::FireWound, nation) * exposure) {
      lines << "Wounded: " << leader.Name().c_str() << "\n";
      AddCasualtyRecord(leader, column, row, kWoundedCasualty);
    } else if (roll <= parameters->NationValue(NationParameter::FireKill, nation) * exposure ||
               noManpower) {
      lines << "Killed: " << leader.Name().c_str() << "\n";
      AddCasualtyRecord(leader, column, row, kKilledCasualty);
    } else {
      continue;
    }
    hit.push_back(position);
  }
  // Leaders are removed together after the loop, because removing them on the way would shift the
  // positions and break the walk through the list.
  if (!hit.empty()) {
    EliminateSelectedUnits(column, row, hit.data(), static_cast<int>(hit.size()));
    MarkEmptiedHex(column, row);
  }
  return CharString(lines.str().c_str());
}

CharString Target::FireAtLeaders(int firingColumn, int firingRow, int targetColumn, int targetRow,
                                 const UnitSelection& selection) {
  fireSeedTotal = 0;
  targetUnitShown.Clear();
  const int distance = HexDistance(firingColumn, firingRow, targetColumn, targetRow);
  std::ostringstream summary;
  summary << "Range = " << distance << "\n" << "Fire = ";
  const uint32_t firingPair = PackPair(firingColumn, firingRow);
  // Summed in 64 bits so that many firers cannot overflow it, then capped to fit the int that
  // LeaderLossCheck takes. No loss is applied here; the sum only sets the chance of a leader
  // check.
  int64_t value = 0;
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    if (!IsCombat(unit) && !IsShipUnit(unit)) continue;
    if (!firingUnitShown.item) firingUnitShown = unit;
    const int32_t position = StackPositionOf(UnitsAt(firingColumn, firingRow), unit);
    fireSeedTotal = static_cast<int32_t>(
        static_cast<uint32_t>(fireSeedTotal) +
        MakeUnitSeed(unit, targetColumn, targetRow, turn, phase,
                     static_cast<int32_t>(firingPair + position)));
    value += PlainFirerLoss(summary, unit, firingColumn, firingRow, distance, false);
  }
  summary << "\n";
  const bool brief = shortResults != 0;
  CharString block;
  if (LeaderLossCheck(static_cast<int>(std::min<int64_t>(value, INT32_MAX)))) {
    if (!brief) block += "Fire caused check for leader loss\n";
    block += CheckLeaderCasualties(targetColumn, targetRow, false);
  } else {
    block += brief ? "No Effect" : "Fire had no effect\n";
  }
  if (!brief) block += summary.str().c_str();
  return block;
}

// Strength refers to the bridge or fort record itself, so damage stays with the structure for
// later fire. Guns barred by item or weapon from firing at empty hexes do not count here either.
CharString Target::FireOnStructure(int firingColumn, int firingRow, int targetColumn,
                                   int targetRow, const UnitSelection& selection, bool bridge,
                                   int32_t& strength) {
  fireSeedTotal = 0;
  const int distance = HexDistance(firingColumn, firingRow, targetColumn, targetRow);
  std::ostringstream summary;
  summary << "Range = " << distance << "\n" << "Fire = ";
  const uint32_t firingPair = PackPair(firingColumn, firingRow);
  int32_t damage = 0;
  bool anyFired = false;
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    if (!IsArtillery(unit) || ItemHas(unit, kItemNoEmptyHexFire) ||
        WeaponHas(unit, kWeaponNoEmptyHexFire)) {
      continue;
    }
    anyFired = true;
    if (!firingUnitShown.item) firingUnitShown = unit;
    const int32_t position = StackPositionOf(UnitsAt(firingColumn, firingRow), unit);
    // Every gun's seed joins the total before its draw, so the damage a
    // structure takes is the same for every player.
    fireSeedTotal = static_cast<int32_t>(
        static_cast<uint32_t>(fireSeedTotal) +
        MakeUnitSeed(unit, targetColumn, targetRow, turn, phase,
                     static_cast<int32_t>(firingPair + position)));
    int32_t shot = PlainFirerLoss(summary, unit, firingColumn, firingRow, distance, true);
    if (shot > 0) {
      ApplyLossBias(shot, strength, 1 - side);
      damage += std::max(shot, 0);
    }
    // Later guns add no more seeds or damage once the structure is bound to fall.
    if (damage >= strength) break;
  }
  if (!anyFired) summary << " 0";
  summary << "\n";
  const bool brief = shortResults != 0;
  std::ostringstream effect;
  damage = std::min(damage, std::max(strength, 0));
  if (damage <= 0) {
    effect << (brief ? "No Effect" : "Fire had no effect\n");
  } else {
    strength -= damage;
    NoteBattleChanged();
    if (strength <= 0) {
      strength = 0;
      // Whoever stood in the hex goes down with the structure, and FireAtStructures therefore
      // tests the hex for emptiness after each call.
      Replace::EliminateHexUnits(targetColumn, targetRow);
      StopMiningAgainst(targetColumn, targetRow);
      effect << (bridge ? "Bridge destroyed\n" : "Fort destroyed\n");
    } else if (brief) {
      effect << damage << (bridge ? " Bridge" : " Fort");
    } else {
      effect << damage << (bridge ? " damage to Bridge\n" : " damage to Fort\n");
    }
  }
  if (!brief) effect << summary.str();
  return CharString(effect.str().c_str());
}

// Moves a unit one step at most per call, from supplied to low or from low to out. Units other
// than artillery are spared before turn 5. A unit already out is not counted again.
void Target::CheckAmmunition(MapUnit& unit, int column, int row, int position, int& lowCount,
                             int& outCount) {
  const bool artillery = IsArtillery(unit);
  if (!artillery && turn < 5) return;
  const int nation = unit.item->nation;
  const int use = parameters->NationValue(
      artillery ? NationParameter::ArtilleryAmmoLoss : NationParameter::InfantryAmmoLoss, nation);
  const int die = std::max(parameters->Value(IntParameter::AmmoLossBase), 1);
  SetRandomSeed(MakeUnitSeed(unit, column, row, turn, phase, position), true);
  // The doubled die roughly halves the risk for a unit that fires outside its own turn.
  const int roll = RandomInt(IsOwnTurn(unit, column, row) ? die : 2 * die, true);
  if (roll > use) return;
  if (unit.Has(UnitFlags::LowOnAmmunition)) {
    unit.flags = (unit.flags & ~UnitFlags::LowOnAmmunition) | UnitFlags::OutOfAmmunition;
    ++outCount;
  } else if (!unit.Has(UnitFlags::OutOfAmmunition)) {
    unit.flags |= UnitFlags::LowOnAmmunition;
    ++lowCount;
  }
}

bool Target::CheckShipAmmunition(MapUnit& unit) {
  // The parameter is a percentage: at 20, a draw below 0.2 costs the ship ammunition.
  if (RandomDraw(false) >= parameters->Value(IntParameter::ShipAmmoLoss) / 100.0) return false;
  if (unit.Has(UnitFlags::LowOnAmmunition)) {
    unit.flags = (unit.flags & ~UnitFlags::LowOnAmmunition) | UnitFlags::OutOfAmmunition;
  } else {
    unit.flags |= UnitFlags::LowOnAmmunition;
  }
  return true;
}

CharString Target::RecordFiring(int firingColumn, int firingRow, const UnitSelection& selection) {
  int lowCount = 0, outCount = 0;
  bool shipLost = false;
  const int selectionSide = GetSelectionSide(firingColumn, firingRow, selection.positions.data(),
                                             selection.Count());
  const bool night = NightFatigueRule(IsNight(), optionalRules);
  for (auto* node : ResolveSelection(selection)) {
    MapUnit& unit = node->value;
    const int position = StackPositionOf(UnitsAt(firingColumn, firingRow), unit);
    if (IsCombat(unit)) {
      unit.flags |= UnitFlags::HasFired;
      FatigueUnit plain = FatigueUnitOf(unit);
      ApplyMoveFatigue(*parameters, plain, night);
      StoreFatigue(plain, unit);
      // A single shot weapon is empty at once, without any roll.
      if (WeaponHas(unit, kWeaponSingleShot)) unit.flags |= UnitFlags::OutOfAmmunition;
      if (!IsArtillery(unit)) {
        CheckAmmunition(unit, firingColumn, firingRow, position, lowCount, outCount);
        continue;
      }
      // Guns of the side to move draw on the ammunition store each time they fire, the other
      // side's guns about half the time. The cost follows the number of guns.
      if (selectionSide == side || RandomDraw(false) < 0.5) {
        int nation = unit.item->nation;
        if (unit.Has(UnitFlags::Uncrewed)) {
          // Captured guns use up the ammunition of the nation that holds them; a negative answer
          // leaves the cost with their own nation.
          const int capturing = CapturingNation(firingColumn, firingRow, unit);
          if (capturing >= 0) nation = capturing;
        }
        ReduceArtilleryAmmo(nation, unit.strength);
      }
      // Isolated guns face the check for the single unit on top of the charge to the common store.
      if (unit.Has(UnitFlags::Isolated)) {
        CheckAmmunition(unit, firingColumn, firingRow, position, lowCount, outCount);
      }
    } else if (IsShipUnit(unit)) {
      unit.flags |= UnitFlags::HasFired | UnitFlags::ActedThisTurn;
      // The call stands on the left of the or, so each ship is checked even after an earlier one
      // has lost ammunition.
      shipLost = CheckShipAmmunition(unit) || shipLost;
    }
  }
  std::string notes;
  if (lowCount > 0) {
    notes += Plural(lowCount, " firing unit with low ammunition\n",
                    " firing units with low ammunition\n");
  }
  if (outCount > 0) {
    notes += Plural(outCount, " firing unit out of ammunition\n", " firing units out of ammunition\n");
  }
  if (shipLost) notes += "  ship with loss of ammunition\n";
  return CharString(notes.c_str());
}
