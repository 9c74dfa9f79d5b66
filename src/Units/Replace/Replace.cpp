#include "Units/Replace/Replace.h"

Replace::Replace() = default;

Replace::~Replace() = default;
