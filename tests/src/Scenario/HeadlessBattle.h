#pragma once
// A whole battle played without a window: the driver does what the window
// does between the player's orders (places the arrivals, runs reaction fire
// after each move, records the objectives' holders and clears the prepared
// melee at each phase end, advances and starts the phases) and gives the
// orders itself, either by a fixed plan (every stack marches on the nearest
// enemy, fires at the nearest target it may, attacks at even odds or
// better) or at random from a seeded generator, through the same checked
// commands a player has. Clock, week and every generator are pinned, so one
// seed plays one battle.
//
// Everything that happens goes into `transcript`; `problems` collects every
// broken invariant (a combat unit on the map at strength 0 or below, losses
// that shrank, marks a phase change should have cleared).
//
// Needs no test framework: the benchmarks play with it too.

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Clock.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"

class HeadlessBattle {
 public:
  enum class Play { Planned, Random };

  // `schemeRules`: Forces::kRulePhaseNames for the four-phase scheme,
  // Forces::kRuleMarkMelee for movement and melee.
  // `titleCode` names the installed title the battle is played under.
  HeadlessBattle(uint32_t schemeRules, uint32_t seed, Play play = Play::Planned,
                 const char* titleCode = kGameProgramCode)
      : schemeRules(schemeRules), seed(seed), play(play), chooser(seed), ui(scripted) {
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(titleCode));
    // Seeds hold the week of the year: pin it with the day.
    clock.now.year = 2026;
    clock.now.month = 3;
    clock.now.day = 10;
    clock.weekOfYear = 10;
    entropy = seed;
    TripFire::SetEntropySource(&NextEntropy);
  }
  // The title also names the sides for the whole program: the game's own
  // comes back.
  ~HeadlessBattle() {
    TripFire::SetEntropySource(nullptr);
    InstallTitle(TitleIndexOf(kGameProgramCode));
  }
  HeadlessBattle(const HeadlessBattle&) = delete;
  HeadlessBattle& operator=(const HeadlessBattle&) = delete;

  static std::string BundledScenarioText(const std::string& name = "MorrowKeep.scn") {
    std::ifstream in(std::string(VMK_HOME_DIR) + "/Scenarios/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Starts the battle from the scenario text; false when it does not read.
  bool Start(const std::string& scenarioText) {
    SetRandomSeed(seed, false);
    game = Control::Create();
    std::istringstream in(scenarioText);
    CharString report;
    List<Placement> placements;
    List<int32_t> released, withdrawn;
    List<HexCoor> changed;
    if (!game->StartScenario(in, report, placements, released, withdrawn, changed)) return false;
    game->optionalRules = (game->optionalRules & ~kSchemeBits) | schemeRules;
    transcript += "== Start: " + std::string(game->DisplayTitle().c_str()) + "\n";
    NotePhase();
    transcript += report.c_str();
    RememberLosses();
    return true;
  }

  // Starts the battle from a game object already set up as a scenario
  // starts (a generated battle); false for none.
  bool Adopt(std::unique_ptr<Control> made) {
    if (!made) return false;
    SetRandomSeed(seed, false);
    game = std::move(made);
    game->optionalRules = (game->optionalRules & ~kSchemeBits) | schemeRules;
    transcript += "== Start: generated battle\n";
    NotePhase();
    RememberLosses();
    return true;
  }

  // The side to move gives its orders for the phase now current.
  void PlayPhase() {
    switch (game->phase) {
      case MovementPhase:
        PlaceArrivals();
        for (const HexCoor& hex : HexesOfSide(game->side)) MoveStack(hex);
        break;
      case DefensiveFirePhase:
      case OffensiveFirePhase:
        for (const HexCoor& hex : HexesOfSide(game->side)) FireFrom(hex);
        break;
      default:
        for (const HexCoor& hex : MeleeTargets()) AttackHex(hex);
        break;
    }
  }

  // Ends the phase as the window does and starts the next one; false when
  // the battle is over.
  bool NextPhase() {
    if (EndsTurnOfSecondSide()) game->SetNations();
    game->ResetMelee();
    if (!game->AdvancePhase()) return false;
    List<HexCoor> changed, trail;
    List<Placement> placements;
    List<int32_t> released, withdrawn;
    const CharString report = game->StartPhase(changed, trail, placements, released, withdrawn);
    NotePhase();
    transcript += report.c_str();
    CheckPhaseReportOrder(report.c_str());
    CheckPhaseMarks();
    CheckUnits("phase start");
    return true;
  }

  // Plays to the end of the battle, at most `maxPhases` phases; true when
  // the battle ended by itself.
  bool PlayToEnd(int maxPhases = 1000) {
    for (int n = 0; n < maxPhases; ++n) {
      PlayPhase();
      if (!NextPhase()) {
        Finish();
        return true;
      }
    }
    return false;
  }

  // Plays on until the turn is reached (at its first phase); false when the
  // battle ended before.
  bool PlayUntilTurn(int turn) {
    while (game->turn < turn) {
      PlayPhase();
      if (!NextPhase()) {
        Finish();
        return false;
      }
    }
    return true;
  }

  // Saves the battle as text and goes on from a fresh game object that
  // reloads it, as after closing and opening the saved file.
  bool SaveAndReload() {
    const std::string saved = BattleText();
    std::unique_ptr<Control> reloaded = Control::Create();
    std::istringstream in(saved);
    CharString error;
    if (!reloaded->LoadFromText(in, error, false)) {
      problems += "reload failed: " + std::string(error.c_str()) + "\n";
      return false;
    }
    game = std::move(reloaded);
    transcript += "== Saved and reloaded\n";
    return true;
  }

  // Notes the battle's end: objective points, score and victory level.
  void Finish() {
    transcript += "== End: objective points " + std::to_string(game->ObjectivePoints()) +
                  ", score " + std::to_string(game->VictoryScore()) + ", level " +
                  std::to_string(game->VictoryLevel()) + " (" + game->VictoryText().c_str() +
                  ")\n";
  }

  std::string BattleText() const {
    std::ostringstream out;
    game->WriteScenario(out);
    return out.str();
  }

  // The invariants of the units on the map, looked at after a step that
  // someone other than this driver took (the computer's, say).
  void CheckAfter(const std::string& step) { CheckUnits(step); }

  // The battle as far as it went: every event, then the battle's own text.
  std::string FullText() const { return transcript + "== Battle text\n" + BattleText(); }

  // Side, phase, turn, hour and minute of every phase played.
  struct PhaseMoment {
    int side, phase, turn, hour, minute;
    friend bool operator==(const PhaseMoment&, const PhaseMoment&) = default;
  };

  std::unique_ptr<Control> game;
  std::vector<PhaseMoment> phases;
  std::string transcript;
  std::string problems;
  int commandsGiven = 0;
  int commandsRefused = 0;
  // Off, the invariants go unchecked (for timing the game object alone).
  bool checking = true;

 private:
  static constexpr uint32_t kSchemeBits = Forces::kRulePhaseNames | Forces::kRuleMarkMelee;
  // How far the side looks for a target and how many steps a stack marches.
  static constexpr int kFireReach = 8;
  static constexpr int kMarchSteps = 3;

  static uint32_t NextEntropy() {
    entropy = entropy * 1664525u + 1013904223u;
    return entropy;
  }

  void NotePhase() {
    phases.push_back({game->side, game->phase, game->turn, game->hour, game->minute});
    transcript += "== " + std::string(game->GetStatusText().c_str()) + "\n";
  }

  bool EndsTurnOfSecondSide() const {
    const int first = game->parameters->Value(IntParameter::FirstSide);
    const int lastPhase = (game->optionalRules & kSchemeBits) != 0 ? MeleePhase : MovementPhase;
    return game->phase == lastPhase && game->side != first;
  }

  // --- Choosing ---

  bool Chance(int percent) {
    return std::uniform_int_distribution<int>(0, 99)(chooser) < percent;
  }
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(chooser); }

  std::vector<HexCoor> HexesOfSide(int s) const {
    std::vector<HexCoor> hexes;
    for (int c = 0; c < game->columns; ++c) {
      for (int r = 0; r < game->rows; ++r) {
        if (!game->UnitsAt(c, r).IsEmpty() && game->GetHexSide(c, r, false) == s) {
          hexes.emplace_back(c, r);
        }
      }
    }
    return hexes;
  }

  // Enemy hexes within reach, nearest first.
  std::vector<HexCoor> EnemiesNear(HexCoor from, int reach) const {
    std::vector<HexCoor> found;
    for (const HexCoor& hex : HexesOfSide(OtherSide(game->side))) {
      if (HexDistance(from.column, from.row, hex.column, hex.row) <= reach) found.push_back(hex);
    }
    std::stable_sort(found.begin(), found.end(), [from](const HexCoor& a, const HexCoor& b) {
      return HexDistance(from.column, from.row, a.column, a.row) <
             HexDistance(from.column, from.row, b.column, b.row);
    });
    return found;
  }

  std::vector<int32_t> WholeStack(HexCoor hex) const {
    std::vector<int32_t> positions;
    const int count = game->UnitsAt(hex.column, hex.row).Count();
    for (int p = 1; p <= count; ++p) positions.push_back(p);
    return positions;
  }

  // The whole stack by plan; at random some of it, now and then all.
  std::vector<int32_t> ChooseUnits(HexCoor hex) {
    std::vector<int32_t> all = WholeStack(hex);
    if (play == Play::Planned || all.empty() || Chance(40)) return all;
    std::vector<int32_t> some;
    for (int32_t p : all) {
      if (Chance(50)) some.push_back(p);
    }
    if (some.empty()) {
      const int one = Pick(static_cast<int>(all.size()));
      some.push_back(all[static_cast<std::size_t>(one)]);
    }
    return some;
  }

  // --- Orders ---

  static std::string HexText(HexCoor hex) {
    return " (" + std::to_string(hex.column) + ", " + std::to_string(hex.row) + ")";
  }

  // Runs the command; a command that refuses must leave the battle as it
  // was, but for the one partial effect the move rules keep (units that the
  // gate check let through before a later check refused keep their mark).
  template <typename Command>
  CharString Guarded(Command command) {
    if (!checking) return command();
    const std::string before = BattleText();
    game->lastOutcome = Move::CommandOutcome::Done;
    const CharString refusal = command();
    const bool partly = game->lastOutcome == Move::CommandOutcome::PartlyDone;
    const std::string after = BattleText();
    if (refusal.Length() != 0 && !partly && after != before) {
      Problem("refused \"" + std::string(refusal.c_str()) + "\" changed the battle: " +
              FirstDifference(before, after));
    }
    return refusal;
  }

  // The first line that differs, as it was and as it is.
  static std::string FirstDifference(const std::string& before, const std::string& after) {
    std::istringstream a(before), b(after);
    std::string lineA, lineB;
    while (std::getline(a, lineA) && std::getline(b, lineB)) {
      if (lineA != lineB) return "\"" + lineA + "\" became \"" + lineB + "\"";
    }
    return "lengths differ";
  }

  void Record(const std::string& order, const CharString& refusal, const std::string& report) {
    ++commandsGiven;
    transcript += order;
    if (refusal.Length() != 0) {
      ++commandsRefused;
      transcript += ": refused: " + std::string(refusal.c_str()) + "\n";
      return;
    }
    transcript += "\n" + report;
    if (!report.empty() && report.back() != '\n') transcript += "\n";
  }

  void PlaceArrivals() {
    List<Forces::ArrivedGroup>& waiting = game->GetReinforcementList(game->side);
    for (auto* node = waiting.first; node;) {
      auto* next = node->next;
      List<HexCoor> touched;
      const CharString refusal =
          Guarded([&] { return game->PlaceArrivalGroup(node->value, touched); });
      Record("place arrivals" + HexText(node->value.hex), refusal, "");
      if (refusal.Length() == 0) waiting.Remove(node);
      CheckUnits("placement");
      node = next;
    }
  }

  // The stack marches on the nearest enemy (at random: anywhere, or stands),
  // a step at a time while each step is allowed.
  void MoveStack(HexCoor hex) {
    if (game->UnitsAt(hex.column, hex.row).IsEmpty()) return;
    if (play == Play::Random && Chance(25)) {
      RandomUnitCommand(hex);
      return;
    }
    const std::vector<HexCoor> enemies = EnemiesNear(hex, game->columns + game->rows);
    if (play == Play::Planned && (enemies.empty() ||
        HexDistance(hex.column, hex.row, enemies[0].column, enemies[0].row) <= 1)) {
      return;
    }
    UnitSelection selection(hex.column, hex.row, ChooseUnits(hex));
    const int steps = play == Play::Planned ? kMarchSteps : 1 + Pick(kMarchSteps);
    for (int step = 0; step < steps; ++step) {
      HexCoor to;
      if (!NextStep(selection, enemies, to)) return;
      std::string message;
      CharString ladderReport;
      const HexCoor from(selection.column, selection.row);
      const CharString refusal = Guarded(
          [&] { return game->CommandMove(selection, to.column, to.row, message, ladderReport); });
      Record("move" + HexText(from) + " to" + HexText(to), refusal,
             message + ladderReport.c_str());
      CheckUnits("move");
      if (refusal.Length() != 0) return;
      ReactionFire(to);
      if (game->UnitsAt(to.column, to.row).IsEmpty()) return;
      selection.column = to.column;
      selection.row = to.row;
    }
  }

  bool NextStep(const UnitSelection& selection, const std::vector<HexCoor>& enemies, HexCoor& to) {
    DirectionSet direction;
    if (play == Play::Random) {
      direction = DirectionSet::FromIndex(Pick(6));
    } else {
      if (enemies.empty()) return false;
      DirectionSet secondary;
      HexDirectionTo(selection.column, selection.row, enemies[0].column, enemies[0].row,
                     direction, secondary);
    }
    return NeighbourHex(direction, selection.column, selection.row, to, game->columns, game->rows);
  }

  // A formation, facing, stacking or field-work order instead of a move.
  void RandomUnitCommand(HexCoor hex) {
    UnitSelection selection(hex.column, hex.row, ChooseUnits(hex));
    std::string report;
    CharString refusal;
    std::string order;
    const int choice = Pick(10);
    static const char* const kOrders[] = {
        "change formation", "turn clockwise", "skirmish", "charge", "to top of stack",
        "build breastworks", "archer stakes", "deploy ladders", "sap", "repair"};
    const DirectionSet side = DirectionSet::FromIndex(Pick(6));
    order = kOrders[choice];
    refusal = Guarded([&] {
      switch (choice) {
        case 0: return game->CommandChangeFormation(selection, report);
        case 1: return game->CommandTurnClockwise(selection);
        case 2: return game->CommandChangeSkirmish(selection);
        case 3: return game->CommandChangeToCharging(selection, report);
        case 4: return game->CommandToTopOfStack(selection);
        case 5: return game->CommandConstructBreastworks(selection, side);
        case 6: return game->CommandUseArcherStakes(selection);
        case 7: return game->CommandDeployLadders(selection, side);
        case 8: return game->CommandApplySapper(selection, report, side);
        default: return game->CommandRepair(selection);
      }
    });
    Record(order + HexText(hex), refusal, report);
    CheckUnits(order);
    if (refusal.Length() == 0) ReactionFire(hex);
  }

  // As the window does after a changed hex: each prepared fire is carried
  // out, and the enemy is asked again.
  void ReactionFire(HexCoor hex) {
    CharString notes;
    for (int chain = 0; chain < 8 && game->FindTripFire(hex.column, hex.row); ++chain) {
      const CharString report = game->ResolveTripFire(notes);
      transcript += "reaction fire at" + HexText(hex) + "\n" + report.c_str();
      if (transcript.back() != '\n') transcript += "\n";
      CheckUnits("reaction fire");
    }
  }

  void FireFrom(HexCoor hex) {
    if (game->UnitsAt(hex.column, hex.row).IsEmpty()) return;
    if (play == Play::Random && !Chance(60)) return;
    std::vector<HexCoor> targets = EnemiesNear(hex, kFireReach);
    if (targets.empty()) return;
    if (play == Play::Random) std::shuffle(targets.begin(), targets.end(), chooser);
    for (const HexCoor& target : targets) {
      std::vector<int32_t> positions = ChooseUnits(hex);
      const int count = static_cast<int>(positions.size());
      if (!game->CheckFireCommand(hex.column, hex.row, target.column, target.row,
                                  positions.data(), count, true)) {
        continue;
      }
      const CharString refusal = Guarded([&] {
        return game->FireRefusalText(hex.column, hex.row, target.column, target.row,
                                     positions.data(), count);
      });
      std::string report;
      if (refusal.Length() == 0) {
        CharString notes;
        report = game->ResolveFire(hex.column, hex.row, target.column, target.row,
                                   positions.data(), count, 1, notes).c_str();
        report += notes.c_str();
      }
      Record("fire" + HexText(hex) + " at" + HexText(target), refusal, report);
      CheckUnits("fire");
      return;
    }
  }

  // Enemy hexes next to a hex of the side to move, in map order.
  std::vector<HexCoor> MeleeTargets() const {
    std::vector<HexCoor> targets;
    for (const HexCoor& hex : HexesOfSide(OtherSide(game->side))) {
      if (!OwnNeighbours(hex).empty()) targets.push_back(hex);
    }
    return targets;
  }

  std::vector<HexCoor> OwnNeighbours(HexCoor hex) const {
    std::vector<HexCoor> own;
    for (int d = 0; d < 6; ++d) {
      HexCoor next;
      if (!NeighbourHex(DirectionSet::FromIndex(d), hex.column, hex.row, next, game->columns,
                        game->rows)) {
        continue;
      }
      if (!game->UnitsAt(next.column, next.row).IsEmpty() &&
          game->GetHexSide(next.column, next.row, false) == game->side) {
        own.push_back(next);
      }
    }
    return own;
  }

  void AttackHex(HexCoor target) {
    if (game->UnitsAt(target.column, target.row).IsEmpty()) return;
    if (play == Play::Random && !Chance(50)) return;
    game->ResetMelee();
    CharString refusal =
        Guarded([&] { return game->SetDefendingHex(target.column, target.row); });
    if (refusal.Length() != 0) {
      Record("melee at" + HexText(target), refusal, "");
      return;
    }
    for (const HexCoor& from : OwnNeighbours(target)) {
      std::vector<int32_t> positions = ChooseUnits(from);
      const CharString added = Guarded([&] {
        return game->AddAttackers(from.column, from.row, positions.data(),
                                  static_cast<int>(positions.size()));
      });
      if (added.Length() != 0) Record("attack from" + HexText(from), added, "");
    }
    refusal = Guarded([&] { return game->CheckMeleeSetup(); });
    int code = 0;
    std::string odds;
    if (refusal.Length() == 0) {
      odds = game->DescribeOdds(code).c_str();
      const bool attack = play == Play::Planned ? code >= 0 : code != -4;
      if (!attack) {
        transcript += "no melee at" + HexText(target) + ": " + odds + "\n";
        game->ResetMelee();
        return;
      }
    }
    std::string report;
    if (refusal.Length() == 0) report = odds + "\n" + game->ExecuteMelee().c_str();
    Record("melee at" + HexText(target), refusal, report);
    game->ResetMelee();
    CheckUnits("melee");
  }

  // --- Invariants ---

  void RememberLosses() {
    for (int k = 0; k < kLossClassCount; ++k) {
      for (int s = 0; s < 2; ++s) losses[k][s] = game->losses[k][s];
    }
  }

  void Problem(const std::string& what) {
    problems += "turn " + std::to_string(game->turn) + " side " + std::to_string(game->side) +
                " phase " + std::to_string(game->phase) + ": " + what + "\n";
  }

  void CheckUnits(const std::string& after) {
    if (!checking) return;
    for (int c = 0; c < game->columns; ++c) {
      for (int r = 0; r < game->rows; ++r) {
        for (auto* node = game->UnitsAt(c, r).first; node; node = node->next) {
          const MapUnit& unit = node->value;
          if (unit.item->Kind() == kUnitKind && unit.strength <= 0) {
            Problem("after " + after + ": " + std::string(unit.item->name.c_str()) +
                    " at strength " + std::to_string(unit.strength) + HexAtText(c, r));
          }
        }
      }
    }
    for (int k = 0; k < kLossClassCount; ++k) {
      for (int s = 0; s < 2; ++s) {
        if (game->losses[k][s] < losses[k][s]) Problem("after " + after + ": losses shrank");
        losses[k][s] = game->losses[k][s];
      }
    }
  }

  // What a phase change clears, looked at right after the phase start.
  void CheckPhaseMarks() {
    if (!checking) return;
    const int phase = game->phase;
    for (int c = 0; c < game->columns; ++c) {
      for (int r = 0; r < game->rows; ++r) {
        if (phase == MovementPhase && game->hexState.At(c, r) != 0) {
          Problem("hex state left" + HexAtText(c, r));
        }
        for (auto* node = game->UnitsAt(c, r).first; node; node = node->next) {
          const MapUnit& unit = node->value;
          const int unitSide = NationSide(unit.item->nation);
          const bool toMove = unitSide == game->side;
          if ((phase == MovementPhase || phase == OffensiveFirePhase) &&
              (unit.flags & UnitFlags::HasMeleed)) {
            Problem("meleed mark left" + HexAtText(c, r));
          }
          if (phase != MeleePhase && toMove && (unit.flags & UnitFlags::HasFired)) {
            Problem("fired mark left" + HexAtText(c, r));
          }
          if (phase != MeleePhase && !toMove && (unit.flags & UnitFlags::Acted)) {
            Problem("acted mark left" + HexAtText(c, r));
          }
        }
      }
    }
  }

  // The step headers of a phase report come in the order the steps run.
  void CheckPhaseReportOrder(const std::string& report) {
    if (!checking) return;
    static const std::vector<std::pair<const char*, int>> kSteps = {
        {"***** Reinforcements have arrived *****", 0},
        {"***** Units that have been released *****", 1},
        {"***** Units that have been fixed *****", 1},
        {"*** Withdrawal", 2},
        {"*** Other withdrawals", 2},
        {"*** Units that have been withdrawn ***", 2},
        {"***** The following units are isolated *****", 3},
        {" units undisordered out of ", 4},
        {" units rallied out of ", 5},
        {" units recovered all fatigue out of ", 6},
        {" units routed out of ", 7},
        {" units resupplied out of ", 8},
        {"***** Leaders that have been replaced *****", 9},
        {"**** Units constructed breastworks ****", 10},
        {"**** Units used archer stakes ****", 11},
        {"**** Current weather does not permit", 11},
        {"Unmanned enemy ladder", 12},
        {"**** Units repairing bridges / fort wall ****", 13},
        {"Bridge damage", 14},
        {" from Sapper", 14},
        {" batteries setup out of ", 15},
        {" batteries recrewed out of ", 16},
    };
    int reached = -1;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
      for (const auto& [marker, rank] : kSteps) {
        if (line.find(marker) == std::string::npos) continue;
        if (rank < reached) Problem("report out of order at \"" + line + "\"");
        reached = std::max(reached, rank);
        break;
      }
    }
  }

  const uint32_t schemeRules;
  const uint32_t seed;
  const Play play;
  std::mt19937 chooser;
  int32_t losses[kLossClassCount][2] = {};
  FixedClock clock;
  ScopedClock pinned{clock};
  ScriptedUi scripted;
  ScopedUi ui;
  static inline uint32_t entropy = 0;
};
