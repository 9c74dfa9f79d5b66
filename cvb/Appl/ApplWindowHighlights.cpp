// The displays that follow the unit selection: the organisation highlight
// and the command range, reachable hexes and fire range overlays. Each picks
// the unit its display is about and hands the hexes to the map view. A side
// under fog of war may not learn these facts about its own units, so the
// updates refuse for such units.

#include <wx/utils.h>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/ItemKind.h"
#include "Base/Nations.h"
#include "cvb/Appl/ApplWindow.h"
#include "view/Draw.h"
#include "view/HexInfo.h"

namespace {

constexpr int kArmyLevel = 0;
constexpr int kBrigadeLevel = 4;

// Walks the hex's stack counting from 1. The result is null off the map, for a position below 1
// and past the end of the stack. It points into the stack's own list, so it must not be kept while
// units are moved or removed.
const MapUnit* UnitAtPosition(const Control& game, HexCoor hex, int position) {
  if (!game.IsOnMap(hex.column, hex.row) || position < 1) return nullptr;
  int n = 1;
  for (auto* node = game.UnitsAt(hex.column, hex.row).first; node; node = node->next, ++n)
    if (n == position) return &node->value;
  return nullptr;
}

bool IsLeader(const MapUnit& unit) { return unit.item && unit.item->Kind() == kLeaderKind; }

// The command level a leader's organisation stands for: 0 army to 4 brigade.
int CommandLevel(const MapUnit& leader) {
  const Item* organisation = leader.Organisation();
  // A leader without an organisation, or with a kind outside 0 to 4, counts as brigade level, the
  // lowest, so it never displaces another leader in ShowCommandRange.
  const int kind = organisation ? organisation->Kind() : kBrigadeLevel;
  return kind < kArmyLevel || kind > kBrigadeLevel ? kBrigadeLevel : kind;
}

}  // namespace

// Turns the panel's 0-based rows into the 1-based positions UnitAtPosition expects: rows 0 and 2
// give 1 and 3. Without a selection the result is empty.
std::vector<int32_t> ApplWindow::SelectedPositions() const {
  int rows[kMaxSelection];
  const int count = hexInfo->StackList().GetSelections(rows, kMaxSelection);
  std::vector<int32_t> positions(rows, rows + count);
  for (int32_t& position : positions) ++position;
  return positions;
}

// Fog of war is a matter of the side, found through the nation of the unit's item; a unit without
// an item is not under it.
bool ApplWindow::IsUnderFogOfWar(const MapUnit& unit) const {
  return unit.item && game->HasFogOfWar(NationSide(unit.item->nation));
}

// With a leader at position 1 and a battalion at position 2 both selected, the battalion is the
// subject. If only leaders are selected, the first of them is. Null means that nothing is selected
// or that no unit stands at the first position.
const MapUnit* ApplWindow::SelectionSubject(const std::vector<int32_t>& positions) const {
  const HexCoor hex = mapView->cursorHex;
  for (int32_t position : positions) {
    const MapUnit* unit = UnitAtPosition(*game, hex, position);
    if (unit && !IsLeader(*unit)) return unit;
  }
  return positions.empty() ? nullptr : UnitAtPosition(*game, hex, positions.front());
}

// The first selected unit decides, leader or not. An empty selection leaves the present highlight
// alone, whereas a unit under fog of war replaces it with none.
void ApplWindow::HighlightSelectedOrganization() {
  const std::vector<int32_t> positions = SelectedPositions();
  if (positions.empty()) return;
  const MapUnit* unit = UnitAtPosition(*game, mapView->cursorHex, positions.front());
  if (!unit) return;
  if (IsUnderFogOfWar(*unit)) {
    mapView->HighlightOrganization(nullptr, nullptr);
    return;
  }
  mapView->HighlightOrganization(unit->Organisation(), unit->item);
  hexInfo->Repaint();
}

void ApplWindow::ShowCommandRange() {
  const HexCoor hex = mapView->cursorHex;
  const std::vector<int32_t> positions = SelectedPositions();
  const MapUnit* best = nullptr;
  auto consider = [&best](const MapUnit& unit) {
    if (!unit.IsCommandLeader()) return;
    // The smaller level is the higher command. The comparison is strict, so among levels 4, 1 and
    // 1 the first leader of level 1 is kept.
    if (!best || CommandLevel(unit) < CommandLevel(*best)) best = &unit;
  };
  if (!positions.empty()) {
    for (int32_t position : positions) {
      const MapUnit* unit = UnitAtPosition(*game, hex, position);
      if (!unit) continue;
      if (IsUnderFogOfWar(*unit)) {
        ShowStatusError("Cannot highlight command range under FOW");
        break;
      }
      consider(*unit);
    }
  } else if (game->IsOnMap(hex.column, hex.row)) {
    // With nothing selected, the whole stack of the hex is considered. Units under fog of war are
    // passed over without a message, since the player did not ask about them in particular.
    for (auto* node = game->UnitsAt(hex.column, hex.row).first; node; node = node->next)
      if (!IsUnderFogOfWar(node->value)) consider(node->value);
  }
  // The view is called even without a leader, with an empty unit and hex -1, -1, so that it learns
  // there is no range to show.
  if (best)
    mapView->ShowCommandRange(*best, hex.column, hex.row);
  else
    mapView->ShowCommandRange(MapUnit(), -1, -1);
}

void ApplWindow::ShowReachableHexes() {
  wxBusyCursor wait;
  reachableHexes.Clear();
  const std::vector<int32_t> positions = SelectedPositions();
  const MapUnit* unit = SelectionSubject(positions);
  // Selected rows that yield no unit end the update before the view is called. No selection at all
  // goes on and hands the view an empty list.
  if (!positions.empty() && !unit) return;
  if (unit && IsUnderFogOfWar(*unit)) {
    ShowStatusError("Cannot highlight reachable hexes under FOW");
    unit = nullptr;
  }
  if (unit) {
    const HexCoor hex = mapView->cursorHex;
    std::vector<ReachableHex> found;
    game->FindReachableHexes(hex.column, hex.row, *unit, found);
    for (const ReachableHex& reachable : found) reachableHexes.Append(reachable);
  }
  mapView->ShowReachableHexes(reachableHexes);
}

void ApplWindow::ShowFireRange() {
  wxBusyCursor wait;
  List<HexCoor> hexes;
  const std::vector<int32_t> positions = SelectedPositions();
  const MapUnit* unit = SelectionSubject(positions);
  if (!positions.empty() && !unit) return;
  const HexCoor hex = mapView->cursorHex;
  // An uncrewed battery another nation could take is no secret of its side.
  if (unit && IsUnderFogOfWar(*unit) && game->CapturingNation(hex.column, hex.row, *unit) == -1) {
    ShowStatusError("Cannot highlight fire range under FOW");
    unit = nullptr;
  }
  if (unit) FireRangeOf(*unit, hex, hexes);
  mapView->ShowFireRange(hexes);
}

// Adds to the list without clearing it, so the caller passes an empty one. A unit with no current
// load adds nothing, not even its own hex.
void ApplWindow::FireRangeOf(const MapUnit& unit, HexCoor hex, List<HexCoor>& hexes) {
  const Load* load = Count::CurrentLoad(unit);
  if (!load) return;
  const int range = game->MaxRangeHexes(load);
  int32_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  game->ClampBox(hex.column, hex.row, range, firstColumn, lastColumn, firstRow, lastRow);
  for (int32_t column = firstColumn; column <= lastColumn; ++column) {
    for (int32_t row = firstRow; row <= lastRow; ++row) {
      // The cheap distance test comes before the full fire test. With a range of 3, a box corner
      // at distance 4 is dropped here.
      if (HexDistance(hex.column, hex.row, column, row) > range) continue;
      const bool reaches = game->CanUnitFireAt(unit, hex.column, hex.row, column, row, false);
      // The test leaves no sight mark on the map.
      game->blockingHex = {-1, -1};
      if (reaches) hexes.Append({column, row});
    }
  }
  // A unit that has a load but can reach no hex still gets its own hex, so the display is not
  // empty.
  if (hexes.IsEmpty()) hexes.Append(hex);
}

int ApplWindow::MapOverlay() const { return mapView->OverlayMode(); }
