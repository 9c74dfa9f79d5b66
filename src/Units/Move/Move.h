#pragma once
// Checks and carries out moves and unit commands, and from here upwards the
// game object is the graph that the path solver searches. Built on the
// movement costs of Count and the stack operations of Changes.

#include <memory>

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

  // Takes ownership of the unit-moved callback (null removes it).
  void SetUnitMovedCallback(std::unique_ptr<UnitMovedCallback> callback);
  // Tells the window, synchronously, that a unit went from one hex to another.
  void NotifyUnitMoved(HexCoor from, HexCoor to);

 private:
  std::unique_ptr<UnitMovedCallback> unitMoved;
};
