#pragma once
// The computer opponent's melee choices for the side to move: from which hex
// the current order's organisation attacks which neighbouring enemy hex, as
// a cavalry charge or as a melee, and only when the odds are good enough.
// One melee per step: MeleeStep prepares it in the combat layer and reports
// it, ExecuteMelee carries it out. The fire layer asks TryMeleeFrom to keep
// units back for the melee. Built on the maps and orders of AI.

#include "Ai/AI/AI.h"

class AIMelee : public AI {
 public:
  AIMelee();
  ~AIMelee() override;

  // The next melee of the side to move, prepared; "" when no order is left.
  CharString MeleeStep(CharString& report, HexCoor& target);
  // Carries out the prepared melee and brings the order areas of both sides
  // up to date around the target hex.
  using Melee::ExecuteMelee;
  CharString ExecuteMelee(CharString& report, HexCoor& target);
  // The enemy's orders take in the units of the six neighbours of the hex.
  void RefreshAreasAround(HexCoor hex);
  // Prepares a charge or melee of the organisation from the scan hex; false
  // (and nothing prepared) when none is good enough.
  bool TryMeleeFrom(const Item* organisation, bool chargesAllowed);

  // The draw a charging unit's attack is called off against: 1..100. A seam
  // so tests can pin it; the game draws from the ordinary generator.
  virtual int ChargeCallOffDraw();

  CharString meleeStepReport;
  HexCoor meleeStepTarget{-1, -1};

  // Actions proposed in the pass under way; a pass that goes on past
  // PassActionCap ends (see CountPassAction).
  int passActions = 0;
  // The cap of the pass under way, taken at its first action: counting the
  // side's units walks the whole map.
  int passCap = 0;
  int PassActionCap() const;

 protected:
  // Makes the next order of the side to move with an organisation current
  // and starts its scan; false when none is left.
  bool AdvanceToNextOrder();
  // Counts one proposed action; past the cap the pass is ended with a
  // warning in the engine log naming the organisation and hex, and the
  // answer is false. An action that changes nothing (a turn the rules
  // refuse quietly) would otherwise be proposed again for ever.
  bool CountPassAction(const char* stepName, const Item* organisation, HexCoor hex);
  void EndPass() { passActions = 0; }
  bool IsInAnyFort(HexCoor hex) const;

  // Same organisation test the order areas use: the unit's own item or its
  // organisation.
  static bool BelongsTo(const MapUnit& unit, const Item* organisation);

 private:
  bool TryCharge(DirectionSet direction, const Item* organisation, bool chargesAllowed);
  bool TryMeleeInto(DirectionSet direction, const Item* organisation);
  bool IsMeleeTargetHex(int column, int row, bool chargesAllowed);
  bool IsCutOff(HexCoor from, HexCoor to) const;
  bool IsInFortOfSide(int column, int row, int side) const;
  // The strength the organisation brings from one hex against the target,
  // committing the counted units to the prepared melee.
  int HexAttackStrength(const Item* organisation, HexCoor hex, HexCoor target, bool chargeOnly);
  int AttackingStrength(const Item* organisation, HexCoor target);
  int DefendersStrength(HexCoor target) const;
  // Text of the odds and the "against target" line; true when they suffice.
  bool FinishAttack(int required, int defenders, bool letterN, HexCoor target);
  void OrderDirections(const MapUnit& unit, HexCoor hex, DirectionSet order[2], int& count);

  std::string attackerNames;
  bool defensiveOrder = false;
};
