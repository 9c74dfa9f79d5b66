#pragma once
// Moves by column: a column of units following one path. Built on the path
// search of MinPath.

#include "Units/MinPath/MinPath.h"

class Column : public MinPath {
 public:
  Column();
  ~Column() override;
};
