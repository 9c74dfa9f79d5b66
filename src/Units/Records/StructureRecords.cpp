/*
 * Ties each fort kind to its section code and facing versions in one table, and reads and writes
 * bridge and fort records. The readers fill a local record and copy it out only on success, but
 * they read straight into the caller's hex, which may change even when they fail.
 */
#include "Units/Records/StructureRecords.h"

// The rows must keep the order of FortKind, because InfoOf uses the kind as the index.
const FortKindInfo kFortKinds[kFortKindCount] = {
    {FortKind::Wall, 18, 13, 13},
    {FortKind::Wall2, 19, 13, 13},
    {FortKind::Gate, 20, 12, 12},
    {FortKind::Tower, 21, 10, 4},
    {FortKind::Tower2, 22, 10, 4},
};

namespace {

constexpr int32_t kSiegeTitleType = 1;

}  // namespace

const FortKindInfo& InfoOf(FortKind kind) {
  return kFortKinds[static_cast<int>(kind)];
}

bool FortKindOfSection(int sectionCode, FortKind& kind) {
  for (const FortKindInfo& info : kFortKinds) {
    if (info.sectionCode == sectionCode) {
      kind = info.kind;
      return true;
    }
  }
  return false;
}

bool ReadBridgeRecord(std::istream& in, const RecordBounds& bounds, HexCoor& hex, BridgeRecord& bridge) {
  BridgeRecord read;
  hex.Read(in);
  read.sides.Read(in);
  in >> read.strength;
  if (!in || !bounds.IsOnMap(hex)) return false;
  bridge = read;
  return true;
}

void WriteBridgeRecord(std::ostream& out, const HexCoor& hex, const BridgeRecord& bridge) {
  hex.Write(out) << ' ';
  bridge.sides.Write(out) << ' ' << bridge.strength;
}

bool ReadFortRecord(std::istream& in, int version, int32_t titleType, FortKind kind,
                    const RecordBounds& bounds, HexCoor& hex, FortRecord& fort) {
  const FortKindInfo& info = InfoOf(kind);
  // A version 5 tower has facing sides under title type 1 (5 >= 4) but not under another title (5
  // < 10).
  const int facingVersion = titleType == kSiegeTitleType ? info.facingVersionSiegeTitle : info.facingVersion;
  FortRecord read;
  hex.Read(in);
  read.sides.Read(in);
  in >> read.strength;
  if (version >= facingVersion) read.facing.Read(in);
  if (!in || !bounds.IsOnMap(hex)) return false;
  fort = read;
  return true;
}

// Facing is written for every kind, so this text must be read back with a version that expects it.
void WriteFortRecord(std::ostream& out, const HexCoor& hex, const FortRecord& fort) {
  hex.Write(out) << ' ';
  fort.sides.Write(out) << ' ' << fort.strength << ' ';
  fort.facing.Write(out);
}
