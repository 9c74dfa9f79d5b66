// The overlay of one of the scenario's computer-opponent scripts: an arrow
// for each order, from where its organisation stands (or was last sent) to
// where the order sends it. The game never shows a script; the scenario
// tools and tests do.

#include "Ai/Control/Control.h"
#include "Base/Nations.h"
#include "view/ArrowPen.h"
#include "view/ForcesDraw.h"

namespace {

constexpr XCColour kSide1Alternate = XCRgb(255, 255, 0);
// The markers of the orders not selected, behind the selected one.
constexpr XCColour kOtherMarker = XCRgb(128, 128, 128);

// Playback never looks past this date: later orders belong to no battle.
Date PlaybackLimit() { return Date(1850, 1, 1, 12, 0); }

}  // namespace

// Rebuilds the marker list from nothing, so it stays empty when there is no game or shownScript is
// out of range. The organisations are collected and resolved before the loop because
// FindScriptOrgHex searches them for orders whose entry hex is -1, -1.
void ForcesDraw::BuildScriptOverlay() {
  scriptMarkers.clear();
  if (!game || shownScript < 0 || shownScript >= game->AIScriptCount()) return;
  List<OrgExtent> organisations;
  game->CollectScriptOrgs(shownScript, organisations);
  game->ResolveScriptOrgs(organisations);
  int number = 0;
  for (const auto* node = game->aiScripts[static_cast<size_t>(shownScript)].orders.first; node; node = node->next) {
    ScriptMarker marker;
    marker.order = node->value;
    // Numbers start at 1, which leaves 0 in selectedMarker free to mean that no order is selected.
    marker.number = ++number;
    marker.from = game->ScriptEntryHex(shownScript, node->value);
    if (marker.from.column == -1 && marker.from.row == -1) {
      marker.from = game->FindScriptOrgHex(node->value.organisation, organisations);
    }
    marker.until = game->ScriptEntryDate(shownScript, node->value);
    scriptMarkers.push_back(marker);
  }
}

// The selection and the highlight are dropped before the rebuild: marker numbers count within one
// script, and a highlight left over could hide arrows of the new one in IsMarkerShown.
void ForcesDraw::ShowScript(int index) {
  shownScript = index;
  selectedMarker = 0;
  ClearHighlight();
  BuildScriptOverlay();
  Redraw();
}

void ForcesDraw::HighlightScriptOrder(int number, const Item* item) {
  selectedMarker = number;
  if (item) {
    highlightMode = kHighlightOrganisation;
    highlightOrganisation = item;
    // IsMarkerShown compares the two pointers: when they are equal it wants orders for exactly
    // this item, and when highlightItem is null it takes orders whose organisation contains it.
    highlightItem = item->Kind() >= kLeaderKind ? item : nullptr;
  } else {
    ClearHighlight();
  }
  Redraw();
}

void ForcesDraw::PlaybackToStart() {
  // The limit is both the start value and the sign that nothing was found, so a script without
  // earlier orders leaves overlayDate as it was.
  Date earliest = PlaybackLimit();
  for (const ScriptMarker& marker : scriptMarkers) {
    if (DateBefore(marker.order.date, earliest)) earliest = marker.order.date;
  }
  if (earliest == PlaybackLimit()) return;
  overlayDate = earliest;
  Redraw();
}

void ForcesDraw::PlaybackToEnd() {
  Date latest = Date::MakeDefault();
  for (const ScriptMarker& marker : scriptMarkers) {
    if (DateBefore(latest, marker.order.date)) latest = marker.order.date;
  }
  if (latest == Date::MakeDefault()) return;
  overlayDate = latest;
  Redraw();
}

// Takes the smallest order date strictly between overlayDate and the limit. With orders at 10:00,
// 11:00 and 11:00 and overlayDate at 10:00, one step reaches 11:00 for both; the next returns
// false and changes nothing.
bool ForcesDraw::PlaybackForward() {
  Date next = PlaybackLimit();
  for (const ScriptMarker& marker : scriptMarkers) {
    if (DateBefore(overlayDate, marker.order.date) && DateBefore(marker.order.date, next)) next = marker.order.date;
  }
  if (next == PlaybackLimit() || next == overlayDate) return false;
  overlayDate = next;
  Redraw();
  return true;
}

// Mirrors PlaybackForward with the latest date strictly before overlayDate. At the first order's
// date it returns false and stays there.
bool ForcesDraw::PlaybackBack() {
  Date previous = Date::MakeDefault();
  for (const ScriptMarker& marker : scriptMarkers) {
    if (DateBefore(marker.order.date, overlayDate) && DateBefore(previous, marker.order.date)) {
      previous = marker.order.date;
    }
  }
  if (previous == Date::MakeDefault() || previous == overlayDate) return false;
  overlayDate = previous;
  Redraw();
  return true;
}

void ForcesDraw::PlaybackStop() {
  // The default date switches off the date test in IsMarkerShown, so orders of different times
  // show together.
  overlayDate = Date::MakeDefault();
  Redraw();
}

// Uses game without testing it; DrawScriptOverlay does that before the loop.
bool ForcesDraw::IsMarkerShown(const ScriptMarker& marker) const {
  const Item* organisation = marker.order.organisation;
  if (!organisation || marker.from.column == -1 || marker.from.row == -1 || marker.order.hex.column == -1 ||
      marker.order.hex.row == -1) {
    return false;
  }
  if (highlightOrganisation) {
    if (highlightOrganisation == highlightItem) {
      if (organisation != highlightOrganisation) return false;
    } else if (!organisation->Contains(highlightOrganisation)) {
      return false;
    }
  }
  if (!(overlayDate == Date::MakeDefault())) {
    // An order holds from its own date up to, but not including, until: one from 10:00 to 12:00
    // shows at 10:00 and at 11:59, not at 12:00.
    if (!DateNotAfter(marker.order.date, overlayDate) || !DateBefore(overlayDate, marker.until)) return false;
  }
  return !game->HasFogOfWar(NationSide(organisation->nation));
}

void ForcesDraw::DrawScriptOverlay(XCSurface& surface) {
  if (!game || shownScript < 0) return;
  for (const ScriptMarker& marker : scriptMarkers) {
    if (!IsMarkerShown(marker)) continue;
    const int side = NationSide(marker.order.organisation->nation);
    XCColour colour = side == 0 ? kSideArrowColours[0] : alternateOverlayColour ? kSide1Alternate : kSideArrowColours[1];
    // The selection overrides the side colour: the other orders stay on the map in grey.
    if (selectedMarker != 0 && marker.number != selectedMarker) colour = kOtherMarker;
    DrawScriptArrow(surface, colour, marker.order.organisation, marker.from, marker.order.hex);
  }
}

void ForcesDraw::DrawScriptArrow(XCSurface& surface, XCColour colour, const Item* organisation, HexCoor from,
                                 HexCoor to) {
  if (!organisation || from.column == -1 || from.row == -1 || to.column == -1 || to.row == -1) return;
  const int kind = organisation->Kind();
  // The arrow grows with the level of command: with 30-pixel rows it gets 90 for a division or
  // above, 60 for a brigade and 30 for the rest, doubled in 3D.
  int size = RowHeight() * (kind <= kDivision ? 3 : kind == kBrigade ? 2 : 1);
  if (Is3D()) size *= 2;
  ArrowPen(surface, colour, Is3D())
      .Draw(HexCenterX(from.column), HexCenterY(from.column, from.row), HexCenterX(to.column),
            HexCenterY(to.column, to.row), size);
}
