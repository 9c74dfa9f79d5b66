// The prepared melee carried out: the seeded loss draws, the loser with its
// exceptions, the losses spread over the units, leaders, the loser's
// retreat, captures and the attackers' advance.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Melee/Melee.h"
#include "Units/Melee/MeleeSupport.h"
#include "Units/Parameters/FatigueRules.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Records/SiegeDrawSeed.h"

using namespace melee_support;
using namespace target_support;
using namespace unit_kinds;

namespace {

// Finds the list node that holds a unit by comparing addresses, for callers that kept only the
// unit but must hand a node to EliminateUnit. Null when the unit is not in this stack.
Forces::StackNode* NodeOf(List<MapUnit>& stack, const MapUnit* unit) {
  for (auto* node = stack.first; node; node = node->next) {
    if (&node->value == unit) return node;
  }
  return nullptr;
}

// The share of a loss a unit of `counters` counter values takes out of a
// side of `total`: around its part, drawn from the plain generator.
int LossShare(int loss, int counters, int total) {
  // A side whose counters sum to 0 (only units of no counter value) gives
  // every unit the whole remainder in turn instead of dividing by 0.
  if (total <= 0) return loss;
  // With a loss of 12 and 3 of 9 counters the part is 3 * 12 * 2 / 9 + 1 = 9, twice the even share
  // of 4 plus 1, which the draw then scales. The cast drops the fraction.
  const double part = static_cast<double>(counters) * loss * 2 / total + 1;
  return static_cast<int>(part * RandomDraw(false));
}

// A skirmisher screen's loss: 1 to 4 becomes 1, more a fifth of it.
int ReducedBySkirmishers(int loss) {
  if (loss <= 0) return loss;
  // A loss of 4 becomes 1, 5 also becomes 1, and 14 becomes 2.
  return loss <= 4 ? 1 : loss / 5;
}

}  // namespace

// --- The main road ---

CharString Melee::ExecuteMelee() {
  // An unready melee ends here with its refusal text, before the steps below touch marks, units or
  // ladders.
  const CharString refusal = CheckMeleeSetup();
  if (refusal.Length() != 0) return refusal;
  const int dc = defendingHex.column, dr = defendingHex.row;
  ClearFlagInHex(dc, dr, UnitFlags::Fixed);
  bool anyStructure = false;
  for (const FortStructureGrid* grid :
       {&fortWalls, &fortWalls2, &fortGates, &fortTowers, &fortTowers2}) {
    anyStructure = anyStructure || IsStructureMelee(*grid, structureMelee != 0);
  }
  // The cases are tried from special to general: structures and bridges first, then ladders
  // without units, an undefended hex, a skirmisher screen that can be pushed off, and last the
  // ordinary fight with loss draws.
  if (IsBridgeMelee() || anyStructure) return StructureMelee();
  if (GetLadderSides(dc, dr).Has(DirectionSet::AllSides) && UnitsAt(dc, dr).Count() == 0) {
    ClearLadders(dc, dr);
    return CharString(shortResults ? "Ladder destroyed" : "Ladder destroyed\n");
  }
  // A hex may hold units and still have no effective force; it is overrun without any loss draw.
  if (defenderForce == 0) return Overrun();
  if (!allAttackersMountedCavalry && CanPushBackSkirmishers(attackerForce, dc, dr) &&
      HasRetreatHex(dc, dr)) {
    return SkirmisherEvasion();
  }
  return GroundMelee();
}

// Runs the fight in a fixed order: draw the losses, settle the loser, spread the losses, mark the
// units, then leaders, retreat, capture and advance. The two loss figures are passed by reference
// and change on the way, so later steps see what was really dealt instead of what was drawn.
CharString Melee::GroundMelee() {
  int defenderLoss = 0, attackerLoss = 0;
  bool skirmisherDefender = false;
  DrawMeleeLosses(defenderLoss, attackerLoss);
  const bool defenderLoses = DetermineLoser(defenderLoss, attackerLoss, skirmisherDefender);
  SpreadDefenderLosses(defenderLoss, defenderLoses);
  // The defender's losses must be spread first, since the ladder draw inside this call compares an
  // attacker's loss with the defender's final loss.
  SpreadAttackerLosses(attackerLoss, defenderLoss, !defenderLoses);
  // Defenders are disordered only if they took a loss, and not when an all-skirmisher attack met
  // something other than a small skirmisher screen. The all-skirmisher flag may have been lowered
  // while the loser was determined.
  MarkDefendersMeleed(defenderLoss > 0 && !(allAttackersSkirmishers && !skirmisherDefender));
  const bool canContinue = EndAttack(!skirmisherDefender, !defenderLoses, false);
  CharString leaderText;
  bool leaderHit = false;
  // Leaders are at risk only on a side that took losses, judged by the figures after spreading.
  if (defenderLoss != 0) {
    const CharString lines = DefenderLeaderCasualties();
    leaderHit = lines.Length() != 0;
    leaderText += lines;
  }
  if (attackerLoss != 0) {
    bool attackerHit = false;
    leaderText += AttackerLeaderCasualties(attackerHit);
    leaderHit = leaderHit || attackerHit;
  }
  if (leaderText.Length() != 0) {
    CharString block("Leader casualties:\n");
    block += leaderText;
    leaderText = block;
  }
  CharString retreatText;
  if (defenderLoses) {
    HexCoor hex = defendingHex;
    RetreatDefenders(hex, true, retreatText);
    const int dc = defendingHex.column, dr = defendingHex.row;
    if (IsSpecialTitle() && UnitsAt(dc, dr).Count() != 0 && IsAllArtilleryHex(dc, dr)) {
      retreatText += CaptureGuns();
      AdvanceAttackers();
    } else {
      // Units still at the melee level after the retreat are captured. With the optional rule set
      // this happens only if everyone left in the hex is a skirmisher.
      if (!(optionalRules & kRuleCaptureOnlySkirmishers) || AreAllSkirmishers(dc, dr)) {
        retreatText += CaptureDefenders();
      }
      const auto& stack = UnitsAt(dc, dr);
      // The attackers enter only if nothing is left to hold the level fought over: the hex is
      // empty, its units stand on the other level, or only supply and artillery remain. The stack
      // is looked at after the captures because they may have emptied it.
      if (stack.Count() == 0 || (MeleeLevel == 1 && AreAllOnWall(dc, dr)) ||
          (MeleeLevel == 2 && IsNoneOnWall(dc, dr)) || IsSupplyOrArtilleryOnlyHex(dc, dr)) {
        retreatText += CaptureSupplyAndGuns();
        AdvanceAttackers();
      }
    }
  }
  std::ostringstream report;
  if (shortResults) {
    report << attackerLoss << " Attacker, " << defenderLoss << " Defender";
    if (leaderHit) report << ", Leader casualty";
  } else {
    if (VerboseReports) {
      report << attackerReport.c_str() << "\n" << defenderReport.c_str() << "\n";
    }
    report << "Loss of " << defenderLoss << " to defender and " << attackerLoss << " to attacker\n"
           << (defenderLoses ? "Defender loser" : "Attacker loser") << "\n\n"
           << ForceLines();
    if (canContinue) report << "Attacking cavalry can continue to melee\n";
    report << leaderText.c_str() << retreatText.c_str();
  }
  // Reset comes last because the report is built from the prepared melee's own fields.
  ResetMelee();
  return CharString(report.str().c_str());
}

CharString Melee::Overrun() {
  const int dc = defendingHex.column, dr = defendingHex.row;
  CharString report;
  // If the hex is marked as fired on, the ships' retreat and the captures are skipped, but the
  // attackers still advance, and the mark is cleared afterwards.
  if (!IsHexMarkedFiredOn(dc, dr)) {
    HexCoor hex = defendingHex;
    // Ships get their chance to leave before the capture, which would otherwise take those at the
    // melee level.
    ShipsRetreat(hex);
    const CharString captured = CaptureDefenders();
    if (captured.Length() == 0) {
      report = shortResults ? "Overrun" : "Defending hex overrun\n";
    } else if (!shortResults) {
      report = captured;
    }
    const CharString supply = CaptureSupplyAndGuns();
    if (!shortResults) report += supply;
  }
  // The attackers are marked without the disorder step. This has to precede AdvanceAttackers,
  // which clears the committed flags that EndAttack looks for and moves the units out of the
  // adjacent hexes.
  if (EndAttack(false, false, true) && !shortResults) {
    report += "Attacking cavalry can continue to melee\n";
  }
  AdvanceAttackers();
  ClearHexFiredOn(dc, dr);
  ResetMelee();
  return report;
}

CharString Melee::SkirmisherEvasion() {
  CharString report;
  HexCoor hex = defendingHex;
  RetreatDefenders(hex, false, report);
  // Without a preceding loss, RetreatDefenders writes text only when the push fails, so an empty
  // report means that the hex gave way or had nobody to move.
  if (report.Length() == 0) {
    report = "Attacker advance to hex";
    report += HexAtText(defendingHex.column, defendingHex.row).c_str();
  }
  EndAttack(false, false, false);
  AdvanceAttackers();
  ResetMelee();
  return report;
}

// --- Losses and the loser ---

void Melee::DrawMeleeLosses(int& defenderLoss, int& attackerLoss) const {
  // Each side's loss depends on the other side's force. The generator is seeded again right before
  // each draw, so neither result depends on how many numbers were drawn earlier.
  SetRandomSeed(attackerSeed, true);
  attackerLoss = parameters->DrawAttackLoss(defenderForce, false);
  SetRandomSeed(defenderSeed, true);
  defenderLoss = parameters->DrawDefenseLoss(attackerForce, false);
  if (!(optionalRules & kRuleAverageMeleeDraws)) return;
  // The inverted seeds give a second, equally repeatable pair of draws. The average rounds down: 5
  // and 8 give 6.
  SetRandomSeed(~attackerSeed, true);
  attackerLoss = (attackerLoss + parameters->DrawAttackLoss(defenderForce, false)) / 2;
  SetRandomSeed(~defenderSeed, true);
  defenderLoss = (defenderLoss + parameters->DrawDefenseLoss(attackerForce, false)) / 2;
}

// Applies the rules in rising priority, each able to overturn the one before: the plain
// comparison, the skirmisher rule, an attacker losing its whole strength, and finally mounted
// defenders giving way. It changes the losses as well as naming the loser.
bool Melee::DetermineLoser(int& defenderLoss, int& attackerLoss, bool& skirmisherDefender) {
  const int dc = defendingHex.column, dr = defendingHex.row;
  const bool holdsFirm =
      Terrain(dc, dr) == TerrainChateau ||
      (allAttackersMountedCavalry && IsBlockWithSkirmishersOnly(dc, dr) && attackerLoss != 0);
  // Equal losses go against the attacker, since the defender loses only with the strictly greater
  // loss.
  bool defenderLoses = attackerLoss < defenderLoss && !holdsFirm;
  skirmisherDefender = SkirmisherReduction(defenderLoss, attackerLoss, defenderLoses);
  // A defender that holds loses no more than the attackers' actual strength: a draw of 150 against
  // 100 attackers becomes 100.
  if (!defenderLoses) defenderLoss = std::min(defenderLoss, attackerActualStrength);
  if (attackerLoss >= attackerActualStrength) defenderLoses = false;
  // Mounted defenders facing attackers that are not all mounted leave without a fight: no loss on
  // either side, and the defender counts as the loser whatever was decided above.
  if (allDefendersMountedCavalry && !allAttackersMountedCavalry) {
    defenderLoss = attackerLoss = 0;
    defenderLoses = true;
  }
  return defenderLoses;
}

bool Melee::SkirmisherReduction(int& defenderLoss, int& attackerLoss, bool& defenderLoses) {
  const int dc = defendingHex.column, dr = defendingHex.row;
  const int eighth = parameters->Value(IntParameter::MaxStacking) / 8;
  const bool skirmisherDefender = UnitsAt(dc, dr).Count() != 0 && AreAllSkirmishers(dc, dr) &&
                                  HexSkirmisherStrength(dc, dr) <= eighth;
  // This lowers a field of the prepared melee even when the function then returns false, and
  // GroundMelee reads it later. With a stacking limit of 1000, an attack above 125 no longer
  // counts as a skirmisher attack.
  if (attackerWeightedStrength > eighth) allAttackersSkirmishers = 0;
  if (!skirmisherDefender) return false;
  const bool rough = IsRoughTerrain(dc, dr, false, true);
  if (!allAttackersSkirmishers) {
    // Here the attacker needs only a fifth of its loss to be no greater than the defender's:
    // losses of 12 and 3 compare as 2 and 3, so the screen loses. The test uses the defender's
    // loss before it is reduced below.
    if (attackerLoss / 5 <= defenderLoss && !rough) defenderLoses = true;
    // Wholly mounted attackers outside rough terrain ride the screen down at full loss; in the
    // other cases the loss is cut.
    if (!allAttackersMountedCavalry || rough) {
      defenderLoss = ReducedBySkirmishers(defenderLoss);
      // Remembered for the fatigue step, which multiplies the reduced loss by 5 again.
      skirmisherDefenderReduction = 1;
      defenderReport += "(Skirmisher defender - losses reduced by 1/5)";
    }
  } else {
    attackerLoss = ReducedBySkirmishers(attackerLoss);
    allSkirmisherAttackerReduction = 1;
    defenderReport += "(All-skirmisher melee - Attacker losses reduced by 1/5)";
  }
  return true;
}

bool Melee::IsAtMeleeLevel(const MapUnit& unit) const {
  // A level other than 2 counts as ground level.
  return MeleeLevel == 2 ? IsOnWall(unit) : !IsOnWall(unit);
}

bool Melee::IsAttackerAtMeleeLevel(const MapUnit& unit, HexCoor hex) const {
  // On the wall level an attacker must be above ground, unless the target is an intact tower,
  // which admits attackers from any height. At ground level a unit on a wall still takes part from
  // an intact tower hex whose tower faces the defending hex.
  if (MeleeLevel == 2)
    return IsAboveGround(unit) || IsIntactFortTower(defendingHex.column, defendingHex.row);
  return !IsOnWall(unit) ||
         (IsIntactFortTower(hex.column, hex.row) &&
          AnyTowerFacesTowards(hex.column, hex.row, defendingHex.column, defendingHex.row));
}

// Spreads the loss in two passes over the stack: the first sums the counters of the units that can
// be hit, the second gives each a random share. On return `defenderLoss` holds the loss really
// given, which armour and weak units can make smaller than the draw.
void Melee::SpreadDefenderLosses(int& defenderLoss, bool defenderLoses) {
  const int dc = defendingHex.column, dr = defendingHex.row;
  const int gunsFactor = std::max(1, parameters->Value(IntParameter::ArtilleryFactor));
  const bool night = NightFatigueRule(IsNight(), optionalRules);
  auto& stack = UnitsAt(dc, dr);
  int total = 0;
  // The filter must match the one in the second pass. Otherwise the running sum would not reach
  // the total at the last unit, and the remainder would go to the wrong unit or to none.
  for (const auto* node = stack.first; node; node = node->next) {
    if (IsCombat(node->value) && !node->value.Has(UnitFlags::Uncrewed) &&
        IsAtMeleeLevel(node->value)) {
      total += CounterValue(node->value);
    }
  }
  int running = 0, given = 0, absorbed = 0;
  for (auto* node = stack.first; node;) {
    // Taken before the unit is handled, because EliminateUnit removes the node from the list.
    auto* next = node->next;
    MapUnit& unit = node->value;
    if (!IsCombat(unit) || unit.Has(UnitFlags::Uncrewed) || !IsAtMeleeLevel(unit)) {
      node = next;
      continue;
    }
    const int counters = CounterValue(unit);
    int share = LossShare(defenderLoss, counters, total);
    running += counters;
    // A share that would exceed the loss is cut to what is left, and the last unit gets the whole
    // remainder, so rounding and luck in the earlier draws do not change the sum.
    if (share + absorbed + given > defenderLoss || running >= total) {
      share = std::max(0, defenderLoss - absorbed - given);
    }
    const int armour = unit.item->Armor();
    // Armour stops tenths of the share: with armour 3, a share of 10 loses 7 and 3 are absorbed.
    // Both parts use up the loss, so what armour stops is not passed on to the next unit.
    int lost = share - share * armour / 10;
    // Artillery strength counts guns, so the loss is converted: with a factor of 25, a loss of 60
    // means 2 guns. If that reaches the unit's strength, the loss is capped at the worth of all
    // its guns.
    int taken = IsArtillery(unit) ? lost / gunsFactor : lost;
    if (taken >= unit.strength) {
      taken = unit.strength;
      lost = IsArtillery(unit) ? unit.strength * gunsFactor : unit.strength;
    }
    const int gain =
        RandomFatigueGain(*parameters, skirmisherDefenderReduction ? 5 * lost : lost, scale == 1);
    FatigueUnit plain = FatigueUnitOf(unit);
    // Losers gain double fatigue, others one and a half times in integers, so a gain of 7 gives 14
    // or 10. For a defender that held, the shock draw only chooses which fatigue rule applies, and
    // it needs the strength from before the loss.
    if (defenderLoses) {
      ApplyMeleeFatigue(*parameters, plain, 2 * gain, night);
    } else if (LossShockDraw(lost, unit.strength)) {
      ApplyMeleeFatigue(*parameters, plain, 3 * gain / 2, night);
    } else {
      ApplyFireFatigue(*parameters, plain, 3 * gain / 2, night);
    }
    StoreFatigue(plain, unit);
    // Artillery keeps its strength here; its loss counts only for fatigue and for the total handed
    // back.
    if (!IsArtillery(unit) && taken > 0) {
      unit.strength -= taken;
      const bool eliminated = unit.strength <= 0;
      AddLosses(unit.item, dc, dr, taken, true, false, eliminated);
      // The last use of `unit`: fatigue and losses are already recorded, because the node is gone
      // after this.
      if (eliminated) EliminateUnit(dc, dr, node);
    }
    absorbed += share * armour / 10;
    given += lost;
    node = next;
  }
  defenderLoss = given;
}

void Melee::SpreadAttackerLosses(int& attackerLoss, int defenderLoss, bool attackerLost) {
  const bool night = NightFatigueRule(IsNight(), optionalRules);
  struct Attacker {
    HexCoor hex;
    MapUnit* unit;
  };
  // The attackers stand in up to six hexes, so they are gathered first to know the total before
  // the first share is drawn. The pointers stay good while others are eliminated, since each unit
  // has its own list node.
  std::vector<Attacker> attackers;
  int total = 0;
  for (int d = 0; d < 6; ++d) {
    HexCoor around;
    if (!Neighbour(DirectionSet::FromIndex(d), defendingHex.column, defendingHex.row, around))
      continue;
    for (auto* node = UnitsAt(around.column, around.row).first; node; node = node->next) {
      MapUnit& unit = node->value;
      if (!IsCombat(unit) || !unit.Has(UnitFlags::CommittedToMelee)) continue;
      if (MeleeLevel == 2 ? !IsAboveGround(unit) : IsOnWall(unit)) continue;
      attackers.push_back({around, &unit});
      total += CounterValue(unit);
    }
  }
  int running = 0, given = 0, absorbed = 0;
  for (const Attacker& attacker : attackers) {
    MapUnit& unit = *attacker.unit;
    const int counters = CounterValue(unit);
    int share = LossShare(attackerLoss, counters, total);
    running += counters;
    if (share + absorbed + given > attackerLoss || running >= total) {
      share = std::max(0, attackerLoss - absorbed - given);
    }
    const int armour = unit.item->Armor();
    const int stopped = armour * share / 10;
    // The loss is held between 0 and the unit's strength. Anything beyond the strength is not
    // counted as given, so the next unit's limit still includes it.
    const int taken = std::clamp(share - stopped, 0, std::max(unit.strength, 0));
    int gain = RandomFatigueGain(*parameters, allSkirmisherAttackerReduction ? 5 * taken : taken,
                                 scale == 1);
    gain = attackerLost ? 2 * gain : 3 * gain / 2;
    FatigueUnit plain = FatigueUnitOf(unit);
    ApplyFireFatigue(*parameters, plain, gain, night);
    StoreFatigue(plain, unit);
    absorbed += stopped;
    given += taken;
    // Fatigue has been stored by now; the ladder draw and the removal below concern only units
    // that lost strength.
    if (taken == 0) continue;
    unit.strength -= taken;
    AddLosses(unit.item, attacker.hex.column, attacker.hex.row, taken, true, false,
              unit.strength <= 0);
    if (unit.Has2(UnitFlags2::OnLadder) && attackerLost && unit.strength > 0) {
      // Integer division makes the steps: a loss of 90 against 40 gives 2 and a chance of 50. The
      // lower bound of 1 avoids dividing by a defender loss of 0.
      const int ratio = taken / std::max(defenderLoss, 1);
      const int chance = ratio < 2 ? 25 : ratio < 3 ? 50 : ratio < 4 ? 75 : 100;
      // The ladder draw has its own seed, apart from the unit's loss draw.
      auto& ladderStack = UnitsAt(attacker.hex.column, attacker.hex.row);
      SetRandomSeed(MakeUnitSeed(unit, defendingHex.column, defendingHex.row, turn, phase,
                                 StackPositionOf(ladderStack, unit)) +
                        kLadderDrawExtra,
                    true);
      if (RandomInt(100, true) <= chance) {
        unit.flags2 &= ~UnitFlags2::OnLadder;
        // Half is rounded down, so the fall alone cannot wipe out a unit: 5 loses 2 and keeps 3,
        // and 1 loses nothing. This extra loss is recorded but not added to the attacker loss that
        // is reported.
        const int half = unit.strength / 2;
        unit.strength -= half;
        if (half > 0)
          AddLosses(unit.item, attacker.hex.column, attacker.hex.row, half, true, false, false);
        ClearLadders(attacker.hex.column, attacker.hex.row);
        defenderReport += "Ladder destroyed!\n";
      }
    }
    if (unit.strength <= 0) {
      ClearLadders(attacker.hex.column, attacker.hex.row);
      auto& stack = UnitsAt(attacker.hex.column, attacker.hex.row);
      EliminateUnit(attacker.hex.column, attacker.hex.row, NodeOf(stack, &unit));
    }
  }
  attackerLoss = given;
}

// --- Marks after the fight ---

void Melee::MarkDefendersMeleed(bool disorder) {
  const int dc = defendingHex.column, dr = defendingHex.row;
  for (auto* node = UnitsAt(dc, dr).first; node; node = node->next) {
    MapUnit& unit = node->value;
    if (!IsAtMeleeLevel(unit)) continue;
    unit.flags |= UnitFlags::HasMeleed;
    if (!unit.item || !unit.item->IsFighting()) continue;
    unit.flags &= ~UnitFlags::BuildingBreastworks;
    if (disorder) DisorderUnit(unit, true);
  }
  MarkHexMeleedAgainst(dc, dr);
}

// Closes the attack for the committed units around the defending hex, and must run while they
// still stand there with their committed flag. It decides unit by unit whether a charge may go on,
// then whether the unit is disordered.
bool Melee::EndAttack(bool disorderAll, bool attackerLost, bool noDisorderStep) {
  const int dc = defendingHex.column, dr = defendingHex.row;
  const int margin = parameters->Value(IntParameter::ChargeContinuationMargin);
  bool anyContinues = false;
  for (int d = 0; d < 6; ++d) {
    const DirectionSet direction = DirectionSet::FromIndex(d);
    HexCoor around;
    if (!Neighbour(direction, dc, dr, around)) continue;
    for (auto* node = UnitsAt(around.column, around.row).first; node; node = node->next) {
      MapUnit& unit = node->value;
      if (!unit.Has(UnitFlags::CommittedToMelee) || !unit.item || !unit.item->IsFighting())
        continue;
      if (!IsAttackerAtMeleeLevel(unit, around)) continue;
      unit.flags &= ~UnitFlags::BuildingBreastworks;
      const int allowance = parameters->MovementAllowance(unit, false);
      // With an allowance of 12 and a margin of 0, a charging unit that has spent 10 goes on and
      // pays 1 for this fight; one that has spent 11 is finished and marked as having fought.
      if (!unit.Has(UnitFlags::Charging) || attackerLost ||
          unit.movementSpent + 1 >= allowance + margin) {
        if (!IsLeader(unit)) unit.flags |= UnitFlags::HasMeleed;
      } else if (!IsLeader(unit)) {
        unit.movementSpent = std::max(unit.movementSpent, unit.movementSpent + 1);
        anyContinues = true;
      }
      if (noDisorderStep || IsLeader(unit)) continue;
      const bool openOrder = unit.Has2(UnitFlags2::OpenOrder);
      bool disorder = disorderAll || IsSkirmisherPart(unit);
      // The reasons add up, and one is enough. Skirmisher parts are disordered in any case, and
      // open order spares a unit only from this first terrain test, not from those that follow.
      disorder = disorder || (!openOrder && IsRoughTerrain(dc, dr, false, true));
      disorder = disorder || (IsRoughTerrain(dc, dr, true, true) && !IsSkirmisherPart(unit) &&
                              (unit.Has(UnitFlags::TravelFormation) || IsInColumnOfMarch(unit)));
      disorder = disorder || ((optionalRules & kRuleColumnsDisorderedInCover) &&
                              IsRoughTerrain(dc, dr, false, false) && IsInfantryInColumn(unit));
      // Stakes are held as a set of hexsides of the defending hex, so they disorder only units
      // attacking through one of the sides they cover.
      disorder = disorder || (GetArcherStakes(dc, dr).value & direction.value);
      if (disorder) DisorderUnit(unit, true);
    }
  }
  // Leaders are left unmarked in the loop, so they stay free to go along as long as any cavalry
  // can continue.
  if (!anyContinues) MarkLeadersMeleed();
  return anyContinues;
}

void Melee::MarkLeadersMeleed() {
  for (int d = 0; d < 6; ++d) {
    HexCoor around;
    if (!Neighbour(DirectionSet::FromIndex(d), defendingHex.column, defendingHex.row, around))
      continue;
    for (auto* node = UnitsAt(around.column, around.row).first; node; node = node->next) {
      MapUnit& unit = node->value;
      if (IsLeader(unit) && unit.Has(UnitFlags::CommittedToMelee) &&
          IsAttackerAtMeleeLevel(unit, around)) {
        unit.flags |= UnitFlags::HasMeleed;
      }
    }
  }
}

// --- Leaders ---

CharString Melee::LeaderCasualties(int column, int row, bool committedOnly, bool& leaderHit) {
  std::ostringstream lines;
  std::vector<int32_t> hit;
  // Keeps the die at one side or more when the parameter is 0 or negative.
  const int die = std::max(parameters->Value(IntParameter::LeaderLossBase), 1);
  // Counts every unit of the stack from 1, not just leaders, because it serves both the draw seed
  // and the later selection by position.
  int32_t position = 1;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next, ++position) {
    MapUnit& leader = node->value;
    if (!IsLeader(leader) || !leader.item) continue;
    if (committedOnly ? !leader.Has(UnitFlags::CommittedToMelee) ||
                            !IsAttackerAtMeleeLevel(leader, {column, row})
                      : !IsAtMeleeLevel(leader)) {
      continue;
    }
    // Seeding for each leader makes his fate independent of how many others were drawn before him.
    SetRandomSeed(
        MakeUnitSeed(leader, defendingHex.column, defendingHex.row, turn, phase, position), true);
    const int roll = RandomInt(die, true);
    const int nation = leader.item->nation;
    int kind = -1;
    // The three parameters are thresholds on one roll, tested in rising order. With 3, 5 and 6, a
    // roll of 4 kills, 6 captures and 7 leaves the leader unhurt.
    if (roll <= parameters->NationValue(NationParameter::MeleeWound, nation)) {
      lines << "Wounded: ";
      kind = kWoundedCasualty;
    } else if (roll <= parameters->NationValue(NationParameter::MeleeKill, nation)) {
      lines << "Killed: ";
      kind = kKilledCasualty;
    } else if (roll <= parameters->NationValue(NationParameter::MeleeCapture, nation)) {
      lines << "Captured: ";
      kind = kCapturedCasualty;
    } else {
      continue;
    }
    lines << leader.Name().c_str() << "\n";
    AddCasualtyRecord(leader, column, row, kind);
    hit.push_back(position);
  }
  if (!hit.empty()) {
    // Removal waits until the loop is over, since taking a leader out earlier would shift the
    // positions of those behind him. The flag is only ever raised, so a caller can pass the same
    // one for several hexes.
    EliminateSelectedUnits(column, row, hit.data(), static_cast<int>(hit.size()));
    leaderHit = true;
  }
  return CharString(lines.str().c_str());
}

CharString Melee::DefenderLeaderCasualties() {
  bool hit = false;
  // The flag is dropped here; GroundMelee tells a hit from the text not being empty.
  return LeaderCasualties(defendingHex.column, defendingHex.row, false, hit);
}

CharString Melee::AttackerLeaderCasualties(bool& leaderHit) {
  CharString text;
  for (int d = 0; d < 6; ++d) {
    HexCoor around;
    if (!Neighbour(DirectionSet::FromIndex(d), defendingHex.column, defendingHex.row, around))
      continue;
    text += LeaderCasualties(around.column, around.row, true, leaderHit);
  }
  return text;
}

// --- Retreat, capture and advance ---

void Melee::ShipsRetreat(HexCoor& hex) {
  std::vector<int32_t> ships;
  int32_t position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    if (IsShipUnit(node->value)) ships.push_back(position);
  }
  if (ships.empty()) return;
  UnitSelection selection(hex.column, hex.row, ships);
  RetreatStack(selection, 1, false);
}

bool Melee::RetreatDefenders(HexCoor& hex, bool afterLoss, CharString& text) {
  HexCoor ships = hex;
  // Ships go first, and the positions are counted only afterwards, because units leaving the stack
  // would shift those behind them.
  ShipsRetreat(ships);
  std::vector<int32_t> positions;
  int32_t position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    // Artillery, units that do not fight and units on the other level are left behind; the capture
    // steps deal with what remains.
    if (unit.item && unit.item->IsFighting() && IsAtMeleeLevel(unit) && !IsArtillery(unit)) {
      positions.push_back(position);
    }
  }
  // Nobody to move counts as success, so only a refused push returns false.
  if (positions.empty()) return true;
  UnitSelection selection(hex.column, hex.row, positions);
  const HexCoor before = hex;
  bool moved = true;
  if (afterLoss) {
    text += RetreatStack(selection, 1, true);
  } else if (!RetreatOneHex(selection)) {
    text += "Cannot push skirmishers\n";
    moved = false;
  }
  // The selection carries the hex the units ended in, so a difference shows that they really
  // moved; then the surroundings of the hex they left are revealed for the other side.
  if (selection.column != before.column || selection.row != before.row) {
    RevealAround(before.column, before.row, 1 - side);
  }
  return moved;
}

namespace {

CharString CapturedList(const std::string& names) {
  // The empty text is a signal as well: Overrun reads it as nothing captured.
  if (names.empty()) return CharString("");
  return CharString(("Defending units captured and removed:\n" + names).c_str());
}

}  // namespace

// Takes the fighting units still at the melee level. Guns that already lack a crew are passed
// over; the rest are recorded as losses and eliminated, except crewed guns, which change hands
// where they stand.
CharString Melee::CaptureDefenders() {
  const int dc = defendingHex.column, dr = defendingHex.row;
  std::string names;
  ForEachNodeRemovable(UnitsAt(dc, dr), [&](StackNode* node) {
    MapUnit& unit = node->value;
    if (!unit.item || !unit.item->IsFighting() || !IsAtMeleeLevel(unit)) return;
    if (IsArtillery(unit) && unit.Has(UnitFlags::Uncrewed)) return;
    names += unit.Name().c_str();
    names += "\n";
    if (IsArtillery(unit)) {
      // The guns stay where they stood, without their crews; their
      // ammunition goes over to the captors.
      Move::CaptureGuns(unit, attackingNation);
      return;
    }
    if (IsLeader(unit)) AddCasualtyRecord(unit, dc, dr, kCapturedCasualty);
    // Cleared before the elimination, which stores a copy of the unit, so the stored unit no
    // longer claims to be half of a marching column.
    unit.flags2 &= ~(UnitFlags2::MarchLeadingHalf | UnitFlags2::MarchFollowingHalf);
    if (unit.strength > 0) AddLosses(unit.item, dc, dr, unit.strength, true, false, true);
    EliminateUnit(dc, dr, node);
  });
  return CapturedList(names);
}

// Unlike CaptureDefenders, this removes every artillery unit of the hex outright, crewed or not
// and on either level.
CharString Melee::CaptureGuns() {
  const int dc = defendingHex.column, dr = defendingHex.row;
  std::string names;
  ForEachNodeRemovable(UnitsAt(dc, dr), [&](StackNode* node) {
    if (!IsArtillery(node->value)) return;
    names += node->value.Name().c_str();
    names += "\n";
    EliminateUnit(dc, dr, node);
  });
  return CapturedList(names);
}

CharString Melee::CaptureSupplyAndGuns() {
  const int dc = defendingHex.column, dr = defendingHex.row;
  std::string text;
  ForEachNodeRemovable(UnitsAt(dc, dr), [&](StackNode* node) {
    MapUnit& unit = node->value;
    if (IsSupply(unit)) {
      // Without an attacking nation there is nobody to hand the supply to, so it stays as it is.
      if (attackingNation >= 0 && CaptureSupply(unit, dc, dr, attackingNation)) {
        text += "Supply unit captured\n";
      }
    } else if (IsArtillery(unit) && !unit.Has(UnitFlags::Uncrewed)) {
      // Guns left on a bridge are destroyed; elsewhere they remain in the hex without a crew.
      if (bridges.At(dc, dr).strength != 0) {
        text += "Artillery on bridge destroyed\n";
        EliminateUnit(dc, dr, node);
      } else {
        unit.flags |= UnitFlags::Uncrewed;
      }
    }
  });
  return CharString(text.c_str());
}

void Melee::AdvanceAttackers() {
  const int dc = defendingHex.column, dr = defendingHex.row;
  for (int d = 0; d < 6; ++d) {
    HexCoor around;
    if (!Neighbour(DirectionSet::FromIndex(d), dc, dr, around)) continue;
    std::vector<int32_t> positions;
    int32_t position = 1;
    for (auto* node = UnitsAt(around.column, around.row).first; node;
         node = node->next, ++position) {
      MapUnit& unit = node->value;
      if (!unit.Has(UnitFlags::CommittedToMelee)) continue;
      // Cleared before the move, so the units do not arrive still committed to a finished melee.
      unit.flags &= ~UnitFlags::CommittedToMelee;
      // Formed combat units change to travel formation when they enter a fort hex from outside,
      // through a destroyed structure or an intact gate, or climb into an intact tower on the side
      // it faces.
      const bool throughWalls = (IsAnyFortStructureDestroyed(dc, dr) || IsIntactFortGate(dc, dr)) &&
                                !IsIntactFortStructure(around.column, around.row);
      const bool intoTower =
          IsIntactFortTower(dc, dr) && AnyTowerFacesTowards(dc, dr, around.column, around.row);
      if (IsCombat(unit) && !unit.IsInTravelMode() && HasAnyFortStructure(dc, dr) &&
          (throughWalls || intoTower)) {
        unit.flags |= UnitFlags::TravelFormation;
      }
      positions.push_back(position);
    }
    if (positions.empty()) continue;
    UnitSelection selection(around.column, around.row, positions);
    // Done while the units still stand in their old hex, where the collected positions are valid.
    // After the move the same selection is used to bring them to the top of the stack.
    DisorderMovedUnits(around, defendingHex, selection);
    MoveSelectedUnits(selection, dc, dr);
    MoveSelectedToTop(selection);
  }
  RevealAround(dc, dr, side);
}
