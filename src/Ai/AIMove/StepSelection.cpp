// One automatic step of a selection, shared by every mover: skirmishers in
// the way are pushed back first, as a player's move would.

#include <string>
#include <vector>

#include "Ai/AIMove/AIMove.h"

namespace {

// "Movement Threat Disorder": a push-back step first passes a halved threat check.
constexpr uint32_t kRuleMovementThreatDisorder = 0x80000;

}  // namespace

bool AIMove::StepSelection(HexCoor from, HexCoor to, UnitSelection& selection, int& count) {
  std::string message;
  CharString ladderReport;
  if (!CanPushBackMove(selection, to.column, to.row)) {
    const bool moved = MoveSelection(selection, to.column, to.row, message, ladderReport);
    count = selection.Count();
    return moved;
  }
  if ((optionalRules & kRuleMovementThreatDisorder) &&
      !ChargeThreatCheck(from.column, from.row, selection, message)) {
    count = selection.Count();
    return false;
  }
  std::vector<const Item*> defenders;
  for (const auto* node = UnitsAt(to.column, to.row).first; node; node = node->next) {
    defenders.push_back(node->value.item);
  }
  HexCoor pushed = to;
  CharString text;
  if (!RetreatDefenders(pushed, false, text)) {
    count = selection.Count();
    return false;
  }
  MarkSelection(selection, true);
  const bool moved = MoveSelection(selection, to.column, to.row, message, ladderReport);
  MarkSelection(selection, false);
  count = selection.Count();
  if (!moved) return false;
  // The pushed skirmishers may fire at the hex they had to leave.
  const HexCoor reached = FindPushedDefenders(to, defenders);
  if (reached.IsValid() && SetTripFire(reached.column, reached.row, to.column, to.row) &&
      fireReport) {
    fireReport();
  }
  return true;
}

HexCoor AIMove::FindPushedDefenders(HexCoor left, const std::vector<const Item*>& defenders) const {
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, left.column, left.row, n) || !IsHexOfSide(n.column, n.row, 1 - side))
      continue;
    for (const auto* node = UnitsAt(n.column, n.row).first; node; node = node->next) {
      for (const Item* item : defenders) {
        if (node->value.item == item) return n;
      }
    }
  }
  return HexCoor(-1, -1);
}
