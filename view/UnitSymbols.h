#pragma once
// Which cell of the 2D symbol sheets shows a unit: the plain symbols by class
// and trait, the special symbols of some titles by weapon letter and nation,
// leaders by the level they command, and the state marks (routed, skirmisher,
// block, uncrewed) that replace a symbol. Reads the unit and the installed
// title only, so the map, the unit lists and the tests share it.

#include "Units/Forces/MapUnit.h"

// The counter backgrounds run 12 + 4 n .. 12 + 4 n + 3 and the objective
// markers from 72 + n: from nation 15 on they overlap, so titles keep at most
// this many nations.
inline constexpr int kNationCellLimit = 15;

// The sheet cell of the unit's symbol. `identified`: the viewer may tell the
// unit's exact type; `forList`: a unit list icon rather than the map; `style`:
// the "Unit Symbols" setting (0 Graphical, 1 NATO, 2 Block).
int UnitSymbolCell(const MapUnit& unit, bool identified, bool forList, int zoomType, int style);

// Logs one warning when the installed title has more nations than the
// counter cells can tell apart; true when the title is within the limit.
bool CheckNationCellLimit();
