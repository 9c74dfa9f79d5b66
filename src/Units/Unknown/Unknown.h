#pragma once
// Under fog of war reveals the enemy units that a moving or fighting unit
// comes into contact with: the enemy hexes next to its new hex are marked as
// seen by its side, then spotting is refreshed from the hex. Built on the
// hooks of Units and the spotting grids of Forces.

#include "Units/Units/Units.h"

class Unknown : public Units {
 public:
  Unknown();
  ~Unknown() override;

  // True when the side's opponent plays with fog of war.
  virtual bool OpponentHasFogOfWar(int side) const;

  // After a unit of the side entered the hex (a move, an advance, a
  // retreat, a melee): its enemy neighbours not behind a high hexside or a
  // gate are seen, then the side spots from the hex.
  void RevealAround(int column, int row, int side);
  // Marks the hex seen by the side (-1: the side to move). Under "Manual
  // Defensive Fire" against an enemy under fog of war an unseen hex becomes
  // detected only; otherwise the hex is spotted.
  void MarkSeen(int column, int row, int side);
};
