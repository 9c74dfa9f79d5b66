#include "Units/Undo/Undo.h"

Undo::Undo() = default;

Undo::~Undo() = default;
