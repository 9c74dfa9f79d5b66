#include "Units/Isolation/Isolation.h"

Isolation::Isolation() = default;

Isolation::~Isolation() = default;
