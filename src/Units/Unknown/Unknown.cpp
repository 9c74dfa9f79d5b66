#include "Units/Unknown/Unknown.h"

Unknown::Unknown() = default;

Unknown::~Unknown() = default;

bool Unknown::OpponentHasFogOfWar(int /*side*/) const { return false; }
