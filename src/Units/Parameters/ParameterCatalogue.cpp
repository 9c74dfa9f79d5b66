/*
 * Describes each tunable parameter as a row with group, label, kind, default and limits, and can
 * write a row's default into ParameterData. The rows start in constant tables; BuildCatalogue
 * merges them group by group, and ParameterCatalogue does this once and then hands out the same
 * list. A row stores its parameter id as a plain int, and ApplyDefault casts it back to the enum
 * that the row's kind implies, so kind and id must agree. The limits are only recorded here:
 * ApplyDefault writes the default without comparing it with them.
 */
#include "Units/Parameters/ParameterCatalogue.h"

#include <array>
#include <climits>
#include <vector>

#include "Units/Parameters/ParameterData.h"

namespace {
using K = ParameterKind;
using I = IntParameter;
using R = RealParameter;
using N = NationParameter;
using T = TerrainTable;

// Limits are stored as doubles for integer and real rows alike. A double holds every 32-bit
// integer exactly, so these two bounds lose nothing in the conversion.
constexpr double kLow = INT_MIN;
constexpr double kHigh = INT_MAX;
constexpr double kRealLimit = 1e9;

// Group names do double duty as headings and as keys: BuildCatalogue compares their text to decide
// where a row goes. Two groups with the same text would therefore be merged, and their rows listed
// twice. The views point at string literals, which live as long as the program, so specs can be
// copied freely.
constexpr std::string_view kGeneral = "General Data";
constexpr std::string_view kTime = "Time Parameters";
constexpr std::string_view kStacking = "Stacking Parameters";
constexpr std::string_view kExtendedLine = "Extended Line Values";
constexpr std::string_view kCommand = "Command Distances (in hexes)";
constexpr std::string_view kFatigue = "Fatigue Parameters";
constexpr std::string_view kMovement = "Movement Parameters";
constexpr std::string_view kLineCosts = "Line Infantry Movement Costs";
constexpr std::string_view kColumnCosts = "Column Infantry Movement Costs";
constexpr std::string_view kCavalryCosts = "Cavalry Movement Costs";
constexpr std::string_view kArtilleryCosts = "Artillery Movement Costs";
constexpr std::string_view kSupplyCosts = "Supply Wagon Movement Costs";
constexpr std::string_view kChangeFacing = "Change Facing Costs";
constexpr std::string_view kAboutFace = "About Face Costs";
constexpr std::string_view kBreastworks = "Breastworks Values";
constexpr std::string_view kArcherStakes = "Archer Stakes Values";
constexpr std::string_view kFortification = "Fortification Values";
constexpr std::string_view kAmmo = "Ammo Loss Values";
constexpr std::string_view kFire = "Fire Modifiers";
constexpr std::string_view kArtilleryCombat = "Artillery Combat Values";
constexpr std::string_view kTerrainCombat = "Terrain Combat Modifiers";
constexpr std::string_view kLeaderLoss = "Leader Loss Values";
constexpr std::string_view kHeights = "Height Values";
constexpr std::string_view kNationModifiers = "Nation Modifiers";
constexpr std::string_view kColumnOfMarch = "Column of March Nation Modifiers";
constexpr std::string_view kCasualty = "Casualty Calculation Multipliers";

// The helpers fill ParameterSpec by position: group, label, kind, id, entry, default, minimum,
// maximum, second default. The two fields an integer row does not need, entry and second default,
// stay 0.
constexpr ParameterSpec Int(std::string_view group, std::string_view label, I id, int value, double minimum = kLow,
                            double maximum = kHigh) {
  // The explicit double() is required, because braces reject an implicit int to double conversion
  // of a value that is not a constant expression, and a function parameter is not one.
  return {group, label, K::Integer, static_cast<int>(id), 0, double(value), minimum, maximum, 0};
}
// A flag is an integer parameter limited to 0 and 1. ApplyDefault stores it just as it does an
// Integer row; the separate kind lets users of the catalogue tell the two apart.
constexpr ParameterSpec Flag(std::string_view group, std::string_view label, I id, int value) {
  return {group, label, K::Flag, static_cast<int>(id), 0, double(value), 0, 1, 0};
}
// The default stays a double all the way into ParameterData. Rows that give no range of their own
// get plus or minus 1e9, well inside what an int can hold.
constexpr ParameterSpec Real(std::string_view group, std::string_view label, R id, double value,
                             double minimum = -kRealLimit, double maximum = kRealLimit) {
  return {group, label, K::Real, static_cast<int>(id), 0, value, minimum, maximum, 0};
}
// One row carries two integer parameters: the hour's id is in id and the minute's in entry, with
// the minute's default in the second default. Dusk is thus stored as 20 and 0, and ApplyDefault
// sets DuskHour to 20 and DuskMinute to 0. The limits 0 to 23 are for the hour; the row has no
// field for a minute range.
constexpr ParameterSpec Time(std::string_view group, std::string_view label, I hour, I minute, int hourValue,
                             int minuteValue) {
  return {group, label, K::Time, static_cast<int>(hour), static_cast<int>(minute), double(hourValue), 0, 23,
          minuteValue};
}
// The denominator is divided by, so it is at least 1.
constexpr ParameterSpec Ratio(std::string_view group, std::string_view label, I numerator, I denominator,
                              int numeratorValue, int denominatorValue) {
  // Laid out like a Time row, with the denominator's id in entry and its default last. Disorder
  // Movement, one half, is stored as default 1 and second default 2. The limits in the row are the
  // numerator's, which may be 0.
  return {group, label, K::Ratio, static_cast<int>(numerator), static_cast<int>(denominator),
          double(numeratorValue), 0, kHigh, denominatorValue};
}
// One row stands for the same parameter of all nations, so they share its default and limits. The
// Brigade row with default 4 gives each nation a command distance of 4 until something else is
// set.
constexpr ParameterSpec Nation(std::string_view group, std::string_view label, N id, int value,
                               double minimum = kLow, double maximum = kHigh) {
  return {group, label, K::NationRow, static_cast<int>(id), 0, double(value), minimum, maximum, 0};
}

// Values that are not a row of a terrain table. Defaults suit a battalion
// scale battle of the period: 100 m hexes, turns of 20 minutes by day.
constexpr ParameterSpec kScalars[] = {
    {kGeneral, "Title", K::Text, 0, 0, 0, 0, 0, 0},
    Int(kGeneral, "First Side", I::FirstSide, 0, 0, 1),
    Int(kGeneral, "Bridge Damage Value", I::BridgeDamageValue, 10),
    Int(kGeneral, "Wall Damage Value", I::WallDamageValue, 10),
    Int(kGeneral, "Gate Damage Value", I::GateDamageValue, 10),
    Int(kGeneral, "Tower Damage Value", I::TowerDamageValue, 10),
    Real(kGeneral, "Cavalry Charge Factor", R::CavalryChargeFactor, 3.0),
    Int(kGeneral, "Cavalry Charge Multiple", I::CavalryChargeMultiple, 4),
    Int(kGeneral, "Charge Continuation Margin", I::ChargeContinuationMargin, 0),
    Flag(kGeneral, "Path Flag", I::PathFlag, 0),

    Time(kTime, "Dawn", I::DawnHour, I::DawnMinute, 5, 0),
    Time(kTime, "Dusk", I::DuskHour, I::DuskMinute, 20, 0),
    // A turn advances the clock with a single carry per field.
    Int(kTime, "Day Turn (minutes)", I::DayTurnMinutes, 20, 0, 60),
    Int(kTime, "Night Turn (minutes)", I::NightTurnMinutes, 60, 0, 60),
    Int(kTime, "Hours of Twilight", I::HoursOfTwilight, 1, 0, 12),
    Int(kTime, "Twilight Visibility", I::TwilightVisibility, 4, 0),

    Int(kStacking, "Max Counters", I::MaxCounters, 8, 0),
    Int(kStacking, "Strength Point", I::StrengthPoint, 50, 0),
    Int(kStacking, "Max Stacking", I::MaxStacking, 1500, 0),
    Int(kStacking, "Max Fort Stacking", I::MaxFortStacking, 800, 0),
    Int(kStacking, "Artillery Factor", I::ArtilleryFactor, 50, 1),
    Int(kStacking, "Cavalry Factor", I::CavalryFactor, 2, 1),
    Int(kStacking, "Skirmisher Fraction", I::SkirmisherFraction, 10, 1),
    Int(kStacking, "Squadron Fraction", I::SquadronFraction, 4, 1),
    Int(kStacking, "Cavalry Counter Weight", I::CavalryCounterWeight, 1, 0),
    Int(kStacking, "Artillery Counter Weight", I::ArtilleryCounterWeight, 1, 0),
    Int(kStacking, "Artillery Counter Allowance", I::ArtilleryCounterAllowance, 0, 0),
    Int(kStacking, "Infantry Skirmisher Minimum", I::SkirmisherMinimumInfantry, 50, 0),
    Int(kStacking, "Light Skirmisher Minimum", I::SkirmisherMinimumLight, 25, 0),
    Int(kStacking, "Cavalry Squadron Minimum", I::SkirmisherMinimumCavalry, 50, 0),

    Int(kExtendedLine, "2-Line Infantry", I::TwoLineInfantry, 600, 0),
    Int(kExtendedLine, "3-Line Infantry", I::ThreeLineInfantry, 900, 0),
    Int(kExtendedLine, "4-Line Infantry", I::FourLineInfantry, 1200, 0),
    Int(kExtendedLine, "Artillery", I::ExtendedLineArtillery, 12, 0),

    Nation(kCommand, "Brigade", N::CommandBrigade, 4, 0),
    Nation(kCommand, "Division", N::CommandDivision, 6, 0),
    Nation(kCommand, "Corps", N::CommandCorps, 8, 0),
    Nation(kCommand, "Wing", N::CommandWing, 10, 0),
    Nation(kCommand, "Army", N::CommandArmy, 12, 0),

    Int(kFatigue, "Max Fatigue", I::MaxFatigue, 0, 0),
    Int(kFatigue, "Day Recovery", I::DayRecovery, 10, 0),
    Int(kFatigue, "Night Recovery", I::NightRecovery, 20, 0),
    Real(kFatigue, "Fatigue Spread", R::FatigueSpread, 3.0, 0.0),

    Int(kMovement, "Rear Move", I::RearMove, 2, 0),
    Ratio(kMovement, "Disorder Movement", I::DisorderMovementNumerator, I::DisorderMovementDenominator, 1, 2),

    Int(kChangeFacing, "Infantry", I::InfantryChangeFacing, 2, 0),
    Int(kChangeFacing, "Cavalry", I::CavalryChangeFacing, 1, 0),
    Int(kChangeFacing, "Artillery", I::ArtilleryChangeFacing, 2, 0),
    Int(kAboutFace, "Infantry", I::InfantryAboutFace, 2, 0),
    Int(kAboutFace, "Cavalry", I::CavalryAboutFace, 1, 0),
    Int(kAboutFace, "Artillery", I::ArtilleryAboutFace, 3, 0),

    Int(kBreastworks, "Movement", I::BreastworksMovement, 2, 0),
    Int(kBreastworks, "Combat", I::BreastworksCombat, -30),
    Int(kBreastworks, "Building", I::BreastworksBuilding, 10),
    Flag(kArcherStakes, "Allowed", I::ArcherStakesAllowed, 0),
    Int(kArcherStakes, "Movement", I::ArcherStakesMovement, 20, 0),

    Int(kFortification, "Abatis Movement", I::AbatisMovement, 4, 0),
    Int(kFortification, "Abatis Fire", I::AbatisFire, -20),
    Int(kFortification, "Trench Movement", I::TrenchMovement, 2, 0),
    Int(kFortification, "Trench Fire", I::TrenchFire, -40),
    Int(kFortification, "Fort Wall Fire", I::FortWallFire, -50),
    Int(kFortification, "Fort Gate Fire", I::FortGateFire, -30),
    Int(kFortification, "Fort Tower Fire", I::FortTowerFire, -60),
    Int(kFortification, "Siege Scenario Active", I::SiegeScenarioActive, 0, 0, 2),
    Int(kFortification, "Siege Fatigue", I::SiegeFatigue, -20),
    Int(kFortification, "Siege Fatigue Start Turn", I::SiegeFatigueStartTurn, 10),
    Int(kFortification, "Ladder Melee Modifier", I::LadderMeleeModifier, -50),
    Int(kFortification, "Siege Work Limit", I::SiegeWorkLimit, 300, 0),

    // Dice of one side or more: a die of 0 sides has no meaning and the
    // report divides by it.
    Int(kAmmo, "Base", I::AmmoLossBase, 100, 1),
    Nation(kAmmo, "Infantry", N::InfantryAmmoLoss, 5, 0),
    Nation(kAmmo, "Artillery", N::ArtilleryAmmoLoss, 10, 0),
    Int(kAmmo, "Ships", I::ShipAmmoLoss, 5, 0),

    Int(kFire, "Enfiladed", I::EnfiladedModifier, 50),
    Int(kFire, "Cavalry", I::CavalryFireModifier, 20),
    Int(kFire, "Fanaticism Value", I::FanaticismValue, 1),
    Int(kFire, "Trip Fire Threshold", I::TripFireThreshold, 1, 0),

    Int(kArtilleryCombat, "Melee", I::ArtilleryMeleeValue, 10, 0),
    Int(kArtilleryCombat, "Fire", I::ArtilleryFireValue, 20, 1),
    // The ship divisor of the fire hits is int(3.5 x rate factor x this), and
    // the smallest rate factor is 0.4.
    Real(kArtilleryCombat, "Ship Hit Factor", R::ShipHitFactor, 1.0, 1.0),

    Int(kLeaderLoss, "Base", I::LeaderLossBase, 100, 1),
    Nation(kLeaderLoss, "Fire Wound", N::FireWound, 3, 0),
    Nation(kLeaderLoss, "Fire Kill", N::FireKill, 4, 0),
    Nation(kLeaderLoss, "Melee Wound", N::MeleeWound, 5, 0),
    Nation(kLeaderLoss, "Melee Kill", N::MeleeKill, 7, 0),
    Nation(kLeaderLoss, "Melee Capture", N::MeleeCapture, 10, 0),

    // Column fire values divide a unit's fire weight.
    Nation(kNationModifiers, "Column Fire", N::ColumnFire, 10, 1),
    Nation(kNationModifiers, "Column Melee", N::ColumnMelee, -25),
    Nation(kNationModifiers, "Art.Resup.", N::ArtilleryResupply, 10, 0),
    Nation(kNationModifiers, "Line Disorder", N::LineDisorder, 0),

    Nation(kColumnOfMarch, "CoM Fire", N::ColumnOfMarchFire, 20, 1),
    Nation(kColumnOfMarch, "CoM Melee", N::ColumnOfMarchMelee, -50),
    Nation(kColumnOfMarch, "Inf. Threshold", N::InfantryThreshold, 0, 0),
    Nation(kColumnOfMarch, "Cav. Threshold", N::CavalryThreshold, 0, 0),

    Real(kCasualty, "Fire Low", R::FireLow, 4.0, 0.0),
    Real(kCasualty, "Fire High", R::FireHigh, 20.0, 0.0),
    Real(kCasualty, "Attack Low", R::AttackLow, 40.0, 0.0),
    Real(kCasualty, "Attack High", R::AttackHigh, 160.0, 0.0),
    Real(kCasualty, "Defense Low", R::DefenseLow, 20.0, 0.0),
    Real(kCasualty, "Defense High", R::DefenseHigh, 100.0, 0.0),
};

// Man height and fort heights follow the terrain heights in their group.
constexpr ParameterSpec kHeightScalars[] = {
    Int(kHeights, "Man", I::ManHeight, 2, 0),
    Int(kHeights, "Fort Wall Height", I::FortWallHeight, 8, 0),
    Int(kHeights, "Fort Gate Height", I::FortGateHeight, 8, 0),
    Int(kHeights, "Fort Tower Height", I::FortTowerHeight, 12, 0),
};

// The position in this array is the entry number used by the table defaults and by SetTableValue,
// so names and default columns must keep the same order. Entry 3 is Forest, for example, and entry
// 13 is Road. A name left out at the end would still compile and leave an empty label.
constexpr std::array<std::string_view, ParameterData::kTerrainTableEntries> kEntryNames = {
    "Blocked", "Clear",  "Water",  "Forest", "Orchard", "Marsh", "Building", "Chateau", "Village",
    "Rough",   "Field",  "Shallow", "Path",  "Road",    "Pike",  "Fence",    "Stream",  "Creek",
    "Hedge",   "Wall",   "Embank", "High",   "Gate",    "Fort",  "Rail",     "Elevation"};

using TableRow = std::array<int, ParameterData::kTerrainTableEntries>;

// A compact form of one terrain table, which AppendTable expands into a catalogue row per entry.
// Group, minimum and table id are shared by all those rows; only the name, the entry number and
// the default differ.
struct TableSpec {
  std::string_view group;
  TerrainTable table;
  TableRow defaults;
  // The defaults array has full width even when fewer entries are used. For heights the values not
  // listed are zero-filled and never become rows.
  int entries;     // heights have terrain entries only
  double minimum;  // costs are never negative; 0 makes a terrain impassable
};

// Entry order: Blocked Clear Water Forest Orchard Marsh Building Chateau
// Village Rough Field Shallow | Path Road Pike Fence Stream Creek Hedge Wall
// Embank High Gate Fort Rail | Elevation.
constexpr int kAll = ParameterData::kTerrainTableEntries;
// Read a value by counting to its entry: in the column infantry table entry 3, Forest, costs 6 and
// entry 13, Road, costs 1. Blocked and Water are 0 in each of the five cost tables, so they start
// out impassable. The combat modifiers take kLow as their minimum because they can be negative,
// such as -50 for Chateau.
constexpr TableSpec kTables[] = {
    {kLineCosts, T::LineInfantryCosts,
     {0, 4, 0, 8, 6, 10, 8, 10, 6, 8, 5, 10, 4, 4, 4, 2, 4, 6, 3, 4, 4, 8, 2, 6, 4, 2}, kAll, 0},
    {kColumnCosts, T::ColumnInfantryCosts,
     {0, 3, 0, 6, 4, 8, 6, 8, 4, 6, 4, 8, 2, 1, 1, 2, 3, 4, 2, 3, 3, 6, 1, 6, 2, 1}, kAll, 0},
    {kCavalryCosts, T::CavalryCosts,
     {0, 3, 0, 8, 5, 12, 8, 12, 5, 8, 4, 10, 2, 1, 1, 3, 4, 6, 4, 6, 4, 8, 2, 8, 2, 2}, kAll, 0},
    {kArtilleryCosts, T::ArtilleryCosts,
     {0, 4, 0, 12, 8, 16, 12, 16, 6, 12, 6, 16, 3, 2, 2, 4, 6, 8, 6, 8, 6, 10, 3, 10, 3, 3}, kAll, 0},
    {kSupplyCosts, T::SupplyWagonCosts,
     {0, 5, 0, 14, 9, 18, 12, 16, 6, 14, 7, 18, 3, 2, 2, 5, 6, 9, 6, 9, 7, 12, 3, 12, 3, 3}, kAll, 0},
    {kTerrainCombat, T::CombatModifiers,
     {0, 0, 0, -30, -15, 0, -40, -50, -25, -10, 0, 0, 0, 0, 0, -10, 0, 0, -15, -25, -20, 0, -25, -40, 0, 10},
     kAll, kLow},
    {kHeights, T::Heights, {0, 0, 0, 15, 6, 0, 8, 12, 8, 0, 1, 0}, kParameterTerrainCount, 0},
};

// This order is the order of the catalogue. A group must be listed here exactly once: rows of an
// unlisted group would silently never reach the catalogue, and a repeated group would add its rows
// twice.
constexpr std::string_view kGroups[] = {
    kGeneral,     kTime,         kStacking,      kExtendedLine, kCommand,       kFatigue,
    kMovement,    kLineCosts,    kColumnCosts,   kCavalryCosts, kArtilleryCosts, kSupplyCosts,
    kChangeFacing, kAboutFace,   kBreastworks,   kArcherStakes, kFortification, kAmmo,
    kFire,        kArtilleryCombat, kTerrainCombat, kLeaderLoss, kHeights,       kNationModifiers,
    kColumnOfMarch, kCasualty,
};

// Each pair names a low and a high multiplier. The limits of a single row cannot say that one
// value must not pass another, so this relation is published separately for callers to apply. The
// defaults respect it: 4 and 20, 40 and 160, 20 and 100.
constexpr RealPair kOrderedPairs[] = {
    {R::FireLow, R::FireHigh}, {R::AttackLow, R::AttackHigh}, {R::DefenseLow, R::DefenseHigh}};

void AppendTable(std::vector<ParameterSpec>& specs, const TableSpec& table) {
  for (int entry = 0; entry < table.entries; ++entry) {
    // The table goes into id and the position within it into entry, which is how ApplyDefault
    // finds the cell again. Road for column infantry becomes id ColumnInfantryCosts, entry 13,
    // default 1, minimum 0.
    specs.push_back({table.group, kEntryNames[entry], K::TableEntry, static_cast<int>(table.table), entry,
                     double(table.defaults[entry]), table.minimum, kHigh, 0});
  }
}

// Goes through the groups in order and scans all three sources for each, so where a row stands in
// its source array matters only relative to rows of the same group. The repeated scans are cheap
// for tables this small and happen only once.
std::vector<ParameterSpec> BuildCatalogue() {
  std::vector<ParameterSpec> specs;
  for (std::string_view group : kGroups) {
    for (const ParameterSpec& spec : kScalars) {
      if (spec.group == group) specs.push_back(spec);
    }
    for (const TableSpec& table : kTables) {
      if (table.group == group) AppendTable(specs, table);
    }
    // These rows have a pass of their own because the scalars are appended before the tables.
    // Placed in kScalars, Man and the fort heights would come ahead of the terrain heights in
    // their group.
    for (const ParameterSpec& spec : kHeightScalars) {
      if (spec.group == group) specs.push_back(spec);
    }
  }
  return specs;
}
}  // namespace

std::span<const ParameterSpec> ParameterCatalogue() {
  // Built on the first call, and the language guarantees that this happens once even if several
  // threads arrive together. The vector is never changed afterwards, so the returned span and
  // pointers to its rows stay valid until static objects are destroyed at exit.
  static const std::vector<ParameterSpec> catalogue = BuildCatalogue();
  return catalogue;
}

std::span<const std::string_view> ParameterGroups() { return kGroups; }

// Takes the same entry number that a TableEntry row carries. Either side of the valid range gives
// an empty view instead of reading outside the array, so -1 yields no text and 3 yields "Forest".
std::string_view TerrainTableEntryName(int entry) {
  if (entry < 0 || entry >= ParameterData::kTerrainTableEntries) return {};
  return kEntryNames[entry];
}

std::span<const RealPair> OrderedRealPairs() { return kOrderedPairs; }

// Sets only what this one row describes and leaves the rest of the data alone. Filling a whole
// ParameterData with defaults therefore takes one call for each row of the catalogue.
void ApplyDefault(const ParameterSpec& spec, ParameterData& data) {
  // Exact for the integer kinds, whose defaults began as ints. A Real row must not use it, since
  // the cast drops the fraction; its case passes the double itself.
  int value = static_cast<int>(spec.defaultValue);
  switch (spec.kind) {
    case K::Text:
      // A text row has no default string in its spec, so its default is an empty title. The id is
      // not looked at, which works because Title is the only Text row.
      data.title.clear();
      break;
    case K::Integer:
    case K::Flag:
      data.SetValue(static_cast<I>(spec.id), value);
      break;
    case K::Real:
      data.SetValue(static_cast<R>(spec.id), spec.defaultValue);
      break;
    case K::Time:
    case K::Ratio:
      data.SetValue(static_cast<I>(spec.id), value);
      // Here entry is a second parameter id, not a table position. Leaving this line out would set
      // the hour but not the minute, or the numerator but not the denominator.
      data.SetValue(static_cast<I>(spec.entry), spec.secondDefault);
      break;
    case K::NationRow:
      // Covers the full nation limit, not just the nations in use, so that no nation index is left
      // without a value.
      for (int nation = 0; nation < kParameterNationLimit; ++nation) {
        data.SetNationValue(static_cast<N>(spec.id), nation, value);
      }
      break;
    case K::TableEntry:
      // Here entry is the column within the table that id names, so both are needed to reach one
      // cell.
      data.SetTableValue(static_cast<T>(spec.id), spec.entry, value);
      break;
  }
}
