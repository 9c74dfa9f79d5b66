#pragma once
// The main map view: the one view of the chain that the game window creates.
// On top of what the lower layers draw it shows what only the running game
// has: the hex overlays, the combat marks, the movement trail and the
// computer's orders.

#include "view/AnimateDraw.h"

class Draw : public AnimateDraw {
 public:
  // The game object is read, never owned.
  Draw(const Map* map, Control* game);
};
