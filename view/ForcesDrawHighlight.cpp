// The View menu's highlights over the map and the division colour bars.

#include "Ai/Control/Control.h"
#include "view/ForcesDraw.h"
#include "view/MapText.h"

namespace {

constexpr XCColour kOverlayRed = XCRgb(255, 0, 0);

// The division bar by zoom type, on the counter rectangle.
XCRect DivisionBarRect(int zoomType, const XCRect& c) {
  // The 2D bars have fixed pixel sizes, while the 3D ones follow the counter: one 64 wide gives a
  // bar 64 / 2 - 2 = 30 wide, starting 64 / 3 - 3 = 18 from its left edge at 3D 50 %.
  const int w = c.Width(), h = c.Height();
  switch (zoomType) {
    case kZoom2D50: return XCRect{c.left + 11, c.top + 10, 0, 0}.Resized(2, 9);
    case kZoom2D200: return XCRect{c.left + 11, c.top + 10, 0, 0}.Resized(6, 42);
    case kZoom3D50: return XCRect{c.left + w / 3 - 3, c.top + h / 3 - 1, 0, 0}.Resized(w / 2 - 2, h / 2 - 2);
    case kZoom3D100: return XCRect{c.left + w / 3 - 5, c.top + h / 3 - 1, 0, 0}.Resized(w / 2 - 2, h / 2 - 2);
    default: return XCRect{c.left + 5, c.top + 5, 0, 0}.Resized(3, 21);
  }
}

void CopyList(const List<Item*>& from, List<Item*>& to) {
  // The two lists must be different objects, as clearing the target first would empty a shared
  // one. Only the pointers are copied, so the items must outlive the highlight.
  to.Clear();
  for (const auto* node = from.first; node; node = node->next) to.Append(node->value);
}

}  // namespace

void ForcesDraw::ToggleHighlight(int mode) {
  highlightOrganisation = nullptr;
  highlightItem = nullptr;
  // The organisation and item are cleared whichever way the mode goes, so nothing of an earlier
  // organisation highlight carries over into the new mode.
  highlightMode = highlightMode == mode ? kNoHighlight : mode;
  ForgetFireRangeHexes();
  Redraw();
}

void ForcesDraw::HighlightOrganization(const Item* organisation, const Item* item) {
  // The mode is stored before the comparison, so it is set even when the pair is unchanged and no
  // redraw follows.
  highlightMode = organisation ? kHighlightOrganisation : kNoHighlight;
  if (organisation == highlightOrganisation && item == highlightItem) return;
  highlightOrganisation = organisation;
  highlightItem = item;
  Redraw();
}

void ForcesDraw::ClearHighlight() {
  highlightMode = kNoHighlight;
  highlightOrganisation = nullptr;
  highlightItem = nullptr;
}

void ForcesDraw::ShowFireRange(int range, int column, int row, DirectionSet facing) {
  fireRange = range;
  fireRangeOrigin = {column, row};
  fireRangeFacing = facing;
  highlightOrganisation = nullptr;
  highlightItem = nullptr;
  highlightMode = kHighlightFireRange;
  ForgetFireRangeHexes();
  Redraw();
}

void ForcesDraw::ClearFireRange() {
  // Another highlight may have replaced the fire range meanwhile, and that one must stay.
  if (highlightMode != kHighlightFireRange) return;
  highlightMode = kNoHighlight;
  Redraw();
}

void ForcesDraw::ShowCommandedUnits(const List<Item*>& own, const List<Item*>& others) {
  highlightMode = kHighlightCommanded;
  highlightOrganisation = nullptr;
  highlightItem = nullptr;
  CopyList(own, ownOrganisations);
  CopyList(others, otherOrganisations);
  Redraw();
}

void ForcesDraw::RedrawForNewPhase() {
  // Shown AI orders or a shown script are enough for a redraw; otherwise the highlight mode
  // decides.
  if (aiOrdersShown || shownScript >= 0 || HighlightChangesWithPhase(highlightMode)) Redraw();
}

HighlightState ForcesDraw::CurrentHighlight() const {
  HighlightState state;
  state.mode = highlightMode;
  state.organisation = highlightOrganisation;
  state.item = highlightItem;
  state.selectedMarker = selectedMarker;
  state.fireRange = fireRange;
  state.fireOrigin = fireRangeOrigin;
  state.fireFacing = fireRangeFacing;
  // The lists are passed by address, not copied, so the state is meant for immediate use and must
  // not outlive the view.
  state.ownOrganisations = &ownOrganisations;
  state.otherOrganisations = &otherOrganisations;
  return state;
}

int ForcesDraw::HighlightOf(const MapUnit& unit, int column, int row) const {
  if (!game) return 0;
  const HighlightState state = CurrentHighlight();
  // Only the fire range keeps its answers by hex; the other modes, and hexes off the map, are
  // evaluated afresh on each call.
  if (highlightMode != kHighlightFireRange || !game->IsOnMap(column, row)) {
    return EvaluateHighlight(*game, state, unit, column, row);
  }
  const size_t cells = static_cast<size_t>(game->columns) * static_cast<size_t>(game->rows);
  // An emptied table has the wrong size, so the first question after ForgetFireRangeHexes refills
  // it with -1. A change of map size does the same.
  if (fireRangeHexes.size() != cells) fireRangeHexes.assign(cells, -1);
  // Stored row by row: on a map 50 columns wide, hex (3, 2) is entry 2 * 50 + 3 = 103.
  int8_t& known = fireRangeHexes[static_cast<size_t>(row) * game->columns + column];
  // The answer belongs to the hex, not the unit, so a whole stack shares one line-of-sight
  // question. This mode gives 0 or 1, never 2.
  if (known < 0) known = IsInHighlightedFireRange(*game, state, column, row) ? 1 : 0;
  return known;
}

void ForcesDraw::ForgetFireRangeHexes() const { fireRangeHexes.clear(); }

XCColour ForcesDraw::DivisionColour(const Item* organisation) {
  const DivisionRgb rgb = DivisionColourOfName(organisation ? organisation->name.c_str() : "");
  return XCRgb(rgb.red, rgb.green, rgb.blue);
}

void ForcesDraw::DrawDivisionBar(XCSurface& surface, const MapUnit& unit, const XCRect& counter, bool frame) {
  // Under fog of war no bar is drawn for that side's units, as its colour would give away their
  // division.
  if (!divisionColours || !game || !unit.item || game->HasFogOfWar(NationSide(unit.item->nation))) return;
  const XCRect bar = DivisionBarRect(zoomType, counter);
  surface.FillRect(bar, DivisionColour(DivisionOf(unit.item)));
  if (frame) DrawFrame(surface, bar, kOverlayRed);
}
