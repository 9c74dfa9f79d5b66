/*
 * Plays an animation in a buffer: Start saves the pixels below it, and each Step puts them back
 * before it draws the next cell. Start has to come before Step, and the sheet must outlive the
 * steps, because only a plain pointer to it is kept.
 */
#include "view/SpritePlayer.h"

#include <algorithm>

void SpritePlayer::Start(XCSurface& buffer, const XCRect& where, const XCSheet* sheet, XCPoint origin, int frames,
                         int restart) {
  image = sheet;
  frameCount = frames;
  restartFrame = restart;
  frame = 0;
  firstSourceX = origin.x;
  destination = where;
  source = {origin.x, origin.y, origin.x + where.Width(), origin.y + where.Height()};
  covered = {std::max(where.left, 0), std::max(where.top, 0), std::min(where.right, buffer.Width()),
             std::min(where.bottom, buffer.Height())};
  if (covered.IsEmpty()) covered = {};
  background = std::make_unique<XCSurface>(std::max(covered.Width(), 1), std::max(covered.Height(), 1));
  if (!covered.IsEmpty()) background->CopyFrom(buffer, covered, 0, 0);
}

bool SpritePlayer::Step(XCSurface& buffer) {
  // Nothing is drawn before frame 0, so there is nothing to put back then.
  if (frame > 0 && frame <= frameCount && !covered.IsEmpty()) {
    buffer.CopyFrom(*background, {0, 0, covered.Width(), covered.Height()}, covered.left, covered.top);
  }
  // With 12 frames and restart 4, the thirteenth step draws cell 4 and returns true, so the loop
  // runs until the caller stops stepping.
  if (frame == frameCount && restartFrame >= 0) {
    frame = restartFrame;
    source = source.MovedTo(firstSourceX + restartFrame * source.Width(), source.top);
  }
  if (frame < frameCount && image && !covered.IsEmpty()) {
    // Only the part of the cell that lands inside the buffer.
    const int dx = covered.left - destination.left, dy = covered.top - destination.top;
    buffer.PushClip(XCRegion(covered));
    buffer.CopyCell(*image, source.left + dx, source.top + dy, covered.Width(), covered.Height(), covered.left,
                    covered.top);
    buffer.PopClip();
    source = source.MovedTo(source.left + source.Width(), source.top);
  }
  ++frame;
  return frame <= frameCount;
}
