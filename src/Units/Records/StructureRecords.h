#pragma once
// Bridges and the five kinds of fort structure of a hex, with their records
// of the scenario text (section 11 for bridges, 18 to 22 for fort walls,
// second walls, gates, towers and second towers). Who holds a fort and what
// state its walls are in is asked elsewhere; these are the stored values.

#include <cstdint>
#include <istream>
#include <ostream>

#include "Base/DirectionSet.h"
#include "Base/HexCoor.h"
#include "Units/Records/RecordBounds.h"

struct BridgeRecord {
  DirectionSet sides{DirectionSet::None};  // the bridged hexsides
  int32_t strength = 0;
};

struct FortRecord {
  DirectionSet sides{DirectionSet::None};  // the hexsides the structure stands on
  DirectionSet facing{0};                  // the outward sides
  int32_t strength = 0;                    // what is left of the structure
};

enum class FortKind { Wall, Wall2, Gate, Tower, Tower2 };
constexpr int kFortKindCount = 5;

// A fort kind's section code and the file version from which its records
// carry the facing sides (towers had them early in the siege title).
struct FortKindInfo {
  FortKind kind;
  int sectionCode;
  int facingVersion;
  int facingVersionSiegeTitle;  // under title type 1
};
extern const FortKindInfo kFortKinds[kFortKindCount];

const FortKindInfo& InfoOf(FortKind kind);
// The kind of a section code 18..22; false for any other code.
bool FortKindOfSection(int sectionCode, FortKind& kind);

// "c r sides strength" after the section code; false for a failed stream or
// a hex off the map.
bool ReadBridgeRecord(std::istream& in, const RecordBounds& bounds, HexCoor& hex, BridgeRecord& bridge);
void WriteBridgeRecord(std::ostream& out, const HexCoor& hex, const BridgeRecord& bridge);

// "c r sides strength facing" after the section code; older files lack the
// facing sides (they stay empty). False for a failed stream or a hex off the map.
bool ReadFortRecord(std::istream& in, int version, int32_t titleType, FortKind kind,
                    const RecordBounds& bounds, HexCoor& hex, FortRecord& fort);
void WriteFortRecord(std::ostream& out, const HexCoor& hex, const FortRecord& fort);
