/*
 * Applies each edit to the document's relative change list and, for labels, to the map in master
 * coordinates, so that both describe the same submap. Picking up a label and adding it again is
 * how one moves.
 */
#include "cvsub/model/SubmapEditing.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Label positions closer than this are one place (as the map's loader has it).
constexpr double kSamePlace = 0.0001;

// Positions are compared with a tolerance because adding and subtracting the origin can leave
// rounding differences.
bool SameLabel(const MapLabel& a, const MapLabel& b) {
  return std::fabs(a.x - b.x) < kSamePlace && std::fabs(a.y - b.y) < kSamePlace && a.type == b.type &&
         a.size == b.size && a.justification == b.justification &&
         std::strcmp(a.text.c_str(), b.text.c_str()) == 0;
}

}  // namespace

void InsertLabelSorted(List<MapLabel>& list, const MapLabel& label) {
  List<MapLabel>::Node* node = list.first;
  while (node && std::strcmp(node->value.text.c_str(), label.text.c_str()) <= 0) node = node->next;
  list.InsertBefore(label, node);
}

List<MapLabel>::Node* FindNearestLabel(const List<MapLabel>& list, double x, double y) {
  List<MapLabel>::Node* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (List<MapLabel>::Node* node = list.first; node; node = node->next) {
    const double dx = node->value.x - x, dy = node->value.y - y;
    const double distance = dx * dx + dy * dy;
    if (distance < best) {
      best = distance;
      nearest = node;
    }
  }
  return nearest;
}

// From origin (4, 2) and size 10 by 8, hex (7, 5) becomes (6, 5), with dc -2 and dr -3. The size
// shrinks to 8 by 5, so the far edges stay at 14 and 10. A label at relative column 3 moves to 1,
// still master column 7. Labels now outside the rectangle are kept.
bool SetTopLeftCorner(SubmapDocument& document, int column, int row) {
  // The origin column stays even, so the submap's columns keep their parity.
  column -= column % 2;
  if (column >= document.originColumn + document.width || row >= document.originRow + document.height) return false;
  const int dc = document.originColumn - column, dr = document.originRow - row;
  for (auto* node = document.labels.first; node; node = node->next) {
    node->value.x += dc;
    node->value.y += dr;
  }
  document.width += dc;
  document.height += dr;
  document.originColumn = column;
  document.originRow = row;
  return true;
}

bool SetBottomRightCorner(SubmapDocument& document, int column, int row) {
  if (column < document.originColumn || row < document.originRow) return false;
  // The corner hex belongs to the submap, hence the 1: a corner on the origin gives a single hex.
  document.width = column - document.originColumn + 1;
  document.height = row - document.originRow + 1;
  return true;
}

// The text must not be empty, since the document reads an empty one as a removal.
void AddSubmapLabel(SubmapDocument& document, Map& map, const MapLabel& label) {
  InsertLabelSorted(map.labels, label);
  MapLabel relative = label;
  relative.x -= document.originColumn;
  relative.y -= document.originRow;
  InsertLabelSorted(document.labels, relative);
}

void RecordLabelDeletion(SubmapDocument& document, const MapLabel& label) {
  MapLabel relative = label;
  relative.x -= document.originColumn;
  relative.y -= document.originRow;
  // Only the first match goes, so an identical second addition survives.
  for (auto* node = document.labels.first; node; node = node->next) {
    if (SameLabel(node->value, relative)) {
      // Added in this submap: forgetting the addition is the whole change.
      document.labels.Remove(node);
      return;
    }
  }
  relative.text = "";
  document.labels.Append(relative);
}

bool PickUpSubmapLabel(SubmapDocument& document, Map& map, double x, double y, MapLabel& picked) {
  List<MapLabel>::Node* nearest = FindNearestLabel(map.labels, x, y);
  if (!nearest) return false;
  // Copied before the unlinking, because the node then leaves the map.
  picked = nearest->value;
  RecordLabelDeletion(document, picked);
  map.UnlinkLabel(nearest);
  return true;
}
