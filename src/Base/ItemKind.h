#pragma once
// The kinds of order-of-battle items. They live this low because the hex
// geometry already asks which kinds fire from the water; the order of battle
// itself sits in a layer above.

enum ItemKind : int {
  kArmy = 0,  // 0..4 are the organisation levels
  kWing = 1,
  kCorps = 2,
  kDivision = 3,
  kBrigade = 4,
  kLeaderKind = 5,
  kUnitKind = 6,
  kSupplyKind = 7,
  kShipKind = 8,
  kShallowShipKind = 9,
};
