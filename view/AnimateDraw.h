#pragma once
// The combat animations of the 3D zoom types: a unit's volley, the impact at
// its target and the melee at a hex, each twelve frames of 80 ms from the
// effect sheets. Frames are drawn into the back buffer over what they cover
// and shown at once; between frames only paints are let through (clicks wait
// until the animation is over), and the covered pixels are put back at the
// end. Waits go through the clock, so tests never sleep.

#include <optional>

#include "addons/Random.h"
#include "view/SpritePlayer.h"
#include "view/ZoomDraw.h"

class AnimateDraw : public ZoomDraw {
 public:
  static constexpr int kFrameCount = 12;
  static constexpr int kFrameMilliseconds = 80;
  // The pause of a fire in the 2D types, where nothing is drawn.
  static constexpr int k2DFirePauses = 20;

  AnimateDraw(const Map* map, Control* game);

  // The volley of a unit at its hex.
  void AnimateUnitFire(const MapUnit& unit, int column, int row);
  // The impact of the unit's fire at the target hex.
  void AnimateImpact(const MapUnit& unit, int column, int row);
  // The melee at a hex.
  void AnimateMelee(int column, int row);

  // The direction a unit fires in, toward the last fire's target where its
  // formation or ship needs it; None when there is no direction to show.
  DirectionSet FiringDirection(const MapUnit& unit, int column, int row) const;
  // The firing sheet's row of a unit firing in a real direction.
  static int FiringRow(const MapUnit& unit, DirectionSet direction);
  // Where the muzzle flash stands off the unit's point.
  XCPoint MuzzleOffset(const MapUnit& unit, DirectionSet direction) const;
  // The point a unit (or, without a position, its hex) is drawn at.
  XCPoint AnchorOf(const MapUnit* unit, int column, int row) const;

 protected:
  // Plays a row of a sheet centred on a map point.
  virtual void Play(const XCSheet& sheet, int row, XCPoint anchor);
  // Shows a rectangle of the back buffer on the screen now.
  void ShowNow(const XCRect& windowRect);

 private:
  SpritePlayer player;
  std::optional<RandomSC> impactRandom;  // seeded from the clock on first use
};
