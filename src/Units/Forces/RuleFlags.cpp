/*
 * Copies the column-of-march and mixed-nation globals into a value and back, so Current must be
 * taken before a load changes them.
 */
#include "Units/Forces/RuleFlags.h"

#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "Units/Parameters/ParameterData.h"

RuleFlags RuleFlags::Current() {
  RuleFlags flags;
  flags.columnOfMarch = ColumnOfMarchActive;
  flags.mixedNationSides[0] = MixedNationSides[0];
  flags.mixedNationSides[1] = MixedNationSides[1];
  return flags;
}

void RuleFlags::Restore() const {
  ColumnOfMarchActive = columnOfMarch;
  MixedNationSides[0] = mixedNationSides[0];
  MixedNationSides[1] = mixedNationSides[1];
}
