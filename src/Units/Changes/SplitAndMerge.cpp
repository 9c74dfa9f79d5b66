// Units that split into parts and join again: the two halves of a unit in
// column of march, the two halves of a unit in extended line, and detached
// skirmishers and squadrons. A split keeps s - s/2 in the unit and gives
// s/2 to the new part; a merge sums the strengths and takes the fatigue
// weighted by strength, in integer division.

#include <algorithm>

#include "Units/Changes/Changes.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;

namespace {

// Artillery splits by guns, not by a threshold.
constexpr int32_t kArtillerySplitStrength = 3;
// The smallest detached part, by the scale of the battle.
constexpr int32_t kCompanyScale = 1;
constexpr int32_t kCompanyMinimumPart = 10;
constexpr int32_t kBattalionMinimumPart = 25;
// Movement a part detached from a block has used once the block has moved.
constexpr int32_t kMovedBlockPartMovement = 100;

// A half of a unit split for column of march.
MapUnit MarchHalf(const MapUnit& unit, int32_t strength, bool leading) {
  constexpr uint32_t kHalves = UnitFlags2::MarchLeadingHalf | UnitFlags2::MarchFollowingHalf;
  MapUnit half = unit;
  half.strength = strength;
  // Both half marks are cleared before one is set, so a unit that already carried one of them
  // cannot end up as leading and following half at once. Everything else is copied from the unit.
  half.flags2 = (half.flags2 & ~kHalves) |
                (leading ? UnitFlags2::MarchLeadingHalf : UnitFlags2::MarchFollowingHalf);
  return half;
}

bool Contains(const StackNodes& nodes, const Forces::StackNode* node) {
  return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

// Several units of one command may take their halves back from the same hex; the scan keeps that
// hex from being listed twice.
void AppendOnce(List<HexCoor>& hexes, HexCoor hex) {
  for (auto* node = hexes.first; node; node = node->next) {
    if (node->value == hex) return;
  }
  hexes.Append(hex);
}

}  // namespace

void Changes::AbsorbPartner(MapUnit& unit, StackNode* partner, HexCoor partnerHex) {
  // The partner's strength has to be merged while its node is still in the stack. After the
  // removal, callers may compare the partner pointer but must not read through it.
  unit.MergeStrength(partner->value);
  RemoveUnitFromStack(UnitsAt(partnerHex.column, partnerHex.row), partner);
}

// --- Column of march ---

bool Changes::SplitsForColumnOfMarch(const MapUnit& unit) {
  // Artillery needs neither the parameter table nor an item. Three guns are enough and split into
  // 2 and 1, whereas infantry and cavalry must exceed their nation's threshold: a strength equal
  // to it does not split.
  if (IsCombat(unit) && IsArtillery(unit)) return unit.strength >= kArtillerySplitStrength;
  const ParameterData* table = GetParameters();
  if (!table || !unit.item) return false;
  const int nation = unit.item->nation;
  if (IsInfantry(unit)) {
    return unit.strength > table->NationValue(NationParameter::InfantryThreshold, nation);
  }
  if (IsCavalry(unit)) {
    return unit.strength > table->NationValue(NationParameter::CavalryThreshold, nation);
  }
  return false;
}

void Changes::SplitIntoHalves(int column, int row, StackNode* node) {
  MapUnit& unit = node->value;
  const int32_t whole = unit.strength;
  // The following half is copied before the unit is overwritten with the leading one. A strength
  // of 301 gives 150 here and 151 to the leading half, which stays in the existing node, so
  // pointers to that node remain good.
  MapUnit following = MarchHalf(unit, whole / 2, false);
  AssignStackPosition(following, column, row);
  unit = MarchHalf(unit, whole - whole / 2, true);
  InsertMapUnitBefore(UnitsAt(column, row), node, following);
}

void Changes::ChangeMarchSplit(int column, int row, StackNode* node) {
  if (!node || !MaySplitOrJoin(node->value) || IsInColumnOfMarch(node->value)) return;
  const bool splits = SplitsForColumnOfMarch(node->value);
  node->value.ToggleColumnOfMarch();
  // A unit too small to split still goes into column of march, as a single node without a half
  // mark.
  if (splits) SplitIntoHalves(column, row, node);
}

void Changes::MergeSplitHalves(int column, int row, StackNode* node,
                               List<HexCoor>& changedHexes) {
  if (!node || !IsInColumnOfMarch(node->value)) return;
  // The unit leaves the column of march even if no other half is found; it then goes on with the
  // strength it has. The partner's hex is reported just when it differs from the unit's own.
  node->value.ToggleColumnOfMarch();
  HexCoor partnerHex;
  StackNode* partner = FindOtherHalf(node, column, row, partnerHex);
  if (!partner) return;
  AbsorbPartner(node->value, partner, partnerHex);
  if (partnerHex != HexCoor(column, row)) AppendOnce(changedHexes, partnerHex);
}

void Changes::ChangeColumnOfMarch(UnitSelection& selection, List<HexCoor>& changedHexes) {
  const int c = selection.column;
  const int r = selection.row;
  const StackNodes nodes = Selected(selection);
  // Halves absorbed from this same hex. Their nodes have left the stack but may still come up
  // later in the loop, so they are recognised by pointer and skipped before anything is read from
  // them.
  StackNodes takenBack;
  for (StackNode* node : nodes) {
    if (Contains(takenBack, node)) continue;
    MapUnit& unit = node->value;
    if (!MaySplitOrJoin(unit)) continue;
    if (!IsInColumnOfMarch(unit)) {
      ChangeMarchSplit(c, r, node);
      continue;
    }
    unit.ToggleColumnOfMarch();
    HexCoor partnerHex;
    StackNode* partner = FindOtherHalf(node, c, r, partnerHex);
    if (!partner) continue;
    if (partnerHex == HexCoor(c, r)) {
      takenBack.push_back(partner);
    } else {
      AppendOnce(changedHexes, partnerHex);
    }
    AbsorbPartner(unit, partner, partnerHex);
  }
  StackNodes remaining;
  for (StackNode* node : nodes) {
    if (!Contains(takenBack, node)) remaining.push_back(node);
  }
  // The selection is rebuilt because nodes have come and gone in the stack. Following halves split
  // off above are not among the nodes handed over.
  SelectNodes(selection, remaining);
  // Formations are checked once the whole selection has changed; a check inside the loop could
  // disorder units over a mixture that exists just halfway through the command.
  DisorderMixedFormations(c, r);
}

void Changes::PlaceMarchUnit(int column, int row, const MapUnit& unit) {
  if (!MaySplitOrJoin(unit) || !SplitsForColumnOfMarch(unit)) {
    PlaceUnitOnHex(unit, column, row);
    return;
  }
  // The unit itself is not altered: both halves are copies, placed leading half first. Seven guns
  // arrive as 4 and 3.
  PlaceUnitOnHex(MarchHalf(unit, unit.strength - unit.strength / 2, true), column, row);
  PlaceUnitOnHex(MarchHalf(unit, unit.strength / 2, false), column, row);
}

// --- Extended line ---

void Changes::ChangeExtendedLine(UnitSelection& selection, int flankColumn, int flankRow) {
  const int c = selection.column;
  const int r = selection.row;
  // Each selected unit is switched by its own state, so one command may join some units and extend
  // others. The list is taken before any change to the stack.
  const StackNodes nodes = Selected(selection);
  const bool flankOnMap = units.Contains(flankColumn, flankRow);
  StackNodes takenBack;
  for (StackNode* node : nodes) {
    if (Contains(takenBack, node)) continue;
    MapUnit& unit = node->value;
    if (!IsCombat(unit) || IsRoutedOrDisordered(unit)) continue;

    if (unit.Has(UnitFlags::ExtendedLine)) {
      HexCoor partnerHex;
      StackNode* partner = FindUnitNear(node, c, r, partnerHex);
      // Without a partner within reach the unit keeps its extended line mark, unlike the column of
      // march, which is given up even when the other half is missing.
      if (!partner) continue;
      unit.flags &= ~uint32_t{UnitFlags::ExtendedLine};
      if (partnerHex == HexCoor(c, r)) takenBack.push_back(partner);
      AbsorbPartner(unit, partner, partnerHex);
      // Artillery that joins up again is left in travel formation; other units keep the formation
      // flags they have.
      if (IsArtillery(unit)) unit.flags |= UnitFlags::TravelFormation;
      continue;
    }

    // The other half needs a hex to stand in.
    if (!flankOnMap) continue;
    // The formation flags are settled before the copy below, so both halves are out of travel
    // formation, block and march and both carry the extended line mark.
    unit.flags &= ~uint32_t{UnitFlags::TravelFormation | UnitFlags::InBlock};
    unit.flags |= UnitFlags::ExtendedLine;
    unit.ClearMarch();
    MapUnit flank = unit;
    // The flank gets the smaller half and the unit keeps the rest by subtraction, so no strength
    // is lost: 601 becomes 300 on the flank and 301 here.
    flank.strength = unit.strength / 2;
    unit.strength -= flank.strength;
    if (IsInfantry(flank)) {
      if (IsRoughTerrain(flankColumn, flankRow, false, false)) flank.SetDisordered(true);
      // The facing of a line already in the flank hex is read before the new half is placed there,
      // so the new half cannot be taken for that line. If there is none, the half keeps the facing
      // of its unit.
      const DirectionSet facing = LineFacing(flankColumn, flankRow);
      if (facing.IsValid()) flank.facing = facing;
    }
    PlaceUnitOnHex(flank, flankColumn, flankRow);
    DisorderMixedFormations(flankColumn, flankRow);
    UpdateObjectiveOwner(flankColumn, flankRow);
  }
  StackNodes remaining;
  for (StackNode* node : nodes) {
    if (!Contains(takenBack, node)) remaining.push_back(node);
  }
  SelectNodes(selection, remaining);
}

// --- Skirmishers and squadrons ---

namespace {

// The strength a new part takes: a share of the item's strength, at least
// the minimum part. A divisor below 1 gives no share, so the minimum.
int32_t PartStrength(const MapUnit& unit, int divisor, int32_t minimumPart) {
  // The share is taken from the item's strength, not from what the unit has left. An item of 600
  // with divisor 6 gives 100; with divisor 30 it gives 20, which a minimum of 25 raises to 25.
  const int32_t share = divisor > 0 ? unit.item->Strength() / divisor : 0;
  return std::max(share, minimumPart);
}

}  // namespace

int32_t Changes::MinimumPartStrength() const {
  return scale == kCompanyScale ? kCompanyMinimumPart : kBattalionMinimumPart;
}

void Changes::ChangeSkirmish(UnitSelection& selection, int infantryDivisor, int cavalryDivisor) {
  const int c = selection.column;
  const int r = selection.row;
  if (!units.Contains(c, r)) return;
  Stack& stack = UnitsAt(c, r);
  const int32_t minimumPart = MinimumPartStrength();

  StackNodes chosen;
  const auto choose = [&chosen](StackNode* node) {
    // Several parts may rejoin the same unit in one command, and that unit must be selected just
    // once.
    if (!Contains(chosen, node)) chosen.push_back(node);
  };
  // A unit chosen earlier in the command may leave the stack later on.
  const auto removeFromStack = [&chosen, &stack](StackNode* node) {
    chosen.erase(std::remove(chosen.begin(), chosen.end(), node), chosen.end());
    stack.Remove(node);
  };

  for (StackNode* node : Selected(selection)) {
    MapUnit& unit = node->value;

    if (IsDetachedPart(unit)) {
      StackNode* parent = FindUnitOfItem(unit.item, c, r);
      // A part whose unit is not in this hex stays detached and stays selected.
      if (!parent) {
        choose(node);
        continue;
      }
      MapUnit& whole = parent->value;
      whole.MergeStrength(unit);
      // The joined unit takes the larger movement spent, so a part that has marched cannot regain
      // movement by rejoining a fresher unit.
      whole.movementSpent = std::max(whole.movementSpent, unit.movementSpent);
      whole.flags &= ~uint32_t{UnitFlags::SkirmishersOut};
      removeFromStack(node);
      choose(parent);
      continue;
    }

    const bool cavalry = IsCavalry(unit);
    if (!cavalry && !IsInfantry(unit)) continue;

    const int32_t share =
        PartStrength(unit, cavalry ? cavalryDivisor : infantryDivisor, minimumPart);
    // If less than the minimum would stay behind, the whole unit goes out as the part. With a
    // share of 100 and a minimum of 25, a unit of 120 would keep 20 and so goes entirely, while
    // one of 125 keeps 25 and is divided. A share above the unit's strength ends the same way.
    const bool wholeUnit = unit.strength - share < minimumPart;
    MapUnit part = unit;
    part.strength = wholeUnit ? unit.strength : share;
    if (cavalry) {
      part.flags |= UnitFlags::DetachedSquadron;
    } else {
      part.flags2 &= ~uint32_t{UnitFlags2::OpenOrder};
      part.flags &= ~uint32_t{UnitFlags::InBlock | UnitFlags::ExtendedLine |
                              UnitFlags::SkirmishersOut};
      part.flags |= UnitFlags::SkirmisherPart | UnitFlags::TravelFormation;
      // The block is looked up on the unit, because the mark has just been cleared on the part.
      if (IsInBlock(unit) && unit.movementSpent > 0) part.movementSpent = kMovedBlockPartMovement;
      unit.flags |= UnitFlags::SkirmishersOut;
      if (unit.Has(UnitFlags::ExtendedLine)) {
        HexCoor otherHex;
        // The two halves of an extended line are one unit in two nodes, so the mark is set on the
        // other half too, if it is found.
        if (StackNode* other = FindUnitNear(node, c, r, otherHex)) {
          other->value.flags |= UnitFlags::SkirmishersOut;
        }
      }
    }
    if (wholeUnit) {
      // The part is a copy, so it outlives the node removed here; the unit reference must not be
      // used after this point.
      removeFromStack(node);
    } else {
      unit.strength -= part.strength;
    }
    choose(PrependMapUnit(stack, part));
  }
  SelectNodes(selection, chosen);
}
