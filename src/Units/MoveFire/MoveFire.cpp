/*
 * Defines the constructor and destructor out of line, both defaulted.
 */
#include "Units/MoveFire/MoveFire.h"

MoveFire::MoveFire() = default;

MoveFire::~MoveFire() = default;
