/*
 * Defines the constructor and destructor out of line, both defaulted.
 */
#include "Scenario/Scenario/Scenario.h"

Scenario::Scenario() = default;

Scenario::~Scenario() = default;
