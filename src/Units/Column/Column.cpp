#include "Units/Column/Column.h"

Column::Column() = default;

Column::~Column() = default;
