#pragma once
// The computer opponent's order for one organisation: what it is to do,
// where, the box of hexes its units hold, a snapshot of its commanding
// leader, the rough direction of its march and a few marks. Orders are plain
// values, copied into the per-side lists of AIOrderList; an order points at
// its organisation without owning it.
//
// A saved battle carries each order as one line (Write, Read): the
// organisation's item path, the type, destination, area, leader record,
// sector, leader hex and flags. Value, frontage and mode are not saved.

#include <cstdint>
#include <istream>
#include <ostream>

#include "Base/HexCoor.h"
#include "Units/Forces/MapUnit.h"
#include "Units/MinPath/MinPath.h"

// Order types; the AI scripts use 0 to 4 alike.
enum AIOrderType : int32_t {
  kDefendExtreme = 0,
  kDefend = 1,
  kNoOrder = 2,
  kAttack = 3,
  kAttackExtreme = 4,
  kRetreat = 5,
};
inline constexpr int kAIOrderTypeCount = 6;

// Bits of AIOrder::flags. The two marks belong to the movement layer and are
// cleared whenever the orders are refreshed.
namespace AIOrderFlags {
enum : uint32_t {
  Weakened = 0x1,
  Crossing = 0x2,
  Breach = 0x4,
};
}  // namespace AIOrderFlags

inline constexpr int kAIOrderModeCount = 24;

// The order log's code of a type ("DE", "D-", "NO", "A-", "AE", "RE") and of
// a mode ("UDF" ... "DGT"); "??" for a value outside the table.
const char* OrderTypeCode(int type);
const char* OrderModeCode(int mode);

struct AIOrder {
  // The blank order: no organisation, no order, no hexes, blank leader.
  AIOrder() = default;
  // An order with a fresh sector, no value and no frontage.
  AIOrder(const Item* organisation, int32_t type, HexCoor destination, const HexBox& area,
          const MapUnit& leader, HexCoor leaderHex, uint32_t flags, int32_t mode);

  // The middle of the area (integer halves); (-1, -1) for an empty area.
  HexCoor Centre() const;
  // Stores type, destination, mode and value; the sector follows the
  // destination from the area as it stands.
  void SetOrder(int32_t newType, int column, int row, int32_t newMode, int32_t newValue);
  void SetLeader(const MapUnit& record, int column, int row);
  bool IsWeakened() const { return (flags & AIOrderFlags::Weakened) != 0; }

  static bool IsAttackType(int32_t type) { return type == kAttack || type == kAttackExtreme; }
  static bool IsDefendType(int32_t type) { return type == kDefendExtreme || type == kDefend; }
  // 1 when the destination lies right of the area's centre, 2 when below it,
  // 4 when it lies at least as far across the columns as along the rows.
  static int32_t SectorOf(const HexBox& area, HexCoor destination);

  // The order line, without a line end.
  void Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const;
  // Reads an order line. A path that names nothing gives an order without an
  // organisation, which its list keeps in place. False (the order left as
  // it was) for a failed stream, a path longer than any item path, a type
  // outside 0-5, a sector outside 0-7 or an area no map holds.
  bool Read(std::istream& in, const OrderOfBattle& orderOfBattle, int version);

  const Item* organisation = nullptr;
  int32_t type = kNoOrder;
  HexCoor destination;
  HexBox area;
  MapUnit leader;
  HexCoor leaderHex;
  int32_t sector = 0;
  uint32_t flags = 0;
  int32_t value = 0;  // priority: non-zero orders go first, smallest first
  HexCoor leftEnd;
  HexCoor rightEnd;
  int32_t mode = 0;   // how the order was made (OrderModeCode)
};
