#include "Units/Sight/Sight.h"

Sight::Sight() = default;

Sight::~Sight() = default;
