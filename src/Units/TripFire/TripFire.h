#pragma once
// Reaction fire: the fire that units moving or changing within sight of the
// enemy draw from enemy units within 20 hexes, outside the fire phases.
// Built on the fire resolution below.
//
// The window asks after every changed hex: while FindTripFire prepares a
// fire, it shows and resolves it and asks again, so one move can draw a
// chain of fires against one hex. Each fire of the chain is less likely than
// the last (the acceptance chance is divided by 1, 3, 5, ...), and a unit
// fires at most once per chain.

#include <cstdint>
#include <vector>

#include "Units/Melee/Melee.h"

// Units in column or in travel formation may not fire reaction fire (a rule
// setting, off unless a scenario or the options turn it on).
extern bool NoFireInColumn;

class TripFire : public Melee {
 public:
  // How far from its target a unit may fire in reaction.
  static constexpr int kTripFireReach = 20;

  TripFire();
  ~TripFire() override;

  // The source of the shuffle of candidate hexes: the operating system's
  // entropy unless a test installs a fixed one (null restores it).
  using EntropySource = uint32_t (*)();
  static void SetEntropySource(EntropySource source);

  bool FindTripFire(int targetColumn, int targetRow);
  bool SetTripFire(int firingColumn, int firingRow, int targetColumn, int targetRow);
  bool HasTripFire() const { return tripFiringHex.column >= 0; }
  // The report of the prepared fire ("" when none is pending); the firing
  // hex is cleared.
  CharString ResolveTripFire(CharString& ammunitionNotes);

  bool IsTripFireTarget(int column, int row) const;
  bool CanHexTripFire(int column, int row, int targetColumn, int targetRow);
  bool CanUnitTripFire(const MapUnit& unit, int column, int row, int targetColumn, int targetRow);
  int TripFireRange(const MapUnit& unit) const;
  bool ChooseFiringUnit();
  bool PrepareTripFire();
  bool ChooseTarget();
  // 1-based among the target hex's units that are neither leaders nor
  // supply; 0 for none. `pass` 1 charging or attacking units, 2 units in
  // good order, 3 any.
  int BestTargetUnit(int pass);
  static void ShuffleHexes(std::vector<HexCoor>& hexes);
  void ClearTripFireMarks(int targetColumn, int targetRow);
  void RollTargetMorale();

  HexCoor tripFiringHex{-1, -1};
  HexCoor tripTargetHex{-1, -1};
  int tripFiringPosition = 0;
  int tripTargetPosition = 0;
  int tripDivisor = 1;

 private:
  // The expected loss of the firer on the target unit at the distance.
  int ExpectedLoss(const MapUnit& firer, const MapUnit& target);
  MapUnit* FiringUnit();
};
