#pragma once
// Leader replacement and unit elimination. Built on the fog-of-war reveals of
// Unknown and the stack operations of the layers below.

#include "Units/Unknown/Unknown.h"

class Replace : public Unknown {
 public:
  Replace();
  ~Replace() override;
};
