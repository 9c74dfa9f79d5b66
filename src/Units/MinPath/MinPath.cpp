#include "Units/MinPath/MinPath.h"

MinPath::MinPath() = default;

MinPath::~MinPath() = default;
