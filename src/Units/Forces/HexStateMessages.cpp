// The three message bodies that keep other players' game objects in step:
// the whole state of one hex, the casualty list and the per-nation values.
// A body comes from another machine, so each reader parses all of it before
// it changes anything, and always in the current version's layout (the
// sender writes nothing else, whatever version its battle was loaded from).

#include <array>
#include <cstring>
#include <utility>

#include "Units/Forces/Forces.h"
#include "Units/Forces/ScenarioText.h"

namespace {

struct FortValues {
  DirectionSet sides;
  int32_t strength = 0;
  DirectionSet facing{0};
};

// Everything a hex-state body carries, in body order.
struct HexStateBody {
  List<MapUnit> units;
  std::array<int32_t, 2> spotting{};
  int32_t objectiveOwner = -1;
  uint32_t stateWord = 0;
  std::array<int32_t, kMaxNations> losses{};
  DirectionSet breastworks;
  DirectionSet archerStakes;
  BridgeRecord bridge;
  // Wall, more walls, gate, tower, more towers; only towers carry a facing.
  std::array<FortValues, kFortKindCount> forts;
};

bool CarriesFacing(FortKind kind) { return kind == FortKind::Tower || kind == FortKind::Tower2; }

std::array<const FortStructureGrid*, kFortKindCount> FortGrids(const Forces& game) {
  return {&game.fortWalls, &game.fortWalls2, &game.fortGates, &game.fortTowers, &game.fortTowers2};
}

std::array<FortStructureGrid*, kFortKindCount> FortGrids(Forces& game) {
  return {&game.fortWalls, &game.fortWalls2, &game.fortGates, &game.fortTowers, &game.fortTowers2};
}

bool ParseHexStateUnits(std::istream& in, const OrderOfBattle& orderOfBattle, List<MapUnit>& units) {
  int32_t count = 0;
  if (!(in >> count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    MapUnit unit;
    if (!unit.ReadQuiet(in, orderOfBattle, kScenarioVersion)) return false;
    // A unit whose item the receiver does not know is dropped, as the
    // scenario reader drops it.
    if (unit.item) units.Append(unit);
  }
  return true;
}

bool ParseHexStateBody(std::istream& in, const OrderOfBattle& orderOfBattle, HexStateBody& body) {
  if (!ParseHexStateUnits(in, orderOfBattle, body.units)) return false;
  in >> body.spotting[0] >> body.spotting[1] >> body.objectiveOwner >> body.stateWord;
  for (int n = 0; n < Forces::LossGridCount(); ++n) in >> body.losses[static_cast<std::size_t>(n)];
  body.breastworks.Read(in);
  body.archerStakes.Read(in);
  body.bridge.sides.Read(in);
  in >> body.bridge.strength;
  for (const FortKindInfo& info : kFortKinds) {
    FortValues& fort = body.forts[static_cast<std::size_t>(info.kind)];
    fort.sides.Read(in);
    in >> fort.strength;
    if (CarriesFacing(info.kind)) fort.facing.Read(in);
  }
  return !in.fail();
}

}  // namespace

void Forces::WriteHexState(std::ostream& out, int column, int row) const {
  const Stack& stack = UnitsAt(column, row);
  out << stack.Count();
  for (auto* node = stack.first; node; node = node->next) {
    out << ' ';
    node->value.Write(out, orderOfBattle);
  }
  out << ' ' << spotting[0].At(column, row) << ' ' << spotting[1].At(column, row) << ' '
      << objectives.At(column, row).owner << ' ' << hexState.At(column, row);
  for (int n = 0; n < LossGridCount(); ++n) out << ' ' << lossGrids[static_cast<std::size_t>(n)].At(column, row);
  out << ' ' << breastworks.At(column, row).value << ' ' << archerStakes.At(column, row).value;
  const BridgeRecord& bridge = bridges.At(column, row);
  out << ' ' << bridge.sides.value << ' ' << bridge.strength;
  const auto grids = FortGrids(*this);
  for (const FortKindInfo& info : kFortKinds) {
    const FortRecord& fort = grids[static_cast<std::size_t>(info.kind)]->At(column, row);
    out << ' ' << fort.sides.value << ' ' << fort.strength;
    if (CarriesFacing(info.kind)) out << ' ' << fort.facing.value;
  }
}

// Field for field as WriteHexState, spotting left out; an item counts by
// its record, which names one path.
uint64_t Forces::HexStateDigest(int column, int row) const {
  // Word-wise FNV-1a: a change only has to show, and this runs for every
  // occupied hex at every computer step.
  uint64_t digest = 14695981039346656037ull;
  const auto mix = [&digest](uint64_t value) { digest = (digest ^ value) * 1099511628211ull; };
  const Stack& stack = UnitsAt(column, row);
  mix(static_cast<uint64_t>(stack.Count()));
  for (auto* node = stack.first; node; node = node->next) {
    const MapUnit& unit = node->value;
    mix(reinterpret_cast<uintptr_t>(unit.item));
    mix(unit.facing.value);
    mix(unit.position.value);
    mix(static_cast<uint32_t>(unit.strength));
    mix(static_cast<uint32_t>(unit.fatigue));
    mix(static_cast<uint32_t>(unit.movementSpent));
    mix(static_cast<uint32_t>(unit.counter));
    mix(unit.flags & ~uint32_t{UnitFlags::CommittedToMelee});
    mix(unit.flags2);
    mix(unit.miningDirection.value);
  }
  mix(static_cast<uint32_t>(objectives.At(column, row).owner));
  mix(hexState.At(column, row));
  for (int n = 0; n < LossGridCount(); ++n) mix(static_cast<uint32_t>(lossGrids[static_cast<std::size_t>(n)].At(column, row)));
  mix(breastworks.At(column, row).value);
  mix(archerStakes.At(column, row).value);
  const BridgeRecord& bridge = bridges.At(column, row);
  mix(bridge.sides.value);
  mix(static_cast<uint32_t>(bridge.strength));
  const auto grids = FortGrids(*this);
  for (const FortKindInfo& info : kFortKinds) {
    const FortRecord& fort = grids[static_cast<std::size_t>(info.kind)]->At(column, row);
    mix(fort.sides.value);
    mix(static_cast<uint32_t>(fort.strength));
    if (CarriesFacing(info.kind)) mix(fort.facing.value);
  }
  return digest;
}

bool Forces::ReadHexState(std::istream& in, int column, int row, bool updateSpotting) {
  HexStateBody body;
  if (!IsOnMap(column, row) || !ParseHexStateBody(in, orderOfBattle, body)) return false;
  std::swap(UnitsAt(column, row), body.units);
  if (updateSpotting) {
    for (std::size_t side = 0; side < 2; ++side) spotting[side].At(column, row) = body.spotting[side];
  }
  Objective objective = std::as_const(objectives).At(column, row);
  objective.owner = body.objectiveOwner;
  objectives.Put(column, row, objective);
  hexState.At(column, row) = body.stateWord;
  for (int n = 0; n < LossGridCount(); ++n) {
    SetNationLossAt(n, column, row, body.losses[static_cast<std::size_t>(n)]);
  }
  breastworks.At(column, row) = body.breastworks;
  archerStakes.At(column, row) = body.archerStakes;
  bridges.At(column, row) = body.bridge;
  // Walls and gates keep the facing the receiver has: the body does not carry it.
  const auto grids = FortGrids(*this);
  for (const FortKindInfo& info : kFortKinds) {
    const FortValues& values = body.forts[static_cast<std::size_t>(info.kind)];
    FortStructureGrid& grid = *grids[static_cast<std::size_t>(info.kind)];
    FortRecord fort = std::as_const(grid).At(column, row);
    fort.sides = values.sides;
    fort.strength = values.strength;
    if (CarriesFacing(info.kind)) fort.facing = values.facing;
    grid.Put(column, row, fort);
  }
  // Bridges and structures come with the stacks: the path prices follow.
  NoteBattleChanged();
  return true;
}

bool Forces::ParseHexState(std::istream& in) const {
  HexStateBody body;
  return ParseHexStateBody(in, orderOfBattle, body);
}

void Forces::WriteCasualtyList(std::ostream& out) const {
  out << casualties.Count();
  for (auto* node = casualties.first; node; node = node->next) {
    out << '\n';
    node->value.Write(out, orderOfBattle);
  }
}

bool Forces::ReadCasualtyList(std::istream& in) {
  int32_t count = 0;
  if (!(in >> count)) return false;
  const RecordBounds bounds = CurrentRecordBounds();
  List<CasualtyRecord<MapUnit>> read;
  for (int32_t i = 0; i < count; ++i) {
    CasualtyRecord<MapUnit> record;
    if (!record.Read(in, orderOfBattle, kScenarioVersion, bounds)) return false;
    if (record.unit.item) read.Append(record);
  }
  std::swap(casualties, read);
  return true;
}

void Forces::WriteNationValues(std::ostream& out) const {
  for (int n = 0; n < NationCount(); ++n) out << artilleryAmmo[static_cast<std::size_t>(n)] << ' ';
  WriteLossBlock(out, *this);
}

bool Forces::ReadNationValues(std::istream& in) {
  std::array<int32_t, kMaxNations> ammo = artilleryAmmo;
  for (int n = 0; n < NationCount(); ++n) in >> ammo[static_cast<std::size_t>(n)];
  int32_t savedLosses[kLossClassCount][2];
  int32_t savedPoints[kLossClassCount][2];
  std::memcpy(savedLosses, losses, sizeof losses);
  std::memcpy(savedPoints, lossPoints, sizeof lossPoints);
  if (in.fail() || !ReadLossBlock(in, kScenarioVersion, *this)) {
    std::memcpy(losses, savedLosses, sizeof losses);
    std::memcpy(lossPoints, savedPoints, sizeof lossPoints);
    return false;
  }
  artilleryAmmo = ammo;
  return true;
}
