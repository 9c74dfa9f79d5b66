#pragma once
// The characters of the map's text layers: one character per hex and layer.
// Readers take any character (a stray one gives a harmless value); writers
// answer false for a value that has no character.

#include <cstdint>

#include "Base/DirectionSet.h"
#include "Base/Map/Terrain.h"

// Elevation: with encoding 2 levels count from '!'; otherwise '0'..'9' and
// then 'a' = 10 onwards. A negative level reads as 0.
int32_t ReadElevationChar(char c, int32_t encoding);
bool ElevationChar(int32_t level, int32_t encoding, char& out);

// Tile variant: 'X' is -1 (the view chooses), otherwise the code minus '0'.
int32_t ReadTileChar(char c);
bool TileChar(int32_t variant, char& out);

// Terrain: the letter of the terrain table; anything unlisted is Blocked.
inline int32_t ReadTerrainChar(char c) { return TerrainFromLetter(c); }

// Hexside set: the code minus ' ', so ' ' is the empty set and '_' all six
// sides. False for a character outside ' '..'_' (not a set of hexsides).
bool ReadHexsideChar(char c, DirectionSet& out);
bool HexsideChar(DirectionSet sides, char& out);
