#include "Units/Spotted/Spotted.h"

Spotted::Spotted() = default;

Spotted::~Spotted() = default;
