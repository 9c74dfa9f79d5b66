#pragma once
// The state of every occupied hex, taken before a computer step. A step
// reports its path, but some of what it does lands beside it: a battery
// limbered for a move it then cannot make, a unit marked as done for the
// phase, a leader marked to lead a march. Comparing afterwards finds those
// hexes, so that other players can be sent them too.

#include <cstdint>
#include <vector>

#include "Base/HexCoor.h"
#include "addons/List.h"

class Forces;

class StackWatch {
 public:
  explicit StackWatch(const Forces& game);
  // Every hex that held units before or holds units now, whose state
  // differs from before and which `reported` does not list, in map order.
  List<HexCoor> ChangedBeside(const Forces& game, const List<HexCoor>& reported) const;

 private:
  struct Watched {
    HexCoor hex;
    uint64_t digest = 0;
  };

  int columns = 0, rows = 0;
  std::vector<Watched> watched;  // in map order, column by column
};
