#pragma once
// Fire: its checks, its value with modifiers and seeded loss draws, and its
// resolution. Built on spotting and line of sight.
//
// The layer's work is split by topic: FireChecks.cpp (whether a unit or a
// selection may fire at a hex, in the fixed order of the checks),
// FireValue.cpp (a firing unit's value against a target with every
// modifier, and the loss draw), FireResolution.cpp (one fire order carried
// out: structures, the units it reaches, losses, leaders, ammunition) and
// FireHelpers.cpp (what the window and the computer opponent use around a
// fire order). TargetSupport.h holds the names the files share.
//
// Refusals: every check writes exactly one text into `fireRefusalText` when
// it refuses and messages are asked for, and leaves it alone when it passes.
// Every draw that every player must agree on seeds the twister from the
// firing units just before it draws, so the same fire in the same week
// draws the same loss.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Units/Spotted/Spotted.h"

// Set by the window's "Verbose Reports" command: every firing unit's line
// also shows the losses it could have caused.
extern bool VerboseReports;

class ReportLines;

class Target : public Spotted {
 public:
  Target();
  ~Target() override;

  // === Fire checks (FireChecks.cpp) ===

  // The selection of the firing hex may fire at the target hex.
  bool CheckFireCommand(int firingColumn, int firingRow, int targetColumn, int targetRow,
                        const int32_t* positions, int count, bool report);
  // One unit may fire from its hex at the target hex.
  bool CanUnitFireAt(const MapUnit& unit, int firingColumn, int firingRow, int targetColumn,
                     int targetRow, bool report);
  // The target rules pass for one unit.
  bool CheckFiringTarget(const MapUnit& unit, int firingColumn, int firingRow, int targetColumn,
                         int targetRow);
  // The unit itself may fire now.
  bool CheckFiringUnit(const MapUnit& unit, int column, int row, bool report);
  // The hex is not over-stacked for fire.
  bool CheckFiringStack(int column, int row);
  // A combat unit or ship could fire at all (column and row -1 off the map).
  bool CanUnitFire(const MapUnit& unit, int column, int row) const;
  // "" when the order may go ahead, else why not; drops the caller's
  // positions of units with no part in the front.
  CharString FireRefusalText(int firingColumn, int firingRow, int targetColumn, int targetRow,
                             int32_t* positions, int count);
  // Why the load cannot reach a target at the distance; "" when it can.
  CharString RangeRefusalText(const Load* load, int distance) const;
  static bool HasIndirectFireWeapon(const Item* item);
  bool IsIndirectFire(const int32_t* positions, int count, int firingColumn, int firingRow,
                      int targetColumn, int targetRow);
  bool IsIndirectFireByUnit(const Item* item, int firingColumn, int firingRow, int targetColumn,
                            int targetRow);

  // === Fire value and loss draw (FireValue.cpp) ===

  // The firing unit's value after its own penalties and the additive
  // modifiers; its breakdown goes to the report header text.
  int FiringValue(const MapUnit& unit, int firingColumn, int firingRow, int range,
                  int additiveModifier, bool hardTarget, bool targetCommitted);
  // The final fire value against the target unit.
  int FinalFireValue(const MapUnit& unit, const MapUnit& target, int range, int firingColumn,
                     int firingRow, int targetColumn, int targetRow, int additiveModifier);
  // The additive modifier of the target's situation (may set its enfiladed mark).
  int TargetModifiers(int firingColumn, int firingRow, int targetColumn, int targetRow,
                      MapUnit& target, bool skirmisherFire);
  int CavalryAndEnfiladeModifier(int firingColumn, int firingRow, int targetColumn, int targetRow,
                                 MapUnit& target, bool skirmisherFire);
  int TerrainModifier(int firingColumn, int firingRow, int targetColumn, int targetRow,
                      const MapUnit& target);
  // The unit's effective firing strength; `frontPercent` its share of the front.
  double UnitFrontShare(const MapUnit& unit, int column, int row, int& frontPercent) const;
  // The loss one firing unit inflicts on the target; writes " " and the
  // final value (and with verbose reports the possible losses).
  int FirerLoss(std::ostream& report, const MapUnit& unit, const MapUnit& target, int firingColumn,
                int firingRow, int range, int targetColumn, int targetRow, int additiveModifier);
  // The loss from the firing value alone, with no target unit.
  int PlainFirerLoss(std::ostream& report, const MapUnit& unit, int firingColumn, int firingRow,
                     int range, bool hardTarget);
  // Seeds the twister with the fire seed total and draws the loss; never negative.
  int DrawLoss(int fireValue) const;
  // The first unit of the hex that is a siege tower; null for none.
  const MapUnit* FindSiegeTowerUnit(int column, int row) const;

  // === Fire resolution (FireResolution.cpp) ===

  // Carries out a checked fire order; the target position is 1-based among
  // the target hex's non-leaders (0: none). Returns the report.
  CharString ResolveFire(int firingColumn, int firingRow, int targetColumn, int targetRow,
                         const int32_t* positions, int count, int targetPosition,
                         CharString& ammunitionNotes);
  CharString FireAtUnit(int firingColumn, int firingRow, int targetColumn, int targetRow,
                        const UnitSelection& selection, MapUnit& target, bool direct,
                        uint32_t seedExtra);
  CharString FireAtLeaders(int firingColumn, int firingRow, int targetColumn, int targetRow,
                           const UnitSelection& selection);
  CharString FireOnStructure(int firingColumn, int firingRow, int targetColumn, int targetRow,
                             const UnitSelection& selection, bool bridge, int32_t& strength);
  // Applies the loss; true when the unit was eliminated.
  bool ApplyFireLoss(std::ostream& report, MapUnit& target, int firingColumn, int firingRow,
                     int targetColumn, int targetRow, int32_t loss, int fatigue);
  // Marks the firing units and returns the ammunition notes.
  CharString RecordFiring(int firingColumn, int firingRow, const UnitSelection& selection);
  // The casualty lines; hit leaders leave the hex.
  CharString CheckLeaderCasualties(int column, int row, bool afterElimination);
  // The 1-based positions of the units of the hex that artillery fire reaches.
  int CollectHitUnits(int column, int row, const MapUnit* target, std::vector<int32_t>& positions);
  bool IsHitByArtilleryFire(int column, int row, const MapUnit& unit, bool isTarget) const;
  void ShockNeighbourUnit(int column, int row, bool anyUnit, int fatigue);
  // In the offensive fire phase an emptied hex is marked fired on.
  void MarkEmptiedHex(int column, int row);

  // === Helpers around a fire order (FireHelpers.cpp) ===

  void TurnSkirmishersToTarget(const int32_t* positions, int count, int firingColumn,
                               int firingRow, int targetColumn, int targetRow);
  static DirectionSet FacingToward(DirectionSet first, DirectionSet second, DirectionSet facing);
  // Two random steps that stay on the map.
  void ScatterHex(HexCoor& hex) const;
  MapUnit* RandomCombatUnit(int column, int row);
  // The last fire, for the map view: the first selected non-leader and its
  // hex, the target entry's unit (1-based among the target hex's
  // non-leaders; 0 none) and its hex.
  void SetLastFire(const int32_t* positions, int count, int firingColumn, int firingRow,
                   int targetColumn, int targetRow, int targetPosition);
  // No fire to show: both hexes (-1, -1), no units.
  void ClearLastFire();

  // The text of the last written fire refusal.
  CharString fireRefusalText;
  // The last-fire record that the map view draws and animates.
  MapUnit firingUnitShown;
  HexCoor firingHex{-1, -1};
  MapUnit targetUnitShown;
  HexCoor targetHex{-1, -1};
  // Set by the outer checks: the inner checks write their texts.
  uint8_t reportRefusals = 0;
  // Working fields of a fire: every unit's breakdown, the modifier lines of
  // the unit in hand, and the sum of the unit seeds drawn from.
  CharString reportHeader;
  CharString modifierLines;
  int32_t fireSeedTotal = 0;

 private:
  void Refuse(const char* text);
  bool IsOwnTurn(const MapUnit& unit, int column, int row) const;
  int HolderSide(const MapUnit& unit, int column, int row) const;
  bool CheckArtilleryCanFire(const MapUnit& unit, int column, int row);
  double FireTableValue(const MapUnit& unit, int range, bool hard) const;
  // Scales by a/b for each multiplicative target modifier, with its line.
  void AppendTargetModifiers(ReportLines& lines, int& value, const MapUnit& unit,
                             const MapUnit& target, int range, int firingColumn, int firingRow,
                             int targetColumn, int targetRow);
  void WritePossibleLosses(std::ostream& report, int fireValue) const;
  bool FireAtStructures(CharString& report, int firingColumn, int firingRow, int targetColumn,
                        int targetRow, const UnitSelection& selection, CharString& notes);
  CharString FireAtHexUnits(int firingColumn, int firingRow, int targetColumn, int targetRow,
                            const UnitSelection& selection, int targetPosition);
  void CheckAmmunition(MapUnit& unit, int column, int row, int position, int& lowCount,
                       int& outCount);
  bool CheckShipAmmunition(MapUnit& unit);
  bool IsTargetHexEmpty(int column, int row) const;
};

// a × value / b in integers; 0 or less becomes 1; b of 0 leaves the value.
int ScaleAtLeastOne(int value, int numerator, int denominator);
// a / b plus 1 when the remainder beats a plain draw; b below 1 counts as 1.
int RandomRoundDivide(int a, int b);
// A loss of v calls for a leader casualty check with chance v / (v + 100).
bool LeaderLossCheck(int value);
bool LossShockDraw(int loss, int remaining);
bool IsWipedOut(const MapUnit& unit, int loss);
// "3 Men", "1 Piece", "2 Supplies".
std::string LossWords(const MapUnit& unit, int count);
