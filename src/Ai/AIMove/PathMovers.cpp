// The three path movers every automatic move goes through: MarchStack
// (column of march, and far from the enemy), MoveStack (columns, leaders and
// weakened lines) and MoveToHex (a leader joining its follower). They share
// one walk along a path; they differ in the formation taken before it and
// in where they stop.

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;

namespace {

// Paths are looked for up to this cost, and destinations pulled within 80.
constexpr int kPathCostLimit = 250;
// A line's column that comes this near the enemy forms line again.
constexpr int kLineAgainDistance = 3;
// A selection this far from its order's leader may cross rough ground off the road.
constexpr int kLeaderReach = 5;
// Horse that fires from the saddle keeps only this far from foot and guns.
constexpr int kMountedFireReach = 2;
// A line holding its position does not step into abatis or onto this ground.
constexpr int32_t kAbatisFlag = 1;
constexpr int32_t kHoldOffTerrain = 5;
constexpr int kDestinationRange = 80;
constexpr int kDirectSearchKind = kSearchLeaders;
constexpr int kDirectPathMode = kPathTerrain;
// "Mixed Organization Penalty": units of different organisations sharing a
// hex lose morale, so the computer keeps them apart.
constexpr uint32_t kRuleMixedOrganisation = 0x400000;
constexpr uint32_t kOrderMarks = AIOrderFlags::Crossing | AIOrderFlags::Breach;

}  // namespace

// The positions are resolved once, before the first visit. Several callers count along and use
// that index into selection.positions, so the nodes must come in the order of the positions with
// none left out.
void AIMove::ForEachSelected(const UnitSelection& selection,
                             const std::function<void(MapUnit&)>& visit) {
  for (ListNode<MapUnit>* node : ResolveStackPositions(
           UnitsAt(selection.column, selection.row), selection.positions.data(),
           selection.Count())) {
    visit(node->value);
  }
}

std::string AIMove::MoveStartText(const UnitSelection& selection) {
  const HexCoor hex(selection.column, selection.row);
  if (!IsReportable(hex)) return "Moving units at unknown location\n";
  // An empty selection keeps this true and would be announced as a leader's move.
  bool leadersOnly = true;
  std::string names;
  ForEachSelected(selection, [&](MapUnit& unit) {
    leadersOnly = leadersOnly && IsLeader(unit);
    if (!HasFogOfWar(side)) names += "    " + std::string(unit.Name().c_str()) + ",\n";
  });
  return std::string(leadersOnly ? "Moving leader" : "Moving units") +
         HexAtText(hex.column, hex.row) + "\n" + names + " ";
}

void AIMove::AppendArrivalText(HexCoor hex, bool eliminated) {
  SpotHex(hex.column, hex.row);
  std::string text = actionText.c_str();
  if (!IsReportable(hex)) {
    text += "to hex at unknown location ";
  } else {
    text += std::string(eliminated ? "Eliminated" : "to hex") + HexAtText(hex.column, hex.row) + " ";
  }
  actionText = text.c_str();
}

// Guns and mounted cavalry are sent to a neighbour of the chateau instead: the first one, in
// direction order from Up to UpLeft, that is neither chateau nor water. If there is none, the
// destination stays as it was.
HexCoor AIMove::AvoidChateau(HexCoor destination, const UnitSelection& selection) {
  if (Terrain(destination.column, destination.row) != TerrainChateau) return destination;
  bool heavy = false;
  ForEachSelected(selection, [&](MapUnit& unit) {
    heavy = heavy || IsArtillery(unit) || IsMountedCavalry(unit);
  });
  if (!heavy) return destination;
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (Neighbour(d, destination.column, destination.row, n) &&
        Terrain(n.column, n.row) != TerrainChateau && !IsWater(n.column, n.row)) {
      return n;
    }
  }
  return destination;
}

// The destination is changed in place, first off a chateau and then to within range, so the caller
// continues with the hex that was really searched for. On failure the path is left empty.
bool AIMove::FindMoverPath(HexCoor from, HexCoor& destination, UnitSelection& selection,
                           bool direct, List<HexCoor>& path) {
  path.Clear();
  destination = AvoidChateau(destination, selection);
  ShortenDestination(from, destination, kDestinationRange);
  ++pathSearches;
  if (direct) {
    int cost = kPathCostLimit;
    if (FindPath(from, destination, path, cost, true, kDirectSearchKind, kDirectPathMode, false,
                 kSearchBudgetMs) > 0) {
      return true;
    }
  } else {
    const int found = FindMovePath(from, destination, selection.Positions(), selection.Count(),
                                   path, false, kSearchBudgetMs);
    // The run-out check speaks of the last search, so it has to be made before the second search
    // replaces that result.
    CountRunOut();
    if (found > 0) return true;
    path.Clear();
    ++pathSearches;
    // The second search is the fallback for a selection without a move path. A complete failure
    // therefore counts as two searches but one path not found.
    if (FindAiPath(from, destination, selection.Positions(), selection.Count(), path, false,
                   kSearchBudgetMs) > 0) {
      return true;
    }
  }
  CountRunOut();
  ++pathsNotFound;
  path.Clear();
  return false;
}

void AIMove::LimberArtillery(UnitSelection& selection) {
  std::vector<int32_t> guns;
  int index = 0;
  ForEachSelected(selection, [&](MapUnit& unit) {
    unit.flags &= ~UnitFlags::BuildingBreastworks;  // construction stops for the move
    // Guns already in travel formation are left out because the same change of formation would be
    // applied to them again. A separate selection keeps the other units of the stack as they are.
    if (IsArtillery(unit) && !unit.IsShip() && !IsInTravelFormation(unit))
      guns.push_back(selection.positions[static_cast<std::size_t>(index)]);
    ++index;
  });
  if (guns.empty()) return;
  UnitSelection limber(selection.column, selection.row, guns);
  std::string report;
  ChangeFormation(limber, report);
}

// Leaders take the column by flags alone when they are to be marked, and this is not reported as a
// change. The result tells whether the other units changed formation.
bool AIMove::ToTravelColumn(UnitSelection& selection, bool markLeaders) {
  std::vector<int32_t> positions;
  int index = 0;
  const HexCoor hex(selection.column, selection.row);
  ForEachSelected(selection, [&](MapUnit& unit) {
    if (IsLeader(unit) && markLeaders) {
      unit.flags |= UnitFlags::TravelFormation | UnitFlags::ComputerOpponentMark;
    } else if (!IsInTravelFormation(unit) && MayTakeLine(unit, hex, true)) {
      positions.push_back(selection.positions[static_cast<std::size_t>(index)]);
    }
    ++index;
  });
  if (positions.empty()) return false;
  UnitSelection change(hex.column, hex.row, positions);
  // If the change would leave a line unit behind, the whole change is dropped, though leader flags
  // set above remain.
  if (LeavesLineUnitBehind(change)) return false;
  std::string report;
  return ChangeFormation(change, report);
}

bool AIMove::FromColumnOfMarch(UnitSelection& selection) {
  std::vector<int32_t> positions;
  int index = 0;
  ForEachSelected(selection, [&](MapUnit& unit) {
    if (IsInColumnOfMarch(unit) && !IsLeader(unit))
      positions.push_back(selection.positions[static_cast<std::size_t>(index)]);
    ++index;
  });
  return ChangeMarchColumn(HexCoor(selection.column, selection.row), positions);
}

// The same call takes units into the column of march and out of it, so a caller must pass
// positions that are all in the same state. Both callers filter for that; an empty list changes
// nothing.
bool AIMove::ChangeMarchColumn(HexCoor hex, const std::vector<int32_t>& positions) {
  if (positions.empty()) return false;
  UnitSelection change(hex.column, hex.row, positions);
  std::string report;
  bool organisationWide = false;
  return ChangeColumnOfMarch(change, report, organisationWide);
}

bool AIMove::ToColumnOfMarch(UnitSelection& selection, bool markLeaders) {
  std::vector<int32_t> positions;
  int index = 0;
  ForEachSelected(selection, [&](MapUnit& unit) {
    if (IsLeader(unit)) {
      // Leaders get the mark but are not passed on for the change, so a selection of leaders alone
      // returns false.
      if (markLeaders) unit.flags |= UnitFlags::ComputerOpponentMark;
    } else if (!IsInColumnOfMarch(unit) && CheckColumnOfMarchUnit(unit)) {
      positions.push_back(selection.positions[static_cast<std::size_t>(index)]);
    }
    ++index;
  });
  return ChangeMarchColumn(HexCoor(selection.column, selection.row), positions);
}

void AIMove::SpendMovement(UnitSelection& selection) {
  ForEachSelected(selection, [](MapUnit& unit) {
    // Leaders keep their movement, so a blocked stack does not tie down the leader with it.
    if (!IsLeader(unit)) unit.movementSpent = kSpentMovement;
  });
}

bool AIMove::PrepareFormation(UnitSelection& selection, MoverKind kind, bool marked) {
  // A leader joining a hex moves as he stands; not even guns in the selection are limbered for
  // him.
  if (kind == MoverKind::ToHex) return false;
  LimberArtillery(selection);
  const HexCoor hex(selection.column, selection.row);
  const int enemy = GetEnemyThreat(hex.column, hex.row);
  if (kind == MoverKind::March) {
    // The column of march is taken up where the march is safe; WalkPath checks again before each
    // step and dissolves it where that ends.
    if (ColumnOfMarchActive && MarchIsSafe(hex)) return ToColumnOfMarch(selection, true);
    return false;
  }
  bool changedFormation = false;
  // Inside the threat limit the column of march has to go first, because the formations chosen
  // below start from the ordinary ones.
  if (ColumnOfMarchActive && enemy <= GetAIThreatLimit(side))
    changedFormation = FromColumnOfMarch(selection);
  if (kind == MoverKind::Advance) return AdvanceFormation(selection) || changedFormation;
  // The call stands on the left of the or, so it runs even when the march column was just
  // dissolved; the other way round it would be skipped.
  if (marked || enemy > GetAIEngageRange(side))
    changedFormation = ToTravelColumn(selection, true) || changedFormation;
  return changedFormation;
}

bool AIMove::AdvancesInColumn(HexCoor hex) const {
  // A marked order crosses in column; so does an organisation that may keep
  // its column, unless it stands on the walls.
  const bool marked = advance.order && (advance.order->flags & kOrderMarks) != 0;
  return (marked || advance.keepColumn) && !IsIntactWallOrTower(hex.column, hex.row);
}

bool AIMove::AdvanceFormation(UnitSelection& selection) {
  const HexCoor hex(selection.column, selection.row);
  if (!AdvancesInColumn(hex)) return false;
  const bool changed = ToTravelColumn(selection, !advance.breachJustSet);
  if (!advance.breachJustSet) return changed;
  // Leaders go over a breach on foot.
  ForEachSelected(selection, [](MapUnit& unit) {
    // This also clears a travel flag the leader carried from an earlier move, not just one set in
    // this call.
    if (IsLeader(unit)) unit.flags &= ~UnitFlags::TravelFormation;
  });
  return changed;
}

void AIMove::RemarkAlongPath(HexCoor from, const List<HexCoor>& path,
                             const UnitSelection& selection) {
  AIOrder* order = advance.order;
  if (!order || HexHasShip(from.column, from.row)) return;
  // The path's steps the slowest unit starts this turn, priced as the
  // search that found the path priced them. The step that would overrun the
  // allowance still counts: it may be the crossing a column makes cheaper.
  const int allowance =
      MinMovementAllowance(from.column, from.row, selection.positions.data(), selection.Count());
  const bool inBoats = HexHasUnitInBoats(from.column, from.row);
  bool breach = false;
  bool crossing = false;
  int spent = 0;
  HexCoor previous = from;
  for (const auto* node = path.first; node; node = node->next) {
    const HexCoor next = node->value;
    // A path may repeat the hex the walk stands on; such an entry is no step and has no cost.
    if (next == previous) continue;
    const int cost = StepCost(previous, next);
    if (cost <= 0 || spent >= allowance) break;
    spent += cost;
    breach = breach || StepCrossesBreach(previous, next);
    crossing = crossing || StepCrossesWater(previous, next, inBoats);
    previous = next;
  }
  const bool siegeWorksAhead =
      anchorHex.IsValid() && (HasSiegeTower(anchorHex.column, anchorHex.row) ||
                              HasDeployedLadder(anchorHex.column, anchorHex.row));
  // The breach mark is set once, when an assault under way meets a breach on the path or siege
  // works at the anchor. The flag for a fresh mark is raised in that call alone and puts leaders
  // on foot; later advances find the order marked already.
  if (AssaultUnderWay() && AIOrder::IsAttackType(order->type) && (breach || siegeWorksAhead) &&
      !(order->flags & AIOrderFlags::Breach)) {
    order->flags |= AIOrderFlags::Breach;
    advance.breachJustSet = true;
  }
  if (crossing) order->flags |= AIOrderFlags::Crossing;
}

// Returns true when anything changed, including a mere change of formation or facing. On return
// count holds the units still moving, and after a move destination holds the hex reached.
// Selection and count must both be kept current, as each helper reads the stack through them.
bool AIMove::WalkPath(HexCoor from, HexCoor& destination, UnitSelection& selection, int& count,
                      int stopDistance, List<HexCoor>& changed, MoverKind kind, bool marked,
                      bool direct) {
  actionText = MoveStartText(selection).c_str();
  HexCoor target = destination;
  List<HexCoor> path;
  bool changedFormation = false;
  bool turnedFirst = false;
  if (kind == MoverKind::Advance) {
    // The line's advance looks along its path first: what lies ahead on
    // it decides the order's marks, and they the formation.
    if (selection.Count() == 0 || !FindMoverPath(from, target, selection, direct, path))
      return false;
    RemarkAlongPath(from, path, selection);
    // Taken after the path was looked at and before the formation is chosen, so a mark set just
    // now already lifts the contact rules in the loop below.
    advance.orderMarked = advance.order && (advance.order->flags & kOrderMarks) != 0;
    changedFormation = PrepareFormation(selection, kind, marked);
    if (!AdvancesInColumn(from) && DisorderAhead(from, path))
      changedFormation = ToOpenOrder(selection) || changedFormation;
    turnedFirst = TurnBeforeAdvance(from, selection);
    if (changedFormation || turnedFirst) {
      changed.Append(from);
      // Changing formation or facing near the enemy can draw fire, and the fire can cost units;
      // the count is read afresh afterwards and may be zero.
      ReactionFireAt(from, selection, count);
    }
    count = selection.Count();
    if (count == 0) return changedFormation || turnedFirst;
  } else {
    // The other kinds change formation before the search, so their path is found for the formation
    // they will walk in.
    changedFormation = PrepareFormation(selection, kind, marked);
    if (changedFormation) changed.Append(from);
    count = selection.Count();
    if (count == 0) return false;
    if (!FindMoverPath(from, target, selection, direct, path)) return changedFormation;
  }

  HexCoor at = from;
  HexCoor head = from;
  bool moved = false;
  bool congested = false;
  bool turned = false;
  for (auto* node = path.first; node && count > 0; node = node->next) {
    const HexCoor next = node->value;
    if (next == at) continue;
    const int a = GetEnemyThreat(at.column, at.row);
    const int b = GetEnemyThreat(next.column, next.row);
    // Distance is tested where the mover stands: with a stop distance of 3 it still steps from 4
    // to 3, but not from 3 to 2. Steps along or away from the enemy are not stopped here.
    if (!(marked && kind != MoverKind::ToHex) && b < a && a <= stopDistance) break;
    // With a limit of 9 a step from 8 to 9 is refused, while one from 12 to 11 is allowed because
    // it closes in. Outside a line's advance the limit stands at INT_MAX.
    if (b > a && b >= lineRangeLimit) break;  // a line does not fall back beyond its band
    // In the enemy's face a line steps only into its own slot; horse may go on.
    if (kind == MoverKind::Advance && !advance.orderMarked && a == 1 && b == 1 &&
        !(next == anchorHex) && !AnySelectedMountedCavalry(selection)) {
      break;
    }
    // Closing to contact, a line first turns its front to the step once.
    if (kind == MoverKind::Advance && !advance.orderMarked && a == 2 && b == 1 && !turned)
      turned = TurnToward(at, next, selection);
    // A march halts before a road hex held by units that are neither the enemy's nor of the
    // marching organisation. MarchStack has set currentMover for this test.
    if (kind == MoverKind::March && HasRoadHexside(next.column, next.row) &&
        !UnitsAt(next.column, next.row).IsEmpty() && !IsHexOfSide(next.column, next.row, 1 - side) &&
        !HexHasOrgUnit(next.column, next.row, currentMover)) {
      congested = true;
      break;
    }
    if (kind == MoverKind::March && ColumnOfMarchActive && !MarchIsSafe(at))
      FromColumnOfMarch(selection);
    if (StackConflictsWithHex(selection, next.column, next.row, 0)) break;
    // A line may come to rest on any hex of its path, so each step is tested for mixing. The
    // others may pass through foreign units and are tested at their target.
    const bool atHead = kind == MoverKind::Advance || (kind != MoverKind::ToHex && next == target);
    if (atHead && MixedAtHead(next, selection)) break;
    if (MoveBlocked(at, next, selection, FarFromLeader(at))) break;
    if (weakenedLine && a < ThreatLimit() && IsTiring(selection)) break;
    if (kind == MoverKind::Advance) {
      if (FortEntryBlocked(at, next, selection)) break;
      // True means the stack changed formation at a fort's works and took fire for it, so the hex
      // must be redrawn and the stack may be gone.
      if (BeforeAdvanceStep(at, next, selection, count)) {
        changed.Append(at);
        changedFormation = true;
        if (count == 0) break;
      }
    }
    if (!StepSelection(at, next, selection, count)) break;
    changed.Append(at);
    changed.Append(next);
    moved = true;
    at = next;
    // Selected units are looked up by the selection's hex, so it has to follow each step before
    // any helper is called again.
    selection.column = at.column;
    selection.row = at.row;
    if (kind == MoverKind::Advance && count > 0 && b <= kLineAgainDistance) BackToLine(at, selection);
    if (kind != MoverKind::March || UnitsAt(at.column, at.row).IsEmpty()) head = at;
  }

  if (!moved) {
    // A congested march counts as an action and uses up its movement, so the same stack is not
    // sent against the same jam again this turn.
    if (kind == MoverKind::March && congested) {
      std::string text = actionText.c_str();
      text += IsReportable(at) ? "congested move to hex " + HexAtText(at.column, at.row) + " "
                               : std::string("to hex at unknown location ");
      actionText = text.c_str();
      SpendMovement(selection);
      return true;
    }
    // A stack that could not take one step is spent, except when a leader was to join a hex: he
    // stays free for another attempt.
    if (kind != MoverKind::ToHex && !marked) SpendMovement(selection);
    return changedFormation || turnedFirst;
  }
  AppendArrivalText(at, count == 0);
  if (kind == MoverKind::Advance) {
    if (count > 0) EndAdvance(at, selection, stopDistance, changedFormation);
  } else if (count > 0 && GetEnemyThreat(at.column, at.row) < stopDistance) {
    FaceEnemy(at, selection);
  }
  destination = kind == MoverKind::March ? head : at;
  return true;
}

bool AIMove::DisorderAhead(HexCoor from, const List<HexCoor>& path) const {
  // Rough ground disorders a formed line but not a column; obstacles
  // disorder both, so open order would not help against them.
  HexCoor previous = from;
  int steps = 0;
  for (const auto* node = path.first; node && steps < GetAIStepLimit(); node = node->next) {
    const HexCoor next = node->value;
    if (next == previous) continue;
    ++steps;
    // The step counts when it disorders a line but not a column. The second hex is tested here
    // before an enemy in it ends the search.
    if (IsDisorderingStep(previous, next, false, true) &&
        !IsDisorderingStep(previous, next, false, false)) {
      return true;
    }
    // The enemy in the second hex: the line will go no farther.
    if (steps == 2 && IsHexOfSide(next.column, next.row, 1 - side)) break;
    previous = next;
  }
  return false;
}

bool AIMove::TurnBeforeAdvance(HexCoor from, UnitSelection& selection) {
  // Far from the enemy and from its slot, a line marches on as it faces.
  const int toSlot = anchorHex.IsValid()
                         ? HexDistance(from.column, from.row, anchorHex.column, anchorHex.row)
                         : 0;
  // Both conditions must hold to skip the turn. Without a valid anchor the distance is 0, so the
  // line does turn.
  if (toSlot > ApproachRange() && GetEnemyThreat(from.column, from.row) >= ThreatLimit())
    return false;
  // A column on its way keeps its road facing.
  if (AreSelectedInColumn(selection) && !(from == anchorHex)) return false;
  return FaceLeaderOrEnemy(from, selection);
}

bool AIMove::BeforeAdvanceStep(HexCoor at, HexCoor next, UnitSelection& selection, int& count) {
  bool formed = true;
  // Leaders do not count against the formation, but one other unit that is not in line is enough
  // to skip the fort rule and the skirmishers.
  ForEachSelected(selection, [&](MapUnit& unit) {
    formed = formed && (IsLeader(unit) || IsLineUnit(unit, true));
  });
  if (!formed) return false;
  // A line leaves a fort's works in column: through the tower that faces
  // the step, or along the works.
  if (IsIntactFortStructure(at.column, at.row) &&
      (AnyTowerFacesTowards(at.column, at.row, next.column, next.row) ||
       IsIntactFortStructure(next.column, next.row))) {
    // If the formation cannot be changed, the step is tried as the stack stands.
    if (!ToggleFormation(selection)) return false;
    ReactionFireAt(at, selection, count);
    return true;
  }
  // Otherwise the organisation's skirmishers of the hex go on ahead of it.
  if (advance.order) AddSkirmishers(at, advance.order->organisation, selection);
  // Skirmishers added above enlarge the selection, and the caller passes this count on to the
  // step; the result stays false because no formation changed.
  count = selection.Count();
  return false;
}

bool AIMove::AddSkirmishers(HexCoor hex, const Item* organisation, UnitSelection& selection) {
  // Parts that cannot keep up with the selection would hold it back.
  int keepUp = INT_MAX;
  // The slowest unit sets the measure: if it has 4 points left, a part with 3 stays behind.
  // Leaders are left out, so a selection of leaders alone asks for just 1 point.
  for (const int32_t position : selection.positions) {
    const MapUnit* unit = FindUnitAt(hex, position);
    if (unit && !IsLeader(*unit)) keepUp = std::min(keepUp, MovementLeft(*unit));
  }
  if (keepUp == INT_MAX || keepUp < 1) keepUp = 1;  // a part with no movement left goes nowhere
  std::vector<int32_t> parts;
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (!IsSkirmisherPart(unit) || !BelongsTo(unit, organisation) ||
        unit.Has(UnitFlags::Routed | UnitFlags::Fixed) || MovementLeft(unit) < keepUp ||
        std::find(selection.positions.begin(), selection.positions.end(), position) !=
            selection.positions.end()) {
      continue;
    }
    parts.push_back(position);
  }
  // The parts go to the front of the list, ahead of the units they screen.
  selection.positions.insert(selection.positions.begin(), parts.begin(), parts.end());
  return !parts.empty();
}

int AIMove::MovementLeft(const MapUnit& unit) const {
  return parameters->MovementAllowance(unit, false) - unit.movementSpent;
}

bool AIMove::MixesOrganisations(const MapUnit& unit, HexCoor hex) const {
  return (optionalRules & kRuleMixedOrganisation) != 0 &&
         IsMixedWithOtherOrg(unit, hex.column, hex.row);
}

bool AIMove::MixedAtHead(HexCoor hex, const UnitSelection& selection) {
  if ((optionalRules & kRuleMixedOrganisation) == 0) return false;
  bool mixed = false;
  ForEachSelected(selection,
                  [&](MapUnit& unit) { mixed = mixed || MixesOrganisations(unit, hex); });
  return mixed;
}

bool AIMove::BackToLine(HexCoor hex, UnitSelection& selection) {
  // The test for a column matters because the change below works as a toggle: a stack already in
  // line would be broken up by it.
  if (HasRoadHexside(hex.column, hex.row) || !AreSelectedInColumn(selection) ||
      HasSiegeTower(hex.column, hex.row) || HasAnyFortStructure(hex.column, hex.row) ||
      IsRoughTerrain(hex.column, hex.row, false, false) || AnySelectedMountedCavalry(selection)) {
    return false;
  }
  bool mayForm = true;
  UnitSelection formed(hex.column, hex.row, {});
  for (int32_t position : selection.positions) {
    const MapUnit* unit = FindUnitAt(hex, position);
    if (!unit) continue;
    // One gun, wagon or siege piece keeps the whole stack in column rather than splitting it into
    // two formations.
    if (IsArtillery(*unit) || IsSupply(*unit) || SiegeKindOf(*unit) == kSiegeTowerKind ||
        SiegeKindOf(*unit) == kLetterNKind) {
      mayForm = false;
    }
    if (!IsLeader(*unit)) formed.positions.push_back(position);
  }
  if (!mayForm || formed.positions.empty()) return false;
  std::string report;
  return ChangeFormation(formed, report);
}

bool AIMove::MarchStack(HexCoor from, HexCoor& destination, UnitSelection& selection, int& count,
                        const Item* organisation, int stopDistance, List<HexCoor>& changed) {
  currentMover = organisation;
  // A stack next to its own troops has arrived: it does not move, but both hexes are reported as
  // changed.
  if (HexDistance(from.column, from.row, destination.column, destination.row) == 1 &&
      HexHasOrgUnit(destination.column, destination.row, organisation)) {
    changed.Append(from);
    changed.Append(destination);
    return false;
  }
  return WalkPath(from, destination, selection, count, stopDistance, changed, MoverKind::March,
                  false, false);
}

bool AIMove::MoveStack(HexCoor from, HexCoor& destination, UnitSelection& selection, int& count,
                       bool inLine, int stopDistance, List<HexCoor>& changed, bool direct) {
  // A weakened order's line keeps its last strength for the fight.
  weakenedLine = inLine;
  const bool acted = WalkPath(from, destination, selection, count, stopDistance, changed,
                              MoverKind::Stack, false, direct);
  weakenedLine = false;
  return acted;
}

// This kind of move leaves formations alone and does not spend movement when blocked, but it keeps
// to the stop distance like the others.
bool AIMove::MoveToHex(HexCoor from, HexCoor& destination, UnitSelection& selection, int& count,
                       int stopDistance, List<HexCoor>& changed) {
  return WalkPath(from, destination, selection, count, stopDistance, changed, MoverKind::ToHex,
                  false, false);
}

void AIMove::CountRunOut() {
  if (LastSearchRanOut()) ++pathsOutOfBudget;
}

bool AIMove::FarFromLeader(HexCoor hex) const {
  const AIOrder* order = CurrentOrder();
  // A distance of 5 still counts as near and 6 as far. Without an order or a known leader hex the
  // answer is false, so the excuse for rough ground does not apply.
  return order && order->leaderHex.IsValid() &&
         HexDistance(hex.column, hex.row, order->leaderHex.column, order->leaderHex.row) >
             kLeaderReach;
}

bool AIMove::SelectionOrderMarked(const UnitSelection& selection) {
  bool marked = false;
  ForEachSelected(selection, [&](MapUnit& unit) {
    // Each unit's order is looked up into a local copy, because units of one stack may follow
    // different orders; one marked order is enough.
    AIOrder order;
    if (FindOrderOfUnit(unit, order) &&
        (order.flags & (AIOrderFlags::Crossing | AIOrderFlags::Breach))) {
      marked = true;
    }
  });
  return marked;
}

bool AIMove::MoveBlocked(HexCoor from, HexCoor to, const UnitSelection& selection,
                         bool farFromLeader) {
  // These rules concern horse moving on its own order. A single mounted unit puts the whole
  // selection under them.
  if (unitOrder || AreSelectedLeaders(selection) || !AnySelectedMountedCavalry(selection))
    return false;
  if (HasSiegeTower(to.column, to.row) || HexHasLetterNWeapon(to.column, to.row) ||
      HasDeployedLadder(to.column, to.row)) {
    return true;
  }
  // Horse keeps out of the reach of the enemy's foot and guns...
  if (!SelectionOrderMarked(selection)) {
    const bool firesMounted = CavalryMayFire() && CanSelectionMoveAndFire(selection);
    const auto reach = [&](HexCoor hex) {
      int distance = std::min(GetArtilleryDistance(hex.column, hex.row),
                              GetInfantryDistance(hex.column, hex.row));
      if (firesMounted) distance = std::min(distance, GetCavalryDistance(hex.column, hex.row));
      return distance;
    };
    const int a = reach(from);
    const int b = reach(to);
    int near = firesMounted ? kMountedFireReach : ChargeRange();
    bool shaken = false;
    ForEachSelected(selection, [&](MapUnit& unit) { shaken = shaken || IsRoutedOrDisordered(unit); });
    if (shaken) near += 2;
    // A step is refused when it closes in and ends inside the margin. Horse firing from the saddle
    // has a margin of 2, so 2 to 1 is refused and 3 to 2 is not; when shaken the margin is 4 and 4
    // to 3 is refused too.
    if (b != 0 && b < a && b < near) return true;
  }
  // ...and out of ground that disorders it where enemy horse comes nearer.
  if (!IsDisorderingStep(from, to, false, true)) return false;
  const int cavalryAtTo = GetCavalryDistance(to.column, to.row);
  // Disordering ground is acceptable while enemy horse is out of approach range or the step brings
  // it no closer.
  if (cavalryAtTo > ApproachRange() || cavalryAtTo >= GetCavalryDistance(from.column, from.row))
    return false;
  if (CanCrossByRoad(from.column, from.row, to.column, to.row, CountNonLeaders(selection),
                     MaxBridgeLoad(selection), true)) {
    return false;
  }
  // This local side is the hexside being crossed and hides the member of the same name, which is
  // the moving player.
  const DirectionSet side = DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  const bool excused = (!HasRoadHexside(from.column, from.row) && farFromLeader) ||
                       HasBarrierSide(from.column, from.row, side, season) ||
                       IsDisorderingHex(from.column, from.row, false, false);
  return !excused;
}

bool AIMove::IsTiring(const UnitSelection& selection) {
  bool tiring = false;
  ForEachSelected(selection, [&](MapUnit& unit) {
    // Two thirds of the allowance, written without division to avoid rounding: of 6 points, 4
    // spent is tiring (12 against 12) and 3 is not (9 against 12). One such unit is enough.
    if (IsCombat(unit) && 3 * unit.movementSpent >= 2 * parameters->MovementAllowance(unit, false))
      tiring = true;
  });
  return tiring;
}

void AIMove::EndAdvance(HexCoor reached, UnitSelection& selection, int stopDistance,
                        bool changedFormation) {
  // The line goes on from where its last unit came to stand, unless guns,
  // wagons or shaken units hold that place.
  bool holdsPlace = true;
  ForEachSelected(selection, [&](MapUnit& unit) {
    if (IsArtillery(unit) || IsSupply(unit) || IsRoutedOrDisordered(unit)) holdsPlace = false;
  });
  // Moving the anchor makes the next unit's slot grow from the hex really reached. A line halted
  // far from the enemy without a change of formation keeps the slot it was aiming for.
  if (holdsPlace && (GetEnemyThreat(reached.column, reached.row) <= stopDistance || changedFormation))
    anchorHex = reached;
  FaceLeaderOrEnemy(reached, selection);
}

bool AIMove::FortEntryBlocked(HexCoor from, HexCoor to, const UnitSelection& selection) {
  const bool leadersOnly = AreSelectedLeaders(selection);
  if (parameters->IsSiegeScenario()) {
    bool lost = false;
    const int fort = FortIndexOfHex(from.column, from.row, lost);
    if (fort != 0 && IsFortOwnedBy(fort, side) && IsFortObjectiveOwnedBy(to.column, to.row, side))
      return true;  // the garrison does not crowd its own keep
    const bool tower = HasSiegeTower(to.column, to.row);
    // A siege tower is of use beside a wall or tower that still stands, and leaders do not enter
    // one by themselves.
    if (tower && (leadersOnly || !IsBesideIntactWallOrTower(to))) return true;
    // Towers and ladders take a stack in column that fits the fort's own stacking limit, so a line
    // has to change formation before it climbs.
    if ((tower || HasDeployedLadder(to.column, to.row)) &&
        (!AreSelectedInColumn(selection) ||
         SelectionStrength(selection) > parameters->Value(IntParameter::MaxFortStacking))) {
      return true;
    }
  }
  const AIOrder* order = CurrentOrder();
  // This last rule applies outside sieges as well, and leaders moving alone are exempt from it.
  return !leadersOnly && order && IsHoldingPosition(*order, 4) &&
         (HasHexFlag(to.column, to.row, kAbatisFlag) || Terrain(to.column, to.row) == kHoldOffTerrain);
}

bool AIMove::IsBesideIntactWallOrTower(HexCoor hex) const {
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    // Directions that lead off the map give no neighbour and are passed over, so a hex at the
    // map's edge is judged by the neighbours it has.
    if (Neighbour(d, hex.column, hex.row, n) && IsIntactWallOrTower(n.column, n.row)) return true;
  }
  return false;
}
