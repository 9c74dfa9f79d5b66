#pragma once
// The topmost rule layer: the turn and phase flow of a battle, the ordered
// processing that runs when a phase starts, starting a battle from a
// scenario and reloading one from text, the status text, the weather, the
// fire tables, the objective points and the victory level. Built on every
// rule layer below.
//
// The layer's work is split by topic: PhaseStart.cpp (advancing, the phase
// start sequence, starting, reloading and resetting a battle), Status.cpp
// (the status line), Weather.cpp, FireTables.cpp, Victory.cpp (objective
// points, owners by turn and the victory level), SiegeSteps.cpp (the siege
// and field-work steps of the movement phase start).

#include <cstdint>
#include <istream>

#include "Units/Isolation/Isolation.h"

class Scenario : public Isolation {
 public:
  Scenario();
  ~Scenario() override;

  // === Phase flow (PhaseStart.cpp) ===

  // Moves to the next side, phase and turn and clears the marks the new
  // phase no longer needs; false (nothing changed) when the battle is over.
  bool AdvancePhase();
  // Runs the steps of the phase now current and returns their joined
  // report. Every hex a step changed goes to `changed`, the hexes routed
  // units ran through to `trail`; the arrivals, releases and withdrawals of
  // a movement phase fill the three lists.
  CharString StartPhase(List<HexCoor>& changed, List<HexCoor>& trail, List<Placement>& placements,
                        List<int32_t>& releasedPositions, List<int32_t>& withdrawnPositions);
  // Starts a new battle from the scenario text; `report` receives the
  // reports of its first arrivals, releases and withdrawals. False when the
  // text cannot be read: the battle that was there stays as it was and the
  // reader's text is in `placementErrors`.
  bool StartScenario(std::istream& in, CharString& report, List<Placement>& placements,
                     List<int32_t>& releasedPositions, List<int32_t>& withdrawnPositions,
                     List<HexCoor>& changed);
  // Reloads the whole battle from scenario or saved-battle text. False, with
  // the reader's text in `errorText`, when it cannot be read: the battle
  // that was there stays as it was.
  bool LoadFromText(std::istream& in, CharString& errorText, bool newGame);
  // Back to an empty battle (hides Forces::Reset, which it calls).
  void Reset();
  // The scenario's title, or its file name when the title is empty.
  CharString DisplayTitle() const;
  // Each nation's artillery pool pays for the guns of its scheduled
  // reinforcements ("Art.Resup." per strength point), never below 0.
  void DeductReinforcementAmmo();

  // === Status, weather, fire tables (Status.cpp, Weather.cpp, FireTables.cpp) ===

  // The date, side and phase, then the light, the visibility and the weather.
  CharString GetStatusText() const override;
  // The weather at the start of a battle: the last of the leading records
  // already due.
  void InitialWeather();
  // Once a turn: every later record due draws for its chance; the last that
  // passes becomes the weather, which so never goes back.
  void UpdateWeather();
  // Soft and hard damage per weapon, load and range step, from the damage
  // curves of the loads at the battle's scale.
  void BuildFireTables();

  // === Objective points and victory (Victory.cpp) ===

  // The objective points of the first side against the other (positive
  // favours the first side).
  int32_t ObjectivePoints() const;
  // Records the holder of every objective for the current turn.
  void SetNations();
  // The objective points plus the loss points: the other side's victory
  // points minus the first side's.
  int32_t VictoryScore() const;
  // The battle's outcome for the first side by the scenario's thresholds:
  // 0 Major Defeat, 1 Minor Defeat, 2 Draw, 3 Minor Victory, 4 Major Victory.
  int VictoryLevel() const;
  // The first side's name and its level ("Draw" alone), as the end of the
  // battle tells it.
  CharString VictoryText() const;

  // Where the next-unit search goes on from; (-1, -1) when it starts afresh.
  HexCoor nextUnitCursor{-1, -1};
  // The file the battle came from; the window sets it when it opens one.
  CharString fileName;

 private:
  // Reads the text into a fresh object first, so that a text that does not
  // read leaves this battle alone; then into this one. `in` stands where
  // the read stopped.
  bool ReadScenarioSafely(std::istream& in, bool newGame);
  // Rest of the movement phase start, after arrivals, releases and withdrawals.
  CharString MovementPhaseSteps(List<HexCoor>& changed, List<HexCoor>& trail,
                                List<CasualtyRecord<MapUnit>>& withdrawnCasualties);
  // The end-of-phase spotting update and the release of spotted fixed units.
  CharString SpottingSteps(List<HexCoor>& changed);
  // Isolation under the siege rules of the scenario: fatigue builds up.
  bool IsSiegeFatigueDue() const;
  int32_t FirstSide() const;
};
