#include "Units/MicroPather/PathMemo.h"

#include <algorithm>
#include <cfloat>

#include "Units/MicroPather/SolveResult.h"

namespace micropather {

uint32_t PathMemo::PairHash(uint32_t start, uint32_t end) {
  uint32_t hash = 2166136261u;
  for (uint32_t field : {start, end}) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (field >> shift) & 0xffu;
      hash *= 16777619u;
    }
  }
  return hash;
}

PathMemo::PathMemo(unsigned entryCount, unsigned stateCount)
    : table(entryCount), stateCount(stateCount) {}

void PathMemo::Reset() {
  // Only the stored slots are emptied: a reset costs what was stored.
  for (std::size_t slot : storedSlots) table[slot] = PathMemoEntry();
  storedSlots.clear();
  entries = 0;
  hits = 0;
  misses = 0;
}

// The three-quarters limit keeps an empty slot in every probe run, which is
// what ends the probing.
bool PathMemo::HasRoomFor(std::size_t count) const {
  return (entries + count) * 4 <= table.size() * 3;
}

PathMemoEntry* PathMemo::Slot(unsigned start, unsigned end) {
  if (table.empty()) return nullptr;
  std::size_t index = PairHash(start, end) % table.size();
  while (true) {
    PathMemoEntry& entry = table[index];
    if (entry.Empty() || (entry.start == start && entry.end == end)) return &entry;
    index = (index + 1) % table.size();
  }
}

const PathMemoEntry* PathMemo::Find(unsigned start, unsigned end) {
  const PathMemoEntry* entry = Slot(start, end);
  return entry && !entry->Empty() ? entry : nullptr;
}

// An entry once stored is never replaced: a next state then always holds an
// entry of the same path further on or of an earlier path, so following the
// next states cannot go round in a circle, even where two paths of equal cost
// cross.
void PathMemo::Store(unsigned start, unsigned end, unsigned next, float cost) {
  PathMemoEntry* entry = Slot(start, end);
  if (!entry || !entry->Empty()) return;
  *entry = PathMemoEntry{start, end, next, cost};
  storedSlots.push_back(static_cast<std::size_t>(entry - table.data()));
  ++entries;
}

void PathMemo::Add(const std::vector<unsigned>& path, const StateVector<float>& stepCosts) {
  if (path.size() < 2 || !HasRoomFor(path.size())) return;
  const unsigned end = path.back();
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    Store(path[i], end, path[i + 1], stepCosts[static_cast<unsigned>(i)]);
  }
}

void PathMemo::AddNoSolution(unsigned start, unsigned end) {
  if (HasRoomFor(1)) Store(start, end, 0, FLT_MAX);
}

int PathMemo::Solve(unsigned start, unsigned end, std::vector<unsigned>& path, float& cost) {
  const PathMemoEntry* entry = Find(start, end);
  if (!entry) {
    ++misses;
    return kNotCached;
  }
  ++hits;
  if (entry->cost == FLT_MAX) return kNoSolution;
  path.clear();
  path.push_back(start);
  cost = 0;
  // A chain longer than the graph's states, or than the stored entries,
  // would be going round in a circle: that is a miss, not a hang.
  const unsigned maxSteps = std::min(entries, stateCount);
  for (unsigned steps = 0; entry && entry->cost != FLT_MAX && steps < maxSteps; ++steps) {
    cost += entry->cost;
    path.push_back(entry->next);
    if (entry->next == end) return kSolved;
    entry = Find(entry->next, end);
  }
  // A chain that breaks off or runs into a pair kept as having no path (the
  // graph's costs may change while a caller keeps the cache) is answered as
  // unknown rather than with a partial path.
  path.clear();
  cost = 0;
  --hits;
  ++misses;
  return kNotCached;
}

}  // namespace micropather
