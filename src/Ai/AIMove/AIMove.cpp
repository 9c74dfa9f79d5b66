/*
 * Plays one movement action per call and keeps the pass's position in member state, so repeated
 * calls walk through reinforcements, then the side's orders, then a sweep of the map by day.
 * MoveAI brackets MoveAction with a stack snapshot to find hexes changed beyond the reported ones.
 * Strategic moves, unit actions and sweep steps go through Counted; once that refuses one,
 * passCapped makes the callers unwind and the pass ends. Non-empty action text means call again;
 * empty text means EndMovePass has rewound everything for a new pass.
 */
#include "Ai/AIMove/AIMove.h"

#include <algorithm>

#include "Ai/AIMove/StackWatch.h"
#include "Units/Changes/UnitKinds.h"
#include "addons/Logging.h"
#include "addons/Paths.h"

using namespace unit_kinds;

namespace {

constexpr int kMoveLogLevel = 5;
constexpr int kMoveLogId = 5;
constexpr const char* kMoveLogFunction = "AIMove::MoveAI";
// Orders for a single leader, unit, supply wagon or ship have an item of
// this kind or higher.
constexpr int kFirstLeafKind = 5;
constexpr int kSpottedState = 1;

}  // namespace

AIMove::AIMove() = default;

AIMove::~AIMove() = default;

// Clears only the per-organisation state and the pending flags; sweeping and the lists of deployed
// and recalled skirmishers are reset by EndMovePass.
void AIMove::ResetMoveState() {
  lineSide = 0;
  anchorHex = actionTargetHex = stepDestHex = otherWingHex = HexCoor(-1, -1);
  unitOrder = 0;
  lineClass = -1;
  placementPending = skirmishPending = chargePending = refreshPending = 1;
}

int AIMove::FireRange(const MapUnit& unit, bool holding) const {
  const Load* load = CurrentLoad(unit);
  if (!load) return holding ? 0 : 1;
  const int maximum = MaxRangeHexes(load);
  if (holding) return maximum;
  // Integer division: with a maximum of 10 the floor is 6, so an effective range of 4 gives 6 and
  // one of 7 stays 7.
  return std::max(EffectiveRangeHexes(load), maximum / 2 + 1);
}

// --- One call ----------------------------------------------------------------

CharString AIMove::MoveAI(List<HexCoor>& changed) {
  // Must be taken before MoveAction runs, since the comparison afterwards needs the stacks as they
  // stood.
  const StackWatch before(*this);
  const CharString text = MoveAction(changed);
  changedBesidePath = before.ChangedBeside(*this, changed);
  return text;
}

CharString AIMove::MoveAction(List<HexCoor>& changed) {
  ClearUndo();
  changed.Clear();
  actionText = "";
  leaderPostsKnown = false;  // leaders may have moved since the last call
  if (placementPending && PlaceReinforcements(changed)) {
    LogAction(nullptr);
    return actionText;
  }
  // Cleared on each call, because a false OrganisationPass means either no orders left or cap
  // reached, and only this flag tells them apart.
  passCapped = false;
  if (!sweeping) {
    if (OrganisationPass(changed)) {
      LogAction(CurrentOrder());
      return actionText;
    }
    if (passCapped) {
      EndMovePass();
      return actionText;
    }
    unitOrder = 0;
    // Rearming placementPending here gives groups that found no place earlier another try on the
    // next call, during the sweep.
    placementPending = skirmishPending = chargePending = refreshPending = 1;
    StartMapScan();
    // At night sweeping stays false, so control falls through to EndMovePass.
    sweeping = !IsNight();
  }
  if (sweeping && HexSweep(changed)) {
    LogAction(nullptr);
    return actionText;
  }
  EndMovePass();
  return actionText;
}

bool AIMove::PlaceReinforcements(List<HexCoor>& changed) {
  List<Forces::ArrivedGroup>& waiting = GetReinforcementList(side);
  for (auto* node = waiting.first; node; node = node->next) {
    // A copy, because the text and the hex are still needed while the node is removed from the
    // list.
    const Forces::ArrivedGroup group = node->value;
    List<HexCoor> touched;
    // A non-empty answer means the group was not placed; it stays in the list and the next one is
    // tried.
    if (PlaceArrivalGroup(group, touched).Length() != 0) continue;
    actionText = PlacementText(group);
    changed.Append(group.hex);
    waiting.Remove(node);
    // Reaction fire into the hex is left for the window to find.
    return true;
  }
  placementPending = 0;
  return false;
}

bool AIMove::OrganisationPass(List<HexCoor>& changed) {
  for (AIOrder* order = CurrentOrder(); order; order = CurrentOrder()) {
    if (order->organisation) {
      unitOrder = order->value != 0 && order->organisation->Kind() >= kFirstLeafKind;
      const bool hasDestination = order->destination.IsValid();
      // At night only orders with a value make a strategic move; the units of the others still get
      // their UnitPass.
      if (order->type != kNoOrder && hasDestination && (order->value != 0 || !IsNight()) &&
          StrategicMove(*order, changed)) {
        return Counted(order->organisation, order->leaderHex);
      }
      if (refreshPending) {
        // Done once per organisation, the first time its strategic move has nothing to do, so that
        // UnitPass scans an up-to-date area.
        RecomputeOrderArea(*order, side);
        refreshPending = 0;
      }
      if (UnitPass(*order, changed)) return true;
      // Returns without advancing, as the cap ends the whole pass and not just this order.
      if (passCapped) return false;
    }
    NextOrganisation();
  }
  return false;
}

bool AIMove::UnitPass(AIOrder& order, List<HexCoor>& changed) {
  // The scan restarts at every call, so an action's hex is visited again.
  StartAreaScan();
  actionTargetHex = stepDestHex.IsValid() ? stepDestHex : order.destination;
  for (; scanHex.IsValid(); NextAreaHex()) {
    const HexCoor hex = scanHex;
    if (!IsOnMap(hex.column, hex.row) || !IsHexOfSide(hex.column, hex.row, side)) continue;
    for (auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
      MapUnit& unit = node->value;
      if (!BelongsTo(unit, order.organisation) || unit.Has(UnitFlags::Fixed)) continue;
      if (unit.item && unit.movementSpent >= unit.item->MovementAllowance()) continue;
      // The walk stops at the first action, so the unit list is not followed further after an
      // action may have changed it.
      if (UnitActions(order, unit, changed)) {
        return Counted(order.organisation, hex);
      }
    }
  }
  return false;
}

bool AIMove::Counted(const Item* organisation, HexCoor hex) {
  if (CountPassAction(kMoveLogFunction, organisation, hex)) return true;
  passCapped = true;
  actionText = "";
  return false;
}

void AIMove::NextOrganisation() {
  anchorHex = actionTargetHex = stepDestHex = otherWingHex = HexCoor(-1, -1);
  lineSide = 0;
  lineClass = -1;
  skirmishPending = chargePending = refreshPending = 1;
  AdvanceToNextOrder();
}

bool AIMove::HexSweep(List<HexCoor>& changed) {
  // The scan goes on from where the last call stopped, so a hex that acted is tried again until it
  // has nothing left to do.
  for (; scanHex.IsValid(); NextMapHex()) {
    if (!IsHexOfSide(scanHex.column, scanHex.row, side)) continue;
    if (SweepHex(changed)) return Counted(nullptr, scanHex);
  }
  return false;
}

void AIMove::EndMovePass() {
  sweeping = false;
  unitOrder = 0;
  placementPending = skirmishPending = chargePending = refreshPending = 1;
  // Back to the first order, so the next call begins a full new pass.
  orderLists.current = orderLists.Orders(side).first;
  StartAreaScan();
  EndPass();
  deployedThisPass.clear();
  recalledThisPass.clear();
  actionText = "";
}

// --- Texts and the log ---------------------------------------------------------

bool AIMove::IsReportable(HexCoor hex) const {
  if (!HasFogOfWar(side)) return true;
  // Indexes the opponent's spotting map: side 0 reads entry 1 and side 1 reads entry 0.
  return IsOnMap(hex.column, hex.row) && spotting[static_cast<std::size_t>(1 - side)].At(hex.column, hex.row) == kSpottedState;
}

CharString AIMove::PlacementText(const Forces::ArrivedGroup& group) const {
  if (!IsReportable(group.hex)) return CharString("Movement at unknown location");
  std::string text = "Placing reinforcements" + HexAtText(group.hex.column, group.hex.row) + "\n";
  if (!HasFogOfWar(side) && group.units.first) {
    text += "    " + std::string(group.units.first->value.Name().c_str());
    if (group.units.first->next) text += ", ...";
  }
  return CharString(text.c_str());
}

std::string AIMove::MoveLogLine(const AIOrder* order, const CharString& text) const {
  std::string description;
  for (const char* p = text.c_str(); *p; ++p) {
    // Breaks are dropped without a blank in their place, so "hex\n    Guard" becomes "hex Guard"
    // through its indent, while "a\nb" would become "ab".
    if (*p == '\n' || *p == '\r') continue;
    if (*p == ' ' && !description.empty() && description.back() == ' ') continue;
    description += *p;
  }
  const auto pair = [](HexCoor hex) {
    return "[" + std::to_string(hex.column) + "," + std::to_string(hex.row) + "]";
  };
  std::string line = std::string(kMoveLogFunction) + ": Turn [" + std::to_string(turn) +
                     "] Side [" + SideName(side).c_str() + "] ";
  if (order && order->organisation) line += "Org [" + std::string(order->organisation->name.c_str()) + "] ";
  return line + "Dest " + pair(stepDestHex) + " Desc [" + description + "]";
}

void AIMove::LogAction(const AIOrder* order) {
  if (_loglevel < kMoveLogLevel || actionText.Length() == 0) return;
  const std::string line = MoveLogLine(order, actionText);
  // The line goes in as an argument to "%s", so a percent sign in a name is not read as a format.
  LogMessage(LogDestination::AiLog, false, LogKind::Info, kMoveLogId, __FILE__, __LINE__,
             kMoveLogFunction, "%s", line.c_str());
}
