// Loading a large map: a generated 400 x 300 battlefield with every layer in
// use, read from memory in its plain and its scrambled file form.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "Base/Map/MapFile.h"

namespace {

// A patterned map is written to a string once, before timing, and each load pass parses that
// string into a new Map, so disk access plays no part. The two load benchmarks share one body and
// differ only in the version number stored in the map before it is written. The write benchmark
// times the opposite direction, with the version a new Map starts with.
constexpr int32_t kColumns = 400;
constexpr int32_t kRows = 300;

Map GeneratedMap() {
  Map map(kColumns, kRows);
  for (int32_t c = 0; c < kColumns; ++c) {
    for (int32_t r = 0; r < kRows; ++r) {
      MapHex& hex = map.Hex(c, r);
      hex.terrain = (c * 7 + r * 13) % kTerrainTypeCount;
      hex.elevationLevel = (c / 10 + r / 15) % 10;
      // Hexes whose column and row add up to a multiple of five get a variant from 0 to 3, the
      // others -1: (3, 2) gets 3, (3, 3) gets -1.
      hex.tileVariant = (c + r) % 5 == 0 ? (c % 4) : -1;
      // The remainder by 64 keeps the mask within six bits, so hex (5, 3) gets mask 15 and row 0
      // gets none.
      hex.SetHexsideFeature(DirectionSet(static_cast<uint32_t>((c * r) % 64)), (c + r) % kHexsideFeatureCount);
    }
  }
  map.MirrorAllHexsides();
  for (int i = 0; i < 200; ++i) {
    MapLabel label;
    // Label 11 lands at x 7.5 (407 % 400 + 0.5) and y 283 (583 % 300).
    label.x = (i * 37) % kColumns + 0.5;
    label.y = (i * 53) % kRows;
    label.text = "Label " + std::to_string(i);
    map.AddLabel(label);
  }
  return map;
}

std::string MapText(int32_t version) {
  Map map = GeneratedMap();
  map.version = version;
  std::ostringstream out;
  WriteMapFile(map, out, "Generated.map");
  return out.str();
}

void LoadMap(benchmark::State& state, int32_t version) {
  const std::string text = MapText(version);
  for (auto _ : state) {
    // Constructing and destroying the map, and copying the text into the stream, count towards the
    // measured time.
    Map map;
    std::istringstream in(text);
    bool loaded = ReadMapFile(map, in, "Generated.map");
    benchmark::DoNotOptimize(loaded);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_LoadPlainMap400x300(benchmark::State& state) { LoadMap(state, kPlainMapVersion); }
void BM_LoadScrambledMap400x300(benchmark::State& state) { LoadMap(state, kScrambledMapVersion); }

void BM_WriteMap400x300(benchmark::State& state) {
  const Map map = GeneratedMap();
  for (auto _ : state) {
    std::ostringstream out;
    WriteMapFile(map, out, "Generated.map");
    benchmark::DoNotOptimize(out);
  }
}

}  // namespace

BENCHMARK(BM_LoadPlainMap400x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScrambledMap400x300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMap400x300)->Unit(benchmark::kMillisecond);
