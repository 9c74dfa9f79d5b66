#pragma once
// Checks and carries out moves and unit commands, and from here upwards the
// game object is the graph that the path solver searches. Built on the
// movement costs of Count and the stack operations of Changes.
//
// The layer's work is split by topic: Move.cpp (the virtual operations, the
// graph and the callbacks), MoveChecks.cpp (whether a one-hex move is
// allowed, in the fixed order of its checks), FortMoveChecks.cpp (the fort
// rules among them), MoveQueries.cpp (overrun and push-back predicates and
// the distance to the nearest force, which the checks and the moves share),
// MoveExecution.cpp (carrying a move out: costs, zones of control, the
// refusals only the move itself knows), StepDisorder.cpp (the disorder a
// step causes and the seeded threat checks), Overrun.cpp (what a selection
// takes when it rides over a hex), SelectionUtilities.cpp, then the unit
// commands: FormationCommands.cpp, UnitCommands.cpp (facing, stack order,
// engineering) and Placement.cpp (arrivals and removal). MoveSupport.h
// holds the names the files share.
//
// Refusals: every check writes exactly one text into `refusalText` when it
// refuses and leaves it alone when it passes; the first failing check wins.
// A refused move changes nothing in the battle, except the selection's
// count, which trimming may shorten, the passed-gate marks, a charge that
// halts and a failed movement threat check: those say PartlyDone.

#include <memory>
#include <string>
#include <vector>

#include "Units/Count/Count.h"
#include "Units/MicroPather/MicroPather.h"
#include "Units/Move/PathSearch.h"

class Move : public Count, public micropather::Graph {
 public:
  // Called with the hex a unit left and the hex it entered.
  using UnitMovedCallback = Callbackk2<HexCoor, HexCoor>;

  Move();
  ~Move() override;

  // The cost of one step between adjacent hexes; 0 when it cannot be taken.
  virtual int StepCost(HexCoor from, HexCoor to);
  // The factor by which a hex distance becomes a path cost estimate.
  virtual int CostFactor() const;
  // Finds a path from start to end and appends its hexes, start first; answers
  // the number of steps, or -1 when there is none. `cost` is the ceiling on
  // entry (0 for none) and the path's cost on return.
  virtual int FindPath(HexCoor start, HexCoor end, List<HexCoor>& path, int& cost, bool useSolver,
                       int searchKind, int pathMode, bool onWall, int budgetMs);
  // The hex to which the selected units of the hex retreat; (-1, -1) for none.
  virtual HexCoor ChooseRetreatHex(int column, int row, const int* positions, int count,
                                   bool toward, bool onWall, bool sameItem);
  // A further check of a move that higher layers may add.
  virtual bool ExtraMoveCheck();

  float EstimateCost(unsigned stateFrom, unsigned stateTo) override;
  void NeighbourCosts(unsigned state, micropather::StateCostVector& neighbours) override;
  void DescribeState(unsigned state) override;

  // === Step costs of the path searches (PathStepCosts.cpp); 0 = impassable ===

  // Own hexes: stacking, counters, nations, formations and the computer's
  // crowding limits; then PathStepFilter.
  int PathStepCost(HexCoor from, HexCoor to, const PathSearch& search);
  // Enemy hexes, zones of control and charges; then TerrainStepCost.
  int PathStepFilter(HexCoor from, HexCoor to, const PathSearch& search);
  // Blocked ground, water, fort passages and the mover's class cost.
  int TerrainStepCost(HexCoor from, HexCoor to, const PathSearch& search);
  // The part of TerrainStepCost that reads the ground and the mover's class
  // alone: blocked ground, ships, water, bridges, fords, boats and the class
  // cost of the step (both hexes on the map).
  int GroundStepCost(HexCoor from, HexCoor to, const PathSearch& search);
  // GroundStepCost as kept by the path layer; priced afresh here.
  virtual int KeptGroundStepCost(HexCoor from, HexCoor to, const PathSearch& search);
  // Not into open water, not across an impassable hexside, not disordering
  // for the class of unit (search kinds 0 to 9).
  bool IsStepOrderlyForKind(HexCoor from, HexCoor to, int kind) const;
  bool DoesStepDisorderClass(HexCoor from, HexCoor to, int kind, bool byRoad) const;

  // === Movement checks (MoveChecks.cpp, FortMoveChecks.cpp) ===

  // Whether the selection may step into the adjacent hex; on false
  // `refusalText` holds the reason. May shorten the selection to the
  // stacking and counter limits first.
  bool CheckMove(UnitSelection& selection, int toColumn, int toRow);
  // The checks of each selected unit for a step in the direction.
  bool CheckUnitsMove(const UnitSelection& selection, DirectionSet direction);
  // The state checks moves and formation changes share.
  bool CheckUnitCanMove(const MapUnit& unit);
  // Keeps the leading part of the selection that fits the stacking and
  // counter limits; the first combat unit always fits, leaders always stay.
  void TrimSelectionToLimits(UnitSelection& selection) const;
  // Checks a move of ships and, when it passes, carries it out.
  bool MoveShips(UnitSelection& selection, int toColumn, int toRow);
  // The units left behind are leaders only (at least one of them).
  bool LeavesOnlyLeadersBehind(const UnitSelection& selection) const;
  // In the offensive fire phase: every selected combat unit may move after firing.
  bool CanSelectionMoveAndFire(const UnitSelection& selection) const;

  // === Overrun, push-back and nearby forces (MoveQueries.cpp) ===

  // The destination is held by the enemy of the side to move and holds
  // nothing but uncrewed guns, leaders and wagons; the selection has non-leaders.
  bool IsOverrunTarget(const UnitSelection& selection, int toColumn, int toRow) const;
  bool CanSelectionOverrun(const UnitSelection& selection, int toColumn, int toRow) const;
  // Charging horse may ride over guns in the open.
  bool CanChargeOverrun(const UnitSelection& selection, int toColumn, int toRow) const;
  bool CanOverrun(const UnitSelection& selection, int toColumn, int toRow) const;
  // The selected formed infantry facing the destination, disordered at a third.
  int PushBackStrength(const UnitSelection& selection, int toColumn, int toRow) const;
  // Under "Push Skirmishers": a weak screen of skirmishers in the open gives way.
  bool CanPushBackSkirmishers(int strength, int toColumn, int toRow) const;
  // The retreat rules name a hex the units of the hex could go to.
  bool HasRetreatHex(int column, int row);
  bool IsPushBackPossible(const UnitSelection& selection, int toColumn, int toRow);
  // Hexes from the hex to the nearest hex of the side with combat strength
  // within the limit (the excluded hex left out); the limit when none. In
  // fort mode a hex faced by a neighbouring tower counts for nobody and a
  // fort structure for its holder on the wall.
  int DistanceToNearestForce(int column, int row, int side, int limit, bool fortMode,
                             int excludedColumn, int excludedRow) const;

  // The text of the last refusal of any check of this layer.
  CharString refusalText;

  // Takes ownership of the unit-moved callback (null removes it).
  void SetUnitMovedCallback(std::unique_ptr<UnitMovedCallback> callback);
  // Tells the window, synchronously, that a unit went from one hex to another.
  void NotifyUnitMoved(HexCoor from, HexCoor to);

  // === Carrying out moves (MoveExecution.cpp) ===

  // Carries out one step of the selection into the adjacent hex with every
  // rule of a move; false with `refusalText` set when it is refused. The
  // message receives what an overrun took or why a charge stopped, the
  // ladder report which enemy ladders broke. The selection names the moved
  // units at the destination afterwards (it may have been trimmed).
  bool MoveSelection(UnitSelection& selection, int toColumn, int toRow, std::string& message,
                     CharString& ladderReport);
  // MoveSelection as a command: "" when done, else the refusal text.
  CharString CommandMove(UnitSelection& selection, int toColumn, int toRow, std::string& message,
                         CharString& ladderReport);
  // Moves one unit to an adjacent hex for other rules (retreats, advances,
  // the partner half of a column of march), with its cost and the callback.
  void TransferUnit(int fromColumn, int fromRow, int toColumn, int toRow,
                    ListNode<MapUnit>* unit) override;
  // Charges the selected units (one unit) for a step in the direction,
  // disordering those the step disorders.
  void ChargeMoveCost(const UnitSelection& selection, DirectionSet direction);
  void ChargeUnitMoveCost(int column, int row, DirectionSet direction, MapUnit& unit);
  // Every selected unit has spent its whole allowance.
  void EndMovement(const UnitSelection& selection);
  // Charging horse meeting stronger skirmishers among the guns halts: their
  // movement ends and the message says so; false when it stopped.
  bool CheckChargeStop(const UnitSelection& selection, int toColumn, int toRow,
                       std::string& message);
  // Skirmishers alone, or a selection with disordered foot, may not step into
  // open ground that enemy horse could ride into.
  bool IsStoppedByEnemyCavalry(const UnitSelection& selection, int toColumn, int toRow) const;
  // An overrun whose selected non-leaders all have movement left.
  bool CanOverrunWithMovementLeft(const UnitSelection& selection, int toColumn, int toRow) const;
  // The push-back is possible and the move itself would pass its checks.
  bool CanPushBackMove(const UnitSelection& selection, int toColumn, int toRow);
  // The selection may step there under the move rules and every selected
  // non-leader has movement left.
  bool CanStepWithMovementLeft(const UnitSelection& selection, int toColumn, int toRow);

  // === Disorder of a step and threat checks (StepDisorder.cpp) ===

  // The step disorders the unit (rough ground, obstacles, breaches, stakes,
  // a line on the march); the line's chance draws from the plain generator.
  bool DoesStepDisorderUnit(HexCoor from, HexCoor to, const MapUnit& unit, bool byRoad) const;
  // The disorder rule for units retreats and advances move.
  void DisorderMovedUnits(HexCoor from, HexCoor to, const UnitSelection& selection);
  // Entering the hex (taking the step) disorders: obstacles always, rough
  // ground when asked or under "Column Movement Restriction".
  bool IsDisorderingHex(int column, int row, bool variant, bool asked) const;
  bool IsDisorderingStep(HexCoor from, HexCoor to, bool variant, bool asked) const;
  // Under "Line Movement Restriction" a unit in line may fall out of order.
  bool LineMovementDisorderDraw(const MapUnit& unit) const;
  // Skirmishers and mounted horse in one hex get in each other's way.
  void DisorderMixedSkirmishHex(int column, int row);
  // Seeded threat checks of the selected units at the hex; false when some
  // unit failed with a consequence, whose lines the report receives.
  bool ThreatCheck(int column, int row, bool halved, const UnitSelection& selection,
                   std::string& report);
  bool FullThreatCheck(int column, int row, const UnitSelection& selection, std::string& report);
  bool ChargeThreatCheck(int column, int row, const UnitSelection& selection,
                         std::string& report);
  bool UnitThreatCheck(int column, int row, MapUnit& unit, bool halved, std::string& report);

  // === Overruns and captures (Overrun.cpp) ===

  // Takes the hex: leaders and wagons captured, guns kept as captured pieces,
  // the rest eliminated; the message lists what was taken.
  void OverrunHex(int column, int row, std::string& message, int capturingNation);
  // The same without the guns' case, for stacks that find no retreat.
  void EliminateHexUnits(int column, int row, int capturingNation);
  using Replace::EliminateHexUnits;
  // The wagon changes hands at half strength; false when the nation has no
  // supply item.
  bool CaptureSupply(MapUnit& wagon, int column, int row, int capturingNation);

  // === Selection utilities (SelectionUtilities.cpp) ===

  // Sets or clears the temporary selection mark of the selected units.
  void MarkSelection(const UnitSelection& selection, bool on);
  // Drops positions that no longer name a unit.
  void CompactSelection(UnitSelection& selection) const;
  void DropLeadersFromSelection(UnitSelection& selection) const;
  // The first unit with the highest item kind; null for none.
  MapUnit* HighestKindInHex(int column, int row);
  MapUnit* HighestKindSelected(const UnitSelection& selection);
  // Appends the positions of the leaders on top of the stack and of the
  // first unit below them.
  void SelectTopLeadersAndUnit(int column, int row, std::vector<int32_t>& positions) const;

  // === Formation commands (FormationCommands.cpp) ===
  // Each check refuses with one text in a fixed order; each executor runs
  // its check, the threat check where spotted enemies are near, the cost
  // and the change; each Command wrapper answers "" or the refusal text.

  using Changes::ChangeColumnOfMarch;
  using Changes::ChangeExtendedLine;
  using Changes::ChangeFormation;
  using Changes::ChangeOpenOrder;
  using Changes::ChangeSkirmish;

  // Change Formation: line and travel formation, towers and ladders manned.
  bool CheckFormation(const UnitSelection& selection);
  bool ChangeFormation(UnitSelection& selection, std::string& report);
  CharString CommandChangeFormation(UnitSelection& selection, std::string& report);
  bool CheckBlock(const UnitSelection& selection);
  bool ChangeBlock(UnitSelection& selection, std::string& report);
  CharString CommandChangeBlock(UnitSelection& selection, std::string& report);
  bool CheckOpenOrder(const UnitSelection& selection);
  bool ChangeOpenOrder(UnitSelection& selection, std::string& report);
  CharString CommandChangeOpenOrder(UnitSelection& selection, std::string& report);
  // Extended line in two steps: the check, then (after the window chose a
  // flank hex; none to fold an extended unit back) the change.
  bool CheckExtendedLine(const UnitSelection& selection);
  bool CheckExtendedLineFlank(const UnitSelection& selection, int flankColumn, int flankRow);
  bool ChangeExtendedLine(UnitSelection& selection, HexCoor flank, std::string& report);
  CharString CommandChangeExtendedLine(const UnitSelection& selection);
  CharString CommandApplyExtendedLine(UnitSelection& selection, HexCoor flank,
                                      std::string& report);
  bool CheckCharge(const UnitSelection& selection);
  bool ChangeToCharging(UnitSelection& selection, std::string& report);
  CharString CommandChangeToCharging(UnitSelection& selection, std::string& report);
  // Skirmishers (infantry) and squadrons (cavalry) go out or come back.
  bool CheckSkirmishChange(const UnitSelection& selection);
  bool CheckSkirmisherChange(const MapUnit& unit);
  bool ChangeSkirmish(UnitSelection& selection);
  CharString CommandChangeSkirmish(UnitSelection& selection);
  // Column of march; with leaders selected a person is asked whether their
  // whole division or brigade goes into column (Yes) or out of it (No).
  bool CheckColumnOfMarch(const UnitSelection& selection);
  bool CheckColumnOfMarchUnit(const MapUnit& unit);
  bool ChangeColumnOfMarch(UnitSelection& selection, std::string& report, bool& organisationWide);
  bool ChangeOrganisationColumnOfMarch(const Item* organisation, bool intoColumn,
                                       std::string& report);
  CharString CommandChangeColumnOfMarch(UnitSelection& selection, std::string& report);

  // === Facing, stacking-order and engineering commands (UnitCommands.cpp) ===

  using Changes::ChangeSapper;
  using Changes::DeployLadders;

  // Home and End: new display positions for the selected units.
  CharString ChangePositionHome(const UnitSelection& selection);
  CharString ChangePositionEnd(const UnitSelection& selection);
  // To Top and To Bottom of Stack, for a third of the allowance.
  bool CheckStackOrder(const UnitSelection& selection);
  CharString CommandToTopOfStack(UnitSelection& selection);
  CharString CommandToBottomOfStack(UnitSelection& selection);
  // One hexside (the menu's turns) or two (the computer opponent's).
  bool CheckTurnWithLadders(const UnitSelection& selection);
  bool CheckTurn(const UnitSelection& selection);
  bool TurnClockwise(UnitSelection& selection);
  bool TurnCounterclockwise(UnitSelection& selection);
  bool TurnTwiceClockwise(UnitSelection& selection);
  bool TurnTwiceCounterclockwise(UnitSelection& selection);
  CharString CommandTurnClockwise(UnitSelection& selection);
  CharString CommandTurnCounterclockwise(UnitSelection& selection);
  bool CheckAboutFace(const UnitSelection& selection);
  bool AboutFace(UnitSelection& selection);
  CharString CommandAboutFace(UnitSelection& selection);
  // Breastworks: step 1 offers the sides (or sets `stop` when the units
  // already build), step 2 starts or stops the work on the chosen side.
  bool CheckBreastworks(const UnitSelection& selection);
  bool PrepareBreastworks(const UnitSelection& selection, bool& stop, DirectionSet& sides);
  bool ToggleBreastworks(const UnitSelection& selection, DirectionSet side);
  CharString CommandConstructBreastworks(const UnitSelection& selection, DirectionSet side);
  bool CheckArcherStakes(const UnitSelection& selection);
  bool UseArcherStakes(const UnitSelection& selection);
  CharString CommandUseArcherStakes(const UnitSelection& selection);
  // Ladders: step 1 offers the sides facing a fort wall, step 2 raises them.
  bool CheckLadders(const UnitSelection& selection);
  bool CommandUseLadders(const UnitSelection& selection, bool& refused, DirectionSet& sides);
  bool DeployLadders(UnitSelection& selection, DirectionSet side);
  CharString CommandDeployLadders(UnitSelection& selection, DirectionSet side);
  // Mining: step 1 offers the sides all sappers face a fort across (or sets
  // `stop`), step 2 starts or stops the work.
  bool CheckSapperChange(const UnitSelection& selection);
  bool CommandChangeSapper(const UnitSelection& selection, bool& stop, DirectionSet& sides);
  bool ChangeSapper(UnitSelection& selection, std::string& report, DirectionSet side);
  CharString CommandApplySapper(UnitSelection& selection, std::string& report, DirectionSet side);
  // Repair Bridge and Repair Wall: repairing starts or stops.
  bool CheckRepair(const UnitSelection& selection);
  bool ToggleRepair(const UnitSelection& selection);
  CharString CommandRepair(const UnitSelection& selection);

  // === Placement and removal (Placement.cpp) ===

  // Places an arrived group on its hex; with a radius, enemies in the hex
  // vanish and those nearer than the radius rout first. Every hex changed
  // goes to `touched`.
  bool PlaceUnits(ArrivedGroup group, int radius, List<HexCoor>& touched);
  CharString CommandPlaceUnits(const ArrivedGroup& group, int radius, List<HexCoor>& touched);
  CharString PlaceArrivalGroup(const ArrivedGroup& group, List<HexCoor>& touched);
  void ClearEnemiesAround(int column, int row, int radius, List<HexCoor>& touched);
  // Each placed gun brings its nation's ammunition per gun.
  void AddArtilleryAmmo(const List<MapUnit>& placed);
  // Puts the units that may march into column of march before they are placed.
  void MarchPlacedUnits(List<MapUnit>& placed);
  bool IsEnemyWithin(int column, int row, int distance) const;
  // Remove From Map at an exit hex.
  bool RemoveFromMap(const UnitSelection& selection);
  CharString CommandRemoveFromMap(const UnitSelection& selection);
  // The map edge, or blocked ground not cut off by a creek without a road.
  bool IsExitHex(int column, int row) const;
  // The scenario editor's placing of a new unit: sides, then the stacking
  // limits (not on an exit hex, and never for a unit alone on its hex), then
  // the bridge's strength. Puts the unit at the bottom of the stack and
  // answers "" when all pass, else the refusal and the battle is unchanged.
  CharString PlaceUnitChecked(const MapUnit& unit, int column, int row);

  // What the last command did. Some commands change state before they
  // refuse (gates passed, a charge that stops, a failed threat check, an
  // organisation's column of march stopped midway): they answer as refused
  // but say PartlyDone, so that the window still repaints and sends.
  enum class CommandOutcome { Done, Refused, PartlyDone };
  CommandOutcome lastOutcome = CommandOutcome::Done;

 protected:
  // While a path search runs the battle stands still, so each hex's zone of
  // control is asked once per search and side rather than once per step.
  // The memo is on only between these two calls.
  void BeginPathSearchMemo();
  void EndPathSearchMemo() { pathMemoOn = false; }
  bool PathZoc(int column, int row, int side);
  // Facts of a hex the path rules ask on every step into or out of it.
  enum PathHexFact : uint8_t {
    kFactWater = 1,
    kFactRoadHexside = 2,
    // Disordering hex, by (variant, asked): 00, 01, 10, 11.
    kFactDisorder00 = 4,
    kFactDisorder01 = 8,
    kFactDisorder10 = 16,
    kFactDisorder11 = 32,
  };
  bool PathHexHas(HexCoor hex, PathHexFact fact);

  // Pieces of the path step costs (PathStepCosts.cpp).
  bool EntersAtWallLevel(HexCoor from, HexCoor to, const PathSearch& search) const;
  bool HasNonLeaders(HexCoor hex) const;
  bool FitsOwnHex(HexCoor from, HexCoor to, const PathSearch& search) const;
  bool FitsComputerStacking(HexCoor to, const PathSearch& search) const;
  bool CanOverrunOrChargeOver(HexCoor from, HexCoor to, const PathSearch& search) const;
  bool PassesSiegeStep(HexCoor from, HexCoor to, const PathSearch& search) const;
  bool IsClosedAgainst(HexCoor gate, HexCoor other, int side) const;
  int PathClassCost(HexCoor from, HexCoor to, const PathSearch& search);

 private:
  // What one search asked of a hex: the facts (low byte the answers, high
  // byte which were asked) and the zones of control of either side.
  struct PathHexMemo {
    uint16_t search = 0;
    uint16_t facts = 0;
    uint8_t zoc = 0;
  };
  PathHexMemo& PathMemoOf(int column, int row);

  bool pathMemoOn = false;
  uint16_t pathMemoSearch = 0;
  std::vector<PathHexMemo> pathMemo;

 protected:
  // Writes the refusal and answers false, so a check can end with `return Refuse(...)`.
  bool Refuse(const char* text);
  bool Refuse(const std::string& text);
  // The checks of CheckMove after trimming, in their order.
  bool CheckPhaseAndSide(const UnitSelection& selection, int toColumn, int toRow);
  bool CheckCrossings(const UnitSelection& selection, int toColumn, int toRow);
  bool CheckStacking(const UnitSelection& selection, int toColumn, int toRow);
  bool CheckSiegeWeapons(const UnitSelection& selection, int toColumn, int toRow);
  bool CheckLeadersInWater(const UnitSelection& selection, int toColumn, int toRow);
  bool CheckLeaderThreat(const UnitSelection& selection, int toColumn, int toRow);
  bool CheckUnitMarch(ListNode<MapUnit>* node, int column, int row, HexCoor to);
  bool CheckUnitSteps(const MapUnit& unit, int column, int row, DirectionSet direction,
                      HexCoor to, int nonLeaders, bool inBoats, int load, bool chargeGoesOn);
  // The fort rules (FortMoveChecks.cpp).
  bool CheckFortMove(const UnitSelection& selection, int toColumn, int toRow);
  bool CheckAlongWall(const UnitSelection& selection, int toColumn, int toRow);
  bool CheckFromSiegeTower(const UnitSelection& selection, int toColumn, int toRow,
                           bool& gateRulesOpen);
  bool CheckFromLadder(const UnitSelection& selection, int toColumn, int toRow,
                       bool& gateRulesOpen);
  bool CheckOntoWall(const UnitSelection& selection, int toColumn, int toRow);
  bool CheckFortWallLimits(int stackingPoints, int counters, int toColumn, int toRow);
  bool CheckThroughGate(const UnitSelection& selection, int toColumn, int toRow);
  // The refusals a move made now adds after CheckMove (MoveExecution.cpp).
  bool CheckMoveOwnRules(UnitSelection& selection, int toColumn, int toRow, std::string& message);
  // One unit's share of a step: its disorder, then the cost within its allowance.
  void ChargeStep(HexCoor from, HexCoor to, MapUnit& unit, int cost, bool byRoad);
  struct StepGround {
    bool rough1 = false;
    bool rough0 = false;
    bool broken = false;
  };
  StepGround GroundOfStep(HexCoor from, HexCoor to) const;
  // The step crosses archer stakes of either hex (StepDisorder.cpp).
  bool CrossesArcherStakes(HexCoor from, HexCoor to) const;
  static bool TakesThreatCheck(const MapUnit& unit);
  int ThreatSide(const MapUnit& unit, int column, int row) const;
  // Draws against the threat with the seed; false when the unit failed with
  // a consequence, which the report names.
  bool ApplyThreatDraw(MapUnit& unit, int threat, uint32_t seed, std::string& report);
  void CaptureGuns(MapUnit& gun, int capturingNation);
  // Shared pieces of the unit commands (FormationCommands.cpp).
  static constexpr int kNearEnemyRange = 6;
  static bool HasFiredAndMayNotMove(const MapUnit& unit);
  bool IsUnfrozenWater(int column, int row) const;
  bool IsOtherSideSelection(const StackNodes& nodes) const;
  std::string AllowanceExceededText(const MapUnit& unit, int cost) const;
  // The item's own movement value must cover the cost (no exemption for
  // units that have not moved); the text gives the table's allowance.
  bool PassesItemAllowance(const MapUnit& unit, int cost);
  // The allowance must cover the cost, unless the unit has not moved.
  bool PassesAllowance(const MapUnit& unit, int cost);
  // With spotted enemies near, the full threat check; the hex is recorded
  // for undo when it passes.
  void ThreatCheckNearEnemy(const UnitSelection& selection, std::string& report);
  // Runs a command's executor: "" when it was carried out, else the refusal
  // text; `lastOutcome` says which (an executor may say PartlyDone itself).
  template <typename Executor>
  CharString RunCommand(Executor executor) {
    lastOutcome = CommandOutcome::Refused;
    if (!executor()) return refusalText;
    lastOutcome = CommandOutcome::Done;
    return CharString();
  }
  bool CheckUnitFormation(const MapUnit& unit, int column, int row);
  bool CheckExtendedLineUnit(const ListNode<MapUnit>* node, int column, int row);
  bool AskOrganisationDirection(bool& intoColumn);
  // UnitCommands.cpp and Placement.cpp.
  bool CheckSelectionOnMap(const UnitSelection& selection, const char* noneText);
  bool ChangePosition(const UnitSelection& selection, bool fromEnd);
  bool ChangeStackOrder(UnitSelection& selection, bool toTop);
  bool CheckFacingOpening(const UnitSelection& selection, const char* noneText);
  bool CheckUnitMayFace(const MapUnit& unit, int holder);
  bool CheckTurnUnits(const UnitSelection& selection, bool withLadders, int turns);
  // The allowance must cover the cost, moved or not.
  bool PassesFullAllowance(const MapUnit& unit, int cost);
  bool Turn(UnitSelection& selection, bool clockwise, int turns);
  HexCoor RepairTargetAhead(const MapUnit& unit, int column, int row) const;
  bool RoutCombatUnits(int column, int row);
  bool MarchOrganisationInHex(const Item* organisation, bool intoColumn, int column, int row,
                              std::string& report);
  // The selection is on the wall, or in a siege tower: holders count at wall level.
  bool IsWallMode(const UnitSelection& selection) const;
  // "By road": the selection may cross by road, bridge or ford into the hex.
  bool IsByRoad(const UnitSelection& selection, int toColumn, int toRow) const;

  std::unique_ptr<UnitMovedCallback> unitMoved;
};
