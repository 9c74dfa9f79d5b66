#pragma once
// The objective of one hex: who holds it and what it is worth to each side,
// either for the whole battle or turn by turn. The value text of the scenario
// (and of the editor's objective dialog) is kept as typed and parsed into the
// per-turn tables here; refusals are shown through the UI seam.

#include <cstdint>
#include <string>
#include <vector>

#include "Base/Phase.h"
#include "addons/CharString.h"

// Per-turn tables are sized by the battle's last turn, at most kMaxLastTurn.

// How a value text gave its values.
enum ObjectiveValueForm : int32_t {
  kValuesPerSide = 0,  // "10/20", "1-5[10/20]"
  kOneValue = 1,       // "250", "1-5[10]"
  kNoValuesYet = 2,
};

// The objective types the rules tell apart by number.
enum ObjectiveType : int32_t {
  kNoObjectiveType = -1,
  kSideValuesObjective = 0,  // "%d/%d"
  kHiddenObjective = 1,      // one value, hidden under fog of war
  kBracketObjective = 2,     // "[%d]"
  kPlainObjective = 3,
  kFirstAIObjective = 4,  // 4..7 are the computer opponent's own, "AI:%d"
  kLastAIObjective = 7,
};

class Objective {
 public:
  int32_t owner = -1;  // nation holding it; -1: the hex has no objective
  int32_t type = kNoObjectiveType;
  uint8_t flag = 0;     // the held flag, stored from version 16
  uint8_t byTurns = 0;  // the value text gave turn ranges
  int32_t sideValues[2] = {0, 0};  // 0 when the values are given per turn
  int32_t shared = kNoValuesYet;   // an ObjectiveValueForm
  CharString valueText;
  std::vector<int32_t> ownerByTurn;        // turn t is entry t - 1; -1 nobody
  std::vector<int32_t> valuesByTurn[2];    // per side; turn t is entry t - 1

  // Sizes the per-turn tables to the number of turns (at most kMaxLastTurn);
  // new owners are -1, new values 0.
  void Allocate(int32_t turns);
  // No objective: owner -1, type -1, no values, empty text and tables.
  void Clear();

  // Parses a value text into the record; `type` may change (a negative
  // single value turns type 0 into type 1). On refusal shows the reason,
  // answers false and may leave the record partly changed.
  bool ParseObjectiveValues(const std::string& text, int32_t lastTurn, int32_t& type);

  // Side 0's value at the turn; 0 without an objective or outside the table.
  int32_t ValueForTurn(int32_t turn) const;
  // The side's value at the turn; 0 without an objective, for another side
  // than 0 or 1, or outside the table.
  int32_t ValueForSide(int32_t turn, int32_t side) const;
  // The held nation at the turn; -1 outside the table.
  int32_t OwnerAtTurn(int32_t turn) const;

  // A turn range must start right after the previous one (first = previous
  // last + 1), not end before it starts and not end after the last turn;
  // otherwise shows "Invalid turn value(s)" and answers false.
  static bool CheckTurnRange(int32_t first, int32_t last, int32_t previousLast, int32_t lastTurn);

 private:
  void SetTurnValues(int32_t first, int32_t last, int32_t side0, int32_t side1);
};
