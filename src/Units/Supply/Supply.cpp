#include "Units/Supply/Supply.h"

Supply::Supply() = default;

Supply::~Supply() = default;
