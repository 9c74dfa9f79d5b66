#pragma once
// One hex of the map: terrain, picture variant, elevation level and, per
// hexside feature, the set of this hex's sides that carry it.

#include <array>
#include <cstdint>

#include "Base/DirectionSet.h"
#include "Base/Map/Terrain.h"

struct MapHex {
  int32_t terrain = TerrainClear;
  int32_t tileVariant = -1;  // -1 lets the map view choose the picture
  int32_t elevationLevel = 0;
  std::array<DirectionSet, kHexsideFeatureCount> features;

  MapHex() { features.fill(DirectionSet(0)); }

  // Puts feature k on the sides, first taking those sides off every feature
  // of k's class (a side carries one road and one barrier at most).
  void SetHexsideFeature(DirectionSet sides, int feature);
  void ClearHexsideFeature(DirectionSet sides, int feature);
  // Water or Shallow with a Path on one of its sides.
  bool IsFord() const;
  // "Ford" for a fordable hex, else the terrain's name.
  const char* TerrainLabel() const;

  friend bool operator==(const MapHex&, const MapHex&) = default;
};
