/*
 * Walks the orders of the side to move and the hexes of each order's area until one hex offers an
 * attack worth making, then reports it for the caller to execute. At a hex it tries the directions
 * its units face, a charge before an ordinary melee. Each try names the defending hex, adds the
 * attackers, and only then compares odds, since the wall level set while adding decides which
 * defenders count. MeleeStep leaves the chosen target in meleeStepTarget, where ExecuteMelee finds
 * it if the caller passes no valid target. The defensiveOrder flag set at the scan hex tightens
 * the later checks.
 */
#include "Ai/AIMelee/AIMelee.h"

#include <string>
#include <utility>
#include <vector>

#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Parameters/FatigueRules.h"
#include "addons/Logging.h"

using namespace unit_kinds;

namespace {

// The terrain code of a hex no defensive order attacks out of.
constexpr int kNoDefensiveAttackTerrain = 7;
// Engaged: the loss rules mark every unit that came under fire or into melee.
constexpr uint32_t kEngagedMark = UnitFlags::Acted;
// Marks the required odds react to.
constexpr uint32_t kIsolatedMark = UnitFlags::Isolated;
constexpr uint32_t kOpenOrderMark = UnitFlags2::OpenOrder;
// Optional rules that forbid charges outside the melee phase.
constexpr uint32_t kNoChargeOutsideMeleeRules = 0x800010;
// Odds class from which a charge goes ahead.
constexpr int kChargeOdds = -1;
// Marks of units that fight on the wall.
constexpr uint32_t kOnWallAttackerMarks = 0x10014;

// Per pass each unit of the side may be asked to act this often, plus a floor.
constexpr int kPassActionsPerUnit = 4;
constexpr int kPassActionsFloor = 64;

// Leaders and skirmishers are passed over rather than counted as unmarked. The flag `any` makes an
// empty stack, or one holding nothing else, answer false instead of true by default.
bool AllNonSkirmishersMarked(const List<MapUnit>& stack, uint32_t mark2) {
  bool any = false;
  for (const auto* node = stack.first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (IsLeader(unit) || IsSkirmisherPart(unit) || (unit.item && unit.item->IsSkirmisher()))
      continue;
    if (!unit.Has2(mark2)) return false;
    any = true;
  }
  return any;
}

bool AnyUnitMarked(const List<MapUnit>& stack, uint32_t mark) {
  for (const auto* node = stack.first; node; node = node->next) {
    if (node->value.Has(mark)) return true;
  }
  return false;
}

bool HasDisorderedCombatUnit(const List<MapUnit>& stack) {
  for (const auto* node = stack.first; node; node = node->next) {
    if (IsCombat(node->value) && IsDisordered(node->value)) return true;
  }
  return false;
}

}  // namespace

AIMelee::AIMelee() = default;

AIMelee::~AIMelee() = default;

int AIMelee::ChargeCallOffDraw() { return RandomInt(100, false); }

// A unit matches when its item is the organisation itself or when it reports that organisation as
// its own. A unit without an item, or a null organisation, never matches.
bool AIMelee::BelongsTo(const MapUnit& unit, const Item* organisation) {
  return unit.item && organisation &&
         (unit.item == organisation || unit.Organisation() == organisation);
}

// --- The pass ---------------------------------------------------------------

int AIMelee::PassActionCap() const {
  int units = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (IsHexOfSide(column, row, side)) units += UnitsAt(column, row).Count();
    }
  }
  // The cap grows with the army: 10 units on the map give 64 + 4 * 10 = 104 actions.
  return kPassActionsFloor + kPassActionsPerUnit * units;
}

// Guards a pass against choosing the same attack forever. The cap is worked out at the first
// action and then kept, so losses during the pass don't shrink it. With a cap of 104, the 105th
// action is refused, logged and ends the pass.
bool AIMelee::CountPassAction(const char* stepName, const Item* organisation, HexCoor hex) {
  if (passActions == 0) passCap = PassActionCap();
  if (++passActions <= passCap) return true;
  LogMessage(LogDestination::EngineLog, false, LogKind::Warning, 0, __FILE__, __LINE__, stepName,
             "The pass ended after %d actions: %s%s keeps being chosen", passActions - 1,
             organisation ? organisation->name.c_str() : "None",
             HexAtText(hex.column, hex.row).c_str());
  EndPass();
  return false;
}

// Orders without an organisation are skipped because no unit could match them. The area scan
// restarts even when the list has run out and the current order becomes null.
bool AIMelee::AdvanceToNextOrder() {
  auto* node = orderLists.current ? orderLists.current->next : nullptr;
  while (node && !node->value.organisation) node = node->next;
  orderLists.current = node;
  StartAreaScan();
  return node != nullptr;
}

// --- The step ---------------------------------------------------------------

CharString AIMelee::MeleeStep(CharString& report, HexCoor& target) {
  report = "";
  target = HexCoor(-1, -1);
  for (AIOrder* order = CurrentOrder(); order; order = CurrentOrder()) {
    while (order->organisation && scanHex.IsValid()) {
      // A success returns without moving scanHex on, so the next call tries the same hex again and
      // may find another attack there. The scan moves on only when the hex offers nothing, which
      // is why the actions have to be counted.
      if (IsOnMap(scanHex.column, scanHex.row) && TryMeleeFrom(order->organisation, true)) {
        // Once the cap is hit, the attack already set up must be dropped and the order list
        // emptied. The caller gets the empty report and invalid target set at the start, the same
        // answer as when no attack is left.
        if (!CountPassAction("AIMelee::MeleeStep", order->organisation, scanHex)) {
          ResetMelee();
          orderLists.current = nullptr;
          return report;
        }
        report = meleeStepReport;
        target = meleeStepTarget;
        return report;
      }
      NextAreaHex();
    }
    if (!AdvanceToNextOrder()) break;
  }
  EndPass();
  return report;
}

// Who stands in and around the target can change in the fight, so the order areas are updated
// afterwards from the units now in that hex and from enemy units beside it. The hex is picked
// after the melee has run, with meleeStepTarget as the fallback.
CharString AIMelee::ExecuteMelee(CharString& report, HexCoor& target) {
  report = Melee::ExecuteMelee();
  const HexCoor hex = target.IsValid() ? target : meleeStepTarget;
  if (IsOnMap(hex.column, hex.row)) {
    for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
      orderLists.UpdateArea(node->value, hex.column, hex.row);
    }
    RefreshAreasAround(hex);
  }
  return report;
}

void AIMelee::RefreshAreasAround(HexCoor hex) {
  const int enemy = 1 - side;
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor next;
    if (!Neighbour(d, hex.column, hex.row, next) || !IsHexOfSide(next.column, next.row, enemy))
      continue;
    for (const auto* node = UnitsAt(next.column, next.row).first; node; node = node->next) {
      orderLists.UpdateArea(node->value, next.column, next.row);
    }
  }
}

// --- The decision at the scan hex -------------------------------------------

bool AIMelee::TryMeleeFrom(const Item* organisation, bool chargesAllowed) {
  // Works on scanHex and sets defensiveOrder for the checks further down, so it must run before
  // TryMeleeInto or the strength methods. An order that is neither attack nor defence still meets
  // the limits below but leaves defensiveOrder false.
  const HexCoor h = scanHex;
  if (!IsOnMap(h.column, h.row)) return false;
  if (GetHexSide(h.column, h.row, IsIntactFortStructure(h.column, h.row)) != side) return false;
  const AIOrder* order = CurrentOrder();
  const bool attackOrder = order && AIOrder::IsAttackType(order->type);
  defensiveOrder = order && AIOrder::IsDefendType(order->type);
  if (!attackOrder) {
    if (Terrain(h.column, h.row) == kNoDefensiveAttackTerrain) return false;
    if (IsSkirmisherOnlyHex(h.column, h.row)) return false;
    // Outside attack orders, troops on this kind of objective hex stay put, unless they include
    // mounted cavalry or lack fire range and so can do little but close in.
    if (!HasMountedCavalry(h.column, h.row) &&
        std::as_const(objectives).At(h.column, h.row).type == kSideValuesObjective &&
        !HexLacksFireRange(h.column, h.row)) {
      return false;
    }
  }
  const bool mounted = HasMountedCavalry(h.column, h.row);
  // Attacks are built for the whole organisation, not for one unit, so a direction tried for one
  // unit is not tried again for the next in the stack. This also avoids fresh call-off draws just
  // because a stack is large.
  uint32_t tried = 0;
  for (const auto* node = UnitsAt(h.column, h.row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!BelongsTo(unit, organisation)) continue;
    DirectionSet directions[2];
    int count = 0;
    OrderDirections(unit, h, directions, count);
    for (int i = 0; i < count; ++i) {
      const DirectionSet d = directions[i];
      if (tried & d.value) continue;
      tried |= d.value;
      if (mounted && TryCharge(d, organisation, chargesAllowed)) return true;
      if (TryMeleeInto(d, organisation)) return true;
    }
  }
  ResetMelee();
  return false;
}

// Fills in up to two directions, best first: the unit's facing and the next side clockwise. A
// facing that is not a single side gives none. Hexes without an enemy are not filtered out here;
// the charge and melee checks deal with them.
void AIMelee::OrderDirections(const MapUnit& unit, HexCoor hex, DirectionSet order[2],
                              int& count) {
  const DirectionSet f1 = unit.facing;
  const DirectionSet f2 = f1.Clockwise();
  count = 0;
  if (!f1.IsSingle()) return;
  HexCoor n1, n2;
  const bool on1 = Neighbour(f1, hex.column, hex.row, n1);
  const bool on2 = Neighbour(f2, hex.column, hex.row, n2);
  // Such a weapon gets at most one direction, and only towards an intact wall or tower, with the
  // clockwise side preferred.
  if (IsLetterNWeapon(unit)) {
    if (on2 && IsIntactWallOrTower(n2.column, n2.row)) {
      order[count++] = f2;
    } else if (on1 && IsIntactWallOrTower(n1.column, n1.row)) {
      order[count++] = f1;
    }
    return;
  }
  const int enemy = 1 - side;
  const auto weakTarget = [&](bool on, HexCoor n) {
    return on && IsHexOfSide(n.column, n.row, enemy) && AreAllArtilleryOrSkirmish(n.column, n.row);
  };
  const auto gunTarget = [&](bool on, HexCoor n) {
    return on && IsHexOfSide(n.column, n.row, enemy) &&
           HasArtilleryOfNation(n.column, n.row, enemy, true) && !weakTarget(on, n);
  };
  // Hexes with nothing but artillery or skirmishers are worth attacking only for mounted cavalry
  // or under a non-skirmisher threat above 1; otherwise they are left out below.
  const bool keepWeak = HasMountedCavalry(hex.column, hex.row) ||
                        GetNonSkirmisherThreat(hex.column, hex.row) > 1;
  DirectionSet first = f1, second = f2;
  bool firstOn = on1, secondOn = on2;
  HexCoor firstHex = n1, secondHex = n2;
  // The clockwise side goes first when it alone holds guns with other troops, or when the facing
  // side is a weak target. With skirmishers ahead and line infantry clockwise, the infantry is
  // tried first.
  if ((gunTarget(on2, n2) && !gunTarget(on1, n1)) || weakTarget(on1, n1)) {
    std::swap(first, second);
    std::swap(firstOn, secondOn);
    std::swap(firstHex, secondHex);
  }
  if (firstOn && (keepWeak || !weakTarget(firstOn, firstHex))) order[count++] = first;
  if (secondOn && (keepWeak || !weakTarget(secondOn, secondHex))) order[count++] = second;
}

bool AIMelee::IsMeleeTargetHex(int column, int row, bool chargesAllowed) {
  if (chargesAllowed && phase != MeleePhase && (optionalRules & kNoChargeOutsideMeleeRules))
    return false;
  return CheckDefendingHex(column, row, true);
}

bool AIMelee::IsInFortOfSide(int column, int row, int fortSide) const {
  bool lost = true;
  const int slot = FortIndexOfHex(column, row, lost);
  return slot != 0 && IsFortOwnedBy(slot, fortSide);
}

bool AIMelee::IsInAnyFort(HexCoor hex) const {
  bool lost = true;
  return FortIndexOfHex(hex.column, hex.row, lost) != 0;
}

// True when the attacking hex touches friendly troops but the target would touch none except the
// attacking hex itself, so moving in would break the line. An attacker already without friendly
// neighbours has no link to lose and gets false.
bool AIMelee::IsCutOff(HexCoor from, HexCoor to) const {
  if (AreAllArtilleryOrSkirmish(to.column, to.row)) return false;
  if (IsIntactFortStructure(from.column, from.row) || IsIntactFortStructure(to.column, to.row))
    return false;
  bool fromSupported = false;
  bool toSupported = false;
  const DirectionSet back = DirectionSet::FromAdjacent(to.column, to.row, from.column, from.row);
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (Neighbour(d, from.column, from.row, n) && IsHexOfSide(n.column, n.row, side))
      fromSupported = true;
    if (!d.Equals(back) && Neighbour(d, to.column, to.row, n) && IsHexOfSide(n.column, n.row, side))
      toSupported = true;
  }
  return fromSupported && !toSupported;
}

bool AIMelee::TryCharge(DirectionSet direction, const Item* organisation, bool chargesAllowed) {
  if (!chargesAllowed) return false;
  const HexCoor h = scanHex;
  HexCoor t;
  if (!Neighbour(direction, h.column, h.row, t)) return false;
  if (!IsHexOfSide(t.column, t.row, 1 - side) || !IsMeleeTargetHex(t.column, t.row, true))
    return false;
  ResetMelee();
  // Any text returned here is a refusal. The defending hex is set before the strength is worked
  // out, because that step already adds attackers to the melee.
  if (SetDefendingHex(t.column, t.row).Length() != 0) {
    ResetMelee();
    return false;
  }
  attackerNames.clear();
  const int strength = HexAttackStrength(organisation, h, t, true);
  if (strength <= 0) {
    ResetMelee();
    return false;
  }
  meleeStepReport = ("Charge attack\n" + attackerNames).c_str();
  int code = -4;
  const CharString odds = DescribeOdds(code);
  meleeStepReport += odds;
  // The code starts at -4, which stands for no usable odds and blocks the charge even against an
  // undefended hex. Otherwise zero defending strength is enough by itself.
  if (code != -4 && (DefendersStrength(t) == 0 || code >= kChargeOdds)) {
    meleeStepReport += ("\nagainst target" + HexAtText(t.column, t.row)).c_str();
    meleeStepTarget = t;
    return true;
  }
  ResetMelee();
  return false;
}

bool AIMelee::TryMeleeInto(DirectionSet direction, const Item* organisation) {
  const HexCoor h = scanHex;
  HexCoor t;
  if (!Neighbour(direction, h.column, h.row, t)) return false;
  const int enemy = 1 - side;
  const bool letterN = HexHasLetterNWeapon(h.column, h.row);
  if (!letterN && !IsHexOfSide(t.column, t.row, enemy)) return false;
  // Under a defensive order, units outside a fort don't attack if the step would disorder them,
  // cut them off or cross a wall side facing either way.
  if (defensiveOrder && !IsInAnyFort(h)) {
    const bool fortSide = AnyWallFacesTowards(h.column, h.row, t.column, t.row) ||
                          AnyWallFacesTowards(t.column, t.row, h.column, h.row);
    if (IsDisorderingStep(h, t, false, false) || IsCutOff(h, t) || fortSide) return false;
  }
  if (Breastworks(h.column, h.row).Has(direction.value)) return false;
  if (!IsMeleeTargetHex(t.column, t.row, false)) return false;
  if (IsIntactFortGate(t.column, t.row) && IsBesideTowerFacing(h.column, h.row)) return false;

  ResetMelee();
  if (SetDefendingHex(t.column, t.row).Length() != 0) {
    ResetMelee();
    return false;
  }
  attackerNames.clear();
  // Unlike a charge, which uses the scan hex alone, this can draw in attackers from the other
  // hexes around the target. They must be added before the setup check can judge them.
  const int strength = AttackingStrength(organisation, t);
  meleeStepReport = ("Melee attack\n" + attackerNames).c_str();
  const CharString refusal = CheckMeleeSetup();
  if (refusal.Length() != 0) {
    meleeStepReport += refusal;
    ResetMelee();
    return false;
  }
  if (strength <= 0) {
    ResetMelee();
    return false;
  }

  const bool hMeleeOnly = HexLacksFireRange(h.column, h.row);
  const bool tGuns = HasArtilleryOfNation(t.column, t.row, enemy, false);
  const bool hInOwnFort = IsInFortOfSide(h.column, h.row, side);
  const List<MapUnit>& here = UnitsAt(h.column, h.row);
  const List<MapUnit>& there = UnitsAt(t.column, t.row);
  // The lowest odds class accepted; a smaller number means worse odds will do. Outside forts, an
  // engaged stack starts at -1 and an isolated unit makes it -2. If all its non-skirmishers are in
  // open order, it has fire range and the target has no guns, 2 is added, giving 0. The lowest
  // possible result is -3, still above the -4 for no odds.
  int required = (hMeleeOnly && tGuns) || hInOwnFort || AnyUnitMarked(here, kEngagedMark) ||
                         HasSiegeTower(h.column, h.row) || HasDeployedLadder(h.column, h.row)
                     ? -1
                     : 0;
  if (!IsIntactFortStructure(h.column, h.row)) {
    if (AnyUnitMarked(here, kIsolatedMark)) --required;
  } else if (!hInOwnFort) {
    if (tGuns) --required;
  } else if (IsIntactFortStructure(t.column, t.row) &&
             HexStrengthOfKind(t.column, t.row, false) > HexStrengthOfKind(h.column, h.row, false) &&
             !HasDisorderedCombatUnit(there)) {
    required -= 2;
  }
  if (!hMeleeOnly && AllNonSkirmishersMarked(here, kOpenOrderMark) && !tGuns) required += 2;
  if (defensiveOrder && AllNonSkirmishersMarked(there, kOpenOrderMark)) required += 2;
  return FinishAttack(required, DefendersStrength(t), letterN, t);
}

bool AIMelee::FinishAttack(int required, int defenders, bool letterN, HexCoor target) {
  int code = -4;
  meleeStepReport += DescribeOdds(code);
  if (code != -4 && (defenders == 0 || letterN || code >= required)) {
    meleeStepReport += ("\nagainst target" + HexAtText(target.column, target.row)).c_str();
    meleeStepTarget = target;
    return true;
  }
  ResetMelee();
  return false;
}

// --- Strengths --------------------------------------------------------------

int AIMelee::HexAttackStrength(const Item* organisation, HexCoor hex, HexCoor target,
                               bool chargeOnly) {
  const ParameterData& table = *parameters;
  std::vector<int32_t> positions;
  std::string names;
  int strength = 0;
  bool firstCombat = true;
  bool onWall = false;
  int position = 0;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    // Counted before any unit is skipped, because AddAttackers is given the unit's place in the
    // full stack, starting at 1.
    ++position;
    const MapUnit& unit = node->value;
    if (!BelongsTo(unit, organisation)) continue;
    if (IsArtillery(unit) && !IsLetterNWeapon(unit)) continue;
    if (chargeOnly && !IsLeader(unit) && !(IsCavalry(unit) && unit.Has(UnitFlags::Charging)))
      continue;
    if (!CheckAttackingUnit(unit)) continue;
    if (IsCombat(unit)) {
      const bool disorders = chargeOnly ? IsDisorderingStep(hex, target, false, false)
                                        : IsAttackDisordered(unit, hex.column, hex.row);
      // Only the first combat unit that qualifies decides whether the attack is called off, and it
      // does so for the whole hex.
      if (firstCombat) {
        firstCombat = false;
        const int excess = ChargeExcess(unit);
        if (excess > 0) {
          if (disorders) return 0;
          // The higher this value, the likelier the refusal. Excess 1, quality 4 and fatigue level
          // 1 give 15 + 20 + 10 + 30 = 75, so a draw of 75 or less calls it off; a defensive order
          // raises that to 100.
          const int callOff = 15 * excess + 5 * unit.Quality() + 10 * FatigueLevel(unit.fatigue) +
                              30 + (defensiveOrder ? 25 : 0);
          if (callOff >= ChargeCallOffDraw()) return 0;
        }
      }
      int value = unit.strength;
      // A disordered unit counts a third, rounded down: 500 becomes 166. A charge looks at the
      // unit's present state, a melee at whether the attack disorders it. The cavalry factor is
      // applied after this cut.
      if (chargeOnly ? IsDisordered(unit) : disorders) value /= 3;
      const DirectionSet second = unit.facing.Clockwise();
      if (IsCavalry(unit) &&
          CanCavalryAttackInto(unit, hex.column, hex.row, target.column, target.row,
                               unit.Has(UnitFlags::Charging)) &&
          !GetArcherStakes(target.column, target.row).Has(second.Opposite().value)) {
        value = static_cast<int>(value * table.Value(RealParameter::CavalryChargeFactor));
      }
      strength += value;
    }
    if (unit.Has2(kOnWallAttackerMarks)) onWall = true;
    positions.push_back(position);
    if (!HasFogOfWar(side)) names += "    " + std::string(unit.Name().c_str()) + "\n";
  }
  if (strength <= 0) return 0;
  // Attackers are added only once the hex is known to contribute, so a hex returning 0 leaves the
  // melee untouched. Leaders join here without adding strength, but leaders alone never make an
  // attack.
  for (const int32_t p : positions) AddAttackers(hex.column, hex.row, &p, 1);
  attackerNames += names;
  const bool targetWalled = IsIntactWallOrTower(target.column, target.row);
  // Set but never cleared here, so one contributing hex is enough to put the whole attack at wall
  // level.
  if (onWall || (targetWalled && !IsIntactWallOrTower(hex.column, hex.row))) wallLevel = 1;
  return strength;
}

int AIMelee::AttackingStrength(const Item* organisation, HexCoor target) {
  if (HasAnyFortStructure(target.column, target.row))
    return HexAttackStrength(organisation, scanHex, target, false);
  const bool skirmisherTarget = IsSkirmisherOnlyHex(target.column, target.row);
  const int skirmisherCap = 3 * HexStackingPoints(target.column, target.row);
  int sum = 0;
  bool anyContributing = false;
  bool allSkirmishers = true;
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, target.column, target.row, n)) continue;
    if (defensiveOrder && IsHexOfSide(n.column, n.row, side) &&
        std::as_const(objectives).At(n.column, n.row).type == kSideValuesObjective) {
      continue;
    }
    const int strength = HexAttackStrength(organisation, n, target, false);
    if (strength <= 0) continue;
    anyContributing = true;
    allSkirmishers = allSkirmishers && IsSkirmisherOnlyHex(n.column, n.row);
    sum += strength;
    // Against skirmishers alone, adding stops once the sum passes three times their stacking
    // points. With 100 points, hexes of 200 and 150 reach 350, and the remaining neighbours stay
    // free for other attacks.
    if (skirmisherTarget && sum > skirmisherCap) break;
  }
  // Skirmishers attacking without support are limited to an eighth of maximum stacking: with a
  // maximum of 1000, a sum of 126 returns 0. Their hexes have already been added by then, so the
  // caller has to reset the melee.
  if (anyContributing && allSkirmishers && sum > parameters->Value(IntParameter::MaxStacking) / 8)
    return 0;
  return sum;
}

// Counts only defenders on the same level as the attack, on the wall or off it, so wallLevel must
// be settled first. Zero can therefore mean that the units there are on the other level, not that
// the hex is empty.
int AIMelee::DefendersStrength(HexCoor target) const {
  const bool wall = wallLevel != 0;
  int strength = 0;
  for (const auto* node = UnitsAt(target.column, target.row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!IsCombat(unit) || IsOnWall(unit) != wall) continue;
    if (IsInfantry(unit) || IsCavalry(unit)) {
      // Disorder costs a defender a third, while an attacker loses two thirds. Multiplying before
      // dividing keeps the rounding small: 500 becomes 333.
      strength += IsDisordered(unit) ? unit.strength * 2 / 3 : unit.strength;
    } else if (IsArtillery(unit) && !unit.Has(UnitFlags::Uncrewed)) {
      strength += unit.strength * parameters->Value(IntParameter::ArtilleryMeleeValue);
    }
  }
  return strength;
}
