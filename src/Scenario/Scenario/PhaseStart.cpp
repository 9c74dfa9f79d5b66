// The phase flow: advancing to the next phase, the fixed order of steps that
// runs when a phase starts, and starting, reloading and resetting a battle.

#include <algorithm>
#include <climits>
#include <memory>
#include <sstream>
#include <string>

#include "Base/Title.h"
#include "Scenario/Scenario/Scenario.h"
#include "Scenario/Scenario/ScenarioDescription.h"
#include "Units/Forces/RuleFlags.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Logging.h"

namespace {
// The optional rule that turns on isolation ("Isolation Rules").
constexpr uint32_t kRuleIsolation = 1u << 8;
}  // namespace

int32_t Scenario::FirstSide() const { return parameters->Value(IntParameter::FirstSide); }

// The length of the turn is taken from day or night as it stands before the phase advances. The
// cursor is cleared so that the next unit search begins at an end of the map.
bool Scenario::AdvancePhase() {
  nextUnitCursor = HexCoor{-1, -1};
  const int32_t minutes = parameters->Value(IsDaylight() ? IntParameter::DayTurnMinutes
                                                         : IntParameter::NightTurnMinutes);
  return AdvancePhaseState(FirstSide(), minutes);
}

// The common report comes first for every phase, and its list of withdrawn casualties is handed on
// to the movement steps. Phases without a case add nothing more.
CharString Scenario::StartPhase(List<HexCoor>& changed, List<HexCoor>& trail,
                                List<Placement>& placements, List<int32_t>& releasedPositions,
                                List<int32_t>& withdrawnPositions) {
  List<CasualtyRecord<MapUnit>> withdrawnCasualties;
  CharString report = PhaseStartReport(placements, releasedPositions, withdrawnPositions, changed,
                                       withdrawnCasualties);
  switch (phase) {
    case MovementPhase:
      report += MovementPhaseSteps(changed, trail, withdrawnCasualties);
      break;
    case DefensiveFirePhase:
      report += SpottingSteps(changed);
      break;
    case OffensiveFirePhase:
      report += DisorderCheck(changed);
      break;
    default:
      break;
  }
  return report;
}

// The steps share the battle's state, so their order is part of the rules. Steps that take the
// report return it extended and are assigned; the others return only their own text and are
// appended.
CharString Scenario::MovementPhaseSteps(List<HexCoor>& changed, List<HexCoor>& trail,
                                        List<CasualtyRecord<MapUnit>>& withdrawnCasualties) {
  CharString report;
  // Weather changes once a turn, when the side that moves first begins its movement phase, not
  // once for each side.
  if (side == FirstSide()) UpdateWeather();
  ResetMelee();
  ApplyPendingDisorder(changed);
  // Siege fatigue can reach RecoverFatigue only under the isolation rule; without it the flag
  // stays false.
  bool siege = false;
  if ((optionalRules & kRuleIsolation) != 0) {
    siege = IsSiegeFatigueDue();
    report = IsolationReport(report, side, changed);
  }
  report = Undisorder(report, changed);
  report += Rally(changed);
  report += RecoverFatigue(changed, siege);
  report += RoutStep(changed);
  report = Resupply(report, changed);
  report += ReplaceLeaders(changed, side);
  // Uses the casualties gathered by PhaseStartReport in StartPhase, before any of these steps ran.
  report += ReplaceWithdrawnLeaders(changed, withdrawnCasualties);
  report += BuildBreastworks(changed);
  report += UseArcherStakes(changed);
  report += ClearUnmannedLadders(changed);
  report += RepairStructures(changed);
  report += SapperAndBridgeDamage(changed);
  report += SetUpBatteries(changed);
  report += RecrewBatteries(changed);
  RoutMovement(changed, trail);
  // Spotting comes last so that it sees the units where the rout movement left them.
  report += SpottingSteps(changed);
  return report;
}

CharString Scenario::SpottingSteps(List<HexCoor>& changed) {
  UpdateSpotting(changed);
  return ReleaseSpottedFixedUnits(changed);
}

// Needs title type 1, an active siege scenario and a turn no earlier than the start turn: with a
// start turn of 5, turn 4 gives false and turn 5 true.
bool Scenario::IsSiegeFatigueDue() const {
  return TitleType() == 1 && parameters->Value(IntParameter::SiegeScenarioActive) != 0 &&
         turn >= parameters->Value(IntParameter::SiegeFatigueStartTurn);
}

// Reads a new battle, prepares its state and tables, then runs the arrivals, releases and
// withdrawals of the opening turn. If reading fails it returns before touching the report or the
// lists; on success the caller's report is replaced.
bool Scenario::StartScenario(std::istream& in, CharString& report, List<Placement>& placements,
                             List<int32_t>& releasedPositions, List<int32_t>& withdrawnPositions,
                             List<HexCoor>& changed) {
  if (!ReadScenarioSafely(in, true)) return false;
  nextUnitCursor = HexCoor{-1, -1};
  ResetMelee();
  PrepareNewGame();
  InitialWeather();
  UpdateCommand();
  ScaleArtilleryAmmo();
  DeductReinforcementAmmo();
  BuildFireTables();
  if (TitleType() == 1) BuildFortList();

  List<CasualtyRecord<MapUnit>> withdrawnCasualties;
  report = ArriveReinforcements(placements);
  report += ReleaseUnits(releasedPositions, changed);
  report += WithdrawalReport(withdrawnPositions, changed, withdrawnCasualties);
  report += ReplaceWithdrawnLeaders(changed, withdrawnCasualties);
  // Spotting is rebuilt only after arrivals and withdrawals have settled who is on the map, and
  // the release of spotted fixed units depends on it.
  RebuildSpotting();
  report += ReleaseSpottedFixedUnits(changed);
  report += UseArcherStakes(changed);
  return true;
}

// On failure the open battle stays as it was, except that placementErrors now holds the failed
// trial's errors, which are passed to the caller.
bool Scenario::LoadFromText(std::istream& in, CharString& errorText, bool newGame) {
  if (!ReadScenarioSafely(in, newGame)) {
    errorText = placementErrors;
    return false;
  }
  RebuildAfterRead();
  return true;
}

// The start side is checked only for a battle that is not a saved one, and a complaint is merely
// logged: the read still succeeds.
bool Scenario::ReadAfterScenario(std::istream& in, bool savedBattle) {
  if (!Isolation::ReadAfterScenario(in, savedBattle)) return false;
  RebuildAfterRead();
  if (!savedBattle) {
    std::string startSide = CheckStartSide(*this).c_str();
    if (!startSide.empty()) {
      startSide.pop_back();  // the check's line break
      LOG_MESSAGE_IN("Scenario::ReadAfterScenario", LogDestination::EngineLog, false, LogKind::Warning, 0, "%s",
                     startSide.c_str());
    }
  }
  return true;
}

// Restores what a read does not bring along: the search cursor, an empty melee, the fort list for
// title type 1 and the fire tables.
void Scenario::RebuildAfterRead() {
  nextUnitCursor = HexCoor{-1, -1};
  ResetMelee();
  if (TitleType() == 1) BuildFortList();
  BuildFireTables();
}

// Reads the text twice: first into a scratch Scenario, then, if that worked, into this one. A bad
// file is thus caught before it can overwrite the open battle.
bool Scenario::ReadScenarioSafely(std::istream& in, bool newGame) {
  // A stream that cannot go back is read whole first.
  std::unique_ptr<std::istringstream> copy;
  std::istream* source = &in;
  std::streampos start = in.tellg();
  if (start == std::streampos(-1)) {
    std::ostringstream all;
    all << in.rdbuf();
    copy = std::make_unique<std::istringstream>(all.str());
    source = copy.get();
    start = 0;
  }

  // The rule flags are program-wide, so even the trial can change them; they are saved here and
  // put back when it fails.
  const RuleFlags openBattleFlags = RuleFlags::Current();
  const std::string kept = KeptUnitsText();
  {
    // The tables of a game object are too large for the stack.
    const auto trial = std::make_unique<Scenario>();
    if (!trial->ReadScenario(*source, newGame, kept)) {
      openBattleFlags.Restore();
      placementErrors = trial->placementErrors;
      return false;
    }
  }
  // The trial may have run into the end of the text, and a stream with its fail bit set refuses to
  // seek, so the state is cleared first.
  source->clear();
  source->seekg(start);
  const bool read = ReadScenario(*source, newGame, kept);
  NoteBattleChanged();
  return read;
}

void Scenario::Reset() {
  nextUnitCursor = HexCoor{-1, -1};
  ResetMelee();
  Forces::Reset();
}

CharString Scenario::DisplayTitle() const { return title.Length() != 0 ? title : fileName; }

// Takes the resupply cost of artillery still to arrive, its nation's rate times its strength, from
// that nation's ammunition.
void Scenario::DeductReinforcementAmmo() {
  for (auto* node = reinforcements.first; node; node = node->next) {
    for (auto* unit = node->value.group.units.first; unit; unit = unit->next) {
      const Item* item = unit->value.item;
      if (!item || !item->IsArtillery()) continue;
      // Multiplied in 64 bits and then clamped: a rate of 100000 and a strength of 30000 give
      // 3000000000, which is cut to INT32_MAX; a negative product becomes 0.
      const int64_t cost =
          int64_t{parameters->NationValue(NationParameter::ArtilleryResupply, item->nation)} *
          unit->value.strength;
      const auto amount = static_cast<int32_t>(std::clamp<int64_t>(cost, 0, INT32_MAX));
      ReduceArtilleryAmmo(item->nation, amount);
    }
  }
}
