#include "Units/Fatigue/Fatigue.h"

Fatigue::Fatigue() = default;

Fatigue::~Fatigue() = default;

ParameterData* Fatigue::GetParameters() { return parameters; }
