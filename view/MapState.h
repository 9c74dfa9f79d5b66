#pragma once
// The plain state of one map view: display flags, the cursor and target
// hexes, the map message, the compass position, the season of the loaded
// pictures and the highlight state. Every layer of the view chain and the
// game window read and write it directly; it has no virtual operations.

#include "Base/HexCoor.h"
#include "addons/CharString.h"
#include "view/Geometry.h"
#include "xmfc/XCRect.h"

class Item;

// The image subfolders of the seasons: 0 none, then "Snow/", "Frozen/",
// "Autumn/", "Arid/".
enum Season : int { SeasonNone = 0, SeasonSnow = 1, SeasonFrozen = 2, SeasonAutumn = 3, SeasonArid = 4 };

// Contour pens: colour 0 brown, 1 green, 2 grey; width index 0-2 for 1-3 px.
inline constexpr int kContourColourCount = 3;
inline constexpr int kContourWidthCount = 3;

// No View highlight in force.
inline constexpr int kNoHighlight = -1;

class MapState : public Geometry {
 public:
  explicit MapState(const Map* map) : Geometry(map) {}

  // Clears the four hex overlays but the one given (at most one is on).
  void KeepOnlyOverlay(bool MapState::*kept) {
    for (bool MapState::*overlay : {&MapState::showElevations, &MapState::showCoordinates,
                                    &MapState::showCombatModifiers, &MapState::showUnitStrength}) {
      if (overlay != kept) this->*overlay = false;
    }
  }
  int OverlayCount() const {
    return int(showElevations) + int(showCoordinates) + int(showCombatModifiers) + int(showUnitStrength);
  }

  bool labelsShown = false;   // "Map Labels": labels and the compass
  bool hexOutlines = false;   // "Hex Outlines"
  bool contours = false;      // "Map Contours"
  bool slopes2D = true;       // "2D Map Slopes"
  bool cursorDrawn = true;    // the blinking outline is in its visible phase
  bool blink = true;          // "Blink Hot Spot"
  // The hex overlays: at most one of the four is on.
  bool showElevations = false;
  bool showCoordinates = false;
  bool showCombatModifiers = false;
  bool showUnitStrength = false;
  // False while the view is reset or re-zoomed: redraws do nothing then.
  bool drawingEnabled = true;
  HexCoor compassHex{1, 1};
  int loadedSeason = SeasonNone;
  bool alternativeLabels = false;  // "Alternative Labels": halo instead of box
  CharString mapMessage;           // empty: no message
  HexCoor messageHex{-1, -1};
  int messageRadius = 0;  // half-width in columns of the area last repainted for the message
  XCRect messagePlate{};  // the message's plate as last painted
  CharString mapName;     // names the map background
  CharString seasonFolder;  // e.g. "Snow/"
  HexCoor cursorHex{0, 0};
  HexCoor targetHex{0, 0};  // the second hex of a two-hex mark
  int contourColour = 0;
  int contourWidth = 1;
  bool unitLayer = true;
  int highlightMode = kNoHighlight;
  const Item* highlightOrganisation = nullptr;  // of highlight mode 10; not owned
  const Item* highlightItem = nullptr;  // of highlight mode 10; not owned
  bool showAll = false;  // all units shown; nothing in the game sets it
  bool objectivesShown = true;  // "Objectives"
};
