#pragma once
// Disorder, rally, fatigue recovery and rout: the morale steps that run when
// a phase starts. Built on the fire results of Target and the retreats of
// Retreat.
//
// Every step works on the side to move, adds each hex it changed to the
// changed hexes and reports in one summary line ("***** 3 units rallied out
// of 5 units checked *****"), empty when it checked no unit. The split:
// Morale.cpp (pending disorder, the disorder check, rally, fatigue
// recovery), RoutCheck.cpp (the rout check, its spreading and the routs
// applied) and RoutMovement.cpp (routed units running).
//
// Every die of these steps but fatigue recovery is seeded from the unit,
// its hex, the moment and the count of units the step has checked so far,
// so a replayed step gives the same results.

#include <cstdint>
#include <string>
#include <vector>

#include "Units/Target/Target.h"

class Rout : public Target {
 public:
  Rout();
  ~Rout() override;

  // === Morale.cpp ===
  void ApplyPendingDisorder(List<HexCoor>& changed);
  CharString DisorderCheck(List<HexCoor>& changed);
  // True when the unit became disordered; `checked` is the die's index.
  bool DisorderTest(MapUnit& unit, int column, int row, int checked);
  CharString Rally(List<HexCoor>& changed);
  CharString RecoverFatigue(List<HexCoor>& changed, bool siege);
  // 1 when the unit recovered all its fatigue, 0 when it recovered some,
  // -1 when it was not checked.
  int RecoverFatigueUnit(MapUnit& unit, bool siege);

  // === RoutCheck.cpp ===
  // The rout check, then the routs applied when it wrote a text.
  CharString RoutStep(List<HexCoor>& changed);
  CharString RoutCheck(List<HexCoor>& changed);
  // True when the unit routs in this pass.
  bool RoutTest(MapUnit& unit, int column, int row, int bonus);
  // True when a unit of the hex routed in this very call.
  bool RoutTestHex(int column, int row, bool spread, int holder, int bonus, List<HexCoor>& changed);
  void SpreadRout(int column, int row, bool spread, int depth, List<HexCoor>& changed);
  CharString ApplyRouts();

  // === RoutMovement.cpp ===
  void RoutMovement(List<HexCoor>& changed, List<HexCoor>& trail);
  void RoutMoveUnit(int column, int row, MapUnit& unit, List<HexCoor>& changed,
                    List<HexCoor>& trail);

  // Units checked by the running rout check (the dice's index) and those
  // of them that routed, also by spreading.
  int routChecked = 0;
  int routRouted = 0;

 private:
  // Calls change(column, row) for every hex of the side to move in
  // column-major order; a hex for which it answers true is changed.
  template <typename Fn>
  void ForEachHexToMove(List<HexCoor>& changed, Fn change) {
    for (int column = 0; column < columns; ++column) {
      for (int row = 0; row < rows; ++row) {
        if (IsHexOfSideToMove(column, row) && change(column, row)) {
          changed.Append(HexCoor{column, row});
        }
      }
    }
  }
  // The seeded die of the unit: 1..6.
  int MoraleDie(const MapUnit& unit, int column, int row, int index) const;
  void ClearPassMarks(uint32_t marks);
};

// "***** n<words>m units checked *****\n"; "" when none were checked.
std::string MoraleReport(int count, const char* words, int checked);
