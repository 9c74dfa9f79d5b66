// Traces sight lines, spots and checks moves on a small map whose terrain,
// elevations (up to the ends of the int range), heights, forts, light,
// weather and units come from the input, and calls every spotting entry
// point and the move check with hexes on and off the map and sides that are
// no side, as other players' messages may. Nothing may crash; a hex and its
// neighbours always see each other; a refused move names its reason and
// spot states stay 0, 1 or 2.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzGame.h"
#include "Units/Parameters/ParameterData.h"

namespace {

// 36 hexes, few enough to trace all 36 * 36 = 1296 ordered pairs for every input.
constexpr int kMapSize = 6;

Control& Game() {
  // One game serves all inputs and its grids are allocated once. What an input leaves behind has
  // to be cleared or overwritten by ShapeTheBattle.
  static std::unique_ptr<Control> game = [] {
    std::unique_ptr<Control> built = MakeFuzzGame("MorrowKeepOutpost.oob", kMapSize);
    built->AllocateGrids();
    built->AllocateTrailGrid();
    return built;
  }();
  return *game;
}

int32_t Int32(FuzzBytes& in) {
  uint32_t value = 0;
  // The first byte ends up highest. The shifts are done unsigned, so reaching the top bit is well
  // defined; four bytes of 0xFF give -1.
  for (int i = 0; i < 4; ++i) value = (value << 8) | in.Next();
  return static_cast<int32_t>(value);
}

// Mostly small, sometimes any int at all.
int32_t Amount(FuzzBytes& in) { return in.Next() % 8 == 0 ? Int32(in) : in.Next(); }

void ShapeTheBattle(Control& game, FuzzBytes& in) {
  // Both resets come before any value is set, so the input's values go on top of a fresh state and
  // not on the last input's. The order of the draws below fixes which byte feeds which value;
  // changing it gives saved inputs another meaning.
  game.Reset();
  game.parameters->Reset(NationCount());
  for (int terrain = 0; terrain < kParameterTerrainCount; ++terrain) {
    game.parameters->SetTableValue(TerrainTable::Heights, terrain, Amount(in));
  }
  for (IntParameter id : {IntParameter::ManHeight, IntParameter::FortWallHeight,
                          IntParameter::FortGateHeight, IntParameter::FortTowerHeight,
                          IntParameter::TwilightVisibility, IntParameter::MaxStacking,
                          IntParameter::MaxCounters, IntParameter::MaxFortStacking}) {
    game.parameters->SetValue(id, Amount(in));
  }
  WeatherRecord weather;
  weather.visibility = Amount(in);
  game.parameters->Weather() = {weather};
  game.weather = in.Next() % 2;
  game.elevationInterval = Amount(in);
  game.hour = in.Next() % 24;
  game.side = in.Next() % 2;
  game.phase = in.Next() % 4;
  game.season = in.Next() % 5;
  // Any bit pattern is allowed, so rules are switched on in every mixture.
  game.optionalRules = static_cast<uint32_t>(Int32(in));
  for (int c = 0; c < kMapSize; ++c) {
    for (int r = 0; r < kMapSize; ++r) {
      MapHex& hex = game.Hex(c, r);
      hex.terrain = static_cast<int8_t>(in.Next() % 14);
      hex.elevationLevel = Amount(in);
      // A feature gets sides when its first byte is a multiple of 8; the next byte then gives a
      // six-bit set, 0 to 63. Otherwise it is empty and no second byte is used.
      for (auto& feature : hex.features) feature = DirectionSet(in.Next() % 8 == 0 ? in.Next() % 64 : 0);
      for (FortStructureGrid* grid : {&game.fortWalls, &game.fortGates, &game.fortTowers}) {
        // Every hex is written in all three grids, with an empty record when no fort is drawn, so
        // no fort stays from an earlier input. The braces draw the direction byte before the
        // amount.
        grid->Put(c, r, in.Next() % 6 == 0 ? FortRecord{DirectionSet(63), DirectionSet(in.Next() % 64), Amount(in)}
                                           : FortRecord{});
      }
      // Indexes run from 0 to 7 here, two more than the six used for a unit's facing below.
      game.bridges.At(c, r) = BridgeRecord{DirectionSet::FromIndex(in.Next() % 8), Amount(in)};
      game.hexFlags.At(c, r) = in.Next() % 4;
    }
  }
}

void PlaceUnits(Control& game, FuzzBytes& in) {
  constexpr uint32_t kFlags[] = {0, UnitFlags::TravelFormation, UnitFlags::Routed,
                                 UnitFlags::Uncrewed, UnitFlags::Fixed, UnitFlags::SkirmisherPart,
                                 UnitFlags::Charging | UnitFlags::TravelFormation,
                                 UnitFlags::Afloat | UnitFlags::TravelFormation};
  constexpr uint32_t kFlags2[] = {0, UnitFlags2::OnWall, UnitFlags2::InSiegeTower,
                                  UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf,
                                  UnitFlags2::ColumnOfMarch | UnitFlags2::MarchFollowingHalf};
  // From 0 to 15 units, placed independently, so several may share a hex and some maps stay empty.
  const int count = in.Next() % 16;
  for (int i = 0; i < count; ++i) {
    MapUnit unit(AnyItem(game, in.Next()));
    unit.facing = DirectionSet::FromIndex(in.Next() % 6);
    // The mask keeps the low 24 bits, so a strength is never negative: an amount of -1 becomes
    // 16777215.
    unit.strength = Amount(in) & 0xFFFFFF;
    unit.movementSpent = in.Next() % 16;
    unit.flags = kFlags[in.Next() % std::size(kFlags)];
    unit.flags2 = kFlags2[in.Next() % std::size(kFlags2)];
    game.UnitsAt(in.OnMap(), in.OnMap()).Append(unit);
  }
}

void TraceEveryLine(Control& game) {
  for (int a = 0; a < kMapSize * kMapSize; ++a) {
    for (int b = 0; b < kMapSize * kMapSize; ++b) {
      // Numbers a and b run column by column: 13 is column 2, row 1. Each pair is traced both
      // ways, and each hex to itself.
      const int fc = a / kMapSize, fr = a % kMapSize, tc = b / kMapSize, tr = b % kMapSize;
      const bool seen = game.LineOfSight(fc, fr, tc, tr, true);
      // Distance 0 or 1 must be seen whatever the heights and forts; for longer lines the answer
      // is not judged.
      if (HexDistance(fc, fr, tc, tr) <= 1 && !seen) __builtin_trap();
    }
  }
}

void SpotAndCheck(Control& game, FuzzBytes& in) {
  // Spotting is rebuilt for the new terrain and units before single calls change it. The rest of
  // the input then picks those calls until its bytes run out.
  game.RebuildSpotting();
  while (in.More()) {
    const int column = in.Coordinate();
    const int row = in.Coordinate();
    // Gives -1 to 2, so 0 and 1 are real sides and the two ends are not.
    const int side = static_cast<int>(in.Next() % 4) - 1;
    switch (in.Next() % 7) {
      case 0: game.SpotHex(column, row); break;
      case 1: game.SpotFromHex(column, row, side, in.Next() % 10); break;
      case 2: game.NearestSpottedDistance(column, row, side, in.Next() % 10); break;
      case 3: game.IsVisibleToSide(column, row, side, in.Next() % 10); break;
      case 4: game.IsHexSeenBy(column, row, side); break;
      case 5: {
        UnitSelection selection(column, row, {in.Next() % 4, in.Next() % 4});
        if (!game.CheckMove(selection, in.Coordinate(), in.Coordinate()) &&
            game.refusalText.Length() == 0) {
          __builtin_trap();
        }
        // Cleared after each check, so a later refusal without a reason cannot pass on the text of
        // an earlier one.
        game.refusalText = "";
        break;
      }
      default: {
        List<HexCoor> changed;
        game.UpdateSpotting(changed);
        break;
      }
    }
  }
  // Checked once after all calls, over every grid, so a bad state still standing is caught
  // whichever call wrote it.
  for (const HexGrid<int32_t>& grid : game.spotting) {
    for (int32_t state : grid) {
      if (state < 0 || state > 2) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Control& game = Game();
  FuzzBytes in(data, size, kMapSize);
  // The order matters: shaping resets the battle, so units come after it, and the lines are traced
  // before SpotAndCheck, which uses up the remaining bytes.
  ShapeTheBattle(game, in);
  PlaceUnits(game, in);
  TraceEveryLine(game);
  SpotAndCheck(game, in);
  return 0;
}
