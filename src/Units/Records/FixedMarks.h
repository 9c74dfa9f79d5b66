#pragma once
// Fixes organisations to their places or releases them, as the scenario's
// release schedule says: every unit on the map that belongs to one of the
// items gets its fixed mark set or cleared.

#include "Base/HexCoor.h"
#include "Units/Forces/HexGrid.h"
#include "Units/Forces/MapUnit.h"
#include "addons/List.h"

// Clears the fixed mark when `release` is true, sets it otherwise. From the
// first unit changed in a hex on, every unit met there appends the hex to
// `changed` once more (the window repaints each entry). An empty item list
// changes nothing.
void SetFixedMark(HexGrid<List<MapUnit>>& units, const List<Item*>& items, List<HexCoor>& changed,
                  bool release);
