#include "view/ForcesDraw.h"

namespace {

// The symbol, counter and marker cell pitch by zoom type.
constexpr int kMapCellPitch[kZoomTypeCount] = {32, 32, 64, 96, 192};

int ValidZoom(int type) { return type >= 0 && type < kZoomTypeCount ? type : kZoom2D100; }

}  // namespace

ForcesDraw::ForcesDraw(const Map* map, Control* game) : MapCopy(map), game(game) {}

ForcesDraw::~ForcesDraw() = default;

const XCSheet* ForcesDraw::SelectImage(int kind) const {
  const int zoom = ValidZoom(zoomType);
  if (Is3D()) {
    const int z = zoom - kZoom3D50;
    if (kind < 0) return symbols3D[z].get();
    if (kind < k3DSheetCount) return units3D[z][kind].get();
    if (kind < 2 * k3DSheetCount) return bases3D[z][kind - k3DSheetCount].get();
    return nullptr;
  }
  const int style = unitSymbols >= 0 && unitSymbols < kSymbolStyleCount ? unitSymbols : SymbolsGraphical;
  if (zoom == kZoom2D50) return symbols2D[style][zoom].get();
  const int pictures = zoom - kZoom2D100;
  switch (kind) {
    case kKindLeaders: return leaderPictures[pictures].get();
    case kKindAnonymous: return anonPictures[pictures].get();
    case kKindUnits: return unitPictures[pictures].get();
    case kKindStyleC: return symbols2D[SymbolsBlock][zoom].get();
    default: return symbols2D[style][zoom].get();
  }
}

int ForcesDraw::UnitCellSize() const { return zoomType == kZoom2D200 || zoomType == kZoom3D100 ? 64 : 32; }

XCPoint ForcesDraw::UnitCellOrigin(int cell, int pitch) {
  return {pitch * (cell % kCellsPerRow), pitch * (cell / kCellsPerRow)};
}

int ForcesDraw::MapCellPitch() const { return kMapCellPitch[ValidZoom(zoomType)]; }

void ForcesDraw::SetZoom(int type, bool keepCentre) {
  HexCoor hex = cursorHex;
  if (keepCentre) {
    hex = {ColumnPosition() + VisibleColumns() / 2, RowPosition() + VisibleRows() / 2};
  }
  SetZoomType(ValidZoom(type), hex.column, hex.row);
}
