// Objective points, the holders of the objectives turn by turn and the
// victory level: the one place the window, the end-of-battle dialog and
// the termination bids read the outcome of a battle from.

#include <algorithm>
#include <string>

#include "Scenario/Scenario/Scenario.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Logging.h"
#include "addons/Paths.h"

namespace {

void Trace(const char* function, int id, const char* format) {
  if (_loglevel >= 5) {
    LOG_MESSAGE_IN(function, LogDestination::EngineLog, false, LogKind::Trace, id, format,
                   function);
  }
}

// What one objective held by side `holder` is worth to the first side.
class ObjectiveValue {
 public:
  ObjectiveValue(const Objective& objective, int first, int holder, int turn)
      : objective(objective), first(first), other(OtherSide(first)), holder(holder), turn(turn) {}

  int32_t Points() const {
    if (IsInteger(objective.valueText.c_str())) return FixedValue(objective.sideValues[first]);
    if (objective.shared == kValuesPerSide) return TurnByTurn();
    if (objective.shared == kOneValue && objective.byTurns) {
      return FixedValue(objective.ValueForSide(turn, first));
    }
    return 0;
  }

 private:
  int32_t FixedValue(int32_t value) const {
    const bool held = holder == first;
    switch (objective.type) {
      case kHiddenObjective:
        return held ? value : -value;
      case kBracketObjective:
        // Only a negative value counts: its size goes to whoever holds it.
        if (value >= 0) return 0;
        return held ? -value : value;
      default:
        return held ? value : 0;
    }
  }

  // Each turn up to the current one counts for whoever held it then; the
  // table ends at the battle's last turn even when the turn is past it.
  int32_t TurnByTurn() const {
    const int32_t a = objective.sideValues[0];
    const int32_t b = objective.sideValues[1];
    if ((a < 0 || b < 0) && a <= 0 && b <= 0) return 0;
    const int32_t lastRecorded =
        std::min<int32_t>(turn, static_cast<int32_t>(objective.ownerByTurn.size()));
    int32_t total = 0;
    for (int32_t t = 1; t <= lastRecorded; ++t) {
      const int32_t owner = objective.OwnerAtTurn(t);
      if (owner < 0) continue;
      const int ownerSide = NationSide(owner);
      if (ownerSide == first) total += objective.ValueForSide(t, first);
      if (ownerSide == other) total -= objective.ValueForSide(t, other);
    }
    return total;
  }

  const Objective& objective;
  int first;
  int other;
  int holder;
  int32_t turn;
};

}  // namespace

int32_t Scenario::ObjectivePoints() const {
  Trace("Scenario::ObjectivePoints", kLogIdEntering, "entering %s()");
  const int first = FirstSide();
  int32_t total = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const Objective& objective = objectives.At(column, row);
      if (objective.owner < 0) continue;
      const int holder = NationSide(objective.owner);
      if (holder != 0 && holder != 1) continue;
      total += ObjectiveValue(objective, first, holder, turn).Points();
    }
  }
  Trace("Scenario::ObjectivePoints", kLogIdExiting, "exiting %s()");
  return total;
}

void Scenario::SetNations() {
  Trace("Scenario::SetNations", kLogIdEntering, "entering %s()");
  // The stored records only: a hex without one has no owner to record, and
  // asking the changeable grid for it would store an empty record there.
  objectives.ForEach([this](int, int, Objective& objective) {
    if (objective.owner == -1 || objective.type >= kFirstAIObjective) return;
    // A hand-edited battle may stand past its last turn: nothing to record.
    if (turn < 1 || turn > static_cast<int32_t>(objective.ownerByTurn.size())) return;
    objective.ownerByTurn[static_cast<std::size_t>(turn - 1)] = objective.owner;
  });
  Trace("Scenario::SetNations", kLogIdExiting, "exiting %s()");
}

int32_t Scenario::VictoryScore() const {
  SideTotals totals;
  GetSideTotals(totals);
  auto pointsOf = [&totals](int s) {
    const auto i = static_cast<std::size_t>(s);
    return int64_t{totals.infantryPoints[i]} + totals.cavalryPoints[i] +
           totals.artilleryPoints[i] + totals.shipPoints[i] + totals.supplyPoints[i] +
           totals.leaderCasualtyValue[i];
  };
  const int first = FirstSide();
  const int64_t score = int64_t{ObjectivePoints()} + pointsOf(OtherSide(first)) - pointsOf(first);
  return static_cast<int32_t>(std::clamp<int64_t>(score, INT32_MIN, INT32_MAX));
}

int Scenario::VictoryLevel() const {
  const int32_t score = VictoryScore();
  if (score <= victoryLevels[0]) return 0;
  if (score <= victoryLevels[1]) return 1;
  if (score >= victoryLevels[3]) return 4;
  if (score < victoryLevels[2]) return 2;
  return 3;
}

CharString Scenario::VictoryText() const {
  static const char* const kLevelNames[] = {"Major Defeat", "Minor Defeat", "Draw",
                                            "Minor Victory", "Major Victory"};
  const int level = VictoryLevel();
  if (level == 2) return CharString(kLevelNames[2]);
  std::string text = SideName(FirstSide()).c_str();
  text += ' ';
  text += kLevelNames[level];
  return CharString(text);
}
