/*
 * Fixed tables answer the names, letters, classes and sharing of terrains and hexside features.
 * They are indexed by the enum values, so the order of their entries must follow the enums in the
 * header. Lookups by number check the range first and give a fallback outside it, so an unknown
 * code never reaches a table.
 */
#include "Base/Map/Terrain.h"

namespace {

constexpr const char* kTerrainNames[kTerrainTypeCount] = {
    "Blocked", "Clear",   "Water",   "Forest", "Orchard", "Marsh",
    "Building", "Chateau", "Village", "Rough", "Field",   "Shallow"};

// The first letter of each terrain is the one a writer uses.
constexpr char kTerrainLetters[kTerrainTypeCount] = {'#', ' ', 'w', 'f', 'o', 's',
                                                     'b', 'c', 't', 'r', 'd', 'u'};

struct LetterAlias {
  char letter;
  TerrainType terrain;
};
// Accepted on reading only: a 'v' becomes Village and is written back as 't', an 'e' becomes Field
// and returns as 'd'.
constexpr LetterAlias kAliases[] = {{'v', TerrainVillage}, {'e', TerrainField}};

struct FeatureInfo {
  const char* name;
  FeatureClass featureClass;
  bool shared;
};

constexpr FeatureInfo kFeatures[kHexsideFeatureCount] = {
    {"Path", FeatureClass::RoadClass, true},
    {"Road", FeatureClass::RoadClass, true},
    {"Pike", FeatureClass::RoadClass, true},
    {"Fence", FeatureClass::BarrierClass, true},
    {"Stream", FeatureClass::BarrierClass, true},
    {"Creek", FeatureClass::BarrierClass, true},
    {"Hedge", FeatureClass::BarrierClass, true},
    {"Wall", FeatureClass::BarrierClass, true},
    {"Embank", FeatureClass::EmbankmentClass, false},
    {"High", FeatureClass::BarrierClass, true},
    {"Gate", FeatureClass::BarrierClass, true},
    {"Fort", FeatureClass::BarrierClass, false},
    {"Rail", FeatureClass::RoadClass, true},
};

bool IsFeature(int feature) { return feature >= 0 && feature < kHexsideFeatureCount; }

}  // namespace

const char* TerrainName(int32_t terrain) {
  return terrain >= 0 && terrain < kTerrainTypeCount ? kTerrainNames[terrain] : kTerrainNames[0];
}

TerrainType TerrainFromLetter(char letter) {
  // The search starts at Clear because '#' needs no match: it falls through to Blocked like an
  // unlisted letter.
  for (int t = TerrainClear; t < kTerrainTypeCount; ++t) {
    if (kTerrainLetters[t] == letter) return static_cast<TerrainType>(t);
  }
  for (const LetterAlias& alias : kAliases) {
    if (alias.letter == letter) return alias.terrain;
  }
  return TerrainBlocked;
}

char TerrainLetter(int32_t terrain) {
  return terrain > TerrainBlocked && terrain < kTerrainTypeCount ? kTerrainLetters[terrain]
                                                          : kTerrainLetters[TerrainBlocked];
}

FeatureClass HexsideFeatureClass(int feature) {
  // An unknown index gets the class whose sole member is Embank, so it never counts as a road or
  // barrier.
  return IsFeature(feature) ? kFeatures[feature].featureClass : FeatureClass::EmbankmentClass;
}

bool IsSharedFeature(int feature) { return IsFeature(feature) && kFeatures[feature].shared; }

const char* HexsideFeatureName(int feature) {
  return IsFeature(feature) ? kFeatures[feature].name : "";
}

const char* HexsideFeatureLabel(int32_t terrain, int feature) {
  // The terrain is that of the hex asked about, so the two hexes along one Wall can give different
  // labels.
  if (feature == FeatureWall && (terrain == TerrainWater || terrain == TerrainShallow)) return "Chain";
  return HexsideFeatureName(feature);
}
