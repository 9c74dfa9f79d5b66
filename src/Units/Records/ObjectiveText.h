#pragma once
// The objective record of the scenario text (section 7): the hex, from
// version 16 the type and the held flag, the value text as typed, the owning
// nation and, for values given per side, the owner at every turn.

#include <istream>
#include <ostream>

#include "Base/HexCoor.h"
#include "Units/Records/Objective.h"
#include "Units/Records/RecordBounds.h"

// Reads one record after its section code into `hex` and `objective` (a
// fresh record the caller then stores at the hex). False for a failed
// stream, a hex off the map, an owner that is no nation of the battle, or a
// value text the parser refuses; in the last case `objective` is left
// cleared (owner -1, type 0), which is what the hex must then hold.
bool ReadObjectiveRecord(std::istream& in, int version, const RecordBounds& bounds, HexCoor& hex,
                         Objective& objective);

// Writes the fields after the section code, without a line end. The owners
// by turn follow for values given per side, one for each turn 1..lastTurn.
void WriteObjectiveRecord(std::ostream& out, const HexCoor& hex, const Objective& objective,
                          int32_t lastTurn);
