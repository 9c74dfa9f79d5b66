#pragma once
// Where an organisation named by a computer-opponent script stands: the box
// of its units and the hex of its leader, for the script overlay.

#include "Base/HexBox.h"
#include "Base/HexCoor.h"

class Item;

struct OrgExtent {
  HexBox box;
  const Item* organisation = nullptr;
  HexCoor leaderHex{-1, -1};

  OrgExtent() = default;
  explicit OrgExtent(const Item* organisation) : organisation(organisation) {}

  void AddLeaderHex(HexCoor hex) {
    box.Include(hex.column, hex.row);
    leaderHex = hex;
  }
};
