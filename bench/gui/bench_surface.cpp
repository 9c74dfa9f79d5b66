// The drawing surface's cell copies over a 1920 x 1080 picture, as the terrain
// layers will make them: a screen covered with 38 x 32 cells from a sheet,
// opaque, colour-keyed or blended by alpha, and at twice their size; measured
// against one screen-sized copy in the same run. Needs no display.

#include <benchmark/benchmark.h>
#include <wx/image.h>

#include "xmfc/XCSurface.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kCellWidth = 38;
constexpr int kCellHeight = 32;

// Six cells across, fourteen down; a quarter of each cell is the key colour
// (or transparent).
wxImage SheetImage() {
  wxImage image(6 * kCellWidth, 14 * kCellHeight);
  image.SetAlpha();
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const bool clear = (x % kCellWidth) < kCellWidth / 4;
      image.SetRGB(x, y, clear ? 255 : x % 200, clear ? 0 : y % 200, clear ? 255 : 90);
      image.SetAlpha(x, y, clear ? 0 : 200);
    }
  }
  image.SetRGB(0, 0, 255, 0, 255);
  return image;
}

void BM_ScreenCopy(benchmark::State& state) {
  XCSurface source(kWidth, kHeight), target(kWidth, kHeight);
  for (auto _ : state) {
    target.CopyFrom(source, {0, 0, kWidth, kHeight}, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScreenCopy)->Unit(benchmark::kMillisecond);

// Kind 0 opaque, 1 keyed, 2 alpha; doubled: cells drawn at twice their size.
void BM_CellsCoveringTheScreen(benchmark::State& state) {
  const SheetKind kind = static_cast<SheetKind>(state.range(0));
  const bool doubled = state.range(1) != 0;
  const XCSheet sheet(SheetImage(), kind);
  XCSurface surface(kWidth, kHeight);
  surface.PushClip(XCRegion({0, 0, kWidth, kHeight}));
  const int step = doubled ? 2 : 1;
  int64_t cells = 0;
  for (auto _ : state) {
    int variant = 0;
    for (int y = -kCellHeight / 2; y < kHeight; y += kCellHeight * step) {
      for (int x = -kCellWidth / 2; x < kWidth; x += kCellWidth * step) {
        const int sx = (variant % 6) * kCellWidth, sy = (variant / 6 % 14) * kCellHeight;
        if (doubled) surface.CopyCellDoubled(sheet, sx, sy, kCellWidth, kCellHeight, x, y);
        else surface.CopyCell(sheet, sx, sy, kCellWidth, kCellHeight, x, y);
        ++variant;
        ++cells;
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(cells);
}
BENCHMARK(BM_CellsCoveringTheScreen)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"kind", "doubled"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
