#pragma once
// The battle as every copy of it must hold it, for the play modes' tests
// and the multi-process driver.

#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "Units/Forces/ScenarioText.h"

// The scenario text up to the computer opponent's scripts. Left out is what
// belongs to the computer that runs the computer opponent (its working
// flags, its scripts' progress) and the spotting grids, where each copy
// marks what its own side has just seen of a move, fire or stack change.
inline std::string SharedText(Control& game) {
  const uint32_t flags = game.aiFlags;
  const auto spotting = game.spotting;
  game.aiFlags = 0;
  for (auto& grid : game.spotting) grid.Fill(0);
  std::ostringstream out;
  game.WriteHeader(out);
  WriteScenarioRecords(game, out);
  game.aiFlags = flags;
  game.spotting = spotting;
  return out.str();
}
