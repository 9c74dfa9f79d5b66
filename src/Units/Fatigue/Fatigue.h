#pragma once
// Holds the scenario's parameter table and adds the fatigue that fire, melee
// and movement cause. Built on the stacks and unit state of the layers below.

#include "Units/Parameters/ParameterData.h"
#include "Units/Replace/Replace.h"

class Fatigue : public Replace {
 public:
  Fatigue();
  ~Fatigue() override;

  ParameterData* GetParameters() override;
  // After the layers below: the parameter table the header names, on top
  // of the defaults for the title's nations.
  bool LoadDataFiles(CharString& errorText) override;

 private:
  // Lives as long as the game object, so `parameters` never dangles.
  ParameterData parameterData;
};
