#pragma once
// A digest of what the battle books besides its stacks and objective owners:
// losses by class and by hex, the casualty, eliminated and removed lists,
// ladders, arrivals (the arrival counts of the hexes, the groups still to be
// placed and the schedule) and the artillery pools. Movement undo compares
// two digests to learn whether putting stacks back would mix two states.

#include <cstdint>

class Forces;

uint64_t BookedStateDigest(const Forces& game);
