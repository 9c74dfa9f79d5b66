#pragma once
// The shapes a fort structure dialog offers for its hex, one table per kind
// of structure, and the two rules between a shape row and a FortRecord: which
// inside button a record opens with, and which inside sides OK stores.
// Kept free of windows so that the rules can be checked as tables.

#include <array>
#include <cstdint>

#include "Units/Records/StructureRecords.h"

namespace cvedit {

// The three inside buttons every fort dialog shares.
inline constexpr int kNoInsideId = 1051;
inline constexpr int kFirstInsideId = 1052;
inline constexpr int kSecondInsideId = 1053;
inline constexpr int kFortShapeCount = 7;  // six shapes and "None", the last row

struct FortShapeRow {
  int radioId;
  const char* label;
  uint32_t direction;        // DirectionSet value; 64 for "None"
  const char* firstText;     // label of 1052; null when the button is hidden
  const char* secondText;    // label of 1053; null when the button is hidden
  uint32_t firstValue;       // inside sides stored for 1052
  uint32_t secondValue;      // inside sides stored for 1053
  bool opensSecond;          // inside sides outside the row open with 1053
  bool storesSecond;         // no inside button checked stores 1053's value
};

struct FortShapeTable {
  FortKind kind;
  int command;
  const char* templateName;
  const char* caption;
  const char* group;
  int strengthId;
  int holdId;
  bool noneChecksNoInside;  // "None" opens with "No Inside" checked too
  std::array<FortShapeRow, kFortShapeCount> rows;
};

// The table of a kind of structure.
const FortShapeTable& FortShapesOf(FortKind kind);
const std::array<FortShapeTable, kFortKindCount>& AllFortShapes();

// The row whose direction equals the record's; -1 for any other direction.
int FortShapeRowOf(const FortShapeTable& table, const FortRecord& record);
// The inside button checked when the dialog opens on the record with that
// row checked; 0 when none is (the row -1 or "None" of the more fort towers).
int InsideButtonOnOpening(const FortShapeTable& table, int row, const FortRecord& record);
// The inside sides OK stores for the checked row and inside button (0: none
// checked). A hidden button that is still checked gives its row's value.
uint32_t InsideSidesOnOk(const FortShapeTable& table, int row, int insideButton);

}  // namespace cvedit
