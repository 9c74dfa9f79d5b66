#pragma once
// How records name items of the order of battle in text: by their dotted
// path ("2.1.3"), "0" for none.

#include <istream>
#include <ostream>

#include "Units/OrderOfBattle/OrderOfBattle.h"

// Reads the path as one word and looks it up; `item` is null when the path
// names nothing. False only for a failed stream.
bool ReadItemByPath(std::istream& in, const OrderOfBattle& orderOfBattle, Item*& item);
void WriteItemPath(std::ostream& out, const OrderOfBattle& orderOfBattle, const Item* item);

// Drops what is left of the current line, its line end included.
void SkipRestOfLine(std::istream& in);
