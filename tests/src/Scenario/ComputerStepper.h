#pragma once
// The computer opponent playing the side to move's passes headless, as the
// window's A/I menu will from its timer: movement calls until the empty
// text, fire with FireStep then ExecuteFire, melee with MeleeStep then
// ExecuteMelee, and reaction fire found during automatic moves resolved at
// once through the layer's fireReport call-back. Orders are given by hand
// (StartPhase: every organisation of the side on the map without an order
// gets one of the given type towards the first enemy hex, column by
// column), or by the computer's own planner for a side it plays (PlanOrders:
// the window's planning step, where every order the player would give by
// hand is confirmed as proposed).
//
// Needs no test framework and no window: benchmarks step with it too.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/Phase.h"

class ComputerStepper {
 public:
  ComputerStepper(Control& game, std::string& transcript) : game(game), transcript(transcript) {
    game.fireReport = [this] { ResolveReactionFire(); };
  }
  ~ComputerStepper() { game.fireReport = nullptr; }
  ComputerStepper(const ComputerStepper&) = delete;
  ComputerStepper& operator=(const ComputerStepper&) = delete;

  // Orders by hand for the side's organisations that have none, then the
  // computer opponent's part of a phase start.
  void StartPhase(int32_t orderType) {
    const int side = game.side;
    bool given = false;
    HexCoor target(-1, -1);  // found at the first organisation without an order
    for (const Item* organisation : OrganisationsOnMap(side)) {
      if (game.orderLists.FindOrder(organisation)) continue;
      if (!given) target = FirstEnemyHex(side);
      game.orderLists.AppendOrder(side, AIOrder(organisation, orderType, target,
                                                HexBox(), MapUnit(), HexCoor(), 0, 0));
      given = true;
    }
    if (given) game.RecomputeAreas(side);
    game.RebuildAIMaps();
    game.FinishPhaseStart(CharString());
  }

  // The planning step the A/I menu begins a computer side's work with: the
  // queue worked down the organisation tree; each stop at a leader the
  // player orders by hand is answered with the proposed order and its
  // sub-orders, as confirming the order dialog unchanged would. Answers the
  // number of stops.
  int PlanOrders() {
    int stops = 0;
    AIOrder order;
    List<AIOrder> subOrders;
    while (TimedPlanningCall(order, subOrders)) {
      game.PlaceOrders(order, subOrders);
      ++stops;
    }
    planningStops += stops;
    return stops;
  }

  // Plays one pass of the phase; false when it did not end within the bound.
  bool PlayPass(int maxCalls = 100000) {
    for (int call = 0; call < maxCalls; ++call) {
      if (!Step()) return true;
      ++actions;
    }
    return false;
  }

  int actions = 0;
  int planningStops = 0;
  // Told the steady-clock time of each PlanQueuedOrders call, when set.
  std::function<void(double milliseconds)> planningCallTimed;

 private:
  // One call as the A/I menu makes it; false at the end of the pass.
  bool Step() {
    CharString report;
    switch (game.phase) {
      case MovementPhase: {
        List<HexCoor> changed;
        report = game.MoveAI(changed);
        if (report.Length() == 0) return false;
        Note("move", report);
        for (auto* node = changed.first; node; node = node->next) ReactionFireAt(node->value);
        return true;
      }
      case DefensiveFirePhase:
      case OffensiveFirePhase: {
        HexCoor from, at;
        int position = 0;
        game.FireStep(report, from, at, position, false);
        if (report.Length() == 0) return false;
        Note("fire", report);
        CharString extra, result;
        game.ExecuteFire(result, from, at, extra);
        Note("fire result", result);
        MoveAfterFire(from);
        return true;
      }
      default: {
        HexCoor target;
        game.MeleeStep(report, target);
        if (report.Length() == 0) return false;
        Note("melee", report);
        CharString result;
        game.ExecuteMelee(result, target);
        Note("melee result", result);
        return true;
      }
    }
  }

  // As the window does after a computer unit fired: units that may move
  // and fire step back from the enemy, horse to 4 hexes, others to 2.
  void MoveAfterFire(HexCoor from) {
    if (game.phase != OffensiveFirePhase || !game.IsOnMap(from.column, from.row)) return;
    std::vector<int32_t> positions;
    for (int32_t p = 1; p <= game.UnitsAt(from.column, from.row).Count(); ++p) positions.push_back(p);
    UnitSelection selection(from.column, from.row, positions);
    if (positions.empty() || !game.CanSelectionMoveAndFire(selection)) return;
    const int distance = game.AnySelectedMountedCavalry(selection) ? 4 : 2;
    List<HexCoor> changed;
    const CharString report = game.WithdrawFromEnemy(selection, distance, true, changed);
    if (report.Length() == 0) return;
    Note("move after fire", report);
    for (auto* node = changed.first; node; node = node->next) ReactionFireAt(node->value);
  }

  void ReactionFireAt(HexCoor hex) {
    for (int chain = 0; chain < 8 && game.FindTripFire(hex.column, hex.row); ++chain) {
      ResolveReactionFire();
    }
  }

  void ResolveReactionFire() {
    CharString notes;
    Note("reaction fire", game.ResolveTripFire(notes));
  }

  void Note(const char* what, const CharString& text) {
    transcript += std::string("ai ") + what + ":\n" + text.c_str();
    if (transcript.back() != '\n') transcript += "\n";
  }

  std::vector<const Item*> OrganisationsOnMap(int side) const {
    std::vector<const Item*> found;
    for (int c = 0; c < game.columns; ++c) {
      for (int r = 0; r < game.rows; ++r) {
        if (!game.IsHexOfSide(c, r, side)) continue;
        for (auto* node = game.UnitsAt(c, r).first; node; node = node->next) {
          const Item* organisation = node->value.Organisation();
          if (!organisation || organisation->Kind() >= 5) continue;
          bool known = false;
          for (const Item* seen : found) known = known || seen == organisation;
          if (!known) found.push_back(organisation);
        }
      }
    }
    return found;
  }

  bool TimedPlanningCall(AIOrder& order, List<AIOrder>& subOrders) {
    const auto start = std::chrono::steady_clock::now();
    const bool stopped = game.PlanQueuedOrders(order, subOrders);
    if (planningCallTimed) {
      planningCallTimed(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return stopped;
  }

  HexCoor FirstEnemyHex(int side) const {
    HexCoor best(-1, -1);
    for (int c = 0; c < game.columns && !best.IsValid(); ++c) {
      for (int r = 0; r < game.rows && !best.IsValid(); ++r) {
        if (game.IsHexOfSide(c, r, 1 - side)) best = HexCoor(c, r);
      }
    }
    return best;
  }

  Control& game;
  std::string& transcript;
};
