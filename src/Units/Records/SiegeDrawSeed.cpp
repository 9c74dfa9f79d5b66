/*
 * Sums the values of one structure melee into a repeatable seed; hex (5, 6) adds 0x00050006, while
 * (6, 5) adds 0x00060005.
 */
#include "Units/Records/SiegeDrawSeed.h"

#include "Units/Numeric/NumericHelpers.h"

uint32_t StructureDrawSeed(uint32_t attackerSeed, const HexCoor& hex, int32_t turn, int32_t phase,
                           int32_t sectionCode, int32_t strength) {
  uint32_t seed = attackerSeed;
  // Not PackPair: it is symmetric, and hexes (5, 6) and (6, 5) must differ.
  seed += (static_cast<uint32_t>(hex.column) << 16) + (static_cast<uint32_t>(hex.row) & 0xFFFF);
  seed += PackPair(turn, phase);
  seed += static_cast<uint32_t>(sectionCode) << 24;
  seed += static_cast<uint32_t>(strength);
  return seed;
}
