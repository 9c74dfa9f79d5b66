#pragma once
// The names by which the rule layers read the parameter table. Each id is one
// slot of ParameterData; ParameterCatalogue.cpp gives its file label, group,
// default and bounds, so adding a value is one enum entry and one table row.

#include <cstddef>

// One integer for the whole battle.
enum class IntParameter {
  // General Data
  FirstSide,
  BridgeDamageValue,
  WallDamageValue,
  GateDamageValue,
  TowerDamageValue,
  CavalryChargeMultiple,
  ChargeContinuationMargin,  // extra points a charging attacker may spend and still go on
  PathFlag,                  // the computer opponent's defence paths ignore terrain when set
  // Time Parameters
  DawnHour,
  DawnMinute,
  DuskHour,
  DuskMinute,
  DayTurnMinutes,
  NightTurnMinutes,
  HoursOfTwilight,
  TwilightVisibility,
  // Stacking Parameters
  MaxCounters,
  StrengthPoint,  // men; also the smallest skirmisher part a line unit may send out
  MaxStacking,
  MaxFortStacking,
  ArtilleryFactor,  // stacking points per gun; the guns factor of melee
  CavalryFactor,    // stacking points per trooper
  SkirmisherFraction,
  SquadronFraction,
  CavalryCounterWeight,
  ArtilleryCounterWeight,
  ArtilleryCounterAllowance,
  SkirmisherMinimumInfantry,
  SkirmisherMinimumLight,
  SkirmisherMinimumCavalry,
  // Extended Line Values
  TwoLineInfantry,
  ThreeLineInfantry,
  FourLineInfantry,
  ExtendedLineArtillery,
  // Fatigue Parameters
  MaxFatigue,
  DayRecovery,
  NightRecovery,
  // Movement Parameters
  RearMove,
  DisorderMovementNumerator,
  DisorderMovementDenominator,
  // Change Facing Costs / About Face Costs
  InfantryChangeFacing,
  CavalryChangeFacing,
  ArtilleryChangeFacing,
  InfantryAboutFace,
  CavalryAboutFace,
  ArtilleryAboutFace,
  // Breastworks Values / Archer Stakes Values
  BreastworksMovement,
  BreastworksCombat,
  BreastworksBuilding,
  ArcherStakesAllowed,
  ArcherStakesMovement,  // tenths of a movement point
  // Fortification Values
  AbatisMovement,
  AbatisFire,
  TrenchMovement,
  TrenchFire,
  FortWallFire,
  FortGateFire,
  FortTowerFire,
  SiegeScenarioActive,
  SiegeFatigue,
  SiegeFatigueStartTurn,
  LadderMeleeModifier,
  SiegeWorkLimit,  // strongest unit that may man a ladder or a siege tower
  // Ammo Loss Values
  AmmoLossBase,  // the ammunition die
  ShipAmmoLoss,
  // Fire Modifiers
  EnfiladedModifier,
  CavalryFireModifier,
  FanaticismValue,
  TripFireThreshold,  // smallest expected loss that provokes reaction fire
  // Artillery Combat Values
  ArtilleryMeleeValue,  // men per gun in melee
  ArtilleryFireValue,   // men per gun when fire hits are rounded
  // Leader Loss Values
  LeaderLossBase,  // the leader casualty die
  // Height Values
  ManHeight,
  FortWallHeight,
  FortGateHeight,
  FortTowerHeight,
  Count
};

// One real for the whole battle.
enum class RealParameter {
  CavalryChargeFactor,
  FatigueSpread,
  ShipHitFactor,
  FireLow,
  FireHigh,
  AttackLow,
  AttackHigh,
  DefenseLow,
  DefenseHigh,
  Count
};

// One integer per nation.
enum class NationParameter {
  // Command Distances (in hexes), by organisation level
  CommandArmy,
  CommandWing,
  CommandCorps,
  CommandDivision,
  CommandBrigade,
  // Ammo Loss Values: the ammunition-use values checked against the die
  InfantryAmmoLoss,
  ArtilleryAmmoLoss,
  // Leader Loss Values: cumulative chances on the leader casualty die
  FireWound,
  FireKill,
  MeleeWound,
  MeleeKill,
  MeleeCapture,
  // Nation Modifiers
  ColumnFire,  // divisor
  ColumnMelee,
  ArtilleryResupply,  // ammunition per gun
  LineDisorder,
  // Column of March Nation Modifiers
  ColumnOfMarchFire,  // divisor
  ColumnOfMarchMelee,
  InfantryThreshold,
  CavalryThreshold,
  Count
};

// A row of one value per terrain type, per hexside feature and for elevation.
enum class TerrainTable {
  LineInfantryCosts,
  ColumnInfantryCosts,
  CavalryCosts,
  ArtilleryCosts,
  SupplyWagonCosts,
  CombatModifiers,
  Heights,  // terrain entries only
  Count
};

constexpr std::size_t kIntParameterCount = static_cast<std::size_t>(IntParameter::Count);
constexpr std::size_t kRealParameterCount = static_cast<std::size_t>(RealParameter::Count);
constexpr std::size_t kNationParameterCount = static_cast<std::size_t>(NationParameter::Count);
constexpr std::size_t kTerrainTableCount = static_cast<std::size_t>(TerrainTable::Count);

constexpr int kParameterTerrainCount = 12;
constexpr int kParameterHexsideCount = 13;
// The nation table of a title holds at most this many nations.
constexpr int kParameterNationLimit = 20;
