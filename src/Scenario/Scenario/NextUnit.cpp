#include "Scenario/Scenario/Scenario.h"

HexCoor Scenario::NextUnitHex(bool) {
  nextUnitCursor = HexCoor{-1, -1};
  return nextUnitCursor;
}

HexCoor Scenario::PreviousUnitHex(bool) {
  nextUnitCursor = HexCoor{-1, -1};
  return nextUnitCursor;
}
