#pragma once
// Every chance of the game goes through the two program-wide generators
// here: the linear congruential one for ordinary draws and the seeded
// Mersenne twister for draws that every player and every replay must agree
// on. Those draws seed the twister from the unit and the moment first
// (MakeUnitSeed), so the same situation in the same week draws the same.
//
// Built on the generators of the common library, the clock seam and the
// map-unit record.

#include <cstdint>

#include "Units/Forces/MapUnit.h"
#include "addons/Random.h"

// The program-wide generators, seeded from the clock on first use.
RandomSC& ProgramRandomSC();
RandomMTW& ProgramRandomMTW();

// One draw in [0, 1): of the twister when `seeded` is set, else of the
// linear congruential generator. Two twister draws without a new seed
// between them are equal.
double RandomDraw(bool seeded);
// 1..n: n x RandomDraw(seeded) + 1, truncated toward zero (1 for n = 0).
int32_t RandomInt(int32_t n, bool seeded);
// Sets the twister's seed word (`seeded`) or the other generator's state.
void SetRandomSeed(uint32_t seed, bool seeded);

// The day of the local year (0 for January 1) divided by 7, plus 1: 1..53.
// Read through the clock seam, so tests and replays can pin it.
int WeekOfYear();

// The 32-bit wrapping sum of the week of the year, `extra`, the hash of the
// unit's display name, the packed strength and fatigue, the packed hex, the
// packed turn and phase, and the unit's first flag word.
uint32_t MakeUnitSeed(const MapUnit& unit, int32_t column, int32_t row, int32_t turn,
                      int32_t phase, int32_t extra);
