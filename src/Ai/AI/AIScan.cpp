/*
 * Moves the computer opponent's scan hex through the area of the current order, or over the whole
 * map. StartAreaScan picks a pattern and a starting corner, and each NextAreaHex takes one step
 * until the walk leaves the area and scanHex becomes a default HexCoor, which marks the end. The
 * map walk uses the same scanHex, so the two walks cannot be interleaved.
 */
#include "Ai/AI/AI.h"

namespace {

// The eight scanning patterns of an order's area. Cases 0-3 walk along the
// columns and move on by rows, cases 4-7 walk along the rows and move on by
// columns; each starts at the corner its two steps lead away from.
struct ScanPattern {
  int columnStep;
  int rowStep;
  bool alongColumns;
};
constexpr ScanPattern kScanPatterns[8] = {
    {+1, +1, true},  {-1, +1, true},  {+1, -1, true},  {-1, -1, true},
    {+1, +1, false}, {-1, +1, false}, {+1, -1, false}, {-1, -1, false},
};
constexpr int kSectorCount = 8;
constexpr int kNoOrderScanCase = 1;

}  // namespace

int AI::ScanCase(const AIOrder& order) {
  const int sector = order.sector & (kSectorCount - 1);
  const bool leaderUnknown = order.leaderHex.column == -1 || order.leaderHex.row == -1;
  if (leaderUnknown || order.leader.Has(UnitFlags::ComputerOpponentMark)) return sector;
  // Adding 4 keeps both steps, and so the starting corner, but swaps the walking axis: sector 6
  // becomes (6 + 4) % 8 = 2, still with steps +1 and -1 but now along the columns.
  return (sector + kSectorCount / 2) % kSectorCount;
}

void AI::StartAreaScan() {
  const AIOrder* order = CurrentOrder();
  if (!order || !order->organisation) {
    scanHex = HexCoor();
    scanCase = kNoOrderScanCase;
    return;
  }
  if (phase == MovementPhase) ScanAreaThreat(*order);
  scanCase = ScanCase(*order);
  const ScanPattern& pattern = kScanPatterns[scanCase];
  const HexBox& area = order->area;
  if (area.IsEmpty()) {
    scanHex = HexCoor();
    return;
  }
  scanHex = HexCoor(pattern.columnStep > 0 ? area.minColumn : area.maxColumn,
                    pattern.rowStep > 0 ? area.minRow : area.maxRow);
}

void AI::NextAreaHex() {
  const AIOrder* order = CurrentOrder();
  if (!order || !scanHex.IsValid() || scanCase < 0 || scanCase >= kSectorCount) {
    scanHex = HexCoor();
    return;
  }
  const ScanPattern& pattern = kScanPatterns[scanCase];
  const HexBox& area = order->area;
  const auto inColumns = [&](int c) { return c >= area.minColumn && c <= area.maxColumn; };
  const auto inRows = [&](int r) { return r >= area.minRow && r <= area.maxRow; };
  const int lineStartColumn = pattern.columnStep > 0 ? area.minColumn : area.maxColumn;
  const int lineStartRow = pattern.rowStep > 0 ? area.minRow : area.maxRow;
  int column = scanHex.column;
  int row = scanHex.row;
  // With columns 2-4, rows 1-2 and case 1 the walk goes (4,1), (3,1), (2,1), (4,2), (3,2), (2,2);
  // row 3 is then outside and ends it.
  if (pattern.alongColumns) {
    column += pattern.columnStep;
    if (!inColumns(column)) {
      column = lineStartColumn;
      row += pattern.rowStep;
    }
  } else {
    row += pattern.rowStep;
    if (!inRows(row)) {
      row = lineStartRow;
      column += pattern.columnStep;
    }
  }
  scanHex = inColumns(column) && inRows(row) ? HexCoor(column, row) : HexCoor();
}

void AI::StartMapScan() { scanHex = HexCoor(0, 0); }

void AI::NextMapHex() {
  if (!scanHex.IsValid()) return;
  int column = scanHex.column + 1;
  int row = scanHex.row;
  if (column >= columns) {
    column = 0;
    ++row;
  }
  scanHex = row < rows ? HexCoor(column, row) : HexCoor();
}

// The same hex at the same game time gives the same seed, so a choice drawn from it can be
// repeated.
uint32_t AI::StepSeed() const {
  return static_cast<uint32_t>(scanHex.column ^ scanHex.row ^ year ^ month ^ day ^ hour ^ minute);
}
