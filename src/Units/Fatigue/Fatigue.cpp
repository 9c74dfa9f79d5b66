#include "Units/Fatigue/Fatigue.h"

Fatigue::Fatigue() { parameters = &parameterData; }

Fatigue::~Fatigue() { parameters = nullptr; }

ParameterData* Fatigue::GetParameters() { return &parameterData; }
