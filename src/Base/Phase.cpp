/*
 * Moves a battle through its phases, sides and turns and stores that position as text. Advance
 * follows one of three schemes on each call and ends the battle when the second side finishes the
 * last turn; a new turn also moves the clock. Read and Write must keep the same order of values,
 * with the date first.
 */
#include "Base/Phase.h"

namespace {

constexpr const char* kPhaseNames[4] = {"Movement Phase", "Defensive Fire Phase",
                                        "Offensive Fire Phase", "Melee Phase"};

}  // namespace

Phase::Phase(int32_t side, int32_t phase, const Date& date) : Date(date), side(side), phase(phase) {}

// Unlike CopyFrom, this also puts the three flags back to their defaults.
void Phase::Reset() { *this = Phase(); }

void Phase::CopyFrom(const Phase& other) {
  Assign(other);
  side = other.side;
  phase = other.phase;
  turn = other.turn;
  lastTurn = other.lastTurn;
}

void Phase::StartNextTurn(int32_t firstSide, int32_t turnMinutes) {
  phase = MovementPhase;
  side = firstSide;
  turn += 1;
  AddMinutes(turnMinutes);
}

bool Phase::Advance(int32_t firstSide, int32_t turnMinutes, bool fourPhase,
                    bool movementAndMelee) {
  const int32_t secondSide = OtherSide(firstSide);
  const bool lastTurnEnds = side == secondSide && turn == lastTurn;
  if (fourPhase) {
    switch (phase) {
      case MovementPhase:
        phase = DefensiveFirePhase;
        // The side changes here and again after the defensive fire: with side 0 moving, side 1
        // fires defensively, then side 0 has the offensive fire and the melee.
        side = OtherSide(side);
        return true;
      case DefensiveFirePhase:
        phase = OffensiveFirePhase;
        side = OtherSide(side);
        return true;
      case OffensiveFirePhase:
        phase = MeleePhase;
        return true;
      default:
        // Melee closes one side's half of the turn; the turn number rises only after the second
        // side's half.
        if (side == secondSide) {
          if (lastTurnEnds) return false;
          StartNextTurn(firstSide, turnMinutes);
        } else {
          phase = MovementPhase;
          side = secondSide;
        }
        return true;
    }
  }
  if (movementAndMelee) {
    if (phase == MovementPhase) {
      phase = MeleePhase;
      return true;
    }
    if (phase == MeleePhase && lastTurnEnds) return false;
    if (side == firstSide) {
      phase = MovementPhase;
      side = secondSide;
    } else {
      StartNextTurn(firstSide, turnMinutes);
    }
    return true;
  }
  // Movement only: with side 0 first, the step from side 1 back to side 0 raises turn 3 to 4 and
  // the clock by turnMinutes.
  if (lastTurnEnds) return false;
  phase = MovementPhase;
  side = OtherSide(side);
  if (side == firstSide) {
    turn += 1;
    AddMinutes(turnMinutes);
  }
  return true;
}

std::istream& Phase::Read(std::istream& in) {
  // Everything is read into locals first, as the object may change only once all values have
  // passed.
  Date date = *this;
  int32_t readSide = 0, readPhase = 0, readTurn = 0, readLastTurn = 0;
  date.Read(in);
  if (!(in >> readSide >> readPhase >> readTurn >> readLastTurn)) return in;
  // Done before the range check: turn -3 of 12 is accepted as 0, while turn 13 of 12 fails the
  // stream.
  if (readTurn < 0) readTurn = 0;
  const bool sideAndPhase = (readSide == 0 || readSide == 1) && readPhase >= MovementPhase && readPhase <= MeleePhase;
  const bool turns = readLastTurn >= 1 && readLastTurn <= kMaxLastTurn && readTurn <= readLastTurn;
  if (!sideAndPhase || !turns) {
    in.setstate(std::ios::failbit);
    return in;
  }
  Assign(date);
  side = readSide;
  phase = readPhase;
  turn = readTurn;
  lastTurn = readLastTurn;
  return in;
}

std::ostream& Phase::Write(std::ostream& out) const {
  Date::Write(out);
  return out << ' ' << side << ' ' << phase << ' ' << turn << ' ' << lastTurn;
}

std::string Phase::Text(bool usePhaseNames, bool markMelee) const {
  std::string text = usePhaseNames ? PhaseName(phase) : TurnWord(phase, markMelee);
  return text + ", Turn " + std::to_string(turn) + " of " + std::to_string(lastTurn);
}

const char* PhaseName(int32_t phase) {
  return phase >= 0 && phase < 4 ? kPhaseNames[phase] : "Unknown";
}

const char* TurnWord(int32_t phase, bool markMelee) {
  return markMelee && phase == MeleePhase ? "Turn (Melee)" : "Turn";
}

int32_t OtherSide(int32_t side) {
  if (side == 0) return 1;
  if (side == 1) return 0;
  return -1;
}
