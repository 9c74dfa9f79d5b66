#pragma once
// Changes the state of units on a hex (formation, facing, stack order, moves
// between stacks, removal, disorder and rout) and answers questions about a
// stack or a selection. Never refuses: the rule layers above check first.

#include "Units/Forces/Forces.h"

class Changes : public Forces {
 public:
  Changes();
  ~Changes() override;

  // The parameter table in force; null below the layer that holds it.
  virtual ParameterData* GetParameters();
};
