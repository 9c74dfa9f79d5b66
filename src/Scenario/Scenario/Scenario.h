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
// points, owners by turn and the victory level).
//
// SiegeSteps.cpp: the siege and field-work steps of the movement phase;
// NextUnit.cpp: the search for the next hex with something to do;
// OrgLocations.cpp: where organisations stand, for the window and the script
// overlay.

#include <cstdint>
#include <istream>
#include <vector>

#include "Base/Date.h"
#include "Scenario/Scenario/OrgExtent.h"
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
  // After the battle file read the scenario text: the fort list and fire
  // tables, as LoadFromText builds them.
  bool ReadAfterScenario(std::istream& in, bool savedBattle) override;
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

  // The file the battle came from; the window sets it when it opens one.
  CharString fileName;

  // --- Siege and field-work steps of the movement phase -----------------
  // Each returns its own report text (empty when it has nothing to say) and
  // adds every hex it changed to `changed`.
  CharString BuildBreastworks(List<HexCoor>& changed);
  // (The unit command of the same name, below, gives the stakes order.)
  using Move::UseArcherStakes;
  CharString UseArcherStakes(List<HexCoor>& changed);
  CharString ClearUnmannedLadders(List<HexCoor>& changed);
  CharString RepairStructures(List<HexCoor>& changed);
  CharString SapperAndBridgeDamage(List<HexCoor>& changed);
  CharString SetUpBatteries(List<HexCoor>& changed);
  CharString RecrewBatteries(List<HexCoor>& changed);

  // --- Next and previous unit to act ------------------------------------
  // The next (previous) hex, in map order from the last one found, where the
  // side to move still has something to do in this phase; (-1, -1) at the
  // end of the map, after which the search starts again. `moveMode` is the
  // window's move mode (the movement phase then looks for unmoved units
  // rather than units that may fire).
  HexCoor NextUnitHex(bool moveMode);
  HexCoor PreviousUnitHex(bool moveMode);
  // Where the search resumes; (-1, -1) to start from the beginning. Every
  // phase change, battle start, reload and reset clears it.
  HexCoor nextUnitCursor{-1, -1};

  // --- Organisation locations and the script overlay --------------------
  // True when `organisation` is null or some unit of the hex belongs to it.
  bool HexHasOrgUnit(int column, int row, const Item* organisation) const;
  // The mean hex of the organisation's units; see OrgLocations.cpp.
  HexCoor OrgCentreHex(const Item* organisation) const;
  // One entry per organisation the script's orders name, in order.
  void CollectScriptOrgs(int script, List<OrgExtent>& list) const;
  void AddScriptOrg(const Item* organisation, List<OrgExtent>& list) const;
  // Widens the entries over the units on the map and those still to arrive.
  void ResolveScriptOrgs(List<OrgExtent>& list) const;
  // The leader hex of the organisation's entry, else the centre of its box;
  // (-1, -1) when the list has none.
  HexCoor FindScriptOrgHex(const Item* organisation, const List<OrgExtent>& list) const;
  // The destination of the latest earlier order of the script for the
  // order's organisation or one above it; (-1, -1) when none.
  HexCoor ScriptEntryHex(int script, const ScriptOrder& order) const;
  // The date of the next later such order, at most 1 January 1850, 12:00
  // (that date when none): when the order's marker stops showing.
  Date ScriptEntryDate(int script, const ScriptOrder& order) const;

  // Pieces of the next-unit search: the cursor's steps in map order and the
  // tests of each phase.
  void CursorForward();
  void CursorBack();
  bool HexHasSomethingToDo(HexCoor hex, bool moveMode);
  bool HexHasUnmovedUnit(int column, int row);
  bool HexHasFireCandidate(int column, int row);
  bool HexHasMeleeCandidate(int column, int row);
  // Some enemy hex within the unit's range (and one hex) is a target it may
  // fire at from the hex.
  bool HasTargetInBox(const MapUnit& unit, int column, int row);

  // Pieces of the siege steps, for their tests.
  bool FinishesBreastworks(const MapUnit& unit) const;
  bool WeatherForbidsStakes() const;
  bool StakesOrderSucceeds(const MapUnit& unit) const;
  CharString RepairHex(int column, int row, List<HexCoor>& changed);

  // The editor's check of the first AI script (AIOrderCheck.cpp): one line
  // per combat unit of a nation with posture "NO" that no order of the
  // first script covers, a scheduled one marked "*"; empty when none.
  CharString CheckAIOrders() const;
  // An order of the first script names the unit's organisation, one above
  // it, or (an order for a leader or unit) the unit's own item. Without
  // scripts every unit is covered.
  bool IsCoveredByScript(const MapUnit& unit) const;

  // The editor's Restore Units (RestoreUnits.cpp): every unit on the map and
  // in the schedule back to full strength, less what its detached skirmisher
  // and squadron parts hold; a unit in extended line keeps half in each hex.
  void RestoreUnits();

 private:
  // Reads the text into a fresh object first, so that a text that does not
  // read leaves this battle alone; then into this one. `in` stands where
  // the read stopped.
  bool ReadScenarioSafely(std::istream& in, bool newGame);
  // What a reloaded battle derives from its text, never saved.
  void RebuildAfterRead();
  // Rest of the movement phase start, after arrivals, releases and withdrawals.
  CharString MovementPhaseSteps(List<HexCoor>& changed, List<HexCoor>& trail,
                                List<CasualtyRecord<MapUnit>>& withdrawnCasualties);
  // The end-of-phase spotting update and the release of spotted fixed units.
  CharString SpottingSteps(List<HexCoor>& changed);
  // Isolation under the siege rules of the scenario: fatigue builds up.
  bool IsSiegeFatigueDue() const;
  int32_t FirstSide() const;

  void StopBuildingBreastworks(int column, int row, DirectionSet sides);
  // Plants the stakes across the unit's front, or pulls them up when they
  // stand there; the unit's report line.
  CharString PlantOrPullStakes(const MapUnit& unit, int column, int row);
  bool IsLadderAbandoned(HexCoor foot, HexCoor wall, int owner) const;
  CharString DamageRandomBridge(List<HexCoor>& changed, bool& bridgeHit);
  CharString SapperDamage(MapUnit& sapper, int column, int row, List<HexCoor>& changed);
  bool HasCrewAtHand(int column, int row) const;
  void WidenScriptOrgs(const MapUnit& unit, HexCoor hex, List<OrgExtent>& list) const;
  std::vector<const ScriptOrder*> OrdersOver(int script, const ScriptOrder& order) const;
};
