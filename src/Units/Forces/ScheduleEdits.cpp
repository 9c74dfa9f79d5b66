// The scenario editor's changes to the three schedules: arrivals kept in
// date order with the first side ahead at one date, releases and withdrawals
// by date, and a new arrival group made of units standing on the map.

#include <algorithm>
#include <vector>

#include "Units/Forces/Forces.h"

namespace {

// True when `entry` goes in front of `before` in the schedule.
bool GoesBefore(const Forces::ScheduledReinforcement& entry, const Forces::ScheduledReinforcement& before,
                int firstSide) {
  if (DateBefore(entry.date, before.date)) return true;
  if (entry.date != before.date) return false;
  const int32_t side = entry.group.Side();
  // At one date, an entry passes another only if it is of the first side and the other is not. Two
  // entries of one side give false, so a newcomer stays behind those already there.
  return side != before.group.Side() && side == firstSide;
}

}  // namespace

void Forces::InsertReinforcement(const ScheduledReinforcement& entry, int firstSide) {
  auto* before = reinforcements.first;
  while (before && !GoesBefore(entry, before->value, firstSide)) before = before->next;
  reinforcements.InsertBefore(entry, before);
}

// Sorts by inserting every entry again. InsertReinforcement works on `reinforcements` itself, so
// the old entries are moved out first; entries equal in date and side keep their order.
void Forces::SortReinforcements(int firstSide) {
  List<ScheduledReinforcement> entries = std::move(reinforcements);
  for (auto* node = entries.first; node; node = node->next) InsertReinforcement(node->value, firstSide);
}

// The search stops at the first release of the same or a later date, so a new release goes ahead
// of those sharing its date.
void Forces::InsertRelease(const ReleaseRecord& release) {
  auto* before = releases.first;
  while (before && !DateNotAfter(release.date, before->value.date)) before = before->next;
  releases.InsertBefore(release, before);
}

// Appends whatever the date is; date order is left to SortWithdrawals.
void Forces::AddWithdrawal(const Date& date, int32_t chance, Item* item) {
  WithdrawalRecord withdrawal;
  withdrawal.date = date;
  withdrawal.chance = chance;
  withdrawal.item = item;
  withdrawals.Append(withdrawal);
}

void Forces::SortWithdrawals() {
  List<WithdrawalRecord> unsorted = std::move(withdrawals);
  for (auto* node = unsorted.first; node; node = node->next) {
    // The search passes entries of an equal date, so withdrawals of one date keep their order.
    auto* before = withdrawals.first;
    while (before && !DateBefore(node->value.date, before->value.date)) before = before->next;
    withdrawals.InsertBefore(node->value, before);
  }
}

List<MapUnit> Forces::GatherReinforcementUnits(int column, int row, const int32_t* positions, int count) const {
  List<MapUnit> gathered;
  if (!IsOnMap(column, row)) return gathered;
  const Stack& stack = UnitsAt(column, row);
  std::vector<int32_t> taken;
  for (int i = 0; i < count; ++i) {
    const int32_t position = positions[i];
    if (std::find(taken.begin(), taken.end(), position) != taken.end()) continue;
    // Positions count from 1; one that is below that or has no unit in the stack is skipped.
    const StackNode* node = position >= 1 ? stack.Get(position) : nullptr;
    if (!node) continue;
    // A copy, so merging the partner's strength leaves the unit on the map as it was.
    MapUnit unit = node->value;
    HexCoor partnerHex;
    if (const StackNode* partner = FindUnitNear(node, column, row, partnerHex)) {
      unit.MergeStrength(partner->value);
      // Only a partner on this same hex can be named by a later position. If 2 and 5 are partners
      // here, 2 takes in the strength of 5, and 5 is then passed over instead of being counted
      // twice.
      if (partnerHex == HexCoor(column, row)) taken.push_back(stack.IndexOf(partner));
    }
    gathered.Append(unit);
  }
  return gathered;
}
