#pragma once
// Checks and carries out moves and unit commands, and from here upwards the
// game object is the graph that the path solver searches. Built on the
// movement costs of Count and the stack operations of Changes.
//
// The layer's work is split by topic: Move.cpp (the virtual operations, the
// graph and the callbacks), MoveChecks.cpp (whether a one-hex move is
// allowed, in the fixed order of its checks), FortMoveChecks.cpp (the fort
// rules among them), MoveQueries.cpp (overrun and push-back predicates and
// the distance to the nearest force, which the checks and the moves share).
//
// Refusals: every check writes exactly one text into `refusalText` when it
// refuses and leaves it alone when it passes; the first failing check wins.
// A refused move changes nothing in the battle, except the selection's
// count, which trimming may shorten, and the passed-gate marks.

#include <memory>
#include <string>

#include "Units/Count/Count.h"
#include "Units/MicroPather/MicroPather.h"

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

 private:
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
  // The selection is on the wall, or in a siege tower: holders count at wall level.
  bool IsWallMode(const UnitSelection& selection) const;
  // "By road": the selection may cross by road, bridge or ford into the hex.
  bool IsByRoad(const UnitSelection& selection, int toColumn, int toRow) const;

  std::unique_ptr<UnitMovedCallback> unitMoved;
};
