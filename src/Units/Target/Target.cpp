#include "Units/Target/Target.h"

Target::Target() = default;

Target::~Target() = default;
