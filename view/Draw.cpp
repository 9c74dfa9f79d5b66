#include "view/Draw.h"

Draw::Draw(const Map* map, Control* game) : AnimateDraw(map, game) {}
