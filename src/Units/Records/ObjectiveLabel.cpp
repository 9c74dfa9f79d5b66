/*
 * Builds the label in two steps: it picks the two sides' values, for the current turn when they
 * were given by ranges, and then formats them by objective type. Only type 0 with a value per side
 * needs both; the other known types show side 0's value or a question mark.
 */
#include "Units/Records/ObjectiveLabel.h"

#include "Base/Nations.h"

namespace {

std::string Number(int64_t value) {
  return std::to_string(value);
}

// Type 0 with values per side: each side may see only its own value.
std::string SideValuesLabel(int32_t x, int32_t y, const ObjectiveLabelView& view) {
  const int32_t s = view.sideToMove;
  if (s == 0 || s == 1) {
    // For 10/20 with side 1 to move, its own fog together with computer play or a replay gives
    // "10/?"; otherwise fog on side 0 gives "?/20" below. This test must come first, as it hides
    // the opposite half.
    if (view.fogOfWar[s] && (view.computerPlays[s] || view.replay)) {
      return s == 1 ? Number(x) + "/?" : "?/" + Number(y);
    }
  }
  if (view.fogOfWar[0] && s == 1) return "?/" + Number(y);
  if (view.fogOfWar[1] && s == 0) return Number(x) + "/?";
  return Number(x) + "/" + Number(y);
}

}  // namespace

std::string GetObjectiveLabel(const Objective& objective, const ObjectiveLabelView& view) {
  int32_t x = objective.sideValues[0];
  int32_t y = objective.sideValues[1];
  if (objective.byTurns) {
    x = objective.ValueForSide(view.turn, 0);
    y = objective.ValueForSide(view.turn, 1);
  }
  switch (objective.type) {
    case kSideValuesObjective:
      if (objective.shared == kOneValue) return Number(x);
      return SideValuesLabel(x, y, view);
    case kHiddenObjective: {
      const int32_t side = NationSide(objective.owner);
      const bool hidden = (side == 0 || side == 1) && view.fogOfWar[side];
      return hidden ? "?" : Number(x);
    }
    case kBracketObjective:
      // A negative value is shown without its sign.
      return x >= 0 ? "[" + Number(x) + "]" : Number(-static_cast<int64_t>(x));
    case kPlainObjective:
      return Number(x);
    default:
      if (objective.type >= kFirstAIObjective && objective.type <= kLastAIObjective) {
        return "AI:" + Number(x);
      }
      return "";
  }
}
