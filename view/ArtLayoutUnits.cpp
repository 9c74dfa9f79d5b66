#include "view/ArtLayoutUnits.h"

#include <array>

namespace {

// A run of twelve symbol cells (facings 0-5, then in travel mode) showing one class.
struct SymbolRun {
  int first;
  SymbolClass what;
};

// The symbol cells the map and the unit lists ask for, plain and special
// tables together. Where two tables name one cell the first run listed wins.
constexpr std::array<SymbolRun, 37> kSymbolRuns = {{
    {96, SymbolClass::Infantry},   {108, SymbolClass::Cavalry},   {120, SymbolClass::Artillery},
    {186, SymbolClass::Ship},      {192, SymbolClass::Cavalry},   {204, SymbolClass::Cavalry},
    {216, SymbolClass::Infantry},  {228, SymbolClass::Infantry},  {240, SymbolClass::Infantry},
    {252, SymbolClass::Infantry},  {264, SymbolClass::Infantry},  {276, SymbolClass::Infantry},
    {288, SymbolClass::Infantry},  {300, SymbolClass::Infantry},  {312, SymbolClass::Artillery},
    {324, SymbolClass::Artillery}, {336, SymbolClass::Artillery}, {348, SymbolClass::Artillery},
    {360, SymbolClass::Artillery}, {372, SymbolClass::Artillery}, {384, SymbolClass::Artillery},
    {396, SymbolClass::Artillery}, {408, SymbolClass::Cavalry},   {420, SymbolClass::Cavalry},
    {432, SymbolClass::Infantry},  {444, SymbolClass::Infantry},  {456, SymbolClass::Infantry},
    {468, SymbolClass::Infantry},  {480, SymbolClass::Infantry},  {492, SymbolClass::Infantry},
    {504, SymbolClass::Infantry},  {516, SymbolClass::Infantry},  {540, SymbolClass::Artillery},
    {552, SymbolClass::Artillery}, {564, SymbolClass::Artillery}, {576, SymbolClass::Artillery},
    {588, SymbolClass::Artillery},
}};

constexpr int kFirstCounterCell = 12;
constexpr int kFirstLeaderCell = 612;

}  // namespace

const Figure3DLayout kFigure3DLayouts[7] = {
    {76, 66, 6, 40, 76, 40, 6, 66},   {100, 102, 12, 20, 170, 90, 6, 66}, {90, 80, 18, 36, 96, 48, 6, 66},
    {160, 114, 6, 40, 98, 48, 6, 66}, {34, 50, 6, 50, 96, 48, 6, 66},     {100, 98, 12, 15, 26, 14, 6, 66},
    {166, 170, 6, 50, 140, 52, 6, 66},
};

SymbolCellMeaning SymbolCellOf(int cell) {
  if (cell >= kFirstCounterCell && cell < kFirstCounterCell + 4 * kPictureNations) {
    const int i = cell - kFirstCounterCell;
    return {SymbolClass::Counter, i / 4, i % 4};
  }
  if (cell >= kFirstLeaderCell && cell < kFirstLeaderCell + kPictureNations) {
    return {SymbolClass::Leader, cell - kFirstLeaderCell, -1};
  }
  if (cell >= 312 && cell < 318) return {SymbolClass::Leader, -1, -1};  // by the organisation's level
  if (cell == 133) return {SymbolClass::Wagon, -1, -1};
  if (cell == 318 || cell == 510) return {SymbolClass::Ship, -1, -1};
  for (const SymbolRun& run : kSymbolRuns) {
    if (cell >= run.first && cell < run.first + 12) return {run.what, -1, cell - run.first};
  }
  return {SymbolClass::Marker, -1, 0};
}

const std::vector<PictureSheetLayout>& PictureSheets() {
  static const std::vector<PictureSheetLayout> sheets = [] {
    std::vector<PictureSheetLayout> list;
    const char styles[3] = {'a', 'b', 'c'};
    const std::array<std::pair<int, int>, 3> zooms2D = {{{25, 32}, {50, 32}, {100, 64}}};
    for (const auto& [percent, pitch] : zooms2D) {
      for (int style = 0; style < 3; ++style) {
        list.push_back({"2DSymbols" + std::to_string(percent) + styles[style], pitch, pitch, kSymbolColumns,
                        kSymbolRows, PictureSheetKind::Symbols2D, style, percent});
      }
    }
    for (int percent : {50, 100}) {
      const int s = percent == 100 ? 64 : 32;
      const std::string zoom = std::to_string(percent);
      list.push_back({"3DSymbols" + zoom, s, s, 12, 40, PictureSheetKind::Symbols3D, 0, percent});
      list.push_back({"Units" + zoom, s, s, 10, 4, PictureSheetKind::UnitPictures, 0, percent});
      list.push_back({"Leaders" + zoom, s, s, 12, 4, PictureSheetKind::Leaders, 0, percent});
      list.push_back({"Anon" + zoom, s, s, 12, kPictureNations, PictureSheetKind::Anon, 0, percent});
      for (int kind = 0; kind < 7; ++kind) {
        const Figure3DLayout& f = kFigure3DLayouts[kind];
        const int scale = percent == 100 ? 1 : 2;
        const std::string letter(1, char('a' + kind));
        list.push_back({"3DUnits" + zoom + letter, f.figureWidth / scale, f.figureHeight / scale, f.figuresPerRow,
                        f.figureRows, PictureSheetKind::Figures3D, kind, percent});
        list.push_back({"3DBases" + zoom + letter, f.baseWidth / scale, f.baseHeight / scale, f.basesPerRow,
                        f.baseRows, PictureSheetKind::Bases3D, kind, percent});
      }
    }
    return list;
  }();
  return sheets;
}
