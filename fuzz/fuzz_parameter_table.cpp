// Feeds the parameter-table reader. A table that reads must write back to a
// text that reads again to the same table; one refused must leave the table
// before as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Parameters/ParameterTableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = InstallTitle(TitleIndexOf("vmk"));
  (void)installed;
  ParameterData table;
  table.Reset(NationCount());
  table.SetValue(IntParameter::MaxStacking, 1234);
  std::ostringstream before;
  WriteParameterTable(before, table);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (!ReadParameterTable(in, table)) {
    // Refused: the table before stays, and the text says why.
    std::ostringstream after;
    WriteParameterTable(after, table);
    if (after.str() != before.str() || table.errorText.empty()) abort();
    return 0;
  }

  std::ostringstream first;
  WriteParameterTable(first, table);
  ParameterData again;
  again.Reset(NationCount());
  std::istringstream back(first.str());
  if (!ReadParameterTable(back, again)) abort();
  std::ostringstream second;
  WriteParameterTable(second, again);
  if (second.str() != first.str()) abort();
  return 0;
}
