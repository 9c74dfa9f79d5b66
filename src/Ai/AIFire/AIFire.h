#pragma once
// The computer opponent's fire choices for the side to move in the two fire
// phases, one fire per step: which unit fires, from which hex, at which hex
// and at which unit there. FireStep chooses and reports, ExecuteFire has the
// combat layer carry it out; AutoFireAt picks the firer for automatic fire
// at a hex. Built on the melee layer, whose test keeps units for the melee.

#include <array>
#include <cstdint>

#include "Ai/AIMelee/AIMelee.h"

class AIFire : public AIMelee {
 public:
  AIFire();
  ~AIFire() override;

  // The next fire of the side to move: the defensive step in the defensive
  // fire phase, else the offensive one. "" when no fire is left.
  CharString FireStep(CharString& report, HexCoor& firingHex, HexCoor& targetHex,
                      int& firingPosition, bool meleeFirst);
  // Fires the chosen fire with the whole fire group of the firing unit; the
  // combat layer's report.
  CharString ExecuteFire(CharString& report, HexCoor& firingHex, HexCoor& targetHex,
                         CharString& extraText);
  // The nearest unit of the side to move that may fire at the hex; "" when
  // none may.
  CharString AutoFireAt(int targetColumn, int targetRow, HexCoor& firingHex, int& firingPosition);
  // The unit's fire range in hexes: half or full, or the side's automatic
  // fire setting in the defensive fire phase of a side a person plays.
  int FireRange(const MapUnit& unit, bool half) const;
  // The unit (at `position` of the scan hex) finds a target: from the hint
  // hex when given, else around the scan hex.
  bool TryUnit(const MapUnit& unit, int position, HexCoor hint = HexCoor(-1, -1));

  // Per side the automatic-fire settings (0 minimum, 1 half, 2 full range)
  // for artillery and for other units; the window sets them.
  enum AutoFireKind { kArtilleryAutoFire = 0, kOtherAutoFire = 1 };
  std::array<std::array<uint8_t, 2>, 2> autoFireSetting{};

  // The chosen fire, from one step to the following ExecuteFire.
  CharString fireStepReport;
  HexCoor fireFromHex{-1, -1};
  HexCoor fireAtHex{-1, -1};
  int firePosition = 0;        // 1-based in the firing stack
  int fireTargetPosition = 0;  // 1-based among the target's units, 0 none
  MapUnit fireTargetRecord;
  MapUnit fireFirerRecord;

  // Target priority of an enemy unit at distance 1 or 2 (lower is better);
  // 0 when it is not a target.
  int TargetPriority(const MapUnit& firer, const MapUnit& target, HexCoor hex, int distance) const;
  // How much a fire at the hex is worth; 0 or less when it is not.
  int HexScore(const MapUnit& firer, HexCoor from, HexCoor hex, int distance);
  bool MayTarget(const MapUnit& firer, const MapUnit& target, int distance) const;

 private:
  bool WalkOrders(bool offensive, bool meleeFirst);
  bool TryScanHex(const Item* organisation, bool offensive, bool meleeFirst);
  bool FireNearest(const MapUnit& unit, int position, HexCoor from);
  bool FireAdjacent(const MapUnit& unit, int position, HexCoor from);
  bool FireInBox(const MapUnit& unit, int position, HexCoor from, HexCoor centre, int range);
  bool Accepts(HexCoor from, HexCoor hex, int position);
  double AdjustedLoss(const MapUnit& firer, HexCoor from, const MapUnit& target, HexCoor hex,
                      int distance);
  void ChooseFire(const MapUnit& unit, int position, HexCoor from, HexCoor hex, int distance);
  bool IsHard(HexCoor hex) const;
  int FireThreshold() const;
};
