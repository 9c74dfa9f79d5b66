// Plays arbitrary turn steps on a small map with the bundled battle's order
// of battle: units placed anywhere, schedules of reinforcements, releases and
// withdrawals due at any time with any chance, fallen leaders, losses booked
// on any hex, eliminations, the loss bias with any values, and phase starts
// and leader replacement in between. Every record a step takes must leave
// its list exactly once, every position it hands back must name the list it
// came from, and a biased loss must stay between 0 and its cap.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzGame.h"
#include "Units/Forces/RandomDraws.h"

namespace {

constexpr int kMapSize = 5;
const Date kNow(1634, 6, 18, 12, 0);

Control& Game() {
  static std::unique_ptr<Control> game = MakeFuzzGame("MorrowKeep.oob", kMapSize);
  return *game;
}

class Bytes : public FuzzBytes {
 public:
  Bytes(const uint8_t* data, size_t size) : FuzzBytes(data, size, kMapSize) {}
  // Any half hour from a day before now to a day after.
  Date AnyDate() {
    Date date(1634, 6, 17, 12, 0);
    date.AddMinutes((Next() % 96) * 30);
    return date;
  }
  int32_t Chance() { return static_cast<int32_t>(Next()) - 20; }
};

MapUnit AnyUnit(Control& game, Bytes& in) {
  MapUnit unit(AnyItem(game, in.Next(), false));
  unit.flags |= in.Next() & 1 ? uint32_t{UnitFlags::Fixed} : 0u;
  unit.flags |= in.Next() & 1 ? uint32_t{UnitFlags::PlaceholderLeader} : 0u;
  return unit;
}

void AddRecords(Control& game, Bytes& in) {
  switch (in.Next() % 5) {
    case 0:
      game.UnitsAt(in.OnMap(), in.OnMap()).Append(AnyUnit(game, in));
      break;
    case 1: {
      Forces::ScheduledReinforcement reinforcement;
      reinforcement.group.units.Append(AnyUnit(game, in));
      reinforcement.group.hex = HexCoor(in.OnMap(), in.OnMap());
      reinforcement.date = in.AnyDate();
      reinforcement.chance = in.Chance();
      reinforcement.delay = in.Next() % 12;
      for (int n = in.Next() % 3; n > 0; --n) {
        reinforcement.entryHexes.push_back({HexCoor(in.OnMap(), in.OnMap()), in.Chance()});
      }
      game.reinforcements.Append(reinforcement);
      break;
    }
    case 2: {
      ReleaseRecord record;
      record.date = in.AnyDate();
      record.chance = in.Chance();
      record.organisation = AnyItem(game, in.Next(), true);
      record.flags = in.Next() & 1;
      game.releases.Append(record);
      break;
    }
    case 3: {
      WithdrawalRecord record;
      record.date = in.AnyDate();
      record.chance = in.Chance();
      record.item = AnyItem(game, in.Next(), in.Next() & 1);
      game.withdrawals.Append(record);
      break;
    }
    default:
      game.AddCasualtyRecord(AnyUnit(game, in), in.Coordinate(), in.Coordinate(), in.Next() % 4);
      break;
  }
}

void StartPhase(Control& game, Bytes& in) {
  game.side = in.Next() % 2;
  game.phase = in.Next() % 4;
  const int reinforcementsBefore = game.reinforcements.Count();
  const int releasesBefore = game.releases.Count();
  const int withdrawalsBefore = game.withdrawals.Count();
  List<Placement> placements;
  List<int32_t> released, withdrawn;
  List<HexCoor> changed;
  List<CasualtyRecord<MapUnit>> casualties;
  game.PhaseStartReport(placements, released, withdrawn, changed, casualties);
  game.ReplaceLeaders(changed, -1);
  game.ReplaceWithdrawnLeaders(changed, casualties);

  if (game.reinforcements.Count() + placements.Count() != reinforcementsBefore) __builtin_trap();
  if (game.releases.Count() + released.Count() != releasesBefore) __builtin_trap();
  if (game.withdrawals.Count() + withdrawn.Count() != withdrawalsBefore) __builtin_trap();
  int remaining = reinforcementsBefore;
  for (auto* node = placements.first; node; node = node->next, --remaining) {
    if (node->value.position < 1 || node->value.position > remaining) __builtin_trap();
  }
  int previous = 0;
  for (auto* node = withdrawn.first; node; node = node->next) {
    if (node->value <= previous || node->value > withdrawalsBefore) __builtin_trap();
    previous = node->value;
  }
  for (auto* node = changed.first; node; node = node->next) {
    if (!game.IsOnMap(node->value.column, node->value.row)) __builtin_trap();
  }
}

void BookLosses(Control& game, Bytes& in) {
  game.AddLosses(AnyItem(game, in.Next(), false), in.Coordinate(), in.Coordinate(),
                 static_cast<int8_t>(in.Next()), in.Next() & 1, in.Next() & 1, in.Next() & 1);
  if (in.Next() % 4 == 0) game.EliminateHexUnits(in.Coordinate(), in.Coordinate());
  SideTotals totals;
  game.optionalRules = in.Next() & 2;
  game.GetSideTotals(totals);
}

void BiasLoss(Control& game, Bytes& in) {
  game.advantage = static_cast<int8_t>(in.Next()) * 3;
  SetRandomSeed(in.Next() * 65537u, true);
  int32_t loss = in.Next();
  const int32_t cap = in.Next();
  const int32_t before = loss;
  game.ApplyLossBias(loss, cap, in.Next() & 1);
  if (loss < 0 || loss > (before > cap ? before : cap)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Control& game = Game();
  game.Reset();
  game.AllocateGrids();
  game.casualties.Clear();
  static_cast<Date&>(game) = kNow;
  Bytes in(data, size);
  SetRandomSeed(in.Next(), false);
  while (in.More()) {
    switch (in.Next() % 4) {
      case 0: AddRecords(game, in); break;
      case 1: StartPhase(game, in); break;
      case 2: BookLosses(game, in); break;
      default: BiasLoss(game, in); break;
    }
  }
  return 0;
}
