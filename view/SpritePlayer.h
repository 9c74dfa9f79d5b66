#pragma once
// Plays one row of a sprite sheet over a rectangle of the view's back
// buffer: the pixels under the sprite are saved first, each frame is drawn
// over them, and they are put back at the end, so the map is left exactly as
// it was.

#include <memory>

#include "xmfc/XCSurface.h"

class SpritePlayer {
 public:
  // Prepares frame 0 of the row whose first cell lies at `source`, drawn at
  // `destination` (window pixels; cells are as large as the destination),
  // and saves what lies there. No restart: -1.
  void Start(XCSurface& buffer, const XCRect& destination, const XCSheet* image, XCPoint source, int frameCount,
             int restartFrame);
  // Puts the background back, then draws the next frame; true while the
  // frames last (one step more than frames puts the background back alone).
  bool Step(XCSurface& buffer);
  // The part of the back buffer the animation covers.
  const XCRect& Covered() const { return covered; }

 private:
  const XCSheet* image = nullptr;
  int frame = 0;
  int frameCount = 12;
  int restartFrame = -1;
  int firstSourceX = 0;
  XCRect source;       // the sheet cell of the next frame
  XCRect destination;  // window pixels
  XCRect covered;      // the destination within the buffer
  std::unique_ptr<XCSurface> background;
};
