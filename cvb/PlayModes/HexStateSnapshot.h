#pragma once
// Every hex's state as the other players receive it, taken before a phase
// starts. The phase start's own list of changed hexes misses some of what
// its steps touch (a mark cleared on a unit that had nothing else to
// report); comparing with the snapshot afterwards finds every hex whose
// state the other players must be sent, so their copies stay the same.

#include <string>
#include <vector>

#include "Base/HexCoor.h"
#include "addons/List.h"

class Forces;

class HexStateSnapshot {
 public:
  explicit HexStateSnapshot(const Forces& game);
  // Appends each hex whose state differs from the snapshot and is not in
  // the list yet.
  void AddChangedHexes(const Forces& game, List<HexCoor>& changed) const;

 private:
  std::string StateOf(const Forces& game, int column, int row) const;

  int columns = 0, rows = 0;
  std::vector<std::string> states;
};
