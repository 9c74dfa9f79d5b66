#pragma once
// Hooks through which the rule layers ask for the computer opponent's threat
// and distance maps, line of sight and a rank test, with neutral answers until
// higher layers override them. Built on movement undo.

#include "Units/Undo/Undo.h"

class Units : public Undo {
 public:
  Units();
  ~Units() override;

  // Rebuilds the computer opponent's threat and distance maps.
  virtual void RebuildAIMaps();
  // The computer opponent's step limit.
  virtual int GetAIStepLimit() const;
  // The threat that enemy units of one kind pose at the hex; larger means closer.
  virtual int GetCavalryThreat(int column, int row) const;
  virtual int GetInfantryThreat(int column, int row) const;
  virtual int GetArtilleryThreat(int column, int row) const;
  virtual int GetNonSkirmisherThreat(int column, int row) const;
  // True when the hex (fromColumn, fromRow) sees the hex (toColumn, toRow).
  virtual bool IsInLineOfSight(int fromColumn, int fromRow, int toColumn, int toRow);
  // True when the unit's strength is over the limit of its rank trait.
  virtual bool IsStrengthOverTraitLimit(const MapUnit& unit) const;
  // Distance from the hex to the nearest enemy unit of one kind; INT_MAX for none.
  virtual int GetEnemyDistance(int column, int row) const;
  virtual int GetCavalryDistance(int column, int row) const;
  virtual int GetInfantryDistance(int column, int row) const;
  virtual int GetArtilleryDistance(int column, int row) const;
  virtual int GetNearestCombatDistance(int column, int row) const;

  // Units selected in the hex information panel; the window keeps it up to date.
  int selectedCount = 0;
};
