/*
 * Gives Rout its defaulted constructor and destructor, with nothing further to set up.
 */
#include "Units/Rout/Rout.h"

Rout::Rout() = default;

Rout::~Rout() = default;
