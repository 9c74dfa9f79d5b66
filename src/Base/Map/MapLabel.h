#pragma once
// A text placed on the map (a village's name, a river, a wood), positioned in
// column and row units. One label per line in files: x, y, size,
// justification and type, one separating character, then the text.

#include <cstdint>
#include <istream>
#include <ostream>

#include "addons/CharString.h"

struct MapLabel {
  double x = -1;
  double y = -1;
  int32_t size = 0;           // 0..3
  int32_t justification = 0;  // 0 left, 1 centred, 2 right
  int32_t type = 0;           // 0 plain, 1 water, 2 trees
  CharString text;

  // Reads one label line; on a failed read the label is unchanged.
  std::istream& Read(std::istream& in);
  // Writes the line with its line end; positions in their shortest exact form.
  std::ostream& Write(std::ostream& out) const;
};
