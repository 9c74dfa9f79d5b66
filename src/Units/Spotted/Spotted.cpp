/*
 * Works out what each side sees of the map and which hexes changed. RebuildSpotting wipes both
 * spotting grids and refills them with sight lines from the mover's hexes and from fortified ones,
 * one line serving both sides. UpdateSpotting wraps it: save the old grids, rebuild, compare.
 * Between rebuilds SpotFromHex and SpotHex add marks, and SpotHex also notes its hex in
 * changedHex, which UpdateSpotting reports and clears. Sight lines share blockingHex and
 * unitsAlwaysBlock with the rest of the class, so the entry points restore or reset them.
 */
#include "Units/Spotted/Spotted.h"

#include <algorithm>
#include <vector>

#include "Units/Changes/UnitKinds.h"

using namespace unit_kinds;

namespace {

// The rebuild looks this far for enemies to free fixed units, whatever the
// light: an enemy this close with an able spotter in sight frees them.
constexpr int kFixedSightRange = 9;
// An enemy this close frees fixed units even out of sight.
constexpr int kFixedContactRange = 4;
// Weak spotters and spotters at night see no further than this.
constexpr int kCloseRange = 3;

bool IsSide(int side) { return side == 0 || side == 1; }

// Restores the caller's blocking hex when a spotting query is done.
class BlockingHexKeeper {
 public:
  explicit BlockingHexKeeper(HexCoor& hex) : hex(hex), saved(hex) {}
  ~BlockingHexKeeper() { hex = saved; }
  BlockingHexKeeper(const BlockingHexKeeper&) = delete;
  BlockingHexKeeper& operator=(const BlockingHexKeeper&) = delete;

 private:
  HexCoor& hex;
  // Copied before the first sight line runs and written back by the destructor, so a query may
  // return from the middle of its loops and still leave the caller's hex as it was.
  HexCoor saved;
};

// Lets every occupied hex block sight lines while spotting runs.
class AllUnitsBlock {
 public:
  explicit AllUnitsBlock(bool& flag) : flag(flag), saved(flag) { flag = true; }
  ~AllUnitsBlock() { flag = saved; }
  AllUnitsBlock(const AllUnitsBlock&) = delete;
  AllUnitsBlock& operator=(const AllUnitsBlock&) = delete;

 private:
  bool& flag;
  bool saved;
};

}  // namespace

Spotted::Spotted() { MatchGridsToMap(); }

Spotted::~Spotted() = default;

bool Spotted::LoadDataFiles(CharString& errorText) {
  const bool loaded = Sight::LoadDataFiles(errorText);
  // Freed before the sizes are matched: MatchGridsToMap goes by size alone, so for a new map of
  // the same size these grids would keep the old map's contents.
  for (HexGrid<int32_t>& grid : previousGrid) grid.Free();
  changedHex.Free();
  MatchGridsToMap();
  return loaded;
}

void Spotted::MatchGridsToMap() {
  auto matches = [this](const auto& grid) {
    return grid.Columns() == columns && grid.Rows() == rows;
  };
  for (std::size_t s = 0; s < 2; ++s) {
    if (!matches(spotting[s])) spotting[s].Allocate(columns, rows, kUnseen);
    if (!matches(previousGrid[s])) previousGrid[s].Allocate(columns, rows, kUnseen);
  }
  if (!matches(changedHex)) changedHex.Allocate(columns, rows, 0);
}

bool Spotted::HasSpotter(int column, int row, bool weak) const {
  if (!IsOnMap(column, row)) return false;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    const bool weakSpotter = IsSupply(unit) || IsRouted(unit);
    // An able unit must be crewed, while a weak one counts even when uncrewed. A hex with a routed
    // regiment and a crewed battery in good order answers true to both questions.
    if (weak ? weakSpotter : !weakSpotter && !unit.Has(UnitFlags::Uncrewed)) return true;
  }
  return false;
}

bool Spotted::IsEnemySpotterHex(int column, int row, int side) const {
  return IsSide(side) && IsHexOfSide(column, row, OtherSide(side)) &&
         HasSpotter(column, row, false);
}

bool Spotted::IsFortifiedHex(int column, int row) const {
  if (!IsOnMap(column, row)) return false;
  auto any = [](DirectionSet sides) { return sides.IsValid() && !sides.IsEmpty(); };
  return any(Breastworks(column, row)) || any(GetArcherStakes(column, row)) ||
         HasHexFlag(column, row, HexFlagBits::Abatis | HexFlagBits::Trench);
}

void Spotted::MarkFixedUnitsSpotted(int column, int row) {
  if (!IsOnMap(column, row)) return;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    if (node->value.Has(UnitFlags::Fixed)) node->value.flags |= UnitFlags::SpottedFixed;
  }
}

bool Spotted::HasUnitOnWall(int column, int row) const {
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    if (IsOnWall(node->value)) return true;
  }
  return false;
}

int32_t Spotted::HolderAtItsLevel(int column, int row) const {
  return GetHexSide(column, row, HasUnitOnWall(column, row));
}

// Overwrites whatever is there, so it is called only with kSpotted; the weaker mark has to go
// through Detect, which leaves a 1 alone.
void Spotted::Mark(int side, int column, int row, int32_t state) {
  GridAt(side, column, row) = state;
}

void Spotted::Detect(int side, int column, int row) {
  int32_t& state = GridAt(side, column, row);
  if (state == kUnseen) state = kDetectedOnly;
}

void Spotted::SavePreviousState() {
  MatchGridsToMap();
  previousGrid = spotting;
}

// Marks only ever rise (a 2 never replaces a 1) and the fixed marks are set
// once, so the hexes may be taken in any order: occupied ones first, then
// the empty fortified ones, each list in the map's column-major order.
void Spotted::RebuildSpotting() {
  MatchGridsToMap();
  AllUnitsBlock allUnitsBlock(unitsAlwaysBlock);
  for (HexGrid<int32_t>& grid : spotting) grid.Fill(kUnseen);
  const int mover = side;
  const int enemy = OtherSide(mover);
  // With a side to move other than 0 or 1 both grids stay wiped, so nobody sees anything.
  if (IsSide(mover)) {
    std::vector<HexCoor> occupied;
    std::vector<HexCoor> fortified;
    for (int column = 0; column < columns; ++column) {
      for (int row = 0; row < rows; ++row) {
        if (!UnitsAt(column, row).IsEmpty()) {
          occupied.emplace_back(column, row);
        } else if (IsFortifiedHex(column, row)) {
          fortified.emplace_back(column, row);
        }
      }
    }
    for (const HexCoor& hex : occupied) {
      const int32_t holder = HolderAtItsLevel(hex.column, hex.row);
      // Units are here but nobody effective holds the hex: holder -1, or enemy guns without crews.
      // Like an empty hex it can be spotted in this step only for its works.
      const bool hollow =
          holder == -1 || (holder == enemy && AreAllUncrewed(hex.column, hex.row));
      if (holder == mover) {
        SpotFromUnitHex(hex.column, hex.row, mover, occupied);
      } else if (hollow) {
        if (IsFortifiedHex(hex.column, hex.row)) SpotFortifiedHex(hex.column, hex.row, occupied);
      } else if (holder == enemy) {
        // The enemy sees its own crewed hexes. What the two sides see of each other is settled
        // from the mover's end of the line, in SpotFromUnitHex.
        Mark(enemy, hex.column, hex.row, kSpotted);
      }
    }
    for (const HexCoor& hex : fortified) SpotFortifiedHex(hex.column, hex.row, occupied);
  }
  blockingHex = HexCoor();
}

// Sight lines run from this hex: what the side to move sees, and (as the
// same line) whether the enemy there sees back.
void Spotted::SpotFromUnitHex(int column, int row, int mover,
                              const std::vector<HexCoor>& occupied) {
  const int enemy = OtherSide(mover);
  if (!AreAllUncrewed(column, row)) Mark(mover, column, row, kSpotted);
  const bool ableHere = HasSpotter(column, row, false);
  const bool weakHere = HasSpotter(column, row, true);
  // The reach does not drop below 9 in poor visibility. With visibility 2, an enemy hex at
  // distance 4 is still considered, and frees this hex's fixed units even when no sight line
  // reaches it.
  const int reach = std::max(MaxVisibility(), kFixedSightRange);
  auto consider = [&](int c, int r) {
    const int distance = HexDistance(column, row, c, r);
    if (distance > reach) return;
    const int32_t holder = HolderAtItsLevel(c, r);
    const bool enemyHex = holder == enemy;
    if (!enemyHex && !(holder == mover && AreAllUncrewed(c, r))) return;
    if (!LineOfSight(column, row, c, r, false)) {
      // Contact frees the fixed units of the mover's hex, not those of the enemy hex, and leaves
      // both grids as they were.
      if (enemyHex && distance <= kFixedContactRange) MarkFixedUnitsSpotted(column, row);
      return;
    }
    // The line counts both ways. Say the distance is 5, with an able enemy there and only routed
    // units here: the enemy spots this hex and its fixed units are freed, but the mover's grid
    // gets nothing for the enemy hex, since weak spotters stop at 3.
    if (HasSpotter(c, r, false)) {
      Mark(enemy, column, row, kSpotted);
      if (enemyHex && distance <= kFixedSightRange) MarkFixedUnitsSpotted(column, row);
    } else if (HasSpotter(c, r, true) && distance <= kCloseRange) {
      Detect(enemy, column, row);
    }
    if (ableHere) {
      Mark(mover, c, r, kSpotted);
    } else if (weakHere && distance <= kCloseRange) {
      Detect(mover, c, r);
    }
  };
  // Whichever is shorter: the box around the hex, or the list of occupied hexes.
  int firstColumn, lastColumn, firstRow, lastRow;
  ClampBox(column, row, reach, firstColumn, lastColumn, firstRow, lastRow);
  const int64_t boxHexes =
      int64_t{lastColumn - firstColumn + 1} * int64_t{lastRow - firstRow + 1};
  // If the box held 361 hexes and 200 were occupied, the list would be walked; with 400 occupied,
  // the box. Both routes give the same marks, as consider checks the distance itself and empty
  // hexes are skipped.
  if (boxHexes < static_cast<int64_t>(occupied.size())) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
      for (int r = firstRow; r <= lastRow; ++r) {
        if (!UnitsAt(c, r).IsEmpty()) consider(c, r);
      }
    }
  } else {
    for (const HexCoor& hex : occupied) consider(hex.column, hex.row);
  }
}

void Spotted::SpotFortifiedHex(int column, int row, const std::vector<HexCoor>& occupied) {
  for (const HexCoor& hex : occupied) {
    const int32_t holder = HolderAtItsLevel(hex.column, hex.row);
    // A side that already has the hex spotted is skipped before the sight line is run. No able
    // spotter is asked for: a hex held by either side counts.
    if (!IsSide(holder) || GridAt(holder, column, row) == kSpotted) continue;
    if (LineOfSight(column, row, hex.column, hex.row, false)) Mark(holder, column, row, kSpotted);
  }
}

void Spotted::SpotFromHex(int column, int row, int spotter, int range) {
  if (!IsSide(spotter) || !IsOnMap(column, row)) return;
  MatchGridsToMap();
  BlockingHexKeeper keeper(blockingHex);
  AllUnitsBlock allUnitsBlock(unitsAlwaysBlock);
  const int reach = std::min(MaxVisibility(), range);
  const bool strong = HasSpotter(column, row, false) && !IsNight();
  // Hexes are then judged at the spotter's level: one unit on a wall makes the whole search ask
  // who holds the wall level.
  const bool onWall = HasUnitOnWall(column, row);
  const int enemy = OtherSide(spotter);
  int firstColumn, lastColumn, firstRow, lastRow;
  ClampBox(column, row, reach, firstColumn, lastColumn, firstRow, lastRow);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      const int distance = HexDistance(column, row, c, r);
      if (distance > reach || GetHexSide(c, r, onWall) != enemy) continue;
      if (GetSpotState(c, r) == kSpotted || !LineOfSight(column, row, c, r, false)) continue;
      // By day an able spotter turns a hex at distance 3 into a 1 and one at distance 4 into a 2.
      // At night, or with weak spotters only, distance 3 gives a 2 and distance 4 nothing.
      if (distance <= kCloseRange && strong) {
        Mark(spotter, c, r, kSpotted);
      } else if (distance <= kCloseRange || strong) {
        Detect(spotter, c, r);
      }
    }
  }
}

void Spotted::SpotHex(int column, int row) {
  if (!IsOnMap(column, row)) return;
  MatchGridsToMap();
  const int enemy = OtherSide(GetHexSide(column, row, false));
  // Only an unseen hex is raised; one already at 1 or 2 keeps its mark and is not noted as
  // changed. IsSide must come first, since the side indexes the grids.
  if (!IsSide(enemy) || GridAt(enemy, column, row) != kUnseen) return;
  if (!CanSideSeeHex(column, row, enemy)) return;
  Mark(enemy, column, row, kSpotted);
  // Comparing grids would miss this hex: the next update saves the new mark as the previous state,
  // and if the rebuild sets it again there is no difference to find.
  changedHex.At(column, row) = 1;
}

bool Spotted::CanSideSeeHex(int column, int row, int viewer) {
  // Each way out leaves blockingHex at its default instead of the caller's value, unlike the
  // queries that use BlockingHexKeeper. SpotHex and IsHexSeenBy can pass this effect on to their
  // callers.
  blockingHex = HexCoor();
  if (!IsSide(viewer) || !IsOnMap(column, row)) return false;
  // No sight line is longer than the visibility, and an adjacent hex is
  // always seen: only spotters within that reach can see the hex.
  const int reach = std::max(MaxVisibility(), 1);
  int firstColumn, lastColumn, firstRow, lastRow;
  ClampBox(column, row, reach, firstColumn, lastColumn, firstRow, lastRow);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      if (HexDistance(column, row, c, r) > reach) continue;
      if (!IsHexOfSide(c, r, viewer) || !HasSpotter(c, r, false)) continue;
      if (LineOfSight(c, r, column, row, false)) {
        blockingHex = HexCoor();
        return true;
      }
    }
  }
  blockingHex = HexCoor();
  return false;
}

bool Spotted::IsHexSeenBy(int column, int row, int viewer) {
  if (!IsOnMap(column, row)) return false;
  if (GetSpotState(column, row) == kSpotted) return true;
  if (viewer == -1) viewer = OtherSide(GetHexSide(column, row, false));
  return CanSideSeeHex(column, row, viewer);
}

bool Spotted::IsVisibleToSide(int column, int row, int holder, int range) {
  if (!IsSide(holder) || !IsOnMap(column, row)) return false;
  BlockingHexKeeper keeper(blockingHex);
  // The smaller of the two, with no floor of 1 as in CanSideSeeHex: range 12 in visibility 6
  // searches 6 hexes out.
  const int reach = std::min(MaxVisibility(), range);
  int firstColumn, lastColumn, firstRow, lastRow;
  ClampBox(column, row, reach, firstColumn, lastColumn, firstRow, lastRow);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      if (HexDistance(column, row, c, r) > reach || !IsEnemySpotterHex(c, r, holder)) continue;
      if (LineOfSight(c, r, column, row, false)) return true;
    }
  }
  return false;
}

// A hex's own holder is never its nearest enemy: distance 0 means none.
int Spotted::NearestSpottedDistance(int column, int row, int holder, int range) {
  if (!IsSide(holder) || !IsOnMap(column, row)) return 0;
  BlockingHexKeeper keeper(blockingHex);
  const int reach = std::min(MaxVisibility(), range);
  int nearest = 0;
  int firstColumn, lastColumn, firstRow, lastRow;
  ClampBox(column, row, reach, firstColumn, lastColumn, firstRow, lastRow);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      const int distance = HexDistance(column, row, c, r);
      // Once a hex at distance 4 is found, those at 4 or more are skipped before the costlier
      // tests, and only distances 1 to 3 can still lower the result. Zero in nearest means none
      // found yet.
      if (distance == 0 || distance > reach || (nearest != 0 && distance >= nearest)) continue;
      if (!IsHexOfSide(c, r, holder) || !IsHexVisible(c, r)) continue;
      if (HexCombatStrength(c, r, true) == 0) continue;
      if (LineOfSight(column, row, c, r, false)) nearest = distance;
    }
  }
  return nearest;
}

void Spotted::UpdateSpotting(List<HexCoor>& changed) {
  // The save must come before the rebuild, which wipes the grids. The other way round both copies
  // would match and only hexes marked by SpotHex would be reported.
  SavePreviousState();
  RebuildSpotting();
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const bool differs = spotting[0].At(column, row) != previousGrid[0].At(column, row) ||
                           spotting[1].At(column, row) != previousGrid[1].At(column, row);
      uint8_t& marked = changedHex.At(column, row);
      if (differs || marked != 0) changed.Append(HexCoor(column, row));
      marked = 0;
    }
  }
}
