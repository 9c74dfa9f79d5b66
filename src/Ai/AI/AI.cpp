/*
 * Answers how each side is played and how far the computer opponent looks, and readies its orders
 * when a scenario or phase starts. The tuning is loaded once in the constructor; the range and
 * limit answers scale it on each call, while the line and column percentages follow the current
 * order. Both start hooks let the Column layer work first. At a phase start the order areas are
 * refreshed, then the orders sorted, then the first one made current for the scan and the
 * percentages.
 */
#include "Ai/AI/AI.h"

#include <string>

#include "Base/Phase.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Logging.h"

using move_support::IsSide;

AI::AI() {
  // A missing file means the defaults; a rejected one is logged by the loader.
  std::string errorText;
  tuning.LoadFile(kAITuningFile, errorText);
  FitAIGridsToMap();
}

AI::~AI() = default;

int AI::GetAIMode(int side) const {
  return IsSide(side) ? aiMode[static_cast<std::size_t>(side)] : 0;
}

bool AI::HasFogOfWar(int side) const {
  return IsSide(side) && fogOfWar[static_cast<std::size_t>(side)] != 0;
}

bool AI::OpponentHasFogOfWar(int side) const { return IsSide(side) && HasFogOfWar(OtherSide(side)); }

// The answer does not depend on who asks: an unspotted stack of a side with fog of war counts as
// absent in calls made for that side as well.
bool AI::HasUnits(int column, int row) const {
  if (!Column::HasUnits(column, row)) return false;
  constexpr int32_t kSpotted = 1;
  const int holder = GetHexSide(column, row, false);
  return !HasFogOfWar(holder) || GetSpotState(column, row) == kSpotted;
}

// --- Tuning answers ---

bool AI::IsSmallScaleNotSiege() const {
  constexpr int32_t kSmallScale = 1;
  return scale == kSmallScale && parameters && parameters->IsSiegeScenario() == 0;
}

int AI::ScaledTuning(int value) const { return AITuning::Scaled(value, IsSmallScaleNotSiege()); }

int AI::GetAIEngageRange(int side) const {
  return IsSide(side) ? ScaledTuning(tuning.engageRange[static_cast<std::size_t>(side)]) : 0;
}

// Reads marchDistance; the cap of the threat maps is a different value, which ThreatLimit takes
// from threatRadius.
int AI::GetAIThreatLimit(int side) const {
  return IsSide(side) ? ScaledTuning(tuning.marchDistance[static_cast<std::size_t>(side)]) : 0;
}

int AI::GetAICountLimit(int side) const {
  return IsSide(side) ? ScaledTuning(tuning.countLimit[static_cast<std::size_t>(side)]) : 0;
}

int AI::GetAIStepLimit() const { return ScaledTuning(tuning.stepLimit); }

namespace {

std::optional<int> TypeOf(const AIOrder* order) {
  return order ? std::optional<int>(order->type) : std::nullopt;
}

}  // namespace

int AI::GetAILinePercent() const {
  return AITuning::OrderPercent(tuning.linePercent, TypeOf(CurrentOrder()));
}

int AI::GetAIColumnPercent() const {
  return AITuning::OrderPercent(tuning.columnPercent, TypeOf(CurrentOrder()));
}

// The limit is held after scaling: a radius of 80 fits as it stands, but doubles to 160 on a
// small-scale scenario and is cut to 127. The flag keeps repeated calls from filling the log.
int AI::ThreatLimit() const {
  bool tooLarge = false;
  const int limit = ThreatMaps::ClampLimit(ScaledTuning(tuning.threatRadius), tooLarge);
  if (tooLarge && !threatLimitWarned) {
    threatLimitWarned = true;
    LogMessage(LogDestination::EngineLog, false, LogKind::Warning, 0, __FILE__, __LINE__,
               "AI::ThreatLimit", "The threat radius %d is more than the threat maps hold; %d is used",
               ScaledTuning(tuning.threatRadius), limit);
  }
  return limit;
}

int AI::ApproachRange() const { return ScaledTuning(tuning.approachRange); }

// --- Scenario and phase hooks ---

bool AI::StartScenario(std::istream& in, CharString& report, List<Placement>& placements,
                       List<int32_t>& releasedPositions, List<int32_t>& withdrawnPositions,
                       List<HexCoor>& changed) {
  if (!Column::StartScenario(in, report, placements, releasedPositions, withdrawnPositions,
                             changed)) {
    return false;
  }
  // Comes after the read has succeeded; clearing first would lose the running battle's orders when
  // the text is refused.
  PrepareScenarioStart();
  return true;
}

CharString AI::StartPhase(List<HexCoor>& changed, List<HexCoor>& trail, List<Placement>& placements,
                          List<int32_t>& releasedPositions, List<int32_t>& withdrawnPositions) {
  return FinishPhaseStart(
      Column::StartPhase(changed, trail, placements, releasedPositions, withdrawnPositions));
}

void AI::PrepareScenarioStart() {
  ClearAllOrders();
  ClearApproachHexes();
}

CharString AI::FinishPhaseStart(const CharString& phaseReport) {
  const int mover = side;
  const int enemy = OtherSide(mover);
  const auto hasOrders = [this](int s) { return IsSide(s) && !orderLists.Orders(s).IsEmpty(); };
  // The rule "Manual Defensive Fire" leaves the order areas as they stand.
  if ((optionalRules & kRulePhaseNames) == 0 && hasOrders(mover)) RecomputeAreas(mover);
  switch (phase) {
    case MovementPhase:
      ClearApproachHexes();
      if (hasOrders(mover)) AddArrivalAreas();
      break;
    case DefensiveFirePhase:
    case MeleePhase:
      if (hasOrders(enemy)) RecomputeAreas(enemy);
      // In melee the mover's areas are redone even when the optional rule skipped them above; in
      // defensive fire only the enemy's are.
      if (phase == MeleePhase && hasOrders(mover)) RecomputeAreas(mover);
      break;
    default:
      break;
  }
  if (hasOrders(mover)) {
    // Sorting has to come before the first order is taken, and StartAreaScan needs that order to
    // be current.
    orderLists.SortSide(mover);
    orderLists.current = orderLists.Orders(mover).first;
    StartAreaScan();
  } else {
    // Without orders the pointer must not keep an entry from an earlier phase; CurrentOrder then
    // answers null and the percentages are taken without an order type.
    orderLists.current = nullptr;
    scanHex = HexCoor();
  }
  return HasFogOfWar(mover) ? CharString() : phaseReport;
}
