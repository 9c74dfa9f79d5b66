#pragma once
// What a path search knows of the units it moves: the fields the path step
// costs read. The path layer fills them from a selection, one unit or a
// class of unit before each search.

#include <cstdint>

#include "Base/DirectionSet.h"
#include "Base/HexCoor.h"
#include "Units/Forces/MapUnit.h"

struct PathSearch {
  HexCoor start;
  HexCoor end;
  // Units that are not leaders; 0 when only leaders move.
  int nonLeaders = 1;
  int stackingPoints = 0;
  int counterValue = 0;
  bool columnOfMarch = false;
  bool travel = false;
  bool skirmishers = false;
  bool openOrder = false;
  bool charging = false;
  // Free of the disorder rules of the path modes.
  bool exempt = false;
  bool routedOrDisordered = false;
  // Set by the reachable-area pricing when the step it priced disorders.
  bool stepDisorder = false;
  bool artillery = false;
  bool mountedCavalry = false;
  bool supply = false;
  bool callerFlag = true;
  bool onWall = false;
  // What entering a water hex costs units in boats; 0 for none.
  int boatsWaterCost = 0;
  // 0 none, 1 ship, 2 shallow-draught ship.
  int shipKind = 0;
  int bridgeLoad = 50;
  int allowance = 0;
  int chargeExcess = 0;
  // Bound and current cost of the reachable-area searches.
  int maxCost = 0;
  int currentCost = 0;
  MapUnit unit;
  int side = -1;
  int nation = -1;
  DirectionSet frontFilter;
  // None for selections and classes of unit.
  DirectionSet facing;
  // 1-based stack positions of a selection search; empty otherwise.
  const int32_t* positions = nullptr;
  int positionCount = 0;

  // Skirmishers, leaders only, wagons and guns never assault.
  bool IsNonAssault() const { return skirmishers || nonLeaders == 0 || supply || artillery; }
  bool FixesFacing() const { return facing.value != DirectionSet::None; }
  bool InColumnOrTravel() const { return columnOfMarch || travel; }
};
