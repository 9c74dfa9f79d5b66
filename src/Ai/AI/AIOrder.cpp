#include "Ai/AI/AIOrder.h"

#include <array>
#include <cstdlib>
#include <string>

#include "Base/Map/MapFile.h"

namespace {

constexpr std::array<const char*, kAIOrderTypeCount> kTypeCodes = {"DE", "D-", "NO",
                                                                   "A-", "AE", "RE"};

// How an order was made: defaults, the player, the planner's objectives and
// allocations, its frontages, its special steps, scripts and siege attacks.
constexpr std::array<const char*, kAIOrderModeCount> kModeCodes = {
    "UDF", "MAN", "NOO", "ATK", "DEF", "AAT", "ADE", "ATL", "ATR", "ATC", "DRL", "DRR",
    "DRC", "DDL", "DDR", "DDC", "HOC", "FBK", "SCR", "RES", "AGT", "AGA", "DBR", "DGT",
};

// Item paths are dotted indices; nothing near this long names an item, and a
// longer word must not be read as two.
constexpr std::size_t kMaxPathLength = 255;
constexpr int32_t kSectorCount = 8;

// Empty, or a box with its corners in the order of a map's hexes, so that
// scanning it ends.
bool IsSoundArea(const HexBox& area) {
  if (area.IsEmpty()) return true;
  return area.minColumn >= 0 && area.minColumn <= area.maxColumn &&
         area.maxColumn < kMaxMapColumns && area.minRow >= 0 && area.minRow <= area.maxRow &&
         area.maxRow < kMaxMapRows;
}

}  // namespace

const char* OrderTypeCode(int type) {
  return type >= 0 && type < kAIOrderTypeCount ? kTypeCodes[static_cast<std::size_t>(type)] : "??";
}

const char* OrderModeCode(int mode) {
  return mode >= 0 && mode < kAIOrderModeCount ? kModeCodes[static_cast<std::size_t>(mode)] : "??";
}

AIOrder::AIOrder(const Item* organisation, int32_t type, HexCoor destination, const HexBox& area,
                 const MapUnit& leader, HexCoor leaderHex, uint32_t flags, int32_t mode)
    : organisation(organisation),
      type(type),
      destination(destination),
      area(area),
      leader(leader),
      leaderHex(leaderHex),
      sector(SectorOf(area, destination)),
      flags(flags),
      mode(mode) {}

HexCoor AIOrder::Centre() const {
  return HexCoor((area.minColumn + area.maxColumn) / 2, (area.minRow + area.maxRow) / 2);
}

void AIOrder::SetOrder(int32_t newType, int column, int row, int32_t newMode, int32_t newValue) {
  type = newType;
  destination = HexCoor(column, row);
  mode = newMode;
  value = newValue;
  sector = SectorOf(area, destination);
}

void AIOrder::SetLeader(const MapUnit& record, int column, int row) {
  leader = record;
  leaderHex = HexCoor(column, row);
}

int32_t AIOrder::SectorOf(const HexBox& area, HexCoor destination) {
  // 64-bit: a destination read from a file may hold any int.
  const int64_t centreColumn = (int64_t{area.minColumn} + area.maxColumn) / 2;
  const int64_t centreRow = (int64_t{area.minRow} + area.maxRow) / 2;
  const int64_t across = destination.column - centreColumn;
  const int64_t along = destination.row - centreRow;
  int32_t sector = 0;
  if (across > 0) sector += 1;
  if (along > 0) sector += 2;
  if (std::llabs(across) >= std::llabs(along)) sector += 4;
  return sector;
}

void AIOrder::Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const {
  out << orderOfBattle.PathOf(organisation) << ' ' << type << ' ';
  destination.Write(out) << ' ';
  area.Write(out);
  out << ' ';
  leader.Write(out, orderOfBattle);
  out << ' ' << sector << ' ';
  leaderHex.Write(out) << ' ' << flags;
}

bool AIOrder::Read(std::istream& in, const OrderOfBattle& orderOfBattle, int version) {
  std::string path;
  if (!(in >> path)) return false;
  if (path.size() > kMaxPathLength) {
    in.setstate(std::ios::failbit);
    return false;
  }
  AIOrder read;
  read.organisation = orderOfBattle.FindByPath(path.c_str());
  in >> read.type;
  read.destination.Read(in);
  if (!in || !read.area.Read(in)) return false;
  CharString error;
  if (!read.leader.Read(in, orderOfBattle, version, error)) return false;
  in >> read.sector;
  read.leaderHex.Read(in);
  in >> read.flags;
  if (in.fail()) return false;
  if (read.type < 0 || read.type >= kAIOrderTypeCount || read.sector < 0 ||
      read.sector >= kSectorCount || !IsSoundArea(read.area)) {
    in.setstate(std::ios::failbit);
    return false;
  }
  *this = read;
  return true;
}
