#pragma once
// What the turn steps of the Forces layer hand back besides their report
// texts: where each arriving reinforcement entered, and the per-side loss
// totals that the victory display and the status dialogs read.

#include <array>
#include <cstdint>

#include "Base/HexCoor.h"

// One arrival of a scheduled reinforcement. The play modes replay arrivals
// on the other machines in list order, so the position is the one the
// reinforcement had in the schedule at the moment it arrived (the earlier
// arrivals of the same step already gone).
struct Placement {
  int32_t position = 0;  // 1-based
  HexCoor hex;           // the entry hex
};

// Side 0 and side 1 of every total, in the order the victory display lists
// them. Strength counts men, guns or wagons; ships count vessels.
struct SideTotals {
  using PerSide = std::array<int32_t, 2>;

  PerSide infantryLost{};
  PerSide cavalryLost{};
  PerSide artilleryLost{};
  PerSide shipsLost{};
  PerSide supplyLost{};
  PerSide leaderCasualties{};
  PerSide infantryPoints{};   // victory points / 25
  PerSide cavalryPoints{};    // victory points / 25
  PerSide artilleryPoints{};  // with the points of captured guns
  PerSide shipPoints{};
  PerSide supplyPoints{};  // victory points / 10
  PerSide leaderCasualtyValue{};
  // Not cleared by Forces::GetSideTotals: the captured guns are added to
  // what the caller put here.
  PerSide capturedGuns{};
};
