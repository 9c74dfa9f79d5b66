// Prices steps and asks the front, zone, threat and quality questions on a
// small map whose terrain codes, hexside features, elevations, bridges,
// field works, cost rows, divisors, weather, season and units come from the
// input: terrain codes off the table, levels at the ends of the int range,
// widths and factors of 0, units of any strength and any load index. No
// question may crash; costs are never negative (0 is "cannot"), a hexside
// answers -1 or more, shares of the front stay within it, weights are
// numbers, quality is never below 0 and a threat percentage is a percentage.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzGame.h"

namespace {

// One bound serves the map, the byte reader and every loop over the 16 hexes. PlaceUnits indexes
// the unit grid with OnMap() results, so the reader and the map must be given the same size.
constexpr int kMapSize = 4;

// Built on the first call and then kept for every later input in the process. Whatever one input
// changes must be reset or overwritten by ShapeTheBattle, or a crash would depend on earlier
// inputs and not reproduce from its own bytes.
Control& Game() {
  static std::unique_ptr<Control> game = [] {
    std::unique_ptr<Control> built = MakeFuzzGame("MorrowKeepOutpost.oob", kMapSize);
    built->AllocateGrids();
    return built;
  }();
  return *game;
}

class Bytes : public FuzzBytes {
 public:
  Bytes(const uint8_t* data, size_t size) : FuzzBytes(data, size, kMapSize) {}
  int32_t Int32() {
    uint32_t value = 0;
    // The first byte ends up highest, and the shifting is done unsigned so reaching the top bit is
    // well defined. Four bytes of FF give -1; 80 00 00 00 gives the lowest int.
    for (int i = 0; i < 4; ++i) value = (value << 8) | Next();
    return static_cast<int32_t>(value);
  }
  // Mostly small, sometimes 0, sometimes very large.
  int32_t Amount() {
    const uint8_t kind = Next() % 4;
    if (kind == 0) return 0;
    // Clearing the sign bit keeps the result between 0 and 2147483647, so no amount is negative.
    if (kind == 3) return Int32() & 0x7FFFFFFF;
    return Next();
  }
};

constexpr IntParameter kDivisors[] = {
    IntParameter::MaxStacking,      IntParameter::CavalryFactor,
    IntParameter::TwoLineInfantry,  IntParameter::ThreeLineInfantry,
    IntParameter::FourLineInfantry, IntParameter::ExtendedLineArtillery,
    IntParameter::HoursOfTwilight,  IntParameter::BreastworksMovement,
    IntParameter::ArcherStakesMovement, IntParameter::AbatisMovement,
    IntParameter::TrenchMovement,   IntParameter::RearMove,
};

// Units take one of these nine whole combinations, not random bits; the second table is drawn from
// separately, so any pairing of the two can occur.
constexpr uint32_t kFlagChoices[] = {
    0,
    UnitFlags::TravelFormation,
    UnitFlags::InBlock,
    UnitFlags::ExtendedLine,
    UnitFlags::SkirmisherPart | UnitFlags::TravelFormation,
    UnitFlags::Uncrewed,
    UnitFlags::Charging | UnitFlags::TravelFormation,
    UnitFlags::Disordered | UnitFlags::Enfiladed,
    UnitFlags::Afloat | UnitFlags::TravelFormation,
};
constexpr uint32_t kFlag2Choices[] = {
    0, UnitFlags2::ColumnOfMarch, UnitFlags2::OpenOrder, UnitFlags2::OnWall,
    UnitFlags2::SelectionMark,
};

// The order of the reads is the input format: adding, removing or moving one changes what every
// later byte of a saved input means. The resets come first so that the values below are laid over
// a fresh state.
void ShapeTheBattle(Control& game, Bytes& in) {
  game.Reset();
  game.parameters->Reset(NationCount());
  for (TerrainTable table :
       {TerrainTable::LineInfantryCosts, TerrainTable::ColumnInfantryCosts,
        TerrainTable::CavalryCosts, TerrainTable::ArtilleryCosts, TerrainTable::SupplyWagonCosts}) {
    for (int entry = 0; entry < ParameterData::kTerrainTableEntries; ++entry) {
      game.parameters->SetTableValue(table, entry, in.Next() % 8);
    }
  }
  for (IntParameter id : kDivisors) game.parameters->SetValue(id, in.Amount());
  for (int nation = 0; nation < NationCount(); ++nation) {
    game.parameters->SetNationValue(NationParameter::ColumnFire, nation, in.Next() % 4);
    game.parameters->SetNationValue(NationParameter::ColumnOfMarchFire, nation, in.Next() % 4);
  }
  WeatherRecord weather;
  weather.moveCost = in.Next();
  game.parameters->Weather() = {weather};
  game.weather = in.Next() % 2;
  game.season = in.Next() % 5;
  game.scale = in.Next() % 2;
  game.hour = in.Next() % 24;
  game.side = in.Next() % 2;
  game.optionalRules = in.Int32();
  game.crossingOccupancy = static_cast<int>(in.Next() % 3) - 1;
  ColumnOfMarchActive = in.Next() % 2;
  for (int c = 0; c < kMapSize; ++c) {
    for (int r = 0; r < kMapSize; ++r) {
      MapHex& hex = game.Hex(c, r);
      // The signed cast gives negative codes too: byte 200 becomes -56.
      hex.terrain = static_cast<int8_t>(in.Next());
      // A byte divisible by 8 takes four more for a full-range level, otherwise one more gives 0
      // to 3. Byte 8 leads to the wide form, byte 9 to the small one.
      hex.elevationLevel = in.Next() % 8 == 0 ? in.Int32() : in.Next() % 4;
      for (auto& feature : hex.features) feature = DirectionSet(in.Next() % 8 == 0 ? in.Next() % 64 : 0);
      // Braces fix the order of evaluation, so the direction byte is read before the amount.
      game.bridges.At(c, r) = BridgeRecord{DirectionSet::FromIndex(in.Next() % 8), in.Amount()};
      game.breastworks.At(c, r) = DirectionSet(in.Next() % 64);
      game.hexFlags.At(c, r) = in.Next() % 4;
    }
  }
}

// Places at most 11 units. Leaves are drawn with repetition, so one item may stand on the map
// several times, in the same hex or in different ones.
void PlaceUnits(Control& game, Bytes& in) {
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  const int count = in.Next() % 12;
  for (int i = 0; i < count && leaves.Count() > 0; ++i) {
    // Positions in the list start at 1: with 5 leaves, byte 7 gives 1 + 2 = 3. The loop's test for
    // an empty list also keeps this remainder from dividing by 0.
    MapUnit unit(leaves.Get(1 + in.Next() % leaves.Count())->value);
    unit.facing = DirectionSet::FromIndex(in.Next() % 6);
    // Strengths beyond any army, yet within what the hex strength sums of
    // the layers below can add up.
    unit.strength = in.Amount() & 0xFFFFFF;
    unit.fatigue = in.Amount();
    unit.movementSpent = in.Amount();
    unit.loadIndex = static_cast<int8_t>(in.Next());
    unit.flags = kFlagChoices[in.Next() % std::size(kFlagChoices)];
    unit.flags2 = kFlag2Choices[in.Next() % std::size(kFlag2Choices)];
    game.units.At(in.OnMap(), in.OnMap()).Append(unit);
  }
}

// Traps in every build, whereas an assert would vanish under NDEBUG.
void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// Answers with no stated bound are asked for and dropped; those calls are there only to show that
// they return.
void AskEveryHex(Control& game) {
  for (int c = 0; c < kMapSize; ++c) {
    for (int r = 0; r < kMapSize; ++r) {
      // Cleared afresh for each hex, so slots the front computation leaves untouched pass as 0 and
      // nothing carries over from the hex before.
      int percents[Count::kMaxFrontUnits] = {};
      double weights[Count::kMaxFrontUnits] = {};
      bool notFull = true;
      game.ComputeFrontLine(percents, weights, c, r, notFull);
      for (int i = 0; i < Count::kMaxFrontUnits; ++i) {
        Check(percents[i] >= 0 && percents[i] <= 100);
        Check(std::isfinite(weights[i]));
      }
      game.FindUnitFacingTarget(0, 0, c, r);
      game.IsInEnemyZoc(c, r);
      game.IsInKnownEnemyZoc(c, r);
      Check(game.CheapestColumnStep(c, r) >= 0);
      for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
        // The count also steers two switches below: the cavalry one is on only at 2, the artillery
        // one only at 0.
        for (int count : {0, 1, 2}) {
          Check(game.ColumnCost(c, r, d, count, 50) >= 0);
          Check(game.LineCost(c, r, DirectionSet(DirectionSet::Up), d, count, 50) >= 0);
          Check(game.CavalryCostMarch(c, r, d, count, 100, false, true, count == 2, true) >= 0);
          Check(game.ArtilleryCostMarch(c, r, d, count, 150, count == 0, true) >= 0);
          Check(game.SupplyCost(c, r, d, count, 150) >= 0);
        }
        HexCoor to;
        // Hexes at the map's edge lack some neighbours, so the target is used only after a
        // successful lookup.
        if (game.Neighbour(d, c, r, to)) {
          Check(game.HexsideCost(c, r, to.column, to.row, d, TerrainTable::CavalryCosts, 3) >= -1);
        }
      }
      // The walk keeps its node across all the questions, so none of them may remove units from
      // this hex.
      for (auto* node = game.units.At(c, r).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        Check(game.EffectiveQuality(unit, c, r, true) >= 0);
        const int percent = game.ThreatValue(unit, c, r, game.side);
        Check(percent >= 0 && percent <= 100);
        game.HasFireRange(unit);
        game.IsUnitInFront(unit, c, r);
        for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
          Check(game.UnitStepCost(unit, c, r, d, 1, true, Count::UnitBridgeLoad(unit)) >= 0);
        }
        game.AboutFaceCost(unit);
        game.FormationChangeCost(unit);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Control& game = Game();
  Bytes in(data, size);
  ShapeTheBattle(game, in);
  PlaceUnits(game, in);
  AskEveryHex(game);
  return 0;
}
