#include "view/MapCopy.h"

#include <string>

namespace {

// The size part of the 2D symbol sheets' names, by zoom type.
constexpr const char* k2DSymbolSizes[] = {"25", "50", "100"};
// The same for the picture sets of 2D 100 % and 200 %, and the 3D sheets.
constexpr const char* kPictureSizes[] = {"50", "100"};

std::string Letter(int i) { return std::string(1, static_cast<char>('a' + i)); }

}  // namespace

MapCopy::MapCopy(const Map* map) : JumpMap(map) {}

MapCopy::~MapCopy() = default;

bool MapCopy::Create(wxWindow* parent, wxWindowID id) {
  if (!MapDraw::Create(parent, id)) return false;
  LoadUnitImages();
  return true;
}

void MapCopy::LoadUnitImages() {
  for (int style = 0; style < kSymbolStyleCount; ++style) {
    for (int zoom = 0; zoom < k2DZoomCount; ++zoom) {
      symbols2D[style][zoom] = LoadImage(std::string("2DSymbols") + k2DSymbolSizes[zoom] + Letter(style), true);
    }
  }
  for (int i = 0; i < 2; ++i) {
    const std::string size = kPictureSizes[i];
    unitPictures[i] = LoadImage("Units" + size, true);
    leaderPictures[i] = LoadImage("Leaders" + size, true);
    anonPictures[i] = LoadImage("Anon" + size, true);
    symbols3D[i] = LoadImage("3DSymbols" + size, true);
    for (int k = 0; k < k3DSheetCount; ++k) {
      units3D[i][k] = LoadImage("3DUnits" + size + Letter(k), true);
      bases3D[i][k] = LoadImage("3DBases" + size + Letter(k), true);
    }
  }
}
