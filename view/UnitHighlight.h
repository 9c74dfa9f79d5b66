#pragma once
// Which units the map marks: the View menu's highlight modes (routed, fixed,
// out of ammunition, one organisation, the fire range of a unit, the units
// commanded by the local player...), each giving a unit 0 (none), 1 or 2 (the
// two highlight colours of its counter); and the colour bar that tells a
// unit's division. Pure functions of the game state, shared by the 2D
// counters, the 3D sprites and the hex information.

#include <cstdint>

#include "Base/DirectionSet.h"
#include "Base/HexCoor.h"
#include "addons/List.h"

class Control;
class Item;
class MapUnit;

// The highlight modes (command - 801 of the "Highlight" submenu).
enum HighlightModeId : int {
  kHighlightSpotted = 0,
  kHighlightFiredFought = 1,
  kHighlightMoved = 2,
  kHighlightRouted = 3,
  kHighlightDisordered = 4,
  kHighlightSupplyWagons = 5,
  kHighlightNonFullStrength = 6,
  kHighlightFixed = 7,
  kHighlightIsolated = 8,
  kHighlightMixedStacks = 9,
  kHighlightOrganisation = 10,
  kHighlightAmmunition = 11,
  kHighlightFatigued = 12,
  kHighlightDetached = 13,
  kHighlightExtendedLine = 14,
  kHighlightFireRange = 15,
  kHighlightCommanded = 16,
  kHighlightLadders = 17,
};
inline constexpr int kHighlightModeCount = 18;

// Everything the evaluation reads besides the game.
struct HighlightState {
  int mode = -1;
  const Item* organisation = nullptr;  // of mode 10
  const Item* item = nullptr;          // of mode 10
  int selectedMarker = 0;              // of the script overlay
  // Mode 15.
  int fireRange = 0;
  HexCoor fireOrigin{-1, -1};
  DirectionSet fireFacing{DirectionSet::None};
  // Mode 16: the organisations of the local player and of the other players
  // of its side.
  const List<Item*>* ownOrganisations = nullptr;
  const List<Item*>* otherOrganisations = nullptr;
};

// The highlight of a unit standing in the hex (0, 1 or 2).
int EvaluateHighlight(Control& game, const HighlightState& state, const MapUnit& unit, int column, int row);

// Mode 15 for a hex: its units lie within the fire range and sight of the
// origin. Asks the game for line of sight: callers ask once per hex.
bool IsInHighlightedFireRange(Control& game, const HighlightState& state, int column, int row);

// Whether the mode's result changes when a phase starts.
bool HighlightChangesWithPhase(int mode);

// The innermost organisation of the list that contains the organisation; null
// for none.
const Item* FindAssignedOrg(const List<Item*>& organisations, const Item* organisation);

struct DivisionRgb {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const DivisionRgb&) const = default;
};

// The colour of an organisation's name: one name, one colour.
DivisionRgb DivisionColourOfName(const char* name);

// The organisation whose colour a unit's bar shows: the nearest army, wing,
// corps or division above the item (brigades are passed over), or the item
// itself without one.
const Item* DivisionOf(const Item* item);
