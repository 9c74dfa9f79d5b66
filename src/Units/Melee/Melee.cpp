/*
 * Holds the defaulted constructor and destructor of the melee layer.
 */
#include "Units/Melee/Melee.h"

Melee::Melee() = default;

Melee::~Melee() = default;
