#include "Units/Changes/Changes.h"

Changes::Changes() = default;

Changes::~Changes() = default;

ParameterData* Changes::GetParameters() { return nullptr; }
