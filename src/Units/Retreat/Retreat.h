#pragma once
// Retreat after fire and melee: where a beaten stack goes. Built on the
// movement checks and unit transfers of Move.
//
// A retreat hex is chosen by a fixed order of preferences: towards friends
// (the other part of the same unit, the organisation's centre or the fort's
// centre), then away from the enemy, then to the rear; every step is checked
// against terrain, stacking, fort and zone-of-control rules. What cannot
// leave is eliminated and reported.

#include <cstdint>
#include <vector>

#include "Units/Move/Move.h"

class Retreat : public Move {
 public:
  Retreat();
  ~Retreat() override;

  // The hex to which the selected units retreat; (-1, -1) for none.
  HexCoor ChooseRetreatHex(int column, int row, const int* positions, int count, bool toward,
                           bool onWall, bool sameItem) override;
  // Retreats the selection up to `hexes` hexes; the selection ends where the
  // stack stands, naming the units that went. Returns the report of what
  // was lost.
  CharString RetreatStack(UnitSelection& selection, int hexes, bool melee);
  // The push-back: one step towards the nearest other part of the same
  // item; false when there is no hex.
  bool RetreatOneHex(UnitSelection& selection);
  // Eliminates the units inside a siege tower of the hex; true when any was.
  bool EliminateTowerUnits(int column, int row, CharString& report);
  // The mean hex of the hexes within the radius (the hex itself left out)
  // whose organisation for the side and mode is the organisation or below
  // it (for a positive mode also above it); (-1, -1) for none.
  HexCoor OrgCentreNear(int column, int row, int radius, int side, const Item* organisation,
                        int mode) const;
  // The neighbour in one of the directions with the best balance of
  // strength around it, ties chosen evenly; (-1, -1) for none.
  HexCoor ChooseDirection(int column, int row, int side,
                          const std::vector<DirectionSet>& directions) const;

  // Set by every ChooseRetreatHex: the retreating units stand on a wall or in a tower.
  uint8_t retreatAlongWalls = 0;

 protected:
  bool CanRetreatTo(int fromColumn, int fromRow, int toColumn, int toRow,
                    const UnitSelection& selection, int side) const;

 private:
  // The other side's nearest force from the hex, 7 when none is nearer.
  int EnemyDistance(int column, int row, int side) const;
  int StrengthBalance(int column, int row, int side) const;
  std::vector<DirectionSet> DirectionsToward(const UnitSelection& selection, HexCoor goal,
                                             int side, int enemyDistance,
                                             bool occupiedAllowed) const;
  std::vector<DirectionSet> DirectionsAway(const UnitSelection& selection, int side,
                                           int enemyDistance) const;
  std::vector<DirectionSet> DirectionsRearward(const UnitSelection& selection, int side,
                                               int enemyDistance) const;
  std::vector<DirectionSet> RearDirections(const UnitSelection& selection) const;
  HexCoor NearestSameItemHex(const UnitSelection& selection) const;
  const Item* HexOrganisation(int column, int row, int side, int mode) const;
  const Item* FirstCombatOrganisation(int column, int row, int side) const;
  bool AllSelectedOnWall(const UnitSelection& selection) const;
  HexCoor FindRetreatHex(UnitSelection& selection, bool melee, CharString& lossText,
                         int& lostCount);
  void EliminateImmobileArtillery(UnitSelection& selection, CharString& report);
  void EliminateTrapped(UnitSelection& selection, CharString& lossText);
  // Takes the unit out of the hex and the selection, renumbering the
  // positions behind it.
  void EliminateSelected(UnitSelection& selection, std::size_t index);
  void SpendArtilleryAmmunition(const MapUnit& unit);
};
