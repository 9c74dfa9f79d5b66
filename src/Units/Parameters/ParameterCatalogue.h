#pragma once
// The parameter table as data: for every value its group (a section of the
// *.pdt file and of the parameter report), its label, its kind, its default,
// its bounds and where ParameterData keeps it. The reader, the writer and
// ParameterData::SetDefaults all walk this one list, so a value is declared
// exactly once.

#include <span>
#include <string_view>

#include "Units/Parameters/ParameterIds.h"

class ParameterData;

enum class ParameterKind {
  Text,        // the table's title, the rest of its line
  Integer,     // one int
  Flag,        // one int, 0 or 1
  Real,        // one double
  Time,        // hour and minute, written "HH:MM"
  Ratio,       // numerator and denominator, written "n/d"
  NationRow,   // one int per nation, a column of its group's nation rows
  TableEntry,  // one entry of a terrain table
};

struct ParameterSpec {
  std::string_view group;
  std::string_view label;
  ParameterKind kind;
  int id;            // IntParameter, RealParameter, NationParameter or TerrainTable
  int entry;         // table entry, or the second IntParameter of a Time or Ratio
  double defaultValue;
  double minimum;    // a rule divides by values whose minimum is 1
  double maximum;
  int secondDefault; // minute of a Time, denominator of a Ratio
};

// Every value in file order: groups in the order of the parameter report,
// labels in report order within each group.
std::span<const ParameterSpec> ParameterCatalogue();

// The groups in file order, each once.
std::span<const std::string_view> ParameterGroups();

// The names of the terrain-table entries: terrain types, hexside features,
// "Elevation".
std::string_view TerrainTableEntryName(int entry);

// Pairs of casualty multipliers whose low value may not exceed the high one.
struct RealPair {
  RealParameter low;
  RealParameter high;
};
std::span<const RealPair> OrderedRealPairs();

// Writes the entry's default into the table (for a nation row: every nation).
void ApplyDefault(const ParameterSpec& spec, ParameterData& data);
