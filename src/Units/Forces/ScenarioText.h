#pragma once
// Pieces of the scenario text that more than one reader or writer of the
// Forces layer uses: the record sections, the loss block (also a message
// body to other players) and the section codes. Internal to the layer: the
// public entries are Forces::ReadScenario and Forces::WriteScenario.

#include <istream>
#include <ostream>

#include "Units/Forces/MapUnit.h"
#include "Units/Records/RecordBounds.h"

class Forces;

// What every record reader needs besides the stream.
struct RecordContext {
  Forces& game;
  int version;
  UnitReadMode mode;  // NewGame when a new game starts from the file
  RecordBounds bounds;
};

// The code that ends the records, and the largest code a reader knows.
inline constexpr int kEndOfRecords = 0;
inline constexpr int kLastSectionCode = 24;

// Runs the reader of one section code; false for an unknown code and for a
// record its reader refuses (the read-error mark is raised then).
bool ReadScenarioRecord(int code, RecordContext& context, std::istream& in);
// Every record, in the order the scenario text keeps them, then the end code.
void WriteScenarioRecords(const Forces& game, std::ostream& out);

// The ten losses and the ten loss points: header line 14 and the tail of the
// nation-value message. Ships from version 15, points from version 3. False
// when the stream has failed.
bool ReadLossBlock(std::istream& in, int version, Forces& game);
void WriteLossBlock(std::ostream& out, const Forces& game);
