/*
 * Turns contact between units into spotting marks under fog of war. RevealAround passes the
 * enemy-held neighbours of a hex to MarkSeen, then lets the side spot outward from the hex itself;
 * MarkSeen writes to the spotting grid of the side that sees.
 */
#include "Units/Unknown/Unknown.h"

namespace {

// Spot states of the spotting grids.
constexpr int32_t kSpotted = 1;
constexpr int32_t kDetectedOnly = 2;
// How far a side spots from a hex where its unit met the enemy.
constexpr int kContactSpotRange = 6;

}  // namespace

Unknown::Unknown() = default;

Unknown::~Unknown() = default;

// With this neutral answer RevealAround returns at once and marks nothing.
bool Unknown::OpponentHasFogOfWar(int /*side*/) const { return false; }

void Unknown::RevealAround(int column, int row, int forSide) {
  if (!OpponentHasFogOfWar(forSide)) return;
  const int enemy = OtherSide(forSide);
  for (DirectionSet direction(DirectionSet::Up); direction.IsValid();
       direction = direction.Next()) {
    HexCoor neighbour;
    if (!Neighbour(direction, column, row, neighbour)) continue;
    if (HasHighOrGateSide(column, row, direction)) continue;
    if (IsHexOfSide(neighbour.column, neighbour.row, enemy)) {
      MarkSeen(neighbour.column, neighbour.row, forSide);
    }
  }
  SpotFromHex(column, row, forSide, kContactSpotRange);
}

void Unknown::MarkSeen(int column, int row, int forSide) {
  const int seer = forSide == -1 ? side : forSide;
  if ((seer != 0 && seer != 1) || !IsOnMap(column, row)) return;
  int32_t& state = spotting[static_cast<std::size_t>(seer)].At(column, row);
  if ((optionalRules & kRulePhaseNames) && HasFogOfWar(OtherSide(seer))) {
    // Writes only where GetSpotState gives 0, so that a hex it reports as spotted is not lowered
    // to detected only.
    if (GetSpotState(column, row) == 0) state = kDetectedOnly;
  } else {
    state = kSpotted;
  }
}
