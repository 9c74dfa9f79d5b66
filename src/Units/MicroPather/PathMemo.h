#pragma once
// The cache of solved paths. For every state of a solved path it keeps the
// next state towards the end and the cost of that step, so a later search
// from any state of the path to the same end is answered without searching;
// a pair found to have no path is kept too.

#include <cstdint>
#include <vector>

#include "Units/MicroPather/StateVector.h"

namespace micropather {

struct PathMemoEntry {
  uint32_t start = 0;
  uint32_t end = 0;
  uint32_t next = 0;
  // FLT_MAX: no path from start to end.
  float cost = 0;

  // A (0, 0) pair is never stored, since a search from a state to itself
  // never reaches the cache.
  bool Empty() const { return start == 0 && end == 0; }
};

class PathMemo {
 public:
  // A path never has more steps than the graph has states.
  PathMemo(unsigned entryCount, unsigned stateCount);

  // Forgets every entry and the hit and miss counts.
  void Reset();
  // Keeps a solved path (states start to end) with the cost of each step;
  // nothing is kept when the table would become more than three quarters full.
  void Add(const std::vector<unsigned>& path, const StateVector<float>& stepCosts);
  // Keeps that no path leads from start to end.
  void AddNoSolution(unsigned start, unsigned end);
  // kSolved with the path and its summed cost, kNoSolution, or kNotCached.
  int Solve(unsigned start, unsigned end, std::vector<unsigned>& path, float& cost);

  // The slot hash of a pair: 32-bit FNV-1a over the eight bytes of (start,
  // end), each field least significant byte first, the same on every machine.
  static uint32_t PairHash(uint32_t start, uint32_t end);

  unsigned Entries() const { return entries; }
  unsigned Hits() const { return hits; }
  unsigned Misses() const { return misses; }
  unsigned Size() const { return static_cast<unsigned>(table.size()); }

 private:
  // The stored entry of a pair, or the empty slot where it would go; nullptr
  // only for a table of no slots.
  PathMemoEntry* Slot(unsigned start, unsigned end);
  const PathMemoEntry* Find(unsigned start, unsigned end);
  bool HasRoomFor(std::size_t count) const;
  void Store(unsigned start, unsigned end, unsigned next, float cost);

  std::vector<PathMemoEntry> table;
  // The slots filled since the last reset.
  std::vector<std::size_t> storedSlots;
  unsigned entries = 0;
  unsigned stateCount;
  unsigned hits = 0;
  unsigned misses = 0;
};

}  // namespace micropather
