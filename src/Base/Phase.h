#pragma once
// The side to move, the phase and the turn on top of the battle clock, and
// the rules that move them forward under the three phase schemes (four
// phases; movement and melee; movement only). A base of the game object.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "Base/Date.h"

enum PhaseKind : int32_t {
  MovementPhase = 0,
  DefensiveFirePhase = 1,
  OffensiveFirePhase = 2,
  MeleePhase = 3,
};

// The last turn comes from a file: no battle is anywhere near this long, and
// a larger number would only make a damaged file allocate per-turn tables
// without limit.
inline constexpr int32_t kMaxLastTurn = 1000;

class Phase : public Date {
 public:
  int32_t side = 0;
  int32_t phase = MovementPhase;
  int32_t turn = 1;
  int32_t lastTurn = 1;
  // Not part of the text form and not copied: they describe this machine's
  // hold on the battle, not the battle itself.
  uint8_t localControl = 1;  // the local player controls the game
  uint8_t replay = 0;        // the battle is being replayed
  uint8_t spare = 0;

  // The title type's default date, side 0, movement, turn 1 of 1.
  Phase() = default;
  Phase(int32_t side, int32_t phase, const Date& date);

  // Back to the state of a new Phase().
  void Reset();
  // Date, side, phase, turn and last turn; the flags stay.
  void CopyFrom(const Phase& other);

  // Moves to the next phase; false (and nothing changes) when the battle ends.
  // The four-phase scheme wins when both scheme flags are set.
  bool Advance(int32_t firstSide, int32_t turnMinutes, bool fourPhase, bool movementAndMelee);

  // The date, then side, phase, turn and last turn. A negative turn becomes 0;
  // on a failed read nothing changes. A valid date, side 0 or 1, a phase of
  // the four, a last turn from 1 to kMaxLastTurn and a turn not past it are required, or the
  // stream fails: the turn then always meets the last turn before it could
  // wrap.
  std::istream& Read(std::istream& in);
  // "year month day hour minute side phase turn lastTurn", no line end.
  std::ostream& Write(std::ostream& out) const;

  // "Movement Phase, Turn 3 of 12", "Turn (Melee), Turn 3 of 12" or "Turn, Turn 3 of 12".
  std::string Text(bool usePhaseNames, bool markMelee) const;

 private:
  void StartNextTurn(int32_t firstSide, int32_t turnMinutes);
};

// "Movement Phase", "Defensive Fire Phase", "Offensive Fire Phase", "Melee Phase" or "Unknown".
const char* PhaseName(int32_t phase);
// "Turn (Melee)" in the melee phase when melee is marked, else "Turn".
const char* TurnWord(int32_t phase, bool markMelee);
// 0 gives 1, 1 gives 0, anything else -1.
int32_t OtherSide(int32_t side);
