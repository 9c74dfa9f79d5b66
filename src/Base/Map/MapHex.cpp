/*
 * Keeps a hex's hexside features consistent within their classes and derives the ford from terrain
 * and Path sides.
 */
#include "Base/Map/MapHex.h"

namespace {

bool IsWaterTerrain(int32_t terrain) { return terrain == TerrainWater || terrain == TerrainShallow; }

}  // namespace

void MapHex::SetHexsideFeature(DirectionSet sides, int feature) {
  if (feature < 0 || feature >= kHexsideFeatureCount) return;
  FeatureClass featureClass = HexsideFeatureClass(feature);
  // The new feature loses these sides too and gets them back below. A Road laid where a Pike runs
  // replaces it, while an Embank there stays.
  for (int k = 0; k < kHexsideFeatureCount; ++k) {
    if (HexsideFeatureClass(k) == featureClass) features[k].Remove(sides.value);
  }
  features[feature].Add(sides.value);
}

void MapHex::ClearHexsideFeature(DirectionSet sides, int feature) {
  if (feature < 0 || feature >= kHexsideFeatureCount) return;
  features[feature].Remove(sides.value);
}

bool MapHex::IsFord() const {
  return IsWaterTerrain(terrain) && !features[FeaturePath].IsEmpty();
}

const char* MapHex::TerrainLabel() const { return IsFord() ? "Ford" : TerrainName(terrain); }
