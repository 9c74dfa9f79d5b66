#include "Ai/AI/AI.h"

#include <string>

#include "Base/Phase.h"
#include "Units/Move/MoveSupport.h"

using move_support::IsSide;

AI::AI() {
  // A missing file means the defaults; a rejected one is logged by the loader.
  std::string errorText;
  tuning.LoadFile(kAITuningFile, errorText);
}

AI::~AI() = default;

int AI::GetAIMode(int side) const {
  return IsSide(side) ? aiMode[static_cast<std::size_t>(side)] : 0;
}

bool AI::HasFogOfWar(int side) const {
  return IsSide(side) && fogOfWar[static_cast<std::size_t>(side)] != 0;
}

bool AI::OpponentHasFogOfWar(int side) const { return IsSide(side) && HasFogOfWar(OtherSide(side)); }

bool AI::HasUnits(int column, int row) const {
  if (!Column::HasUnits(column, row)) return false;
  constexpr int32_t kSpotted = 1;
  const int holder = GetHexSide(column, row, false);
  return !HasFogOfWar(holder) || GetSpotState(column, row) == kSpotted;
}
