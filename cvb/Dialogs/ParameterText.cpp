/*
 * Writes a battle's parameter table, nation values, weapons and weather as one plain text, laid
 * out with padded fields and tabs. BuildParameterText makes a ParameterWriter for a single report,
 * and its Build calls one method per section; all of them append to the same stream, so the order
 * of the calls is the order of the text. Most figures are printed as the table holds them, while
 * some are worked out here, such as percentages, stacking limits in guns and the single steps of
 * cumulative chances. The type of the title decides whether siege, rail and archer stakes entries
 * appear.
 */
#include "cvb/Dialogs/ParameterText.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "Base/Map/Terrain.h"
#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/Forces/Forces.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Paths.h"

namespace {

using I = IntParameter;
using N = NationParameter;
using T = TerrainTable;

// Its two characters count towards the width wherever it is padded together with a text.
constexpr char kEnd[] = "\r\n";
constexpr int kFrozenSeason = 2;
// Metres to a hex when the battle's scale is 1; any other scale takes the next figure.
constexpr double kCompanyMetresPerHex = 40.0;
constexpr double kBattalionMetresPerHex = 100.0;
// Stands in for both of a weapon's own melee factors when it has the poor melee flag.
constexpr double kPoorMeleeMultiplier = 0.33;

// A real in the stream's default form: six significant digits, no trailing zeros.
std::string Real(double value) {
  std::ostringstream out;
  // A new stream takes the global locale; the classic one keeps the decimal sign a point whatever
  // that is.
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

std::string Int(int value) { return std::to_string(value); }

// Left-justified in a field of `width`; a longer text stands as it is.
std::string Left(int width, const std::string& text) {
  // The length is compared first because the subtraction is unsigned and would wrap to a huge
  // count for a longer text.
  return text.size() < static_cast<std::size_t>(width) ? text + std::string(width - text.size(), ' ') : text;
}

std::string Right(int width, const std::string& text) {
  return text.size() < static_cast<std::size_t>(width) ? std::string(width - text.size(), ' ') + text : text;
}

// A share of a die: "Undefined" when the die has no sides.
std::string Percent(int part, int base) { return base == 0 ? "Undefined" : Int(part * 100 / base) + "%"; }

// Widens but never cuts: 5 becomes 05, and 123 stays 123.
std::string TwoDigits(int value) {
  std::ostringstream out;
  out << std::setw(2) << std::setfill('0') << value;
  return out.str();
}

bool TitleHasRailways() { return TitleType() == 2 || TitleType() == 4; }
bool IsSiegeTitleType() { return TitleType() == 1; }

// Keeps references to the battle and its table, so both must outlive it, and the table must exist
// before one is made. The stream is never emptied: a second Build on the same writer would append
// a second report to the first.
class ParameterWriter {
 public:
  explicit ParameterWriter(const Forces& game) : game(game), table(*game.parameters) {}

  std::string Build() {
    GeneralData();
    TimeParameters();
    StackingParameters();
    ExtendedLineValues();
    CommandDistances();
    FatigueAndMovement();
    MovementCostTables();
    FacingCosts();
    BreastworksAndStakes();
    FortificationValues();
    AmmoLossValues();
    FireAndArtilleryValues();
    Grid("Terrain Combat Modifiers", T::CombatModifiers, "%", false);
    // Grid ends its last line but adds no empty one, so its callers do.
    out << kEnd;
    LeaderLossValues();
    HeightValues();
    NationModifiers();
    ColumnOfMarchModifiers();
    CasualtyMultipliers();
    WeaponData();
    Weather();
    return out.str();
  }

 private:
  int V(I id) const { return table.Value(id); }
  // Nation numbers run from 0 to NationCount() - 1, as in the loops below.
  int NV(N id, int nation) const { return table.NationValue(id, nation); }
  int Nations() const { return NationCount(); }
  // "    " and the nation's name with its colon, padded together.
  std::string NationLabel(int nation, int width) const { return "    " + Left(width, NationName(nation) + ":"); }

  void GeneralData() {
    out << "General Data" << kEnd;
    out << "    Title: " << table.title << kEnd;
    out << "    First Side: " << SideName(V(I::FirstSide)).c_str() << kEnd;
    out << Left(28, "    Bridge Damage Value: ") << Left(12, Int(V(I::BridgeDamageValue)));
    // The bridge line is still open here. A siege title adds the wall value to it and starts a
    // second line for gate and tower; the line end after the branch closes whichever line is open.
    if (IsSiegeTitleType()) {
      out << Left(24, "Wall Damage Value: ") << Left(12, Int(V(I::WallDamageValue))) << kEnd;
      out << Left(28, "    Gate Damage Value: ") << Left(12, Int(V(I::GateDamageValue)));
      out << Left(24, "Tower Damage Value: ") << Left(12, Int(V(I::TowerDamageValue)));
    }
    out << kEnd;
    out << "    " << Left(24, "Cavalry Charge Factor: ")
        << Left(12, Real(table.Value(RealParameter::CavalryChargeFactor))) << "Cavalry Charge Multiple: "
        << Left(12, Int(V(I::CavalryChargeMultiple))) << kEnd;
    out << kEnd;
  }

  void TimeParameters() {
    out << "Time Parameters" << kEnd;
    // Hours are left unpadded and minutes get two digits, so hour 5 and minute 7 read 5:07. With
    // dusk at 20:30 and one hour of twilight, the dusk printed is 19:30.
    const std::string dawn = Int(V(I::DawnHour)) + ":" + TwoDigits(V(I::DawnMinute));
    // The dusk shown is when twilight begins.
    const int dusk = V(I::DuskHour) - V(I::HoursOfTwilight);
    out << Left(28, "    Dawn: ") << Left(12, dawn) << Left(24, "Dusk: ") << dusk << ":"
        << TwoDigits(V(I::DuskMinute)) << kEnd;
    out << Left(28, "    Day Turn (minutes): ") << Left(12, Int(V(I::DayTurnMinutes)))
        << Left(24, "Night Turn (minutes): ") << V(I::NightTurnMinutes) << kEnd;
    out << Left(28, "    Hours of Twilight: ") << Left(12, Int(V(I::HoursOfTwilight)))
        << Left(24, "Twilight Visibility: ") << V(I::TwilightVisibility) << " hexes" << kEnd;
    out << kEnd;
  }

  // The stacking limit in guns or troopers; a table without the divisor has none.
  std::string StackingShare(I divisor, const char* unit) const {
    if (V(divisor) == 0) return "Undefined";
    // Whole division drops the remainder: 1800 men with a divisor of 50 give 36 guns, and so do
    // 1849. The unit brings its own leading space.
    return Int(V(I::MaxStacking) / V(divisor)) + unit;
  }

  void StackingParameters() {
    out << "Stacking Parameters" << kEnd;
    out << Left(28, "    Max Counters: ") << Left(12, Int(V(I::MaxCounters))) << Left(24, "Strength Point: ")
        << Left(12, Int(V(I::StrengthPoint)) + " men") << kEnd;
    out << Left(28, "    Max Stacking: ") << Left(12, Int(V(I::MaxStacking)) + " men");
    if (IsSiegeTitleType()) out << Left(24, "Max Fort Stacking: ") << V(I::MaxFortStacking) << " men";
    out << kEnd;
    out << Left(28, "    Art Max Stacking: ") << Left(12, StackingShare(I::ArtilleryFactor, " guns"))
        << Left(24, "Cav Max Stacking: ") << StackingShare(I::CavalryFactor, " men") << kEnd;
    out << Left(28, "    Skirmisher Fraction: ") << Left(12, "1/" + Int(V(I::SkirmisherFraction)))
        << Left(24, "Squadron Fraction: ") << Left(12, "1/" + Int(V(I::SquadronFraction))) << kEnd;
    // The eighth is fixed here and does not depend on the skirmisher fraction above: a stacking
    // limit of 1800 men gives 225.
    out << Left(28, "    Max Valid Skirmishers: ") << V(I::MaxStacking) / 8 << kEnd;
    out << kEnd;
  }

  void ExtendedLineValues() {
    out << "Extended Line Values" << kEnd;
    out << Left(28, "    2-Line Infantry: ") << Left(12, Int(V(I::TwoLineInfantry)) + " men")
        << Left(24, "3-Line Infantry: ") << V(I::ThreeLineInfantry) << " men" << kEnd;
    out << Left(28, "    4-Line Infantry: ") << Left(12, Int(V(I::FourLineInfantry)) + " men")
        << Left(24, "Artillery: ") << V(I::ExtendedLineArtillery) << " guns" << kEnd;
    out << kEnd;
  }

  void CommandDistances() {
    out << "Command Distances (in hexes)" << kEnd;
    out << Left(26, " ") << Left(10, "Brigade") << Left(11, "Division") << Left(10, "Corps") << Left(10, "Wing")
        << "Army" << kEnd;
    for (int nation = 0; nation < Nations(); ++nation) {
      // The label fills 4 + 25 = 29 places. The brigade figure follows as it is, and each later
      // figure is right-aligned in ten places after it.
      out << NationLabel(nation, 25) << NV(N::CommandBrigade, nation) << Right(10, Int(NV(N::CommandDivision, nation)))
          << Right(10, Int(NV(N::CommandCorps, nation))) << Right(10, Int(NV(N::CommandWing, nation)))
          << Right(10, Int(NV(N::CommandArmy, nation))) << kEnd;
    }
    out << kEnd;
  }

  void FatigueAndMovement() {
    out << "Fatigue Parameters" << kEnd;
    out << Left(23, "    Max Fatigue: " + Int(V(I::MaxFatigue))) << "Day Recovery: " << V(I::DayRecovery) << "%\t"
        << "Night Recovery: " << V(I::NightRecovery) << "%" << kEnd;
    out << kEnd;
    out << "Movement Parameters" << kEnd;
    // Printed as the stored fraction without working it out, so a zero denominator cannot cause a
    // division here.
    out << "    Rear Move: " << V(I::RearMove) << "\t"
        << "    Disorder Movement: " << V(I::DisorderMovementNumerator) << "/" << V(I::DisorderMovementDenominator)
        << kEnd;
    out << kEnd;
  }

  // A terrain table as a grid of four entries to a line: the terrain types,
  // the hexside features (Rail only where the title has railways) and the
  // elevation. Creek costs count only when the water is frozen.
  void Grid(const char* title, T which, const char* unit, bool movementCosts) {
    out << title;
    // Leaving Rail out by shortening the count works only while it is the last of the hexside
    // features.
    const int features = TitleHasRailways() ? kHexsideFeatureCount : kHexsideFeatureCount - 1;
    int k = 0;
    auto entry = [&](const std::string& name, int value) {
      // The separator goes before each entry, so the first one also ends the title's line. The
      // counter runs on through terrain, hexsides and elevation: entries 0, 4, 8 and so on begin a
      // line, whichever group they belong to.
      out << (k % 4 == 0 ? kEnd : "\t") << "    " << name << ": " << value << unit;
      ++k;
    };
    for (int terrain = 0; terrain < kTerrainTypeCount; ++terrain) entry(TerrainName(terrain), table.TerrainValue(which, terrain));
    for (int feature = 0; feature < features; ++feature) {
      int value = table.HexsideValue(which, feature);
      // With season 1 a creek cost of 4 is printed as 0; with season 2 it is printed as 4. Combat
      // modifiers pass false for movementCosts and keep their creek value in every season.
      if (movementCosts && feature == FeatureCreek && game.season != kFrozenSeason) value = 0;
      entry(HexsideFeatureName(feature), value);
    }
    entry("Elevation", table.ElevationValue(which));
    out << kEnd;
  }

  void MovementCostTables() {
    static constexpr std::pair<const char*, T> kTables[] = {
        {"Line Infantry Movement Costs", T::LineInfantryCosts},
        {"Column Infantry Movement Costs", T::ColumnInfantryCosts},
        {"Cavalry Movement Costs", T::CavalryCosts},
        {"Artillery Movement Costs", T::ArtilleryCosts},
        {"Supply Wagon Movement Costs", T::SupplyWagonCosts},
    };
    for (const auto& [title, which] : kTables) {
      // The costs are plain numbers, hence the empty unit, and true switches on the creek rule.
      Grid(title, which, "", true);
      out << kEnd;
    }
  }

  void FacingCosts() {
    // All three parameters have the same type, so the compiler will not notice a wrong order: it
    // must be infantry, cavalry, artillery, as in the labels.
    auto line = [this](I infantry, I cavalry, I artillery) {
      out << "    Infantry: " << V(infantry) << "\t"
          << "    Cavalry: " << V(cavalry) << "\t"
          << "    Artillery: " << V(artillery) << kEnd;
      out << kEnd;
    };
    out << "Change Facing Costs" << kEnd;
    line(I::InfantryChangeFacing, I::CavalryChangeFacing, I::ArtilleryChangeFacing);
    out << "About Face Costs" << kEnd;
    line(I::InfantryAboutFace, I::CavalryAboutFace, I::ArtilleryAboutFace);
  }

  static const char* YesNo(int value) { return value ? "Y" : "N"; }

  void BreastworksAndStakes() {
    out << "Breastworks Values" << kEnd;
    out << "    Movement: " << V(I::BreastworksMovement) << "\t"
        << "    Combat: " << V(I::BreastworksCombat) << "%\t"
        << "    Building: " << V(I::BreastworksBuilding) << "%" << kEnd;
    out << kEnd;
    // Leaves the method for titles without stakes, so anything added further down would be missing
    // from their report as well.
    if (!TitleHasArcherStakes()) return;
    out << "Archer Stakes Values" << kEnd;
    out << "    Allowed: " << YesNo(V(I::ArcherStakesAllowed)) << "\t"
        << "    Movement: " << V(I::ArcherStakesMovement) << "\t" << kEnd;
    out << kEnd;
  }

  void FortificationValues() {
    out << "Fortification Values" << kEnd;
    out << Left(22, "    Abatis Movement: ") << Left(12, Int(V(I::AbatisMovement))) << Left(18, "Abatis Fire: ")
        << V(I::AbatisFire) << "%" << kEnd;
    out << Left(22, "    Trench Movement: ") << Left(12, Int(V(I::TrenchMovement))) << Left(18, "Trench Fire: ")
        << V(I::TrenchFire) << "%" << kEnd;
    if (IsSiegeTitleType()) {
      // The fields that end a line pad after its end, as the dialog always has.
      out << Left(22, "    Fort Wall Fire: ") << Left(12, Int(V(I::FortWallFire)) + "%")
          << Left(18, "Fort Gate Fire: ") << V(I::FortGateFire) << "%" << kEnd;
      // A value of 50 makes 50% and the line end, 5 characters, so 7 spaces follow on the next
      // line. The second line end closes that line, which looks empty.
      out << Left(22, "    Fort Tower Fire: ") << Left(12, Int(V(I::FortTowerFire)) + "%" + kEnd) << kEnd;
      out << "Siege Scenario Active: " << YesNo(V(I::SiegeScenarioActive)) << kEnd;
      // The start turn's label alone has 26 characters, more than its width of 18, so nothing is
      // padded and the ladder line begins at the margin.
      out << Left(22, "    Siege Fatigue: ") << Left(12, Int(V(I::SiegeFatigue)))
          << Left(18, "Siege Fatigue Start Turn: " + Int(V(I::SiegeFatigueStartTurn)) + kEnd);
      out << Left(22, "    Ladder Melee Modifier: ") << Left(12, Int(V(I::LadderMeleeModifier)) + "%" + kEnd);
    }
    out << kEnd;
  }

  void AmmoLossValues() {
    // One base serves infantry and artillery: a value of 1 with a base of 6 gives 100 / 6, shown
    // as 16%. The ships' value is the same for all nations and is printed as a percentage
    // directly, without the base.
    const int base = V(I::AmmoLossBase);
    out << "Ammo Loss Values" << kEnd;
    out << Left(25, " ") << Left(12, "Infantry") << Left(15, "Artillery") << Left(10, "Ships") << kEnd;
    for (int nation = 0; nation < Nations(); ++nation) {
      out << NationLabel(nation, 24) << Right(3, Percent(NV(N::InfantryAmmoLoss, nation), base))
          << Right(12, Percent(NV(N::ArtilleryAmmoLoss, nation), base)) << Right(12, Int(V(I::ShipAmmoLoss))) << "%"
          << kEnd;
    }
    out << kEnd;
  }

  void FireAndArtilleryValues() {
    out << "Fire Modifiers" << kEnd;
    out << "    Enfiladed: " << V(I::EnfiladedModifier) << "%\t"
        << "    Cavalry: " << V(I::CavalryFireModifier) << "%\t"
        << "    Fanaticism Value: " << V(I::FanaticismValue) << kEnd;
    out << kEnd;
    out << "Artillery Combat Values" << kEnd;
    out << "    Melee: " << V(I::ArtilleryMeleeValue) << " men\t"
        << "    Fire: " << V(I::ArtilleryFireValue) << " men" << kEnd;
    out << kEnd;
  }

  void LeaderLossValues() {
    const int base = V(I::LeaderLossBase);
    out << "Leader Loss Values" << kEnd;
    out << Left(24, " ") << Left(12, "Fire Wound") << Left(11, "Fire Kill") << Left(13, "Melee Wound")
        << Left(11, "Melee Kill") << "Melee Capture" << kEnd;
    // The table's chances are cumulative; each column shows its own step.
    for (int nation = 0; nation < Nations(); ++nation) {
      // With a base of 100, fire values 2 and 3 show a 2% wound and a 1% kill. Melee counts from
      // its own start: 4, 6 and 9 show 4%, 2% and 3%. The subtraction comes before the percentage,
      // so each step is rounded down by itself.
      const int fireWound = NV(N::FireWound, nation), fireKill = NV(N::FireKill, nation);
      const int meleeWound = NV(N::MeleeWound, nation), meleeKill = NV(N::MeleeKill, nation);
      const int capture = NV(N::MeleeCapture, nation);
      out << NationLabel(nation, 24) << Percent(fireWound, base) << Right(12, Percent(fireKill - fireWound, base))
          << Right(12, Percent(meleeWound, base)) << Right(12, Percent(meleeKill - meleeWound, base))
          << Right(12, Percent(capture - meleeKill, base)) << kEnd;
    }
    out << kEnd;
  }

  void HeightValues() {
    const std::string unit = HeightUnitText();
    // No line end here, because terrain 0 writes one ahead of its entry.
    out << "Height Values";
    for (int terrain = 0; terrain < kTerrainTypeCount; ++terrain) {
      out << (terrain % 4 == 0 ? kEnd : "\t") << "    " << TerrainName(terrain) << ": "
          << table.TerrainValue(T::Heights, terrain) << unit;
    }
    out << kEnd;
    out << "    Man: " << V(I::ManHeight) << unit << "\t";
    // The man's height leaves its line open after a tab. A siege title continues on it with the
    // wall and puts gate and tower on a second line; the first line end below then closes the open
    // line and the second leaves an empty one.
    if (IsSiegeTitleType()) {
      out << "    Fort Wall Height: " << V(I::FortWallHeight) << unit << kEnd;
      out << "    Fort Gate Height: " << V(I::FortGateHeight) << unit << "\t"
          << "    Fort Tower Height: " << V(I::FortTowerHeight) << unit << "\t";
    }
    out << kEnd;
    out << kEnd;
  }

  void NationModifiers() {
    out << "Nation Modifiers" << kEnd;
    // The additional newline after the last heading sets an empty line between the headings and
    // the figures.
    out << Left(25, " ") << Left(13, "Column Fire") << Left(14, "Column Melee") << Left(12, "Art.Resup.")
        << "Line Disorder" << "\n" << kEnd;
    for (int nation = 0; nation < Nations(); ++nation) {
      // The table holds a divisor, not a percentage: 2 prints 50% and 3 prints 33%. Zero and
      // negative values print ERROR, which also keeps zero out of the division.
      const int divisor = NV(N::ColumnFire, nation);
      out << NationLabel(nation, 24) << (divisor > 0 ? Int(100 / divisor) + "%" : std::string("ERROR"))
          << Right(13, Int(NV(N::ColumnMelee, nation))) << "%" << Right(10, Int(NV(N::ArtilleryResupply, nation)))
          << Right(13, Int(NV(N::LineDisorder, nation))) << "%" << kEnd;
    }
    out << kEnd;
  }

  void ColumnOfMarchModifiers() {
    out << "Column of March Nation Modifiers" << kEnd << kEnd;
    out << Left(25, " ") << Left(13, "CoM Fire") << Left(12, "CoM Melee") << Left(16, "Inf. Threshold")
        << "Cav. Threshold" << "\n" << kEnd;
    for (int nation = 0; nation < Nations(); ++nation) {
      const int divisor = NV(N::ColumnOfMarchFire, nation);
      // Starts from 50 instead of 100, so a divisor of 1 prints 50% and 2 prints 25%. Zero is a
      // valid entry here and prints 0%; only negative values print ERROR.
      const std::string fire = divisor > 0 ? Int(50 / divisor) + "%" : divisor == 0 ? "0%" : "ERROR";
      out << NationLabel(nation, 24) << fire << Right(11, Int(NV(N::ColumnOfMarchMelee, nation))) << "%"
          << Right(14, Int(NV(N::InfantryThreshold, nation))) << Right(15, Int(NV(N::CavalryThreshold, nation)))
          << kEnd;
    }
    out << kEnd;
  }

  void CasualtyMultipliers() {
    using R = RealParameter;
    out << "Casualty Calculation Multipliers" << kEnd;
    // These multipliers are fractions, so they go through Real, which does not depend on the
    // stream's locale.
    out << "    Fire Low: " << Real(table.Value(R::FireLow)) << "\t"
        << "    Fire High: " << Real(table.Value(R::FireHigh)) << kEnd;
    out << "    Attack Low: " << Real(table.Value(R::AttackLow)) << "\t"
        << "    Attack High: " << Real(table.Value(R::AttackHigh)) << kEnd;
    out << "    Defense Low: " << Real(table.Value(R::DefenseLow)) << "\t"
        << "    Defense High: " << Real(table.Value(R::DefenseHigh)) << kEnd;
    out << kEnd;
  }

  // True as soon as one load reaches beyond 0. Empty slots are passed over, and a weapon without
  // any load is reported as melee only.
  static bool HasRange(const Weapon& weapon) {
    for (int slot = 0; slot < kLoadsPerWeapon; ++slot) {
      const Load* load = weapon.GetLoad(slot);
      if (load && load->maxRange > 0) return true;
    }
    return false;
  }

  void WeaponHeading(const Weapon& weapon) {
    std::string heading = weapon.name.c_str();
    if (!HasRange(weapon)) heading += " (Melee only)";
    for (const WeaponFlagInfo& flag : kWeaponFlagTable) {
      // A flag with an empty label is left out of the heading. The label is appended as it stands,
      // so any space or bracket must be part of it.
      if (*flag.reportLabel && weapon.HasFlag(flag.bit)) heading += flag.reportLabel;
    }
    out << kEnd << "    > " << heading << kEnd;
    // The underline starts below the name, since both lines lead in with six characters, and runs
    // one sign longer: a heading of 6 letters gets 7.
    out << "      " << std::string(heading.size() + 1, '=') << kEnd;
  }

  void MeleeModifiers(const Weapon& weapon) {
    const bool poor = weapon.HasFlag(kPoorMelee);
    const double attack = poor ? kPoorMeleeMultiplier : weapon.meleeAttack;
    const double defence = poor ? kPoorMeleeMultiplier : weapon.meleeDefence;
    // Factors of exactly 1 change nothing, so a weapon with two of them gets no line at all. The
    // poor melee flag replaces both factors, and its line is always written.
    if (!poor && attack == 1.0 && defence == 1.0) return;
    if (attack != 1.0) out << "      " << "Attack mod : " << Real(attack) << "x";
    // Follows the attack factor after a tab, or takes the line's indent itself when the attack
    // factor was left out.
    if (defence != 1.0) out << (attack != 1.0 ? "\t    " : "      ") << "Defense mod: " << Real(defence) << "x";
    out << kEnd;
  }

  // The ranges of a load and its damage at every distance it reaches. The
  // damage tables end at weapon id 199 and distance 99.
  void LoadBlock(const Weapon& weapon, int slot, const Load& load) {
    out << "      " << "Min Range: " << Real(load.minRange) << "m \t"
        << "    Eff Range: " << Real(load.effectiveRange) << "m\t\t"
        << "Max Range: " << Real(load.maxRange) << "m" << kEnd << kEnd;
    out << "      " << "Damage values (soft/hard):" << kEnd;
    // The id indexes the fire tables below, so one outside them ends the block after the ranges
    // and the heading.
    if (weapon.id < 0 || weapon.id > kMaxWeaponId) return;
    const double metresPerHex = game.scale == 1 ? kCompanyMetresPerHex : kBattalionMetresPerHex;
    // The last hex touched by the range still counts: 450 m is 4.5 hexes of 100 m, so distances 0
    // to 5 are tried, and at 40 m to a hex 0 to 12. The cap keeps the index inside the table.
    const int last = std::min(static_cast<int>(std::ceil(load.maxRange / metresPerHex)), kFireTableSteps - 1);
    for (int d = 0; d <= last; ++d) {
      const double soft = game.fireTables[0][weapon.id][slot][d];
      const double hard = game.fireTables[1][weapon.id][slot][d];
      // A distance is left out only when neither kind of target takes damage; otherwise both
      // figures are shown, even if one is 0.
      if (soft <= 0 && hard <= 0) continue;
      out << "        " << Real(soft) << "/" << Real(hard) << " at " << d << (d == 1 ? " hex" : " hexes") << kEnd;
    }
  }

  void WeaponData() {
    out << "Weapon Data" << kEnd;
    for (auto* node = game.orderOfBattle.weapons.first; node; node = node->next) {
      const Weapon& weapon = node->value;
      // Entries with id 0 or without a name are not reported.
      if (weapon.id == 0 || weapon.name.Length() == 0) continue;
      WeaponHeading(weapon);
      MeleeModifiers(weapon);
      for (int slot = 0; slot < kLoadsPerWeapon; ++slot) {
        const Load* load = weapon.GetLoad(slot);
        // The first empty slot ends the weapon's loads, so they are expected to fill the slots
        // from 0 without gaps.
        if (!load) break;
        // A load with range 0 has no distances to list and gets no block.
        if (load->maxRange != 0) LoadBlock(weapon, slot, *load);
      }
    }
    out << kEnd;
  }

  void Weather() {
    out << "Weather" << kEnd;
    if (table.Weather().empty()) {
      out << "    None" << kEnd;
      return;
    }
    for (const WeatherRecord& record : table.Weather()) {
      const Date& date = record.date;
      // Month, day, hour and minute take two digits and the year is printed as it is. The name and
      // its chance are padded as one field, so a long name pushes nothing else out of place on
      // this line.
      out << "    [" << TwoDigits(date.month) << "/" << TwoDigits(date.day) << "/" << date.year << " "
          << TwoDigits(date.hour) << ":" << TwoDigits(date.minute) << "] "
          << Left(18, record.name + " (" + Int(record.chance) + "%)") << kEnd;
      out << "    " << Left(19, "Visibility: " + Int(record.visibility) + "h") << "Flags: ";
      if (record.flags == 0) out << "None";
      if (record.flags & WeatherRecord::kNoCharges) out << "No Charges ";
      // The stakes flag is mentioned only in titles that have archer stakes, the same condition
      // that governs the stakes section above.
      if ((record.flags & WeatherRecord::kNoArcherStakes) && TitleHasArcherStakes()) out << "/ No Archer Stakes ";
      out << kEnd;
      out << "    " << Left(19, "Move Cost: " + Int(record.moveCost) + "%")
          << Left(19, "Artillery: " + Int(record.artilleryFire) + "%") << Left(14, "Fire: " + Int(record.fire) + "%")
          << "Attack: " << record.attack << "%" << kEnd;
      out << kEnd;
    }
  }

  const Forces& game;
  const ParameterData& table;
  std::ostringstream out;
};

}  // namespace

std::string BuildParameterText(const Forces& game) {
  // The writer follows the table pointer as soon as it is made, so a battle without a table has to
  // be turned away here. The caller gets an empty text, not an error.
  if (!game.parameters) return {};
  return ParameterWriter(game).Build();
}
