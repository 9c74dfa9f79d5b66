#pragma once
// A side played by the computer opponent without a window, its every action
// handed to a player's core as the A/I menu hands it: moves with their
// objective values, fires with the states of both hexes, the losses and the
// report, melees with theirs. The phase ends as the Turn menu ends it: the
// Commander advances and sends 'p', and the computer whose player then
// commands the side to move runs the phase start and sends its results.

#include <string>

#include "Ai/Control/Control.h"
#include "cvb/PlayModes/HexStateSnapshot.h"
#include "Units/Parameters/ParameterData.h"
#include "tests/cvb/PlayModes/PlayFixture.h"

// What the computer did, by kind.
struct ComputerActions {
  int moves = 0, fires = 0, melees = 0, arrivals = 0;
  // Hexes a move step changed beside the path it reported.
  int besidePath = 0;
};

class ComputerTurn {
 public:
  static constexpr int kMostSteps = 300;

  // The side to move's orders, then its actions of the phase.
  static void PlayPhase(HeadlessPlayer& player, ComputerActions& done) {
    Control& game = *player.game;
    PlayCore& core = player.core;
    game.RebuildAIMaps();
    game.PrimeOrders();
    AIOrder order;
    List<AIOrder> subOrders;
    for (int n = 0; n < kMostSteps && game.PlanQueuedOrders(order, subOrders); ++n) game.PlaceOrders(order, subOrders);
    const bool phaseBased = (game.optionalRules & Forces::kRulePhaseNames) != 0;
    if (!phaseBased || game.phase == MovementPhase) PlaceArrivals(player, done);
    if (phaseBased) {
      if (game.phase == MovementPhase) Moves(player, done);
      if (game.phase == DefensiveFirePhase || game.phase == OffensiveFirePhase) Fires(player, false, done);
      if (game.phase == MeleePhase) Melees(player, done);
    } else {
      Fires(player, true, done);
      Moves(player, done);
      Fires(player, false, done);
      Melees(player, done);
    }
    (void)core;
  }

  // The Commander ends the phase: 'p' to the others, then the advance here.
  static bool AdvanceAsCommander(HeadlessPlayer& player) {
    player.core.SendPhaseAdvance();
    return Advance(player);
  }

  // The phase advance every computer makes, the Commander's and a remote
  // one; the new side's Commander starts the phase and sends its results.
  static bool Advance(HeadlessPlayer& player) {
    Control& game = *player.game;
    const int first = game.parameters->Value(IntParameter::FirstSide);
    const bool fourPhases = (game.optionalRules & (Forces::kRulePhaseNames | Forces::kRuleMarkMelee)) != 0;
    if (game.phase == (fourPhases ? MeleePhase : MovementPhase) && game.side != first) game.SetNations();
    game.ResetMelee();
    player.core.state.ClearDoneMarks(game.side);
    if (!game.AdvancePhase()) return false;
    if (player.core.IsLocalCommander()) StartPhase(player);
    return true;
  }

  static void StartPhase(HeadlessPlayer& player) {
    Control& game = *player.game;
    PlayCore& core = player.core;
    List<HexCoor> changed, trail;
    List<Placement> placements;
    List<int32_t> released, withdrawn;
    const HexStateSnapshot before(game);
    const std::string report = game.StartPhase(changed, trail, placements, released, withdrawn).c_str();
    before.AddChangedHexes(game, changed);
    core.SendWeather();
    core.SendHexList(changed);
    core.SendPlacements(placements);
    core.SendReleases(released);
    core.SendWithdrawals(withdrawn);
    if (!report.empty()) core.SendPhaseReport(report);
  }

 private:
  static void PlaceArrivals(HeadlessPlayer& player, ComputerActions& done) {
    Control& game = *player.game;
    auto& waiting = game.GetReinforcementList(game.side);
    while (waiting.first) {
      List<HexCoor> touched;
      const CharString refusal = game.PlaceArrivalGroup(waiting.first->value, touched);
      if (refusal.Length() != 0 || !touched.first) break;
      waiting.Remove(waiting.first);
      player.core.SendArrivalPlaced(1, touched.first->value);
      for (auto* node = touched.first->next; node; node = node->next) player.core.SendHexUpdate(node->value);
      ++done.arrivals;
    }
  }

  static void Moves(HeadlessPlayer& player, ComputerActions& done) {
    Control& game = *player.game;
    for (int n = 0; n < kMostSteps; ++n) {
      List<HexCoor> path;
      if (game.MoveAI(path).Length() == 0) break;
      HexCoor previous = path.first ? path.first->value : HexCoor();
      for (auto* node = path.first; node; node = node->next) {
        player.core.SendMove(previous, node->value);
        player.core.SendObjectiveValue(node->value);
        previous = node->value;
        ++done.moves;
      }
      for (auto* node = game.ChangedBesidePath().first; node; node = node->next) {
        player.core.SendStackChange(node->value);
        ++done.besidePath;
      }
    }
  }

  static void Fires(HeadlessPlayer& player, bool firstPass, ComputerActions& done) {
    Control& game = *player.game;
    PlayCore& core = player.core;
    for (int n = 0; n < kMostSteps; ++n) {
      CharString report, extra;
      HexCoor firing, target;
      int position = 0;
      game.FireStep(report, firing, target, position, firstPass);
      if (report.Length() == 0) break;
      if (game.IsOnMap(firing.column, firing.row)) core.SendHexState(firing);
      core.SendFire(position, firing, target);
      CharString result;
      game.ExecuteFire(result, firing, target, extra);
      core.SendHexUpdate(firing);
      core.SendHexUpdate(target);
      core.SendCasualtiesAndValues();
      core.SendReport(result.c_str(), target);
      ++done.fires;
    }
  }

  static void Melees(HeadlessPlayer& player, ComputerActions& done) {
    Control& game = *player.game;
    for (int n = 0; n < kMostSteps; ++n) {
      CharString report;
      HexCoor hex;
      game.MeleeStep(report, hex);
      if (report.Length() == 0) break;
      CharString result;
      game.ExecuteMelee(result, hex);
      player.core.SendMelee(hex);
      player.core.SendReport(result.c_str(), hex);
      ++done.melees;
    }
  }
};
