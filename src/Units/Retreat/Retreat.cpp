#include "Units/Retreat/Retreat.h"

Retreat::Retreat() = default;

Retreat::~Retreat() = default;
