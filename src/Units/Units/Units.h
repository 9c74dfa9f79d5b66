#pragma once
// Hooks through which the rule layers ask for the computer opponent's threat
// and distance maps, line of sight and a rank test, with neutral answers until
// higher layers override them; the unit marks a phase change clears, the
// scenario's loss bias, the end-of-battle test and a few hex tests. Built on
// movement undo.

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

  // Adjusts a combat loss by the scenario's loss bias (`advantage`, percent):
  // a positive bias favours side flag 0, a negative one side flag 1. The
  // favoured side's loss falls towards 0, the other's rises towards the cap.
  void ApplyLossBias(int32_t& loss, int32_t cap, int sideFlag) const;
  // |advantage| / 100: the chance of each further step of the bias.
  double LossBiasFraction() const;
  // Moves the phase on and clears the marks the new phase no longer needs;
  // false (nothing changed) when the battle is over.
  bool AdvancePhaseState(int32_t firstSide, int32_t turnMinutes);
  // Some side still has units (on the map or to arrive) and a claim on an
  // objective; true when no objective gives any side a claim.
  bool CanBattleContinue() const;
  // Clears the fired mark of units of the side standing with guns that
  // another nation could take.
  void ReleaseCapturableFired(int side);
  // Units that spent movement points rest no more this turn; everyone's
  // points, moved and retreated marks start afresh.
  void ResetMovement();

  // The first unit of the hex of the item kind; null for none.
  MapUnit* FindUnitOfKind(int column, int row, int kind);
  const MapUnit* FindUnitOfKind(int column, int row, int kind) const;
  bool HasLeader(int column, int row) const;
  bool HasSupply(int column, int row) const;
  // Infantry stands in the hex; with `onlyNonSkirmishers`, infantry that is
  // not a detached skirmisher part.
  bool HasInfantryNotSkirmish(int column, int row, bool onlyNonSkirmishers) const;
  // The hex's bridge has a direction and at least the strength.
  bool BridgeCarries(int column, int row, int32_t strength) const;
  void ClearFlagInHex(int column, int row, uint32_t bits);
  void ClearFlagForNation(int column, int row, uint32_t bits, int side);
  void ClearFlagAll(uint32_t bits);
  void ClearFlagForSide(uint32_t bits, int side);
  // The n-th (1-based) unit of the hex counting only non-leaders; null for none.
  MapUnit* GetNthNonLeader(int column, int row, int n);
  const MapUnit* GetNthNonLeader(int column, int row, int n) const;
  // The hex's first supply wagon gives the amount; an emptied wagon leaves
  // the stack unless the hex is the exempt one.
  void DrawFromSupplyWagon(int32_t amount, int exemptColumn, int exemptRow, int column, int row);
  // A hidden objective shows only to a side without fog of war or once its
  // owner's enemy holds the hex.
  bool IsObjectiveVisible(const Objective& objective, int column, int row) const;

  // Units selected in the hex information panel; the window keeps it up to date.
  int selectedCount = 0;
};
