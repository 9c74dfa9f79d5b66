/*
 * Moves items between streams and text paths through the order of battle's lookups.
 */
#include "Units/Records/RecordItems.h"

#include <limits>
#include <string>

bool ReadItemByPath(std::istream& in, const OrderOfBattle& orderOfBattle, Item*& item) {
  std::string path;
  if (!(in >> path)) return false;
  item = orderOfBattle.FindByPath(path.c_str());
  return true;
}

void WriteItemPath(std::ostream& out, const OrderOfBattle& orderOfBattle, const Item* item) {
  out << orderOfBattle.PathOf(item);
}

void SkipRestOfLine(std::istream& in) {
  // The maximum count lifts the length limit, so skipping ends at the line end or the stream's
  // end.
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}
