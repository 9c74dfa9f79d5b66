#pragma once
// The short text the map view draws on an objective marker. What the label
// may reveal depends on who is looking: the side to move, fog of war, the
// computer opponent and replays hide the other side's value.

#include <string>

#include "Units/Records/Objective.h"

// The facts of the battle a label depends on; the game object fills them.
struct ObjectiveLabelView {
  int32_t turn = 1;
  int32_t sideToMove = 0;
  bool fogOfWar[2] = {false, false};       // the side plays with fog of war
  bool computerPlays[2] = {false, false};  // the computer opponent's mode is not 0
  bool replay = false;                     // a replay is being read
};

// "10/20", "10/?", "?", "[5]", "AI:3"...; empty for an unknown type.
std::string GetObjectiveLabel(const Objective& objective, const ObjectiveLabelView& view);
