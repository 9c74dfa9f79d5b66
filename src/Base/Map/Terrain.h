#pragma once
// The terrain of a hex and the thirteen kinds of hexside feature, with the
// letters of the map's terrain layer and the classes that decide which
// features may share a hexside.

#include <cstdint>

enum TerrainType : int32_t {
  TerrainBlocked = 0,
  TerrainClear = 1,
  TerrainWater = 2,
  TerrainForest = 3,
  TerrainOrchard = 4,
  TerrainMarsh = 5,
  TerrainBuilding = 6,
  TerrainChateau = 7,
  TerrainVillage = 8,
  TerrainRough = 9,
  TerrainField = 10,
  TerrainShallow = 11,
};
inline constexpr int kTerrainTypeCount = 12;

// "Blocked", "Clear", ... "Shallow"; "Blocked" for any unknown code.
const char* TerrainName(int32_t terrain);
// The terrain layer's letter: ' ' Clear, 'w' Water, ...; anything unlisted is Blocked.
TerrainType TerrainFromLetter(char letter);
// The letter a writer uses for a terrain ('t' for Village, 'd' for Field,
// '#' for Blocked and any unknown code).
char TerrainLetter(int32_t terrain);

enum HexsideFeature : int {
  FeaturePath = 0,
  FeatureRoad = 1,
  FeaturePike = 2,
  FeatureFence = 3,
  FeatureStream = 4,
  FeatureCreek = 5,
  FeatureHedge = 6,
  FeatureWall = 7,
  FeatureEmbank = 8,
  FeatureHigh = 9,
  FeatureGate = 10,
  FeatureFort = 11,
  FeatureRail = 12,
};
inline constexpr int kHexsideFeatureCount = 13;

// A hexside carries at most one feature of the road class and one of the
// barrier class; an embankment stands beside either.
enum class FeatureClass { RoadClass, BarrierClass, EmbankmentClass };

FeatureClass HexsideFeatureClass(int feature);
// Shared features lie on both hexes of a hexside; Embank and Fort belong to one hex.
bool IsSharedFeature(int feature);
// "Path", "Road", ... "Rail"; "" for any other index.
const char* HexsideFeatureName(int feature);
// The name, except that a Wall on Water or Shallow is a "Chain".
const char* HexsideFeatureLabel(int32_t terrain, int feature);
