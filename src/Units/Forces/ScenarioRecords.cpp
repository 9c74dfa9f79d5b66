// The records of the scenario text, each introduced by its section code.
// Every code's reader sits beside its writer; the writers run in the order
// of kWriteOrder. A record with a hex reads all its fields before the hex
// is checked against the map.

#include <array>
#include <functional>
#include <type_traits>

#include "Base/Title.h"
#include "Units/Forces/Forces.h"
#include "Units/Forces/ScenarioText.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Records/ObjectiveText.h"
#include "Units/Records/RecordItems.h"
#include "Units/Records/SpottingRecord.h"
#include "Units/Records/UnitPlacement.h"
#include "addons/ReadErrorMark.h"

namespace {

// Each number is both the first word of a record's line and the reader's place in kReaders.
// Changing one would make existing texts unreadable and shift the table.
enum SectionCode : int {
  kUnitOnMap = 1,
  kReinforcement = 2,
  kCasualty = 3,
  kRelease = 4,
  kArrivedGroup = 5,
  kHexStateWord = 6,
  kObjective = 7,
  kSpotting = 8,
  kLossesPerNation = 9,
  kBreastworks = 10,
  kBridge = 11,
  kRemovedUnit = 12,
  kEliminatedUnit = 13,
  kAbatisAndTrench = 14,
  kSupplySource = 15,
  kKeptUnit = 16,
  kWithdrawal = 17,
  kFortWall = 18,
  kFortWall2 = 19,
  kFortGate = 20,
  kFortTower = 21,
  kFortTower2 = 22,
  kArcherStakes = 23,
  kLadders = 24,
};

// Since -1 means no source, a supply value of 0 is a real one and is written, unlike the 0 of the
// hex state word or hexFlags.
constexpr int32_t kNoSupplySource = -1;

// Calls `visit(column, row)` for every hex, column by column.
template <typename Visit>
void ForEachHex(const Forces& game, Visit visit) {
  for (int32_t column = 0; column < game.columns; ++column) {
    for (int32_t row = 0; row < game.rows; ++row) visit(column, row);
  }
}

// True means only that the numbers were read. The hex may still lie off the map, so callers test
// the bounds before they index a grid.
bool ReadHex(std::istream& in, HexCoor& hex) { return !hex.Read(in).fail(); }

// One record per entry of a list whose entries write themselves with the
// order of battle.
template <typename Record>
void WriteList(const Forces& game, std::ostream& out, int code, const List<Record>& list) {
  for (auto* node = list.first; node; node = node->next) {
    out << code << ' ';
    node->value.Write(out, game.orderOfBattle);
    out << '\n';
  }
}

// --- Units on the map (1), removed (12), eliminated (13), kept (16) ---

// The item path at the start of a unit record, for the error text: a short
// excerpt, since a damaged file may hold anything there.
CharString UnitPathText(std::istream& in, std::streampos start) {
  constexpr std::size_t kExcerpt = 32;
  // tellg answers -1 on a stream that has already failed, and then there is no place to go back
  // to.
  if (start == std::streampos(-1)) return "";
  // The record may have run into the end of the text or failed. The state is cleared first,
  // because a failed stream would ignore the seek.
  in.clear();
  in.seekg(start);
  std::string path;
  in >> path;
  // A path of 40 characters comes out as its first 32 and three dots.
  if (path.size() > kExcerpt) path = path.substr(0, kExcerpt) + "...";
  return CharString(path);
}

bool ReadUnitOnMap(RecordContext& context, std::istream& in) {
  Forces& game = context.game;
  MapUnit unit;
  CharString error;
  // Noted before the read, which consumes the path that the error text may need later.
  const std::streampos start = in.tellg();
  if (!unit.Read(in, game.orderOfBattle, context.version, error, context.mode)) {
    game.placementErrors = error;
    return false;
  }
  // A unit whose path names no item of the order of battle is damage, not a
  // unit to leave out: the battle would load a unit short without a word.
  if (!unit.item) {
    game.placementErrors = "ID " + UnitPathText(in, start) + " names no unit of the order of battle";
    return false;
  }
  HexCoor hex;
  // The hex follows the unit's fields in the text, so it can be read only now. The bounds test
  // must come before UnitsAt, which is addressed by that hex.
  if (!ReadHex(in, hex) || !context.bounds.IsOnMap(hex)) return false;
  // A unit that PrepareScenarioUnit turns down is left out, but its record still counts as read.
  // The column-of-march flag is program-wide, so it must have its value for this battle before
  // units are read.
  if (PrepareScenarioUnit(unit, ColumnOfMarchActive)) game.UnitsAt(hex.column, hex.row).Append(unit);
  return true;
}

void WriteUnitsOnMap(const Forces& game, std::ostream& out) {
  ForEachHex(game, [&](int32_t column, int32_t row) {
    // Written in list order and appended in the same order on reading, so a stack keeps its
    // sequence through a save and a load.
    for (auto* node = game.UnitsAt(column, row).first; node; node = node->next) {
      out << kUnitOnMap << ' ';
      node->value.Write(out, game.orderOfBattle);
      out << ' ' << column << ' ' << row << '\n';
    }
  });
}

// Shared by the removed and eliminated lists, whose records carry no hex. Unlike a unit on the
// map, one whose path names no item is accepted and kept in the list.
bool ReadUnitInto(RecordContext& context, std::istream& in, List<MapUnit>& list) {
  MapUnit unit;
  if (!unit.ReadQuiet(in, context.game.orderOfBattle, context.version, context.mode)) return false;
  list.Append(unit);
  return true;
}

bool ReadRemovedUnit(RecordContext& context, std::istream& in) {
  return ReadUnitInto(context, in, context.game.removedUnits);
}

bool ReadEliminatedUnit(RecordContext& context, std::istream& in) {
  return ReadUnitInto(context, in, context.game.eliminatedUnits);
}

// Never fails: a unit that does not read costs only its line. Each item
// keeps its latest unit.
bool ReadKeptUnit(RecordContext& context, std::istream& in) {
  Forces& game = context.game;
  MapUnit unit;
  if (!unit.ReadQuiet(in, game.orderOfBattle, context.version, context.mode)) {
    // Only the fail mark is taken off, as skipping needs a working stream; the end and bad marks
    // stay for the caller to see. A path that names an organisation gets here without a failed
    // stream, and the rest of its line must be skipped too.
    in.clear(in.rdstate() & ~std::ios::failbit);
    SkipRestOfLine(in);
    return true;
  }
  // Dropped before the search below, which compares items and would otherwise match null with
  // null.
  if (!unit.item) return true;
  for (auto* node = game.keptUnits.first; node;) {
    // Fetched before the removal, since the node must not be used after it has left the list.
    auto* next = node->next;
    if (node->value.item == unit.item) game.keptUnits.Remove(node);
    node = next;
  }
  game.keptUnits.Append(unit);
  return true;
}

// --- Schedules: reinforcements (2), releases (4), arrived groups (5), withdrawals (17) ---

bool ReadReinforcement(RecordContext& context, std::istream& in) {
  Forces::ScheduledReinforcement record;
  if (!record.Read(in, context.game.orderOfBattle, context.version, context.bounds, context.mode)) {
    return false;
  }
  // An empty group is dropped without failing, so the load goes on with the next record.
  if (!record.group.units.IsEmpty()) context.game.reinforcements.Append(record);
  return true;
}

void WriteReinforcements(const Forces& game, std::ostream& out) {
  for (auto* node = game.reinforcements.first; node; node = node->next) {
    out << kReinforcement << ' ';
    node->value.Write(out, game.orderOfBattle);
    out << '\n';
  }
}

bool ReadRelease(RecordContext& context, std::istream& in) {
  ReleaseRecord record;
  if (!record.Read(in, context.game.orderOfBattle, context.version)) return false;
  context.game.releases.Append(record);
  return true;
}

bool ReadWithdrawal(RecordContext& context, std::istream& in) {
  WithdrawalRecord record;
  if (!record.Read(in, context.game.orderOfBattle)) return false;
  context.game.withdrawals.Append(record);
  return true;
}

bool ReadArrivedGroup(RecordContext& context, std::istream& in) {
  int32_t side = -1;
  Forces::ArrivedGroup group;
  // The side comes first in the text, and the group is tried only if the side was read.
  if (!(in >> side) || !group.Read(in, context.game.orderOfBattle, context.version, context.mode)) {
    return false;
  }
  // A group for any side but 0 or 1 is read in full and then dropped. Side 2, for example, adds
  // nothing but leaves the stream at the end of its record, and the load goes on.
  if (!group.units.IsEmpty() && (side == 0 || side == 1)) {
    context.game.arrived[static_cast<std::size_t>(side)].Append(group);
  }
  return true;
}

void WriteArrivedGroups(const Forces& game, std::ostream& out) {
  for (int side = 0; side < 2; ++side) {
    for (auto* node = game.arrived[static_cast<std::size_t>(side)].first; node; node = node->next) {
      out << kArrivedGroup << ' ' << side << ' ';
      node->value.Write(out, game.orderOfBattle);
      out << '\n';
    }
  }
}

// --- Casualties (3) ---

bool ReadCasualty(RecordContext& context, std::istream& in) {
  CasualtyRecord<MapUnit> record;
  if (!record.Read(in, context.game.orderOfBattle, context.version, context.bounds, context.mode)) {
    return false;
  }
  // The rules look at a casualty's item; one whose item is gone is no casualty.
  if (record.unit.item) context.game.casualties.Append(record);
  return true;
}

void WriteCasualties(const Forces& game, std::ostream& out) {
  WriteList(game, out, kCasualty, game.casualties);
}

// --- Per-hex values: state word (6), breastworks (10), abatis and trench
//     (14), supply source (15), archer stakes (23), ladders (24) ---

template <typename Value>
bool ReadHexValue(RecordContext& context, std::istream& in, HexGrid<Value>& grid) {
  HexCoor hex;
  Value value{};
  // The result is not needed here: once the stream has failed, the value's read fails as well, and
  // the one test below catches both.
  ReadHex(in, hex);
  // Chosen at compile time, because a direction set has its own text form while the other values
  // are plain numbers.
  if constexpr (std::is_same_v<Value, DirectionSet>) {
    value.Read(in);
  } else {
    in >> value;
  }
  if (in.fail() || !context.bounds.IsOnMap(hex)) return false;
  // The value replaces what the hex held, so the last of several records for one hex counts.
  grid.At(hex.column, hex.row) = value;
  return true;
}

template <typename Value, typename Keep>
void WriteHexValues(const Forces& game, std::ostream& out, int code, const HexGrid<Value>& grid, Keep keep) {
  ForEachHex(game, [&](int32_t column, int32_t row) {
    const Value& value = grid.At(column, row);
    // Hexes that `keep` refuses get no line, so on loading they hold whatever the grid had before
    // the records were read.
    if (!keep(value)) return;
    out << code << ' ' << column << ' ' << row << ' ';
    if constexpr (std::is_same_v<Value, DirectionSet>) {
      value.Write(out);
    } else {
      out << value;
    }
    out << '\n';
  });
}

bool ReadHexStateWord(RecordContext& context, std::istream& in) {
  return ReadHexValue(context, in, context.game.hexState);
}
bool ReadBreastworks(RecordContext& context, std::istream& in) {
  return ReadHexValue(context, in, context.game.breastworks);
}
bool ReadAbatisAndTrench(RecordContext& context, std::istream& in) {
  return ReadHexValue(context, in, context.game.hexFlags);
}
bool ReadSupplySource(RecordContext& context, std::istream& in) {
  return ReadHexValue(context, in, context.game.supplySources);
}
bool ReadArcherStakes(RecordContext& context, std::istream& in) {
  return ReadHexValue(context, in, context.game.archerStakes);
}
bool ReadLadders(RecordContext& context, std::istream& in) {
  return ReadHexValue(context, in, context.game.ladders);
}

bool IsNotZero(int32_t value) { return value != 0; }
bool IsNotZeroWord(uint32_t value) { return value != 0; }
// Breastworks and archer stakes are kept by this test, ladders by the IsValid one below; the two
// ask different questions of a direction set.
bool IsNotEmpty(DirectionSet sides) { return !sides.IsEmpty(); }
bool IsNotNone(DirectionSet sides) { return sides.IsValid(); }
bool IsSupplySource(int32_t value) { return value != kNoSupplySource; }

// --- Objectives (7) and spotting (8) ---

void WriteObjectives(const Forces& game, std::ostream& out) {
  ForEachHex(game, [&](int32_t column, int32_t row) {
    const Objective& objective = game.objectives.At(column, row);
    if (objective.owner == -1) return;
    out << kObjective << ' ';
    WriteObjectiveRecord(out, HexCoor(column, row), objective, game.lastTurn);
    out << '\n';
  });
}

void WriteSpotting(const Forces& game, std::ostream& out) {
  ForEachHex(game, [&](int32_t column, int32_t row) {
    // A hex seen by both sides yields two lines, one for each side, and a side whose value is 0
    // yields none.
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t value = game.spotting[static_cast<std::size_t>(side)].At(column, row);
      if (value == 0) continue;
      out << kSpotting << ' ';
      SpottingRecord{HexCoor(column, row), side, value}.Write(out);
      out << '\n';
    }
  });
}

// --- Losses per nation (9) ---

bool ReadLossesPerNation(RecordContext& context, std::istream& in) {
  HexCoor hex;
  ReadHex(in, hex);
  // The values are gathered here first, so a short record or a hex off the map changes no loss
  // grid at all.
  std::array<int32_t, kMaxNations> values{};
  for (int n = 0; n < Forces::LossGridCount(); ++n) in >> values[static_cast<std::size_t>(n)];
  if (in.fail() || !context.bounds.IsOnMap(hex)) return false;
  for (int n = 0; n < Forces::LossGridCount(); ++n) {
    context.game.SetNationLossAt(n, hex.column, hex.row, values[static_cast<std::size_t>(n)]);
  }
  return true;
}

void WriteLossesPerNation(const Forces& game, std::ostream& out) {
  ForEachHex(game, [&](int32_t column, int32_t row) {
    if (!game.HasLossesAtHex(column, row)) return;
    out << kLossesPerNation << ' ' << column << ' ' << row;
    // Zeros are written too, because the reader expects one number per grid. With three grids and
    // a loss of 5 in the second, hex 4, 7 gives "9 4 7 0 5 0".
    for (int n = 0; n < Forces::LossGridCount(); ++n) {
      out << ' ' << game.lossGrids[static_cast<std::size_t>(n)].At(column, row);
    }
    out << '\n';
  });
}

// --- Bridges (11) and fort structures (18 to 22) ---

bool ReadBridge(RecordContext& context, std::istream& in) {
  HexCoor hex;
  BridgeRecord bridge;
  if (!ReadBridgeRecord(in, context.bounds, hex, bridge)) return false;
  context.game.bridges.At(hex.column, hex.row) = bridge;
  return true;
}

void WriteBridges(const Forces& game, std::ostream& out) {
  ForEachHex(game, [&](int32_t column, int32_t row) {
    const BridgeRecord& bridge = game.bridges.At(column, row);
    // A bridge without a valid side counts as none, so its hex gets no line.
    if (!bridge.sides.IsValid()) return;
    out << kBridge << ' ';
    WriteBridgeRecord(out, HexCoor(column, row), bridge);
    out << '\n';
  });
}

// One reader serves all five kinds. The kind tells ReadFortRecord which form to expect and picks
// the grid that receives the result.
template <FortKind kind>
bool ReadFort(RecordContext& context, std::istream& in) {
  HexCoor hex;
  FortRecord fort;
  if (!ReadFortRecord(in, context.version, TitleType(), kind, context.bounds, hex, fort)) return false;
  // Put is used rather than a changeable At, so the sparse grid itself decides whether a record is
  // worth storing.
  context.game.FortGrid(kind).Put(hex.column, hex.row, fort);
  return true;
}

template <FortKind kind>
void WriteForts(const Forces& game, std::ostream& out) {
  const FortStructureGrid& grid = game.FortGrid(kind);
  ForEachHex(game, [&](int32_t column, int32_t row) {
    const FortRecord& fort = grid.At(column, row);
    if (!fort.sides.IsValid()) return;
    // The code comes from the kind's own table and must equal that kind's place in kReaders;
    // otherwise a structure would be read back as another kind or record.
    out << InfoOf(kind).sectionCode << ' ';
    WriteFortRecord(out, HexCoor(column, row), fort);
    out << '\n';
  });
}

// --- The tables: readers by code, writers in file order ---

using RecordReader = bool (*)(RecordContext&, std::istream&);

// Wraps a member of Forces so that it fits the plain function pointer of the table; the version
// and bounds then come from the game, not from the context.
bool ReadObjectiveOfGame(RecordContext& context, std::istream& in) { return context.game.ReadObjective(in); }
bool ReadSpottedOfGame(RecordContext& context, std::istream& in) { return context.game.ReadSpotted(in); }

// Indexed by section code, so the order is fixed: place 11, for instance, must hold ReadBridge.
// Code 0 has no reader, and a new code needs its entry at exactly its own number.
const std::array<RecordReader, kLastSectionCode + 1> kReaders = {
    nullptr,               ReadUnitOnMap,        ReadReinforcement,          ReadCasualty,
    ReadRelease,           ReadArrivedGroup,     ReadHexStateWord,           ReadObjectiveOfGame,
    ReadSpottedOfGame,     ReadLossesPerNation,  ReadBreastworks,            ReadBridge,
    ReadRemovedUnit,       ReadEliminatedUnit,   ReadAbatisAndTrench,        ReadSupplySource,
    ReadKeptUnit,          ReadWithdrawal,       ReadFort<FortKind::Wall>,   ReadFort<FortKind::Wall2>,
    ReadFort<FortKind::Gate>, ReadFort<FortKind::Tower>, ReadFort<FortKind::Tower2>, ReadArcherStakes,
    ReadLadders,
};

using RecordWriter = std::function<void(const Forces&, std::ostream&)>;

// This order, not the code numbers, sets the sequence of the text: archer stakes (23) come before
// bridges (11), and kept units (16) before supply sources (15). Reading does not depend on it for
// choosing a reader, since each record starts with its code.
const RecordWriter kWriteOrder[] = {
    WriteUnitsOnMap,
    WriteReinforcements,
    WriteCasualties,
    [](const Forces& g, std::ostream& o) { WriteList(g, o, kRelease, g.releases); },
    WriteArrivedGroups,
    [](const Forces& g, std::ostream& o) { WriteHexValues(g, o, kHexStateWord, g.hexState, IsNotZeroWord); },
    WriteObjectives,
    WriteSpotting,
    WriteLossesPerNation,
    [](const Forces& g, std::ostream& o) { WriteHexValues(g, o, kBreastworks, g.breastworks, IsNotEmpty); },
    [](const Forces& g, std::ostream& o) { WriteHexValues(g, o, kArcherStakes, g.archerStakes, IsNotEmpty); },
    WriteBridges,
    WriteForts<FortKind::Wall>,
    WriteForts<FortKind::Wall2>,
    WriteForts<FortKind::Gate>,
    WriteForts<FortKind::Tower>,
    WriteForts<FortKind::Tower2>,
    [](const Forces& g, std::ostream& o) { WriteList(g, o, kRemovedUnit, g.removedUnits); },
    [](const Forces& g, std::ostream& o) { WriteList(g, o, kEliminatedUnit, g.eliminatedUnits); },
    [](const Forces& g, std::ostream& o) { WriteList(g, o, kKeptUnit, g.keptUnits); },
    [](const Forces& g, std::ostream& o) { WriteHexValues(g, o, kSupplySource, g.supplySources, IsSupplySource); },
    [](const Forces& g, std::ostream& o) { WriteHexValues(g, o, kAbatisAndTrench, g.hexFlags, IsNotZero); },
    [](const Forces& g, std::ostream& o) { WriteList(g, o, kWithdrawal, g.withdrawals); },
    [](const Forces& g, std::ostream& o) { WriteHexValues(g, o, kLadders, g.ladders, IsNotNone); },
};

}  // namespace

bool ReadScenarioRecord(int code, RecordContext& context, std::istream& in) {
  // The range tests stand first, so the table is never indexed outside its bounds or at its empty
  // place 0. An unknown code and a record that does not read end the same way.
  if (code < kUnitOnMap || code > kLastSectionCode || !kReaders[static_cast<std::size_t>(code)](context, in)) {
    // The mark is program-wide and is only ever set here, so one bad record leaves it standing
    // even if later ones succeed.
    _read_error_mark = true;
    return false;
  }
  return true;
}

void WriteScenarioRecords(const Forces& game, std::ostream& out) {
  for (const RecordWriter& write : kWriteOrder) write(game, out);
  // Written even when no section had anything to say, so the records always end with this line.
  out << kEndOfRecords << '\n';
}

bool Forces::ReadObjective(std::istream& in) {
  HexCoor hex;
  Objective objective;
  const RecordBounds bounds = CurrentRecordBounds();
  if (!ReadObjectiveRecord(in, version, bounds, hex, objective)) return false;
  // Reached only with a complete record, so a failed read leaves the objectives as they were. The
  // new record replaces an earlier one on the same hex.
  objectives.Put(hex.column, hex.row, objective);
  return true;
}

bool Forces::ReadSpotted(std::istream& in) {
  SpottingRecord record;
  if (!record.Read(in, version, CurrentRecordBounds())) return false;
  for (int32_t side = 0; side < 2; ++side) {
    // Each side is asked separately, so one record can change both grids, and a side it does not
    // set keeps its value.
    if (record.SetsSide(side)) spotting[static_cast<std::size_t>(side)].At(record.hex.column, record.hex.row) = record.value;
  }
  return true;
}
