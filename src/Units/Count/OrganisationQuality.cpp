// The rating a unit's commanders lend it when it rallies.

#include <algorithm>

#include "Base/HexGeometry.h"
#include "Units/Count/Count.h"
#include "Units/Count/CountSupport.h"

using namespace unit_kinds;

namespace {

// Army, wing and corps: the levels whose leaders reach into neighbouring hexes.
constexpr int kLowestSeniorLevel = 2;

// A leader without an organisation is not senior, so its rating counts only in its own hex. Lower
// kinds rank higher here, hence the "at most" test.
bool IsSeniorLeader(const MapUnit& leader) {
  const Item* organisation = leader.Organisation();
  return organisation && organisation->Kind() <= kLowestSeniorLevel;
}

}  // namespace

void Count::ScanOrganisationQuality(const MapUnit& unit, int column, int row, bool seniorOnly,
                                    int& quality) const {
  const int ownQuality = unit.Quality();
  for (const auto* node = HexUnits(column, row).first; node; node = node->next) {
    const MapUnit& leader = node->value;
    if (!IsLeader(leader) || !leader.IsCommandLeader()) continue;
    if (!leader.IsCommanderOf(unit.item) && !leader.IsCommandedBy(unit.item)) continue;
    if (seniorOnly && !IsSeniorLeader(leader)) continue;
    // Only a strictly better rating replaces the running value. Otherwise the first matching
    // leader adds one, and only while the value still equals the unit's own. With own quality 4,
    // leaders rated 3 and 3 give 5, not 6, and a leader rated 6 gives 6.
    if (leader.Quality() > quality) {
      quality = leader.Quality();
    } else if (quality == ownQuality) {
      ++quality;
    }
  }
}

int Count::OrganisationQuality(const MapUnit& unit, int column, int row) const {
  int quality = unit.Quality();
  ScanOrganisationQuality(unit, column, row, false, quality);
  // At night the neighbouring hexes are not scanned, and the value is halved rounding up: 5
  // becomes 3.
  if (IsNight()) return std::max((quality + 1) / 2, 1);

  const int holder = GetHexSide(column, row, false);
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor neighbour;
    if (!NeighbourHex(d, column, row, neighbour, columns, rows)) continue;
    if (holder < 0 || GetHexSide(neighbour.column, neighbour.row, false) != holder) continue;
    ScanOrganisationQuality(unit, neighbour.column, neighbour.row, true, quality);
  }
  return std::max(quality, 1);
}
