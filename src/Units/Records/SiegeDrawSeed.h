#pragma once
// Seeds for the two siege draws that concern a structure or a ladder rather
// than a unit's own losses: the damage a structure melee does to a wall,
// gate, tower or bridge, and whether a unit on a ladder loses it after a
// lost attack. Both must come out the same for every player and in a
// replay, so neither may draw from whatever seed an earlier draw left behind.

#include <cstdint>

#include "Base/HexCoor.h"

// Added to a ladder unit's own seed (its unit seed at the wall hex) so that
// the ladder draw differs from the unit's loss draw in the same melee.
constexpr uint32_t kLadderDrawExtra = 0x4C414444;

// The seed of a structure melee's damage draw: the attackers' summed unit
// seed, the structure's hex, the turn and phase, its section code (11 bridge,
// 18..22 fort structures) and its strength before the blow, wrapping modulo 2^32.
uint32_t StructureDrawSeed(uint32_t attackerSeed, const HexCoor& hex, int32_t turn, int32_t phase,
                           int32_t sectionCode, int32_t strength);
