// Finding units: the unit of an item in a hex or anywhere on the map, the
// other half of a unit split for column of march, and the hex of an item.
// Detached skirmisher and squadron parts never stand for their item here.

#include "Units/Forces/Forces.h"

namespace {

bool IsSplitHalf(const MapUnit& unit) {
  return unit.Has2(UnitFlags2::MarchLeadingHalf | UnitFlags2::MarchFollowingHalf);
}

bool IsPart(const MapUnit& unit) { return unit.Has(UnitFlags::SkirmisherPart); }

}  // namespace

// Gives the first match in stack order, or null for a hex off the grid. The node can be changed
// through the result although the method is const.
Forces::StackNode* Forces::FindUnitOfItemInHex(const Item* item, int column, int row) const {
  if (!units.Contains(column, row)) return nullptr;
  for (StackNode* node = units.At(column, row).first; node; node = node->next) {
    if (node->value.item == item) return node;
  }
  return nullptr;
}

Forces::StackNode* Forces::FindSplitHalfInHex(const Item* item, int column, int row) const {
  if (!units.Contains(column, row)) return nullptr;
  for (StackNode* node = units.At(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (unit.item == item && !IsPart(unit) && IsSplitHalf(unit)) return node;
  }
  return nullptr;
}

// Scans the whole map column by column and returns the first match. Only the given node is
// skipped, not its hex, so a match in the same stack is found too. The hex is written only on
// success.
Forces::StackNode* Forces::FindItemElsewhere(const StackNode* node, bool splitHalf,
                                             HexCoor& hex) const {
  if (!node) return nullptr;
  for (int32_t c = 0; c < units.Columns(); ++c) {
    for (int32_t r = 0; r < units.Rows(); ++r) {
      for (StackNode* other = units.At(c, r).first; other; other = other->next) {
        const MapUnit& unit = other->value;
        if (other == node || unit.item != node->value.item || IsPart(unit)) continue;
        if (splitHalf && !IsSplitHalf(unit)) continue;
        hex = HexCoor(c, r);
        return other;
      }
    }
  }
  return nullptr;
}

// The node itself tells which unit to skip, wherever it stands.
Forces::StackNode* Forces::FindSameItemElsewhere(const StackNode* node, int /*column*/,
                                                 int /*row*/, HexCoor& hex) const {
  // With false, a whole unit and a split half are equally welcome.
  return FindItemElsewhere(node, false, hex);
}

Forces::StackNode* Forces::FindOtherSplitHalf(const StackNode* node, int /*column*/, int /*row*/,
                                              HexCoor& hex) const {
  return FindItemElsewhere(node, true, hex);
}

Forces::StackNode* Forces::FindUnitNear(const StackNode* node, int column, int row,
                                        HexCoor& hex) const {
  return FindItemNear(node, false, column, row, hex);
}

Forces::StackNode* Forces::FindOtherHalf(const StackNode* node, int column, int row,
                                         HexCoor& hex) const {
  return FindItemNear(node, true, column, row, hex);
}

// The neighbours first, Up and then clockwise; else the unit's own hex.
Forces::StackNode* Forces::FindItemNear(const StackNode* node, bool splitHalf, int column,
                                        int row, HexCoor& hex) const {
  if (!node) return nullptr;
  const Item* item = node->value.item;
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor neighbour;
    // At the map edge some directions have no neighbour and are passed over.
    if (!Neighbour(d, column, row, neighbour)) continue;
    StackNode* found = splitHalf ? FindSplitHalfInHex(item, neighbour.column, neighbour.row)
                                 : FindUnitOfItemInHex(item, neighbour.column, neighbour.row);
    if (found) {
      hex = neighbour;
      return found;
    }
  }
  HexCoor elsewhere;
  StackNode* found = FindItemElsewhere(node, splitHalf, elsewhere);
  // The scan covers the whole map, but its first match counts only if it lies in the unit's own
  // hex; anything farther off gives null. The local variable keeps the caller's hex untouched in
  // that case.
  if (!found || elsewhere != HexCoor(column, row)) return nullptr;
  hex = elsewhere;
  return found;
}

// The positions belong to the stack of the from hex, while the halves are looked for in the other
// one; a single selected unit with a half there is enough.
bool Forces::HasSplitHalfIn(int fromColumn, int fromRow, int column, int row,
                            const int32_t* positions, int count) const {
  for (const StackNode* node : ResolveSelection(fromColumn, fromRow, positions, count)) {
    if (FindSplitHalfInHex(node->value.item, column, row)) return true;
  }
  return false;
}

// Returns the 1-based stack position, so the third unit of a stack gives 3, and 0 means not found,
// with hex left unwritten. With commander set, the item is an organisation and the match is the
// command leader heading it; otherwise it is the unit's own item, placeholder leaders excepted.
int Forces::FindItemHex(const Item* item, HexCoor& hex, bool commander) const {
  for (int32_t c = 0; c < units.Columns(); ++c) {
    for (int32_t r = 0; r < units.Rows(); ++r) {
      // Starts again for each hex, since positions count within one stack.
      int position = 1;
      for (const StackNode* node = units.At(c, r).first; node; node = node->next, ++position) {
        const MapUnit& unit = node->value;
        const bool match = commander
                               ? unit.IsCommandLeader() && unit.Organisation() == item
                               : unit.item == item && !unit.Has(UnitFlags::PlaceholderLeader);
        if (!match) continue;
        hex = HexCoor(c, r);
        return position;
      }
    }
  }
  return 0;
}

// Compares addresses, not contents, and hands back the stack's own changeable pointer for a const
// one. A null node is never found.
Forces::StackNode* Forces::ContainsNode(const Stack& stack, const StackNode* node) {
  for (StackNode* member = stack.first; member; member = member->next) {
    if (member == node) return member;
  }
  return nullptr;
}
