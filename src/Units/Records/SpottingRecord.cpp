/*
 * Reads and writes one hex's spotting value as text fields.
 */
#include "Units/Records/SpottingRecord.h"

namespace {

constexpr int kSideVersion = 5;

}  // namespace

bool SpottingRecord::Read(std::istream& in, int version, const RecordBounds& bounds) {
  hex.Read(in);
  // Reset so that a reused record keeps no old side when the file names none.
  side = -1;
  if (version >= kSideVersion) in >> side;
  in >> value;
  return in && bounds.IsOnMap(hex);
}

void SpottingRecord::Write(std::ostream& out) const {
  hex.Write(out) << ' ' << side << ' ' << value;
}
