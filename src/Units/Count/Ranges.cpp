// Weapon ranges in hexes: a load's ranges are metres, and a hex is 100 m on
// battalion-scale maps and 40 m on company-scale ones.

#include "Units/Count/Count.h"
#include "Units/Count/CountSupport.h"
#include "Units/Numeric/NumericHelpers.h"

using namespace unit_kinds;

namespace {

constexpr double kMetresPerHex = 100.0;
constexpr double kMetresPerSmallHex = 40.0;

int Hexes(double metres, int32_t scale) {
  const int64_t hexes = CeilDivide(metres, scale != 0 ? kMetresPerSmallHex : kMetresPerHex);
  return count_support::ClampToInt(hexes);
}

}  // namespace

int Count::EffectiveRangeHexes(const Load* load) const {
  return load ? Hexes(load->effectiveRange, scale) : 0;
}

int Count::MaxRangeHexes(const Load* load) const {
  return load ? Hexes(load->maxRange, scale) : 0;
}

int Count::MinRangeHexes(const Load* load) const {
  return load ? Hexes(load->minRange, scale) : 0;
}

int Count::DefaultLoadMaxRangeHexes(const Weapon* weapon) const {
  return weapon ? MaxRangeHexes(weapon->GetLoad(0)) : 0;
}

// The load index is not checked by anyone before here: an index outside the
// three slots falls back to the first load like an empty slot.
const Load* Count::CurrentLoad(const MapUnit& unit) {
  const Weapon* weapon = unit.item ? unit.item->GetWeapon() : nullptr;
  if (!weapon) return nullptr;
  const Load* load = weapon->GetLoad(unit.loadIndex);
  return load ? load : weapon->GetLoad(0);
}

bool Count::HasFireRange(const MapUnit& unit) const {
  if (!unit.item || IsLeader(unit) || IsSupply(unit)) return false;
  return MaxRangeHexes(CurrentLoad(unit)) >= 1;
}

bool Count::HasNoFireRange(const MapUnit& unit) const {
  if (!unit.item || IsLeader(unit) || IsSupply(unit)) return false;
  return MaxRangeHexes(CurrentLoad(unit)) == 0;
}
