#pragma once
// Melee: setup, checks, odds, strengths and resolution. Built on Rout and
// Retreat for the side that loses.
//
// A melee is prepared step by step: a defending hex is chosen, then units of
// the adjacent hexes are committed to attack it, every step checked with
// fixed refusal texts. Each change recomputes both sides' effective forces
// and their breakdowns; the prepared melee can be shown as odds, cleared or
// carried out. The layer's work is split by topic: MeleeSetup.cpp (the
// prepared melee, its checks and odds), MeleeStrength.cpp (the effective
// forces) and MeleeResolution.cpp (losses, the loser, retreat, capture and
// advance).
//
// The loss draws seed the twister from the sums of the unit seeds of both
// sides, so every player draws the same losses for the same melee.

#include <cstdint>
#include <string>

#include "Units/Rout/Rout.h"

// 0 no melee prepared, 1 a melee at ground level, 2 on the wall level.
extern int MeleeLevel;

class Melee : public Rout {
 public:
  Melee();
  ~Melee() override;

  // === The prepared melee and its checks (MeleeSetup.cpp) ===

  // The refusal text, or "" when the hex is now the defending hex.
  CharString SetDefendingHex(int column, int row);
  bool CheckDefendingHex(int column, int row, bool phaseTest);
  // Commits the selected units of the attacking hex; the refusal text or "".
  CharString AddAttackers(int column, int row, const int32_t* positions, int count);
  bool CheckAttackers(int column, int row, const int32_t* positions, int count);
  bool AddAttacker(int column, int row, MapUnit& unit);
  bool CheckAttackingUnit(const MapUnit& unit);
  bool CheckAttackLimits(const MapUnit& unit, int column, int row);
  // "" when the prepared melee may be carried out, else why not.
  CharString CheckMeleeSetup();
  void ResetMelee();
  // The odds text; `code` -4 refused, 4 a special case, else -3..3.
  CharString DescribeOdds(int& code);
  // -3 (strongly the defender's) .. 3 (strongly the attacker's).
  int OddsClass() const;
  static int OddsClassOfRatio(float ratio);

  bool IsBridgeMelee() const;
  bool IsStructureMelee(const FortStructureGrid& structure, bool flag) const;
  bool AreDefendersMeleed() const;
  bool CanChargeContinue() const;
  bool HasCommittedLeader(int column, int row) const;
  int CountCommitted(int column, int row) const;
  int CommittedStrength(int column, int row) const;
  bool IsFlankAttack(int column, int row) const;
  int DefenderFireMalus(int column, int row) const;
  bool CanCavalryAttackInto(const MapUnit& unit, int fromColumn, int fromRow, int toColumn,
                            int toRow, bool charging) const;

  // === Effective forces (MeleeStrength.cpp) ===

  void ComputeStrengths();
  int DefenderStrength(int column, int row);
  void DefenderUnitStrength(const MapUnit& unit, int column, int row);
  void AttackersOfHex(int column, int row, bool leaderPresent);
  void AttackerStrength(const MapUnit& unit, int column, int row, bool leaderPresent);
  bool IsAttackDisordered(const MapUnit& unit, int fromColumn, int fromRow) const;
  bool IsFlankedByCharge(const MapUnit& unit, int column, int row) const;
  bool IsChargedByMountedCavalry(const MapUnit& unit, int column, int row) const;
  // The defending hex's hexside modifier towards the direction, -90..0.
  int HexsideMeleeModifier(DirectionSet direction) const;

  // === Resolution (MeleeResolution.cpp) ===

  // The result text; the refusal of CheckMeleeSetup when not ready.
  CharString ExecuteMelee();
  CharString GroundMelee();
  CharString Overrun();
  CharString SkirmisherEvasion();
  void DrawMeleeLosses(int& defenderLoss, int& attackerLoss) const;
  // True when the defender loses.
  bool DetermineLoser(int& defenderLoss, int& attackerLoss, bool& skirmisherDefender);
  bool SkirmisherReduction(int& defenderLoss, int& attackerLoss, bool& defenderLoses);
  void SpreadDefenderLosses(int& defenderLoss, bool defenderLoses);
  void SpreadAttackerLosses(int& attackerLoss, int defenderLoss, bool attackerLost);
  void MarkDefendersMeleed(bool disorder);
  // True when some charging cavalry can go on.
  bool EndAttack(bool disorderAll, bool attackerLost, bool noDisorderStep);
  void AdvanceAttackers();
  CharString DefenderLeaderCasualties();
  CharString AttackerLeaderCasualties(bool& leaderHit);
  // False when skirmishers could not be pushed back.
  bool RetreatDefenders(HexCoor& hex, bool afterLoss, CharString& text);
  void ShipsRetreat(HexCoor& hex);
  CharString CaptureDefenders();
  CharString CaptureGuns();
  CharString CaptureSupplyAndGuns();
  void MarkLeadersMeleed();

  // === Bridge, gate, tower and wall melee (MeleeStructures.cpp) ===

  // The structure melee the prepared melee names, carried out.
  CharString StructureMelee();
  CharString BridgeMelee();
  CharString GateMelee();
  CharString TowerMelee(FortStructureGrid& towers);
  CharString WallMelee(FortStructureGrid& walls);
  // Every unit of the defending hex goes; "Defending units removed:\n" and their names.
  CharString RemoveDefenders();

  // The prepared melee.
  HexCoor defendingHex{-1, -1};
  int32_t defenderForce = 0;
  uint8_t allDefendersMountedCavalry = 1;
  int32_t defenderUnitCount = 0;
  int32_t defenderActualStrength = 0;
  uint8_t skirmisherDefenderReduction = 0;
  int32_t attackerForce = 0;
  uint8_t allAttackersMountedCavalry = 1;
  uint8_t allAttackersSkirmishers = 1;
  int32_t attackerWeightedStrength = 0;
  int32_t attackerWeightedStrength2 = 0;
  int32_t attackerUnitCount = 0;
  int32_t attackerUnitCount2 = 0;
  int32_t attackerActualStrength = 0;
  uint8_t allSkirmisherAttackerReduction = 0;
  int32_t attackingNation = -1;
  // The fixed text of the last refusal.
  const char* meleeMessage = "";
  CharString attackerReport;
  CharString defenderReport;
  uint8_t structureMelee = 0;
  uint8_t wallLevel = 0;
  char letterNType = 0;
  uint32_t attackerSeed = 0;
  uint32_t defenderSeed = 0;

 private:
  bool Refuse(const char* text);
  bool CheckFortRules(int column, int row, const MapUnit& unit);
  bool CanMoveIntoDefendingHex(int column, int row, const MapUnit& unit);
  bool IsAtMeleeLevel(const MapUnit& unit) const;
  bool IsAttackerAtMeleeLevel(const MapUnit& unit, HexCoor hex) const;
  bool DefenderWillNotRetreat() const;
  void ResetTotals();
  CharString LeaderCasualties(int column, int row, bool committedOnly, bool& leaderHit);
  std::string ForceLines() const;
  int StructureDamage(int32_t& strength, int sectionCode);
  CharString FortMelee(FortRecord& record, int sectionCode, const char* brief, const char* full);
};

// value × a / b in integers; 0 stays 0, a positive result of 0 becomes 1.
int ScaleNonZero(int value, int numerator, int denominator);
