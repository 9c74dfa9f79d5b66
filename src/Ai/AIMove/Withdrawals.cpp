// Withdrawals: a selection steps away from the enemy, hex by hex, until it
// stands far enough off. Leaders use it when they cannot walk toward their
// troops, routed units when the enemy comes near, and the window after a
// unit that may move and fire has fired.

#include <string>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "addons/Random.h"

using namespace unit_kinds;

// Returns an empty text when no step was made, which callers use as their failure sign. Each step
// must lead strictly farther from the enemy, so the loop cannot circle: with distance 5 and a
// threat of 3, it may step to 4, then to 5, and stops.
CharString AIMove::WithdrawFromEnemy(UnitSelection& selection, int distance, bool face,
                                     List<HexCoor>& changed) {
  const HexCoor start(selection.column, selection.row);
  if (selection.Count() == 0 || !IsOnMap(start.column, start.row) ||
      GetEnemyThreat(start.column, start.row) >= distance) {
    return CharString();
  }
  // Taken before the first step, because walking changes the hex stored in the selection.
  const std::string startText = MoveStartText(selection);
  bool lost = true;
  const bool fromFort = FortIndexOfHex(start.column, start.row, lost) != 0;
  HexCoor at = start;
  int count = selection.Count();
  bool moved = false;
  while (count > 0 && GetEnemyThreat(at.column, at.row) < distance) {
    const HexCoor next = WithdrawHex(at, selection);
    if (!next.IsValid()) break;
    // Defenders of a fort fall back inside it, never out of it or onto a gate.
    if (fromFort && (FortIndexOfHex(next.column, next.row, lost) == 0 ||
                     IsIntactFortGate(next.column, next.row))) {
      break;
    }
    if (!WalkStep(at, next, selection, count, changed)) break;
    moved = true;
    // Fire met on the way can cost units, so the selection is compacted and counted again before
    // the next step. If nobody is left, the loop ends, facing is skipped and the arrival text is
    // told so.
    if (fireReport && FindTripFire(at.column, at.row)) {
      fireReport();
      CompactSelection(selection);
      count = selection.Count();
    }
  }
  if (!moved) return CharString();
  actionText = startText.c_str();
  if (count > 0 && face) FaceEnemy(at, selection);
  AppendArrivalText(at, count == 0);
  return actionText;
}

// Picks the neighbour to fall back to, or an invalid hex if none is farther from the enemy, free
// of a water crossing and open to the whole selection.
HexCoor AIMove::WithdrawHex(HexCoor at, UnitSelection& selection) {
  const int here = GetEnemyThreat(at.column, at.row);
  bool gunsOnly = true;
  ForEachSelected(selection, [&](MapUnit& unit) { gunsOnly = gunsOnly && IsArtillery(unit); });
  const int wanted = selection.Count();
  std::vector<HexCoor> empty, occupied;
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, at.column, at.row, n)) continue;
    if (GetEnemyThreat(n.column, n.row) <= here || HasWaterCrossing(n.column, n.row)) continue;
    // The check may drop units from the selection it is given, so it works on a copy. A changed
    // count means that some could not follow, and the hex is refused so that the group stays
    // together.
    UnitSelection trial = selection;
    if (!CheckMove(trial, n.column, n.row) || trial.Count() != wanted) continue;
    // Guns make no difference between empty and occupied hexes.
    const bool isEmpty = !gunsOnly && UnitsAt(n.column, n.row).IsEmpty();
    (isEmpty ? empty : occupied).push_back(n);
  }
  // Any empty hex is preferred to every occupied one, even a farther one: an empty hex at distance
  // 4 wins over a stack at 6.
  const std::vector<HexCoor>& group = empty.empty() ? occupied : empty;
  // The hex farthest from the enemy; ties by a draw seeded from the position.
  RandomChooser ties(StepSeed());
  HexCoor best(-1, -1);
  int bestDistance = -1;
  for (const HexCoor& n : group) {
    const int distance = GetEnemyThreat(n.column, n.row);
    if (distance > bestDistance) {
      best = n;
      bestDistance = distance;
      // A new best distance restarts the draw, and this first offer enters the hex in it, so that
      // later hexes at the same distance compete on equal terms. Candidates seen at smaller
      // distances no longer count.
      ties.Reset();
      ties.Offer();
    } else if (distance == bestDistance && ties.Offer()) {
      best = n;
    }
  }
  return best;
}

// Takes along the routed units of the same organisation in this hex that have not moved yet. They
// withdraw until the enemy is the step limit away and do not turn to face him.
bool AIMove::RoutedWithdrawal(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  const int stepLimit = GetAIStepLimit();
  if (!IsRouted(unit) || GetEnemyThreat(hex.column, hex.row) > stepLimit) return false;
  const Item* organisation = unit.Organisation();
  std::vector<int32_t> routed, leaders;
  bool covered = false;
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    const MapUnit& other = node->value;
    const bool unmovedRouted = IsRouted(other) && other.movementSpent == 0;
    if (unmovedRouted && BelongsTo(other, organisation)) routed.push_back(position);
    if (IsLeader(other)) leaders.push_back(position);
    // Formed troops here are combat units that are neither routed, disordered, skirmishers nor
    // artillery. One such unit of any organisation is enough to keep the leaders in place.
    if (IsCombat(other) && !unmovedRouted && !IsRoutedOrDisordered(other) &&
        !IsSkirmisherPart(other) && !IsArtillery(other)) {
      covered = true;
    }
  }
  if (routed.empty()) return false;
  // Leaders left with no formed troops go along.
  if (!covered) routed.insert(routed.end(), leaders.begin(), leaders.end());
  UnitSelection selection(hex.column, hex.row, routed);
  return WithdrawFromEnemy(selection, stepLimit, false, changed).Length() != 0;
}

// Walks the leader along a path to the target as far as the steps succeed, all in one call.
// Without a usable path he withdraws from the enemy instead.
bool AIMove::MoveLeader(HexCoor from, MapUnit& leader, HexCoor target, List<HexCoor>& changed) {
  const int position = StackPositionOf(from, &leader);
  if (position == 0 || !target.IsValid()) return false;
  const int range = LeaderRange(leader);
  UnitSelection selection(from.column, from.row, {position});
  List<HexCoor> path;
  ++pathSearches;
  const int steps = FindMovePath(from, target, selection.Positions(), selection.Count(), path,
                                 false, kSearchBudgetMs);
  // Zero steps still counts as a path found; only a negative result adds to the failures. Both
  // cases lead to the withdrawal below.
  leaderPathFound = steps >= 0;
  if (!leaderPathFound) ++pathsNotFound;
  // Every path begins where the leader stands: the first step is the next hex.
  HexCoor firstStep(-1, -1);
  for (auto* node = path.first; node && !firstStep.IsValid(); node = node->next) {
    if (node->value != from) firstStep = node->value;
  }
  // A path whose first hex is held by the enemy is no use either. The withdrawal can itself return
  // false, for example when the enemy is already at least `range` away.
  if (steps <= 0 || !firstStep.IsValid() || IsHexOfSide(firstStep.column, firstStep.row, 1 - side))
    return WithdrawFromEnemy(selection, range, true, changed).Length() != 0;

  actionText = MoveStartText(selection).c_str();
  HexCoor at = from;
  int count = selection.Count();
  bool moved = false;
  for (auto* node = path.first; node && count > 0; node = node->next) {
    const HexCoor next = node->value;
    // The path can start with the hex where the leader stands, and walking onto it would be a step
    // to nowhere.
    if (next == at) continue;
    if (!WalkStep(at, next, selection, count, changed)) break;
    moved = true;
  }
  if (!moved) {
    actionText = "";
    return false;
  }
  AppendArrivalText(at, count == 0);
  return true;
}

// Makes one step and keeps the position, the selection and the list of changed hexes in agreement.
// A refused step leaves all three as they were here, though `count` is still updated. The old hex
// must be listed before `at` is overwritten, and the selection must carry the new hex or the next
// step would start from the wrong one.
bool AIMove::WalkStep(HexCoor& at, HexCoor next, UnitSelection& selection, int& count,
                      List<HexCoor>& changed) {
  if (!StepSelection(at, next, selection, count)) return false;
  changed.Append(at);
  changed.Append(next);
  at = next;
  selection.column = at.column;
  selection.row = at.row;
  return true;
}

// The single-step form, with its text. The start is described before the step, while the selection
// still names the old hex. A step can succeed and yet leave no units, which is why the count is
// passed on to the arrival text.
bool AIMove::StepAndReport(HexCoor from, HexCoor to, UnitSelection& selection,
                           List<HexCoor>& changed) {
  const std::string start = MoveStartText(selection);
  HexCoor at = from;
  int count = selection.Count();
  if (!WalkStep(at, to, selection, count, changed)) return false;
  actionText = start.c_str();
  AppendArrivalText(to, count == 0);
  return true;
}
