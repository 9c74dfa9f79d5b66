/*
 * Checks each position against the stack's count before asking the list for a node, so positions
 * 0, 3, 3 and 4 on a stack of three yield just the third node.
 */
#include "Units/Forces/UnitSelection.h"

#include <algorithm>

StackNodes ResolveStackPositions(const List<MapUnit>& stack, const int32_t* positions,
                                 int32_t count) {
  StackNodes nodes;
  if (!positions || count <= 0) return nodes;
  const int32_t units = stack.Count();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t position = positions[i];
    if (position < 1 || position > units) continue;
    ListNode<MapUnit>* node = stack.Get(position);
    if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
  }
  return nodes;
}
