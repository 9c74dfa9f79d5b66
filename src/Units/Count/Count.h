#pragma once
// The rule queries that movement, fire, melee, morale and the computer
// opponent share: how the front of a hex is shared among its units, rank
// depth, the time of day, fire ranges in hexes, zones of control, the threat
// of nearby enemies and a unit's effective quality; and the movement points
// every step and every formation command costs. Built on the parameter table
// that Fatigue holds and the stack and fort queries of the layers below.
//
// The layer's work is split by topic: Frontage.cpp (front of a hex, ranks),
// Daylight.cpp, Ranges.cpp, ZonesOfControl.cpp, Threat.cpp (threat and
// effective quality), MovementCosts.cpp (class costs and the cost of one
// unit's step), Crossings.cpp (roads, bridges, fords, charges, boats) and
// CommandCharges.cpp (the points formation commands cost), HexQueries.cpp
// and SelectionQueries.cpp (sums, counts and tests over a stack or a
// selection).

#include <cstdint>

#include "Units/Fatigue/Fatigue.h"

class Count : public Fatigue {
 public:
  // The front arrays hold one entry per stack position up to this many.
  static constexpr int kMaxFrontUnits = 128;

  Count();
  ~Count() override;

  // While 0 a single unit may cross by road only into an empty hex; the
  // second half of a column of march sets it to 1 and the computer
  // opponent's path steps to -1 (any occupied hex).
  int crossingOccupancy = 0;

  // === Front of a hex and ranks (Frontage.cpp) ===

  // Per stack position (0-based) the percent of the front the unit holds and
  // its fire weight; the caller zeroes both arrays (kMaxFrontUnits entries).
  // `frontNotFull` ends false once an element no longer fits.
  void ComputeFrontLine(int* percents, double* weights, int column, int row,
                        bool& frontNotFull) const;
  // The unit holds part of the front or fires from it; always in a gate hex.
  bool IsUnitInFront(const MapUnit& unit, int column, int row) const;
  // Sets to 0 the selected positions whose units are not in the front and
  // lowers the count; true when none is left.
  bool DropUnitsNotInFront(int32_t* positions, int& count, int column, int row) const;
  // The 1-based stack position down to which the units facing the target
  // hold two thirds of the front; 0 when they never do.
  int FindUnitFacingTarget(int targetColumn, int targetRow, int column, int row) const;
  // Non-leaders from the top down to that position (all of them for 0).
  int FiringUnitCount(int targetColumn, int targetRow, int column, int row) const;

  bool IsTwoRanksDeep(const MapUnit& unit) const;
  // "Ranks 4": a 2-rank line over its limit or a 4-rank line within it.
  bool IsStrengthOverTraitLimit(const MapUnit& unit) const override;
  bool IsSixRanksDeep(const MapUnit& unit) const;
  bool IsEightRanksDeep(const MapUnit& unit) const;
  // "Shortened": more men (guns) than the line type's extended-line value.
  bool IsLineShortened(const MapUnit& unit) const;
  // A cavalry unit in travel formation or column of march.
  static bool IsMountedCavalry(const MapUnit& unit);

  // === Hex and selection queries (HexQueries.cpp, SelectionQueries.cpp) ===
  // Each walks the hex's stack (or the selected positions) once, in stack
  // order, and changes nothing. A hex off the map holds no units.

  // 0 for a leader, the table's counter weight for cavalry and artillery,
  // 1 for any other unit.
  int CounterValue(const MapUnit& unit) const;
  // Off the fort wall / on it.
  int HexCounterValue(int column, int row) const;
  int HexWallCounterValue(int column, int row) const;
  int SelectionCounterValue(const UnitSelection& selection) const;
  int SelectionWallCounterValue(const UnitSelection& selection) const;
  // Stacking points of the holder's units on the ground (not in a tower) /
  // on the wall.
  int HexStackingPoints(int column, int row) const;
  int HexWallStackingPoints(int column, int row) const;
  int SelectionStackingPoints(const UnitSelection& selection) const;
  int SelectionWallStackingPoints(const UnitSelection& selection) const;
  // Summed strength of the selected combat units.
  int SelectionStrength(const UnitSelection& selection) const;
  using Forces::CountNonLeaders;
  int CountNonLeaders(const UnitSelection& selection) const;
  int CountSelectedShips(const UnitSelection& selection) const;
  int CountShips(int column, int row) const;
  // Non-leaders neither routed, uncrewed nor detached skirmishers.
  int CountSteadyUnits(int column, int row) const;
  // Combat units whose artillery test equals `artillery`.
  int HexStrengthOfKind(int column, int row, bool artillery) const;
  // With `artillery`: deployed guns, `outLimbered` set when limbered guns
  // are there too. Otherwise the map label's rounded strength of the other
  // combat units.
  int RoundedHexStrength(int column, int row, bool& outLimbered, bool artillery) const;
  // Crewed combat units, 50 men to a gun.
  int HexManpower(int column, int row) const;
  // Infantry plus three quarters of the dismounted cavalry.
  int HexFootStrength(int column, int row) const;
  int HexSkirmisherStrength(int column, int row) const;
  int HexMountedCavalryStrength(int column, int row, bool withDisordered) const;
  // Units that have fired and may not move after firing; guns weighted by
  // the table's artillery factor.
  int FiredStrength(int column, int row, bool withSkirmishers) const;
  bool HexHasShip(int column, int row) const;
  bool HexHasShallowShip(int column, int row) const;
  static bool IsShallowShip(const MapUnit& unit);
  // A ship, or a non-leader afloat in travel formation or column of march.
  static bool IsWaterborne(const MapUnit& unit);
  // False for an empty hex, whatever the selection.
  bool AreSelectedNormalShips(const UnitSelection& selection) const;
  bool AreSelectedShallowShips(const UnitSelection& selection) const;
  bool AreSelectedShips(const UnitSelection& selection) const;
  // An unrouted infantry unit, not a skirmisher, in travel formation or
  // column of march.
  static bool IsInfantryInColumn(const MapUnit& unit);
  // Unrouted infantry or cavalry drawn up (not marching), and with
  // `excludeBlock` not in block.
  static bool IsLineUnit(const MapUnit& unit, bool excludeBlock);
  bool AreSelectedLeadersOrLine(const UnitSelection& selection) const;
  // Moving the selection would split line units of the hex.
  bool LeavesLineUnitBehind(const UnitSelection& selection) const;
  // Nation of the first selected unit of the side to move; -1 for none.
  int SelectionNation(const UnitSelection& selection) const;
  // Some unit carries the acted mark (and lies within the organisation
  // when one is given).
  bool FindLossFlaggedUnit(int column, int row, const Item* organisation) const;
  bool HexHasFireRange(int column, int row) const;
  bool HexLacksFireRange(int column, int row) const;
  // Some unit belongs to an organisation of the level (with `orHigher`, of
  // that level or a higher one: a smaller level number).
  bool HexHasOrgLevel(int column, int row, int level, bool orHigher) const;
  // Some unit that is not a detached skirmisher has the unit's item.
  bool HexHoldsItemOf(int column, int row, const MapUnit& unit) const;
  // Hexes from the hex to the first hex, column by column, holding the
  // unit's parent; 0 when there is none.
  int DistanceToParentUnit(const MapUnit& unit, int column, int row) const;
  // A detached skirmisher that is neither light, guard nor a born skirmisher
  // stays within 3 hexes of its parent; every other unit passes. Moving,
  // undisorder and rally all go by it.
  bool IsSkirmisherNearParent(const MapUnit& unit, int column, int row) const;
  // The skirmisher rule, and mounted cavalry never in rough terrain.
  bool IsValidDetachedPosition(const MapUnit& unit, int column, int row) const;
  // Guns of the item's nation in crewed, deployed artillery standing where
  // the enemy has spotted them; a computer side counts only guns that reach
  // the enemy threat of their hex.
  int SpottedArtilleryStrength(const Item* item) const;
  // The nation's gun ammunition lasts the remaining turns at that rate.
  bool HasAmmoForRemainingTurns(const Item* item) const;
  // How many groups the computer opponent splits the unit's fire into;
  // never below 1, and always 1 for a side a person plays.
  int AiFireGroups(const MapUnit& unit) const;
  // The rating the unit's commanders lend it when it rallies: its own
  // quality raised by the leaders of its hex and, by day, by the army, wing
  // and corps leaders of the neighbouring hexes its side holds. At night
  // only the own hex counts, at half (rounded up). Never below 1.
  int OrganisationQuality(const MapUnit& unit, int column, int row) const;
  // One hex's share of it: each commander of the unit takes the rating to
  // his own when higher, else adds 1 while the rating is still the unit's.
  // With `seniorOnly` only leaders of an army, wing or corps count.
  void ScanOrganisationQuality(const MapUnit& unit, int column, int row, bool seniorOnly,
                               int& quality) const;
  // Siege titles only; never a leader or supply wagon.
  static bool IsLetterNWeapon(const MapUnit& unit);
  static bool IsLetterVWeapon(const MapUnit& unit);
  // The siege tests below answer false outside title type 1.
  bool HexHasLetterNWeapon(int column, int row) const;
  bool SelectionHasLetterNWeapon(const UnitSelection& selection) const;
  bool SelectionHasLetterVWeapon(const UnitSelection& selection) const;
  bool HexHasLadderReady(int column, int row) const;
  bool SelectionHasLadderReady(const UnitSelection& selection) const;
  bool HexHasSapper(int column, int row) const;
  bool SelectionHasSapper(const UnitSelection& selection) const;
  bool SelectionHasSiegeTower(const UnitSelection& selection) const;
  bool SelectionHasMannedSiegeTower(const UnitSelection& selection) const;
  // An intact gate with an objective of fixed positive worth that a nation
  // of the side owns.
  bool IsFortObjectiveOwnedBy(int column, int row, int side) const;
  // Units in the from hex may assault the fort structure of the to hex: not
  // from a wall or tower, and only by siege tower, ladders, against a facing
  // tower or into a fort objective of the side to move.
  bool CanAssaultFortHex(int fromColumn, int fromRow, int toColumn, int toRow) const;

  // === Time of day (Daylight.cpp) ===

  bool IsDaylight() const;
  bool IsDawn() const;
  bool IsDusk() const;
  bool IsFullDay() const;
  bool IsNight() const;

  // === Fire ranges in hexes (Ranges.cpp); 0 for no load ===

  int EffectiveRangeHexes(const Load* load) const;
  int MaxRangeHexes(const Load* load) const;
  int MinRangeHexes(const Load* load) const;
  int DefaultLoadMaxRangeHexes(const Weapon* weapon) const;
  // The load the unit fires: the one its load index names, else the first.
  static const Load* CurrentLoad(const MapUnit& unit);
  bool HasFireRange(const MapUnit& unit) const;
  bool HasNoFireRange(const MapUnit& unit) const;

  // === Zones of control (ZonesOfControl.cpp); side -1 is the side to move ===

  bool IsInEnemyZoc(int column, int row, int side = -1) const;
  // Counts only enemy hexes the side knows of.
  bool IsInKnownEnemyZoc(int column, int row, int side = -1) const;
  static bool ProjectsZoc(const MapUnit& unit, DirectionSet direction);
  bool IsAdjacentToSide(int column, int row, int side) const;

  // === Threat and effective quality (Threat.cpp) ===

  // The enemy unit at (column, row) threatens the target hex.
  bool CanUnitThreaten(const MapUnit& unit, int column, int row, int targetColumn,
                       int targetRow);
  int UnitThreat(const MapUnit& unit, int column, int row, int targetColumn, int targetRow,
                 bool cavalryOnly);
  // The threat of the side's enemies within 6 hexes of the hex.
  int ThreatSum(int column, int row, int side, bool cavalryOnly);
  // The percent chance the unit fails a threat check at the hex.
  int ThreatValue(const MapUnit& unit, int column, int row, int side);
  static int ThreatPercent(int quality, int threat);
  int EffectiveQuality(const MapUnit& unit, int column, int row, bool fanatic) const;
  bool AreFlanksCovered(const MapUnit& unit, int column, int row) const;
  bool IsFriendlyCombatNeighbour(int column, int row, int side) const;
  bool HasLeaderOnLevel(const MapUnit& unit, int column, int row) const;
  bool IsMixedWithOtherOrg(const MapUnit& unit, int column, int row) const;

  // === Movement costs (MovementCosts.cpp); 0 means the step cannot be taken ===

  // Every class cost takes the from hex, the step's direction, the moving
  // selection's non-leader count and its bridge load.
  int LineCost(int column, int row, DirectionSet facing, DirectionSet direction, int count,
               int load);
  int ColumnCost(int column, int row, DirectionSet direction, int count, int load);
  int ColumnCostMarch(int column, int row, DirectionSet direction, int count, int load,
                      bool columnOfMarch, bool travel);
  int CavalryCost(int column, int row, DirectionSet direction, int count, int load, bool charging,
                  bool chargeBonus);
  int CavalryCostMarch(int column, int row, DirectionSet direction, int count, int load,
                       bool columnOfMarch, bool travel, bool charging, bool chargeBonus);
  int ArtilleryCost(int column, int row, DirectionSet direction, int count, int load);
  int ArtilleryCostMarch(int column, int row, DirectionSet direction, int count, int load,
                         bool columnOfMarch, bool travel);
  int SupplyCost(int column, int row, DirectionSet direction, int count, int load);
  int SupplyCostMarch(int column, int row, DirectionSet direction, int count, int load,
                      bool columnOfMarch, bool travel);
  // The cost of one unit's step; with `boatsCheck` entering unbridged water
  // takes half the unit's allowance.
  int UnitStepCost(const MapUnit& unit, int column, int row, DirectionSet direction, int count,
                   bool boatsCheck, int load);
  // Obstacles and climb of the step into the neighbour; -1 when impassable.
  int HexsideCost(int column, int row, int toColumn, int toRow, DirectionSet direction,
                  TerrainTable costs, int elevationCost) const;
  // The cost under the current weather's movement percentage.
  int WeatherScale(int cost) const;
  // The cheapest step a column could take into the hex (placement uses it).
  int CheapestColumnStep(int column, int row) const;

  // === Crossings, charges and boats (Crossings.cpp) ===

  bool IsHexsideImpassable(int column, int row, DirectionSet direction) const;
  bool IsRoadOverCreek(int column, int row, DirectionSet direction) const;
  bool IsRoadOverStream(int column, int row, DirectionSet direction) const;
  bool IsRoadBetween(int column, int row, int toColumn, int toRow) const;
  bool IsBridgeBetween(int column, int row, int toColumn, int toRow, int load) const;
  bool CanSelectionUseBridge(int column, int row, int toColumn, int toRow,
                             const UnitSelection& selection) const;
  bool CanUnitUseBridge(int column, int row, int toColumn, int toRow, const MapUnit& unit) const;
  bool IsFordCrossing(int column, int row, int toColumn, int toRow) const;
  bool PassesCrossingRule(int count, int toColumn, int toRow, bool enemyPasses) const;
  bool CanCrossByRoad(int column, int row, int toColumn, int toRow, int count, int load,
                      bool enemyPasses) const;
  bool HasWaterCrossing(int column, int row) const;
  bool HasRoadHexside(int column, int row) const;
  // The damaged bridge across one of the unit's two front sides; (-1, -1) for none.
  HexCoor FindDamagedBridgeAhead(const MapUnit& unit, int column, int row) const;

  static int BridgeLoad(const MapUnit& unit);
  static int UnitBridgeLoad(const MapUnit& unit);
  int MaxBridgeLoad(const UnitSelection& selection) const;

  // Movement points a charging unit spent past its allowance.
  static int ChargeExcess(const MapUnit& unit);
  int SelectionChargeExcess(const UnitSelection& selection) const;
  bool CanSelectionContinueCharge(const UnitSelection& selection, int toColumn, int toRow) const;
  bool IsOpenGround(int column, int row) const;
  bool IsOpenGroundAhead(int column, int row, DirectionSet facing) const;

  bool AreAllInBoats(const UnitSelection& selection) const;
  bool HexHasUnitInBoats(int column, int row) const;

  // === Command charges (CommandCharges.cpp) ===

  int AboutFaceCost(const MapUnit& unit) const;
  int ChangeFacingCost(const MapUnit& unit) const;
  int HalfItemAllowanceCost(const MapUnit& unit) const;
  int FormationChangeBase(const MapUnit& unit) const;
  int FormationChangeCost(const MapUnit& unit) const;
  int ThirdAllowance(const MapUnit& unit) const;
  int ThirdAllowanceCost(const MapUnit& unit) const;
  int ExtendedLineCost(const MapUnit& unit) const;

  void ChargeAboutFace(const UnitSelection& selection);
  void ChargeTurn(const UnitSelection& selection);
  void ChargeBlockChange(const UnitSelection& selection);
  void ChargeUnitColumnOfMarch(MapUnit& unit);
  void ChargeColumnOfMarch(const UnitSelection& selection);
  void ChargeExtendedLine(const UnitSelection& selection);
  void ChargeFormationChange(const UnitSelection& selection);
  void ChargeOpenOrder(const UnitSelection& selection);
  void ChargeLadders(const UnitSelection& selection);
  void ChargeSapper(const UnitSelection& selection);

  // === The scenario editor's hex checks (ScenarioChecks.cpp) ===
  // One line per finding, empty when there is none; nothing changes.

  // "Stack Error: c, r" over "Max Stacking" (unless a ship is there),
  // "Counter Error: c, r" over "Max Counters", else one "Non-Dragoon cavalry
  // in line: c, r" per cavalry unit that is neither mounted nor marching.
  CharString CheckHexErrors() const;
  // "Objective Nation Error: c, r" for an objective with a value held by a
  // nation that has no items in the order of battle.
  CharString CheckObjectiveNations() const;

 protected:
  // Adds the cost to the unit's points and, when it is not 0, the fatigue of moving.
  void ChargeUnit(MapUnit& unit, int cost, bool withFatigue);

 private:
  // The hex's stack; an empty one off the map.
  const Stack& HexUnits(int column, int row) const;
  // What one class's step needs besides the hexes.
  struct StepRequest;
  int ClassStepCost(const StepRequest& request);
  int RoadStepCost(const StepRequest& request, HexCoor to, bool& answered);
  int TerrainStepCost(const StepRequest& request, HexCoor to) const;
  int LeaderStepCost(const MapUnit& unit, int column, int row, DirectionSet direction, int count,
                     int load);
  bool IsHeldBy(int column, int row, int side) const;
  bool AreOnSameLevel(int column, int row, int otherColumn, int otherRow) const;
};
