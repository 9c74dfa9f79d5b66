#include "Units/Isolation/Isolation.h"

Isolation::Isolation() { MatchGridToMap(); }

Isolation::~Isolation() = default;

bool Isolation::LoadDataFiles(CharString& errorText) {
  isolationGrid.Free();
  const bool loaded = Command::LoadDataFiles(errorText);
  MatchGridToMap();
  return loaded;
}

void Isolation::MatchGridToMap() {
  if (isolationGrid.Columns() != columns || isolationGrid.Rows() != rows) {
    isolationGrid.Allocate(columns, rows, 0);
  }
}

CharString Isolation::IsolationReport(const CharString& report, int, List<HexCoor>&) {
  return report;
}

void Isolation::ClearTrace() { isolationGrid.Fill(0); }

void Isolation::TraceFromSources(int) {}

bool Isolation::IsTraceSource(int, int, int) const { return false; }

bool Isolation::IsTraceable(int, int, int) const { return false; }

bool Isolation::CanTraceAcross(HexCoor, HexCoor, int) const { return false; }

void Isolation::FloodTrace(HexCoor, int) {}

CharString Isolation::CollectIsolated(int, List<HexCoor>&) { return CharString(); }

CharString Isolation::IsolatedUnitsInHex(int, int, int) { return CharString(); }

void Isolation::ClearIsolated(MapUnit&) {}

void Isolation::MarkIsolated(MapUnit&) {}
