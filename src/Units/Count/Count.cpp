#include "Units/Count/Count.h"

Count::Count() = default;

Count::~Count() = default;
