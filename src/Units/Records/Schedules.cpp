/*
 * Reads and writes the fields of the schedule records as blank-separated text. Each Read takes the
 * fields in the order its Write puts them, so the two must change together.
 */
#include "Units/Records/Schedules.h"

#include "Units/Records/RecordItems.h"

bool EntryHex::Read(std::istream& in, const RecordBounds& bounds) {
  hex.Read(in);
  in >> value;
  return in && bounds.IsOnMap(hex);
}

void EntryHex::Write(std::ostream& out) const {
  hex.Write(out) << ' ' << value;
}

bool ReleaseRecord::Read(std::istream& in, const OrderOfBattle& orderOfBattle, int version) {
  date.Read(in);
  in >> chance;
  // The stream is tested first, so no path is looked up after a broken date or chance.
  if (!in || !ReadItemByPath(in, orderOfBattle, organisation)) return false;
  // A version 8 record leaves flags untouched, which is 0 in a fresh record.
  if (version >= kFlagsVersion) in >> flags;
  return in && organisation;
}

void ReleaseRecord::Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const {
  date.Write(out) << ' ' << chance << ' ';
  WriteItemPath(out, orderOfBattle, organisation);
  out << ' ' << flags;
}

bool WithdrawalRecord::Read(std::istream& in, const OrderOfBattle& orderOfBattle) {
  date.Read(in);
  in >> chance;
  return in && ReadItemByPath(in, orderOfBattle, item) && item;
}

void WithdrawalRecord::Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const {
  date.Write(out) << ' ' << chance << ' ';
  WriteItemPath(out, orderOfBattle, item);
}
