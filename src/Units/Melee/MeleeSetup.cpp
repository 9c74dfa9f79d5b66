// The prepared melee: the defending hex, the committed attackers with every
// refusal in its fixed order, the odds and the queries around them.
#include <string>

#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Melee/Melee.h"
#include "Units/Melee/MeleeSupport.h"
#include "Units/Parameters/ParameterData.h"

using namespace melee_support;
using namespace target_support;
using namespace unit_kinds;

// Zero means no attacker has been accepted yet. The first accepted unit in AddAttacker fixes it at
// 1 or 2, later units leave it alone, and ResetMelee puts it back to zero.
int MeleeLevel = 0;

Melee::Melee() = default;

Melee::~Melee() = default;

// Stores the reason and returns false, so a check can refuse in one statement. The CharString
// wrappers read the text back from meleeMessage, where the latest refusal replaces the one before
// it.
bool Melee::Refuse(const char* text) {
  meleeMessage = text;
  return false;
}

// --- The defending hex ---

bool Melee::CheckDefendingHex(int column, int row, bool phaseTest) {
  // Either of the two rule bits is enough to confine melee to its phase, and a caller passing
  // phaseTest as false skips the restriction altogether.
  if (phaseTest && (optionalRules & (kRuleMeleePhaseOnly | kRuleMeleePhaseOnly2)) &&
      phase != MeleePhase) {
    return Refuse("Can only initiate melee in Melee Phase");
  }
  if (!IsOnMap(column, row)) return Refuse("No units in target hex");
  const bool hasUnits = UnitsAt(column, row).Count() != 0 || HasUnknownUnits(column, row);
  const bool firedOn = IsHexMarkedFiredOn(column, row);
  const bool hasBridge = bridges.At(column, row).strength != 0;
  const int fortStrength = FortStructureStrength(column, row);
  auto structureStrength = [&](const FortStructureGrid& grid) {
    const FortRecord* record = grid.Find(column, row);
    return record ? record->strength : 0;
  };
  // The last standing structure in this list wins, not the strongest or the sum: a wall of 20 and
  // a tower of 30 in fortTowers give 30. Reordering the grids can therefore change the defending
  // strength used below.
  int anyFort = 0;
  for (const FortStructureGrid* grid :
       {&fortWalls, &fortWalls2, &fortGates, &fortTowers, &fortTowers2}) {
    if (structureStrength(*grid) != 0) anyFort = structureStrength(*grid);
  }
  // A hex without units can still be a target through a fired-on mark, a bridge, a standing
  // structure or ladder sides, so each of those has to be absent before it is refused.
  if (!hasUnits && !firedOn && !hasBridge && anyFort == 0 &&
      !GetLadderSides(column, row).Has(DirectionSet::AllSides)) {
    return Refuse("No units in target hex");
  }
  if (UnitsAt(column, row).Count() != 0 && AreAllUncrewed(column, row)) {
    return Refuse("Cannot melee against uncrewed artillery");
  }
  if (GetHexSide(column, row, wallLevel != 0) == side) {
    return Refuse("Cannot melee against own units");
  }
  // ResetMelee zeroes wallLevel, yet the side test above has just used it to choose which level of
  // the hex is attacked, so it is carried across the reset. The reset waits until the last refusal
  // has passed, which leaves an earlier melee intact when the new target is rejected.
  const uint8_t keptWallLevel = wallLevel;
  ResetMelee();
  wallLevel = keptWallLevel;
  // With nobody in the hex the structure itself defends, and its strength serves as both effective
  // and actual force. A fort takes precedence over a bridge in the same hex.
  if (!firedOn && !hasUnits && anyFort != 0) {
    defenderForce = defenderActualStrength = fortStrength != 0 ? fortStrength : anyFort;
    // ResetTotals leaves this flag at 1. With a structure supplying a positive defenderForce,
    // CheckAttackLimits would otherwise apply the mounted cavalry restrictions to an attack on
    // bare walls.
    allDefendersMountedCavalry = 0;
  } else if (!firedOn && !hasUnits && hasBridge) {
    defenderForce = defenderActualStrength = bridges.At(column, row).strength;
    allDefendersMountedCavalry = 0;
  } else {
    DefenderStrength(column, row);
  }
  // Set last, because ResetMelee uses the old hex to find the units to release and then marks the
  // hex as unset.
  defendingHex = HexCoor{column, row};
  return true;
}

// An empty string means the hex was accepted; other text is the refusal. The phase restriction is
// always tested on this path.
CharString Melee::SetDefendingHex(int column, int row) {
  if (!CheckDefendingHex(column, row, true)) return CharString(meleeMessage);
  return CharString("");
}

// --- The attackers ---

CharString Melee::AddAttackers(int column, int row, const int32_t* positions, int count) {
  if (!CheckAttackers(column, row, positions, count)) return CharString(meleeMessage);
  return CharString("");
}

// Units are tested and added one at a time, so each sees the totals left by those before it. The
// first refusal ends the loop, and units of the selection accepted before it stay committed.
bool Melee::CheckAttackers(int column, int row, const int32_t* positions, int count) {
  if (defendingHex.column < 0) return Refuse("No defending hex has been specified");
  if (!IsOnMap(column, row)) return Refuse("Cannot attack with units from other side");
  const StackNodes nodes = ResolveSelection(column, row, positions, count);
  // The selection is looked up on the upper level only if every unit is on a wall or in a siege
  // tower; one unit on the ground switches the side test to ground level. An empty selection also
  // counts as ground level.
  bool allAbove = !nodes.empty();
  for (const auto* node : nodes)
    allAbove = allAbove && (IsOnWall(node->value) || node->value.Has2(UnitFlags2::InSiegeTower));
  if (GetHexSide(column, row, allAbove) != side) {
    return Refuse("Cannot attack with units from other side");
  }
  if (count <= 0 || nodes.empty()) return Refuse("No attacking units have been selected");
  if (HexDistance(column, row, defendingHex.column, defendingHex.row) != 1) {
    return Refuse("Cannot attack from non-adjacent hex");
  }
  // Has to come before the loop, since CheckAttackLimits compares each new unit with the attacker
  // totals.
  ComputeStrengths();
  for (auto* node : nodes) {
    if (!AddAttacker(column, row, node->value)) return false;
  }
  return true;
}

// The rules split on where the attacker stands. A hex without an intact structure is settled
// entirely in the first block, which returns, so the tests after it concern only units leaving an
// intact fort hex.
bool Melee::CheckFortRules(int column, int row, const MapUnit& unit) {
  const int dc = defendingHex.column, dr = defendingHex.row;
  const bool defenderFort = IsIntactFortStructure(dc, dr);
  if (!IsIntactFortStructure(column, row)) {
    // Units above ground level and letter N units skip the ground restrictions, but the siege
    // tower test further down still applies to them.
    if (!IsAboveGround(unit) && !IsLetterNUnit(unit)) {
      const bool towerFront = IsIntactFortTower(dc, dr) && UnitsAt(dc, dr).Count() != 0 &&
                              AnyTowerFacesTowards(dc, dr, column, row);
      // An occupied tower facing the attacker is let past this refusal and judged by the stricter
      // formation tests below. A fort hex with at least one defender off the wall can also be
      // attacked from the ground.
      if (defenderFort && !towerFront && (UnitsAt(dc, dr).Count() == 0 || AreAllOnWall(dc, dr))) {
        return Refuse("Cannot attack a fort wall hex from the ground");
      }
      if (towerFront) {
        if (!unit.Has(UnitFlags::TravelFormation)) {
          return Refuse("Cannot attack a fort tower unless in column");
        }
        if (IsMountedCavalry(unit)) return Refuse("Units cannot make move into attacking hex");
      }
      if (IsIntactFortGate(dc, dr) && !unit.IsInTravelMode()) {
        return Refuse("Cannot attack a fort gate unless in column");
      }
    }
    if (unit.Has2(UnitFlags2::InSiegeTower) && IsIntactFortGate(dc, dr)) {
      return Refuse("Cannot attack a fort gate from a Siege Tower");
    }
    return true;
  }
  const bool towerOverlooks =
      IsIntactFortTower(column, row) && AnyTowerFacesTowards(column, row, dc, dr);
  const bool ladderIntoEmpty =
      GetLadderSides(dc, dr).Has(DirectionSet::AllSides) && UnitsAt(dc, dr).Count() == 0;
  // A unit on the wall may strike outward in three cases: the target is itself an intact fort, a
  // tower in its own hex faces the target, or the target is an empty hex with ladder sides.
  if (IsOnWall(unit) && !defenderFort && !towerOverlooks && !ladderIntoEmpty) {
    return Refuse("Cannot attack a ground hex from a fort wall");
  }
  if (!IsOnWall(unit) && defenderFort)
    return Refuse("Cannot attack a fort wall hex from the ground");
  if (!unit.Has(UnitFlags::TravelFormation) && !IsLeader(unit)) {
    return Refuse("Cannot attack when on a fort wall unless in column");
  }
  return true;
}

// Tests whether the unit could physically step into the defending hex. AddAttacker turns a false
// result into one common message, so the individual reasons are not reported.
bool Melee::CanMoveIntoDefendingHex(int column, int row, const MapUnit& unit) {
  const int dc = defendingHex.column, dr = defendingHex.row;
  const DirectionSet toward = DirectionSet::FromAdjacent(column, row, dc, dr);
  // Counts the units that would cross together: those already committed from this hex plus this
  // one. With two committed, a third gives 3, while a leader leaves the count at 2.
  const int n = CountCommitted(column, row) + (IsLeader(unit) ? 0 : 1);
  const bool byRoad =
      unit.IsInTravelMode() && CanCrossByRoad(column, row, dc, dr, n, BridgeLoad(unit), true);
  // A valid road crossing is the sole way over a creek on this side. For water in either hex the
  // frozen season also opens the way.
  if (IsRoadOverCreek(column, row, toward) && !byRoad) return false;
  if ((IsWater(column, row) || IsWater(dc, dr)) && season != kFrozenSeasonId && !byRoad)
    return false;
  // A step cost of zero means the step is not possible, not that it is free. The remaining way in
  // is a standing bridge running along the line of attack, for a single unit, into a hex not
  // marked as fired on and holding nobody or only uncrewed pieces.
  if (UnitStepCost(unit, column, row, toward, n, false, 0) == 0) {
    const BridgeRecord& bridge = bridges.At(dc, dr);
    const bool alongBridge =
        bridge.sides.value == toward.value || bridge.sides.value == toward.Opposite().value;
    const bool open = UnitsAt(dc, dr).Count() == 0 || AreAllUncrewed(dc, dr);
    if (n >= 2 || bridge.strength == 0 || !alongBridge || IsHexMarkedFiredOn(dc, dr) || !open) {
      return false;
    }
  }
  if (IsMountedCavalry(unit) && Terrain(dc, dr) == TerrainChateau) return false;
  // A unit on a ladder can attack only across a hex side that its own hex's ladders cover.
  if (unit.Has2(UnitFlags2::OnLadder) && !(GetLadderSides(column, row).value & toward.value)) {
    return false;
  }
  return true;
}

// The order of the tests decides which message the player sees when several apply. The unit is
// marked and its strength added only once all of them have passed.
bool Melee::AddAttacker(int column, int row, MapUnit& unit) {
  const int dc = defendingHex.column, dr = defendingHex.row;
  if (unit.Has(UnitFlags::CommittedToMelee)) return Refuse("Unit is already commited to attack");
  // The first crewed unit with an item sets the nation for the whole attack. Later units do not
  // replace it until ResetTotals returns it to -1.
  if (attackingNation < 0 && !unit.Has(UnitFlags::Uncrewed) && unit.item) {
    attackingNation = unit.item->nation;
  }
  if (!CheckFortRules(column, row, unit)) return false;
  if (!CanMoveIntoDefendingHex(column, row, unit)) {
    return Refuse("Units cannot make move into attacking hex");
  }
  if (unit.Has(UnitFlags::HasMeleed)) {
    return Refuse("Cannot attack with units that have already attacked");
  }
  if (!CheckAttackingUnit(unit) || !CheckAttackLimits(unit, column, row)) return false;
  // Once every defender has already meleed, a further attack needs the optional rule for the
  // attacker's own arm. Units that are neither infantry nor cavalry are not held back here.
  if (AreDefendersMeleed()) {
    if (!(optionalRules & kRuleMultipleInfantryMelee) &&
        (IsInfantry(unit) || IsDismountedCavalry(unit))) {
      return Refuse("Multiple Infantry Melee optional rule not in effect");
    }
    if (!(optionalRules & kRuleMultipleCavalryMelee) && IsMountedCavalry(unit)) {
      return Refuse("Multiple Cavalry Melee optional rule not in effect");
    }
  }
  // Nothing below can refuse, so the mark and the added strength stay in step. CountCommitted and
  // CommittedStrength rely on this mark, and ResetMelee removes it.
  unit.flags |= UnitFlags::CommittedToMelee;
  // Only the first accepted unit picks the level: 2 for a fort attacked from above or through a
  // tower front, or for an empty ladder hex entered from a wall, otherwise 1.
  if (MeleeLevel == 0) {
    const bool towerFaced = IsIntactFortTower(dc, dr) && AnyTowerFacesTowards(dc, dr, column, row);
    const bool fortLevel = IsIntactFortStructure(dc, dr) && (IsAboveGround(unit) || towerFaced);
    const bool ladderLevel = IsOnWall(unit) && GetLadderSides(dc, dr).Has(DirectionSet::AllSides) &&
                             UnitsAt(dc, dr).Count() == 0;
    MeleeLevel = fortLevel || ladderLevel ? 2 : 1;
  }
  if (IsLetterNUnit(unit)) letterNType = WeaponOf(unit)->typeLetter;
  const FortRecord* gate = fortGates.Find(dc, dr);
  // The mark is given only for a ground level melee while the gate still has strength, so this
  // must follow the choice of level.
  if (MeleeLevel == 1 && gate && gate->strength != 0) unit.flags2 |= UnitFlags2::PassedGate;
  AttackerStrength(unit, column, row, IsLeader(unit));
  return true;
}

// Holds the tests on the unit's own state and kind, which do not depend on the attackers already
// committed. CheckAttackLimits covers those that do.
bool Melee::CheckAttackingUnit(const MapUnit& unit) {
  const int dc = defendingHex.column, dr = defendingHex.row;
  if (unit.Has(UnitFlags::Fixed)) return Refuse("Fixed unit cannot initiate melee");
  if (IsRouted(unit)) return Refuse("Cannot attack with units that have been routed");
  const bool emptyFort = HasAnyFortStructure(dc, dr) && FortStructureStrength(dc, dr) != 0 &&
                         UnitsAt(dc, dr).Count() == 0 && !HasUnknownUnits(dc, dr) &&
                         !IsHexMarkedFiredOn(dc, dr);
  // An undefended structure is a target for artillery alone, and the next test narrows that to
  // siege units.
  if (!IsArtillery(unit) && emptyFort) return Refuse("No units in target hex");
  if (IsArtillery(unit) && !IsSiegeUnit(unit)) return Refuse("Cannot attack with artillery");
  // Leaders are exempt. Without the title's detachedCavalryMelee setting every other detached unit
  // is refused; with it, detached cavalry may attack and the rest may not.
  if (unit.Has(UnitFlags::Detached) && (optionalRules & kRuleDetachedMayNotAttack) &&
      !IsLeader(unit)) {
    if (!InstalledTitleTypeInfo().detachedCavalryMelee)
      return Refuse("Detached units cannot melee attack");
    if (!IsCavalry(unit)) return Refuse("Detached infantry units cannot melee attack");
  }
  if (!unit.item || !unit.item->IsFighting()) return Refuse("Non-fighting unit in attacking force");
  // The minimum applies at scale 0 only: a combat unit of 9 is refused and one of 10 is accepted.
  if (scale == 0 && IsCombat(unit) && unit.strength < 10 && !IsLetterNUnit(unit)) {
    return Refuse("Unit is too small to attack");
  }
  return true;
}

bool Melee::CheckAttackLimits(const MapUnit& unit, int column, int row) {
  const int dc = defendingHex.column, dr = defendingHex.row;
  const ParameterData& table = *parameters;
  // Leaders and skirmisher parts may attack in any direction; other units need the defending hex
  // in their front.
  if (!IsLeader(unit) && !IsSkirmisherPart(unit) &&
      !unit.facing.IsInFront(DirectionSet::FromAdjacent(column, row, dc, dr))) {
    return Refuse("Cannot attack when not facing defending hex");
  }
  const bool combat = IsCombat(unit);
  // Units that are not combat units weigh nothing and skip the two general stacking limits. The
  // unit is not yet in the totals, so its share is added for the comparison, and reaching a limit
  // exactly is allowed.
  const int counters = combat ? CounterValue(unit) : 0;
  const int weighted = combat ? WeightedStrength(unit) : 0;
  if (combat && attackerUnitCount + counters > table.Value(IntParameter::MaxCounters)) {
    return Refuse("Number of attacking units exceeds stacking limitations");
  }
  if (combat && attackerWeightedStrength + weighted > table.Value(IntParameter::MaxStacking)) {
    return Refuse("Total attacking force exceeds stacking limitations");
  }
  if (IsSiegeUnit(unit)) {
    if (!IsIntactFortStructure(dc, dr)) return Refuse("Can only attack an intact fort hex");
  } else if (Terrain(dc, dr) == TerrainClear && HasAnyFortStructure(dc, dr)) {
    // Fort hexes on clear terrain use a second, tighter tally. A unit worth one counter passes
    // when the tally is 0, but with 1 already there the sum is 2 and it is refused.
    if (attackerUnitCount2 + counters > 1) {
      return Refuse("Number of attacking units exceeds stacking limitations");
    }
    if ((IsOnWall(unit) || AnyTowerFacesTowards(dc, dr, column, row)) &&
        attackerWeightedStrength2 + weighted > table.Value(IntParameter::MaxFortStacking)) {
      return Refuse("Total attacking force exceeds stacking limitations");
    }
    // Fatigue of exactly 600 still passes; 601 does not.
    if (unit.fatigue > 600)
      return Refuse("Cannot attack with units that have High Fatigue or higher");
  }
  // The flag starts at 1 before any defender is counted, so the force is tested as well to keep a
  // hex without defending strength out of these rules.
  if (allDefendersMountedCavalry && defenderForce > 0) {
    const bool deep =
        unit.Has(UnitFlags::TravelFormation | UnitFlags::InBlock) || IsInColumnOfMarch(unit);
    if ((!deep && !IsLeader(unit)) || IsSkirmisherPart(unit)) {
      return Refuse("Can melee attack mounted cavalry only with units in column or block");
    }
    // Being in column is not enough for infantry: outside a block it also needs the
    // MinorOperations flag or rough terrain in the defending hex.
    if (IsInfantry(unit) && !IsInBlock(unit) && !unit.Has2(UnitFlags2::MinorOperations) &&
        !IsRoughTerrain(dc, dr, false, true)) {
      return Refuse(
          "Cannot melee attack mounted cavalry with non-block infantry unless in obstructed "
          "terrain");
    }
  }
  return true;
}

// --- Clearing and the readiness check ---

void Melee::ResetMelee() {
  // Attackers must be adjacent, so visiting the six neighbours of the old hex finds the units
  // committed to it. This has to happen before defendingHex is cleared, as the hex is the only
  // record of where to look.
  if (defendingHex.column >= 0) {
    for (int d = 0; d < 6; ++d) {
      HexCoor around;
      if (!Neighbour(DirectionSet::FromIndex(d), defendingHex.column, defendingHex.row, around))
        continue;
      for (auto* node = UnitsAt(around.column, around.row).first; node; node = node->next) {
        node->value.flags &= ~UnitFlags::CommittedToMelee;
        node->value.flags2 &= ~UnitFlags2::PassedGate;
      }
    }
  }
  // A negative column is the sign for no melee being set up, which the checks and queries test
  // before using the hex.
  defendingHex = HexCoor{-1, -1};
  ResetTotals();
  attackerReport = "";
  defenderReport = "";
  wallLevel = 0;
  letterNType = 0;
  MeleeLevel = 0;
}

void Melee::ResetTotals() {
  defenderForce = defenderUnitCount = defenderActualStrength = 0;
  attackerForce = attackerActualStrength = 0;
  attackerWeightedStrength = attackerWeightedStrength2 = 0;
  attackerUnitCount = attackerUnitCount2 = 0;
  attackerSeed = defenderSeed = 0;
  // These start as true, unlike the counts. A target that has no units must therefore clear the
  // defenders' flag itself, as CheckDefendingHex does for forts and bridges.
  allDefendersMountedCavalry = allAttackersMountedCavalry = allAttackersSkirmishers = 1;
  skirmisherDefenderReduction = allSkirmisherAttackerReduction = 0;
  structureMelee = 0;
  attackingNation = -1;
}

// Returns an empty string when the melee can go ahead. The strengths are computed again first, so
// the test for missing attackers does not rest on stale totals.
CharString Melee::CheckMeleeSetup() {
  if (defendingHex.column < 0) return CharString("No defending hex has been specified");
  ComputeStrengths();
  if (attackerActualStrength == 0) return CharString("No attacking units have been selected");
  const int dc = defendingHex.column, dr = defendingHex.row;
  bool anyStructure = false;
  for (const FortStructureGrid* grid :
       {&fortGates, &fortTowers2, &fortTowers, &fortWalls2, &fortWalls}) {
    anyStructure = anyStructure || IsStructureMelee(*grid, structureMelee != 0);
  }
  // Units that were already attacked block a new melee unless the charge can continue. A structure
  // melee skips this and is judged by whether its wall has been meleed.
  if (!anyStructure && !IsHexMarkedFiredOn(dc, dr) && IsHexMeleedAgainst(dc, dr) &&
      !CanChargeContinue()) {
    return CharString("All units in defending hex have already meleed");
  }
  if (anyStructure && IsWallMeleed(dc, dr)) {
    return CharString("This wall hex has already been meleed against");
  }
  return CharString("");
}

bool Melee::CanChargeContinue() const {
  for (int d = 0; d < 6; ++d) {
    HexCoor around;
    if (!Neighbour(DirectionSet::FromIndex(d), defendingHex.column, defendingHex.row, around))
      continue;
    bool any = false;
    for (const auto* node = UnitsAt(around.column, around.row).first; node; node = node->next) {
      const MapUnit& unit = node->value;
      // Leaders and uncommitted units are passed over, and a single other unit without positive
      // charge excess is enough to stop the charge.
      if (!unit.Has(UnitFlags::CommittedToMelee) || IsLeader(unit)) continue;
      if (ChargeExcess(unit) <= 0) return false;
      any = true;
    }
    if (!any) return false;
  }
  return true;
}

// --- Odds ---

int Melee::OddsClassOfRatio(float ratio) {
  // Every bound in the ratio's own single precision, so a ratio that equals
  // a bound falls the same way at each of them.
  if (ratio > 2.0f) return -3;
  // The bounds come in reciprocal pairs, tested from the outside inward, and positive classes
  // favour the attacker. A ratio of 1.8 passes the first two tests and gives -2, while 0.7 gets as
  // far as 5/6 and gives 1. All comparisons are strict, so exactly 2.0 is -2 and exactly 0.5 is 2.
  if (ratio < 0.5f) return 3;
  if (ratio > 1.6f) return -2;
  if (ratio < 0.625f) return 2;
  if (ratio > 1.2f) return -1;
  if (ratio < 5.0f / 6.0f) return 1;
  return 0;
}

// Each side's loss is drawn from the strength of the opposing force, so the ratio grows as the
// attack becomes more costly to the attacker.
int Melee::OddsClass() const {
  // Division by zero is meant: no expected defender loss reads as +inf.
  const float attackerLoss = static_cast<float>(parameters->DrawAttackLoss(defenderForce, true));
  const float defenderLoss = static_cast<float>(parameters->DrawDefenseLoss(attackerForce, true));
  // An attacker loss over a zero defender loss is infinite and gives -3. If both are zero the
  // quotient is not a number, every comparison fails and the class is 0.
  return OddsClassOfRatio(attackerLoss / defenderLoss);
}

bool Melee::DefenderWillNotRetreat() const {
  const int dc = defendingHex.column, dr = defendingHex.row;
  return (allAttackersMountedCavalry && IsBlockWithSkirmishersOnly(dc, dr)) ||
         Terrain(dc, dr) == TerrainChateau;
}

std::string Melee::ForceLines() const {
  return "Effective attacking force of " + std::to_string(attackerForce) + " (actual " +
         std::to_string(attackerActualStrength) + ")\nEffective defending force of " +
         std::to_string(defenderForce) + " (actual " + std::to_string(defenderActualStrength) +
         ")\n";
}

// The code is -4 for a refusal, 4 for an outcome that needs no odds, and otherwise the class from
// -3 to 3.
CharString Melee::DescribeOdds(int& code) {
  const CharString refusal = CheckMeleeSetup();
  if (refusal.Length() != 0) {
    code = -4;
    return refusal;
  }
  code = 4;
  bool anyStructure = false;
  for (const FortStructureGrid* grid :
       {&fortGates, &fortTowers2, &fortTowers, &fortWalls2, &fortWalls}) {
    anyStructure = anyStructure || IsStructureMelee(*grid, structureMelee != 0);
  }
  // Bridge and wall melees are reported ahead of the zero force test, so they are not announced as
  // automatic victories.
  if (IsBridgeMelee()) return CharString("Bridge Melee initiated");
  if (anyStructure) return CharString("Wall Melee initiated");
  if (defenderForce == 0) return CharString("Automatic victory");
  const int dc = defendingHex.column, dr = defendingHex.row;
  if (!allAttackersMountedCavalry && CanPushBackSkirmishers(attackerForce, dc, dr) &&
      HasRetreatHex(dc, dr)) {
    return CharString("Skirmishers will evade melee");
  }
  code = OddsClass();
  std::string text;
  const int magnitude = code < 0 ? -code : code;
  if (code == 0) {
    text = "No prediction";
  } else {
    text = "Advantage";
    // Fog on either side hides the degree of advantage and the force figures. Class -3 reads as a
    // strong defender advantage without fog and as a plain one with it, though the code returned
    // keeps the full value. Class 2 or -2 has no qualifier in either case.
    const bool fog = HasFogOfWar(0) || HasFogOfWar(1);
    if (!fog && magnitude == 1) text += " (slight)";
    if (!fog && magnitude == 3) text += " (strong)";
    text += code > 0 ? " attacker" : " defender";
  }
  if (DefenderWillNotRetreat()) text += "\n(Defender will not retreat)";
  if (!HasFogOfWar(0) && !HasFogOfWar(1)) text += "\n\n" + ForceLines();
  return CharString(text.c_str());
}

// --- Queries ---

bool Melee::IsBridgeMelee() const {
  const int dc = defendingHex.column, dr = defendingHex.row;
  if (dc < 0) return false;
  return UnitsAt(dc, dr).Count() == 0 && !HasUnknownUnits(dc, dr) && !IsHexMarkedFiredOn(dc, dr) &&
         bridges.At(dc, dr).strength != 0;
}

// The caller passes its structure setting as the flag, so a standing structure alone does not make
// this a structure melee.
bool Melee::IsStructureMelee(const FortStructureGrid& structure, bool flag) const {
  const int dc = defendingHex.column, dr = defendingHex.row;
  if (dc < 0 || !flag || IsHexMarkedFiredOn(dc, dr)) return false;
  const FortRecord* record = structure.Find(dc, dr);
  return record && record->strength != 0;
}

// One defender that has not yet meleed makes this false, and so does an empty hex.
bool Melee::AreDefendersMeleed() const {
  const int dc = defendingHex.column, dr = defendingHex.row;
  if (dc < 0 || IsHexMarkedFiredOn(dc, dr)) return false;
  const auto& stack = UnitsAt(dc, dr);
  if (stack.Count() == 0) return false;
  for (const auto* node = stack.first; node; node = node->next) {
    if (!node->value.Has(UnitFlags::HasMeleed)) return false;
  }
  return true;
}

bool Melee::HasCommittedLeader(int column, int row) const {
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
    if (IsLeader(node->value) && node->value.Has(UnitFlags::CommittedToMelee)) return true;
  }
  return false;
}

// Leaders are left out because this count feeds the crossing limits in CanMoveIntoDefendingHex,
// where a leader takes no place.
int Melee::CountCommitted(int column, int row) const {
  int count = 0;
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
    if (!IsLeader(node->value) && node->value.Has(UnitFlags::CommittedToMelee)) ++count;
  }
  return count;
}

int Melee::CommittedStrength(int column, int row) const {
  int strength = 0;
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
    if (IsCombat(node->value) && node->value.Has(UnitFlags::CommittedToMelee)) {
      strength += node->value.strength;
    }
  }
  return strength;
}

// Defenders who have all meleed already count as flanked from any direction, ahead of the
// exemptions for skirmishers and blocks.
bool Melee::IsFlankAttack(int column, int row) const {
  if (AreDefendersMeleed()) return true;
  const int dc = defendingHex.column, dr = defendingHex.row;
  if (AreAllSkirmishers(dc, dr)) return false;
  bool allBlock = UnitsAt(dc, dr).Count() != 0;
  for (const auto* node = UnitsAt(dc, dr).first; node; node = node->next) {
    allBlock = allBlock && IsInBlock(node->value);
  }
  if (allBlock) return false;
  for (const auto* node = UnitsAt(dc, dr).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    // A single unit in block, or artillery on a wall, protects the whole stack, as does one formed
    // combat unit facing the attacker's hex.
    if (IsInBlock(unit) || (IsArtillery(unit) && IsOnWall(unit))) return false;
    if (IsCombat(unit) && !IsSkirmisherPart(unit) &&
        unit.facing.IsInFront(DirectionSet::FromAdjacent(dc, dr, column, row))) {
      return false;
    }
  }
  return true;
}

int Melee::DefenderFireMalus(int column, int row) const {
  const int dc = defendingHex.column, dr = defendingHex.row;
  const DirectionSet toward = DirectionSet::FromAdjacent(dc, dr, column, row);
  int firing = 0;
  for (const auto* node = UnitsAt(dc, dr).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!CanUnitFire(unit, dc, dr)) continue;
    // Blocks and skirmisher parts count in every direction; other units add their strength only
    // when the attacker is in their front.
    if (IsInBlock(unit) || IsSkirmisherPart(unit) || unit.facing.IsInFront(toward)) {
      firing += unit.strength;
    }
  }
  const int committed = CommittedStrength(column, row);
  // Fire is weighed against the strength committed from that one hex, and the half is rounded
  // down. With 301 committed, 301 firing gives 20, 150 gives 10 and 149 gives 0.
  if (firing >= committed) return 20;
  if (firing >= committed / 2) return 10;
  return 0;
}

bool Melee::CanCavalryAttackInto(const MapUnit& unit, int fromColumn, int fromRow, int toColumn,
                                 int toRow, bool charging) const {
  if (!IsCavalry(unit)) return false;
  // A charge must already be under way with movement spent, and the step between the two hexes is
  // tested for disorder. Without a charge only the target hex is tested.
  if (charging) {
    if (!unit.Has(UnitFlags::Charging) || unit.movementSpent == 0) return false;
    if (IsDisorderingStep(HexCoor{fromColumn, fromRow}, HexCoor{toColumn, toRow}, false, true)) {
      return false;
    }
  } else if (IsDisorderingHex(toColumn, toRow, false, true)) {
    return false;
  }
  if (IsBlockOrMountedWithSkirmishersOnly(toColumn, toRow)) return false;
  if (Terrain(toColumn, toRow) == TerrainBuilding && AreAllSkirmishers(toColumn, toRow))
    return false;
  // Irregular cavalry is more limited: it may enter only when this query is false for the target
  // hex, while other cavalry has passed every test by now.
  if (unit.item && unit.item->IsIrregular())
    return !HasNoArtillerySkirmisherOrRouted(toColumn, toRow);
  return true;
}
