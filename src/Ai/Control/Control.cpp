#include "Ai/Control/Control.h"

#include "Units/Move/MoveSupport.h"

using move_support::IsSide;

std::unique_ptr<Control> Control::Create() { return std::unique_ptr<Control>(new Control()); }

Control::Control() = default;

Control::~Control() = default;

void Control::SetFogOfWar(int side, bool fog) {
  if (IsSide(side)) fogOfWar[static_cast<std::size_t>(side)] = fog ? 1 : 0;
}
