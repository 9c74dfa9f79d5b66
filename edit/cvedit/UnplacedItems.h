#pragma once
// Which leaders and units of the order of battle are neither on the map nor
// scheduled to arrive: the unit dialog offers exactly these for placing. A
// unit found twice is named in a duplicate message; the two hexes of a unit
// in extended line or in column of march are one unit.

#include <string>
#include <vector>

class Control;
class Item;

namespace cvedit {

struct UnplacedItems {
  std::vector<Item*> items;             // in order-of-battle order
  std::vector<std::string> duplicates;  // "Duplicate unit in scenario: ..." texts
};

UnplacedItems FindUnplacedItems(const Control& game);

}  // namespace cvedit
