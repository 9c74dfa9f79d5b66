// The planner's first pass for the side to move: every objective becomes a
// candidate scored by the balance of strength around it, and each top-level
// organisation of the side gets an attack, defence or no-order order toward
// one, which then waits in the planning queue for the re-planning down the
// organisation tree.

#include <algorithm>
#include <climits>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/ItemKind.h"
#include "Base/Nations.h"
#include "Units/Count/Count.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Random.h"

using move_support::IsSide;

// The draws go through the program's ordinary generator: the twister gives
// the same draw until it is seeded again, and one battle started from one
// seed must make one plan.

namespace {

// Searches for a way to an objective may take this long (ms).
constexpr int kReachBudgetMs = 150;
// Fatigue from which a unit fights at two thirds, and at a third.
constexpr int32_t kTiredFatigue = 300;
constexpr int32_t kExhaustedFatigue = 600;
// How an order was made (the order log's modes).
constexpr int32_t kNoOrderMode = 2;
constexpr int32_t kAttackMode = 3;
constexpr int32_t kDefendMode = 4;

// BuildCandidates admits the planner's marks by this test and RemovePlannerObjectives clears by
// it, so an objective type numbered above kPlainObjective leaves the map when the pass ends.
bool IsPlannerObjective(int32_t type) { return type > kPlainObjective; }

}  // namespace

// Strength is weighted so that guns and men can be summed in one balance: artillery of strength 6
// counts 150, as much as 150 of any other armed unit. Routed, uncrewed and unarmed units add
// nothing.
int Control::UnitCombatValue(const MapUnit& unit) {
  const Item* item = unit.item;
  if (!item || unit.Has(UnitFlags::Routed) || unit.Has(UnitFlags::Uncrewed)) return 0;
  if (item->WeaponId() <= 0) return 0;
  int value = unit.strength * (item->IsArtillery() ? 25 : 1);
  if (unit.fatigue >= kExhaustedFatigue) value /= 3;
  // Tiredness and disorder share one reduction, so a unit with both loses a third only once.
  // Integer division rounds down: 100 becomes 66.
  if (unit.fatigue >= kTiredFatigue || unit.Has(UnitFlags::Disordered)) value = value * 2 / 3;
  return value;
}

// The steps build on each other: marks go on the map first, candidates are made from them, and
// orders are chosen from the candidates. With no valid side to move, nothing is touched.
void Control::PrimeOrders() {
  const int mover = side;
  if (!IsSide(mover)) return;
  reachSearches = 0;
  // The searches of one planning pass share their remembered costs; the
  // re-planning turns the reset back on when it is done.
  SetResetBeforeSearch(false);
  if (IsSiegeBattle()) MakeSiegeObjectives(mover);
  // The enemy's summaries must be rebuilt first, because TopNationOf and MakeLeaderObjectives look
  // up enemy organisations in them.
  enemyCentre = RebuildSummaries(OtherSide(mover));
  enemyTopNation = TopNationOf(OtherSide(mover));
  if (PlansAtEnemyLeaders() && enemyCentre.IsValid()) {
    // PlaceObjective never overwrites an objective, so order decides who gets a hex: siege marks
    // come first, then leaders, and the army's centre shifts to a free neighbouring hex if its own
    // is taken.
    MakeLeaderObjectives(mover);
    MakeEnemyArmyObjective();
  }
  // From here on the mover's own summaries are needed: ResetReserves reads leader positions from
  // them, and the attack and defence orders take strength, area and leader.
  RebuildSummaries(mover);
  BuildCandidates(mover);
  planningQueue.Clear();
  // This must come before the loop below, since MakeInitialOrder keeps an existing order unless
  // NeedsNewOrder rejects it. BuildCandidates has by then already counted the standing defence
  // orders.
  if (IsSiegeBattle() || PlansAtEnemyLeaders()) ResetReserves(mover);
  for (const auto* node = orderOfBattle.items.first; node; node = node->next) {
    const Item* top = node->value;
    if (!top || NationSide(top->nation) != mover) continue;
    const AIOrder order = MakeInitialOrder(top, mover);
    // A kept order is stored and queued just like a new one, so every top-level organisation of
    // the mover reaches the re-planning.
    orderLists.ReplaceOrder(order);
    planningQueue.Append(order);
    LogOrders("Prime", order);
  }
  // The candidates hold copies of their objectives, so they stay usable after the marks are
  // cleared.
  RemovePlannerObjectives();
}

void Control::BuildCandidates(int mover) {
  candidates.Clear();
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const Objective* objective = objectives.Find(column, row);
      if (!objective) continue;
      if (objective->type != kSideValuesObjective && !IsPlannerObjective(objective->type)) continue;
      ObjectiveCandidate candidate;
      candidate.objective = *objective;
      candidate.hex = HexCoor(column, row);
      candidates.Append(candidate);
    }
  }
  if (IsSiegeBattle()) SortSiegeCandidatesFirst();
  // Shares are relative to the lowest and highest load, so every candidate must be scored before
  // NormaliseShares runs.
  for (auto* node = candidates.first; node; node = node->next) ScoreCandidate(node->value, mover);
  NormaliseShares(mover);
}

// The load is the mover's combat value within range minus the enemy's, plus defenders already
// ordered there: 500 against 300 gives 200, and a negative load means the enemy is stronger. The
// same scan also settles whether the candidate is reachable.
void Control::ScoreCandidate(ObjectiveCandidate& candidate, int mover) {
  const int range = ApproachRange();
  const HexCoor at = candidate.hex;
  const bool siege = IsSiegeBattle();
  // In a siege: the candidate's structure, its fort, and whether mounted
  // horse counts there (only once the fort is lost).
  const bool wallOrTower = siege && IsIntactWallOrTower(at.column, at.row);
  const bool gate = siege && !wallOrTower && IsIntactFortGate(at.column, at.row);
  bool fortLost = true;
  const int fort = siege ? FortIndexOfHex(at.column, at.row, fortLost) : 0;
  const bool horseCounts = !siege || fortLost;
  int load = 0;
  // The loops cover a square clipped to the map; the distance test below trims it to the hexes
  // really within range.
  for (int column = std::max(0, at.column - range); column <= std::min(columns - 1, at.column + range); ++column) {
    for (int row = std::max(0, at.row - range); row <= std::min(rows - 1, at.row + range); ++row) {
      int holder = GetHexSide(column, row, false);
      if (!IsSide(holder)) holder = GetHexSide(column, row, true);
      if (!IsSide(holder) || HexDistance(column, row, at.column, at.row) > range) continue;
      bool leaderHere = false;
      for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (!unit.item) continue;
        if (unit.item->Kind() == kLeaderKind) leaderHere = true;
        if (unit.item->Kind() != kUnitKind || (!horseCounts && IsMountedCavalry(unit))) continue;
        const int value = UnitCombatValue(unit);
        load += NationSide(unit.item->nation) == mover ? value : -value;
      }
      // Only the reach test stops once it has succeeded. The units of this hex are already summed
      // above, and the scan goes on so that the load is complete.
      if (candidate.reachable) continue;
      // For an intact wall, tower or gate, a held hex of the same fort within range is enough, and
      // no path search is made.
      if ((wallOrTower || gate) && fort != 0) {
        bool lost = false;
        if (FortIndexOfHex(column, row, lost) == fort) {
          candidate.reachable = 1;
          continue;
        }
      }
      // The leader must stand on a hex held by a side other than the objective's. For an enemy
      // objective, reachable thus means the mover can get there; for one of the mover's own, it
      // means the enemy can.
      if (leaderHere && holder != candidate.Side()) {
        const HexCoor approach = gate ? GateApproachHex(at.column, at.row, true, true) : HexCoor();
        ++reachSearches;
        if (CanReach(HexCoor(column, row), approach.IsValid() ? approach : at, kReachBudgetMs)) {
          candidate.reachable = 1;
        }
      }
    }
  }
  // Added last because it covers only units beyond the range, which the scan above did not see.
  candidate.load = load + DefenceAlreadyThere(at, mover, range);
}

void Control::SortSiegeCandidatesFirst() {
  std::vector<ObjectiveCandidate> sorted;
  for (const auto* node = candidates.first; node; node = node->next) sorted.push_back(node->value);
  // The stable sort keeps candidates of equal rank in map order, by column and then row. A siege
  // structure the enemy holds, worth 4, comes before a damaged one, worth 3.
  std::stable_sort(sorted.begin(), sorted.end(), [](const ObjectiveCandidate& a, const ObjectiveCandidate& b) {
    const bool aSiege = a.IsSiegeStructure();
    const bool bSiege = b.IsSiegeStructure();
    if (aSiege != bSiege) return aSiege;
    return a.objective.sideValues[0] > b.objective.sideValues[0];
  });
  candidates.Clear();
  for (const ObjectiveCandidate& candidate : sorted) candidates.Append(candidate);
}

// Counts units still on their way: their organisation has a defence order whose destination lies
// within range, but they stand inside the order's area and outside the range.
int Control::DefenceAlreadyThere(HexCoor at, int mover, int range) {
  int total = 0;
  for (const auto* node = orderLists.Orders(mover).first; node; node = node->next) {
    const AIOrder& order = node->value;
    if (!AIOrder::IsDefendType(order.type) || !order.organisation || order.area.IsEmpty()) continue;
    if (HexDistance(order.destination.column, order.destination.row, at.column, at.row) > range) continue;
    for (int column = order.area.minColumn; column <= order.area.maxColumn; ++column) {
      for (int row = order.area.minRow; row <= order.area.maxRow; ++row) {
        if (!IsOnMap(column, row) || GetHexSide(column, row, false) != mover) continue;
        // Units within range are already in ScoreCandidate's load, and counting them here would
        // double them.
        if (HexDistance(column, row, at.column, at.row) <= range) continue;
        for (const auto* unit = UnitsAt(column, row).first; unit; unit = unit->next) {
          if (unit->value.Organisation() == order.organisation) total += UnitCombatValue(unit->value);
        }
      }
    }
  }
  return total;
}

// Maps the loads of candidates not on the mover's side onto 0 to 1, the best balance highest:
// loads of -200, 100 and 400 give shares 0, 0.5 and 1.
void Control::NormaliseShares(int mover) {
  int lowest = INT_MAX;
  int highest = INT_MIN;
  for (const auto* node = candidates.first; node; node = node->next) {
    if (node->value.Side() == mover) continue;
    lowest = std::min(lowest, node->value.load);
    highest = std::max(highest, node->value.load);
  }
  for (auto* node = candidates.first; node; node = node->next) {
    ObjectiveCandidate& candidate = node->value;
    if (candidate.Side() == mover) continue;
    // Equal loads, or a single candidate, would divide by zero; each then gets a full share.
    candidate.share = highest == lowest ? 1.0
                                        : static_cast<double>(candidate.load - lowest) /
                                              (static_cast<double>(highest) - lowest);
  }
}

// --- Pickers ---

const ObjectiveCandidate* Control::PickAttackCandidate(int forSide) {
  const auto eligible = [forSide](const ObjectiveCandidate& c) {
    return c.Side() != forSide && c.reachable;
  };
  double total = 0.0;
  for (const auto* node = candidates.first; node; node = node->next) {
    if (eligible(node->value)) total += node->value.share;
  }
  // A weighted draw: with ordinary candidates of shares 0.5 and 1.0, a scaled draw of 0.6 passes
  // over the first and takes the second, where the running sum reaches 1.5.
  const double draw = RandomDraw(false) * total;
  double running = 0.0;
  for (const auto* node = candidates.first; node; node = node->next) {
    const ObjectiveCandidate& c = node->value;
    if (!eligible(c) || c.IsSiegeStructure()) continue;
    running += c.share;
    if (running >= draw) return &c;
  }
  // The fallback ignores reachability, and returns null if the other side has no ordinary
  // candidate.
  return NearestCandidate(OtherSide(forSide));
}

// Nearest is measured from the candidate to the closest hex held by the opposing side, not to the
// organisation being ordered.
const ObjectiveCandidate* Control::NearestCandidate(int ofSide, bool noGates) {
  const ObjectiveCandidate* best = nullptr;
  int bestDistance = INT_MAX;
  for (const auto* node = candidates.first; node; node = node->next) {
    const ObjectiveCandidate& c = node->value;
    if (c.Side() != ofSide || c.IsSiegeStructure()) continue;
    if (noGates && HasFortGate(c.hex.column, c.hex.row)) continue;
    const int distance = DistanceToSide(c.hex, OtherSide(ofSide));
    // On equal distances the first listed stays. If the opposing side holds no hex, every distance
    // is INT_MAX and the result is null.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &c;
    }
  }
  return best;
}

int Control::DistanceToSide(HexCoor from, int holder) const {
  int best = INT_MAX;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (GetHexSide(column, row, false) != holder) continue;
      best = std::min(best, HexDistance(from.column, from.row, column, row));
    }
  }
  return best;
}

// Chooses the mover's scenario objective with the lowest load, where the balance is worst, among
// those an opposing leader can reach.
const ObjectiveCandidate* Control::PickDefenceCandidate(int forSide, bool noGates) {
  const ObjectiveCandidate* best = nullptr;
  RandomChooser chooser(&ProgramRandomSC());
  for (const auto* node = candidates.first; node; node = node->next) {
    const ObjectiveCandidate& c = node->value;
    if (c.Side() != forSide || !c.reachable || c.objective.type != kSideValuesObjective) continue;
    if (noGates && IsIntactFortGate(c.hex.column, c.hex.row)) continue;
    if (!best || c.load < best->load) {
      best = &c;
      // A new lowest load restarts the draw, so that only candidates tied at this load compete.
      chooser.Reset();
      chooser.Offer();
    } else if (c.load == best->load && chooser.Offer()) {
      best = &c;
    }
  }
  return best ? best : NearestCandidate(forSide, noGates);
}

// --- Initial orders ---

AIOrder Control::MakeInitialOrder(const Item* organisation, int mover) {
  // A nation outside the posture table counts as having no posture, which also keeps the index in
  // bounds.
  const int32_t posture = organisation->nation >= 0 && organisation->nation < kMaxNations
                              ? aiPosture[static_cast<std::size_t>(organisation->nation)]
                              : kNoOrder;
  if (const AIOrder* existing = orderLists.FindOrder(organisation)) {
    if (!NeedsNewOrder(*existing, posture, mover)) return *existing;
  }
  const OrgSummary* summary = orderLists.FindOrCreateSummary(organisation);
  // An organisation without strength gets a no-order order whatever its posture.
  if (summary && summary->TotalStrength() > 0) {
    if (AIOrder::IsAttackType(posture)) return AttackOrder(organisation, posture, *summary, mover);
    if (AIOrder::IsDefendType(posture)) return DefendOrder(organisation, posture, *summary, mover);
  }
  return NoOrderOrder(organisation, summary);
}

AIOrder Control::AttackOrder(const Item* organisation, int32_t type, const OrgSummary& summary, int mover) {
  const ObjectiveCandidate* target = nullptr;
  const HexCoor leaderHex = summary.leaderHex;
  const bool siege = IsSiegeBattle();
  if (siege && IsOnMap(leaderHex.column, leaderHex.row)) {
    // A garrison's own fort is no target; anyone else storms.
    if (!InFortOf(leaderHex, mover)) target = ChooseSiegeCandidate(leaderHex);
  } else if (organisation->Kind() == kArmy && PlansAtEnemyLeaders()) {
    target = EnemyArmyCandidate(mover);
  }
  // Reached by a garrison in its own fort, and whenever the special choice above found nothing.
  if (!target) target = PickAttackCandidate(mover);
  if (!target) return NoOrderOrder(organisation, &summary);
  const bool weakened = !siege && AIOrderList::IsWeakened(type, summary);
  return AIOrder(organisation, type, DestinationFor(*target, true), summary.area, summary.leader, leaderHex,
                 weakened ? AIOrderFlags::Weakened : 0u, kAttackMode);
}

AIOrder Control::DefendOrder(const Item* organisation, int32_t type, const OrgSummary& summary, int mover) {
  // A leader who is off the map cannot give a position, so the centre of the organisation stands
  // in.
  const HexCoor from = IsOnMap(summary.leaderHex.column, summary.leaderHex.row) ? summary.leaderHex
                                                                                : summary.Centre();
  const ObjectiveCandidate* target = nullptr;
  bool noGates = false;
  bool inFort = false;
  if (IsSiegeBattle() && IsOnMap(from.column, from.row)) {
    bool lost = false;
    inFort = FortIndexOfHex(from.column, from.row, lost) != 0;
    // Inside its own fort a garrison holds its gates through the re-planning.
    if (InFortOf(from, mover)) noGates = true;
    else target = ChooseSiegeCandidate(from);
  }
  if (!target) target = PickDefenceCandidate(mover, noGates);
  if (!target) return NoOrderOrder(organisation, &summary);
  return AIOrder(organisation, type, DestinationFor(*target, !inFort), summary.area, summary.leader,
                 summary.leaderHex, 0u, kDefendMode);
}

// An order without a destination is always renewed. Otherwise, a nation without a posture keeps
// what it has.
bool Control::NeedsNewOrder(const AIOrder& order, int32_t posture, int mover) const {
  if (order.destination.column < 0 || order.destination.row < 0) return true;
  if (posture == kNoOrder) return false;
  const HexCoor to = order.destination;
  // An attack whose goal the mover already holds is renewed only while some candidate is not the
  // mover's; with nothing left to take, it stands.
  if (AIOrder::IsAttackType(order.type) && GetHexSide(to.column, to.row, false) == mover) {
    for (const auto* node = candidates.first; node; node = node->next) {
      if (node->value.Side() != mover) return true;
    }
  }
  return AIOrder::IsDefendType(order.type) && IsIntactFortGate(to.column, to.row);
}

// The area and leader are still carried when a summary exists, so the order keeps the
// organisation's position without a destination.
AIOrder Control::NoOrderOrder(const Item* organisation, const OrgSummary* summary) {
  if (!summary) return AIOrder(organisation, kNoOrder, HexCoor(), HexBox(), MapUnit(), HexCoor(), 0, kNoOrderMode);
  return AIOrder(organisation, kNoOrder, HexCoor(), summary->area, summary->leader,
                 summary->leaderHex, 0, kNoOrderMode);
}

// Scanning the whole map also finds marks that PlaceObjective moved to a neighbouring hex.
void Control::RemovePlannerObjectives() {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      Objective* objective = objectives.Find(column, row);
      if (objective && IsPlannerObjective(objective->type)) objective->Clear();
    }
  }
}
