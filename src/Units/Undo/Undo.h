#pragma once
// Movement undo: remembers the stacks that a move changed so that the side to
// move can take the move back. Built on the unit-state changes of Changes.

#include "Units/Changes/Changes.h"

class Undo : public Changes {
 public:
  Undo();
  ~Undo() override;
};
