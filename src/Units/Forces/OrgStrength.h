#pragma once
// The tally of one organisation of the order of battle: how much of it
// stands on the map and how much of that is routed or disordered.

#include <cstdint>

class Item;

struct OrgStrength {
  Item* organisation = nullptr;  // points into the order of battle
  int32_t strength = 0;
  int32_t routedOrDisordered = 0;
};
