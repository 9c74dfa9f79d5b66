// MapDraw: the image table, seasons, one cell at every zoom type, and the
// map background of the 3D types.

#include <wx/image.h>

#include <algorithm>
#include <cmath>

#include "addons/Paths.h"
#include "view/MapDraw.h"

namespace {

// Sheets are looked up in the current season's folder first and in the common one second, and land
// in a table indexed by image set and size. A season change empties the table, switches the folder
// and fills it again, in that order. Drawing code passes a cell's place and size in 100 % pixels
// together with its centre on the map; the zoom type then decides which sheet is read and how the
// numbers scale. The 3D background picture stays outside that table and gets its 50 % copy at the
// first paint that needs it.
constexpr const char* kSeasonFolders[5] = {"", "Snow/", "Frozen/", "Autumn/", "Arid/"};

// The map background's columns shrink by the ratio of the column spacings at 3D 50 %.
constexpr double kBackgroundShrinkX = 111.0 / 55.0;
constexpr int kBackgroundShrinkY = 2;

// The file in the season folder, else in "Map/" itself.
std::optional<std::string> FindMapFile(const std::string& seasonFolder, const std::string& fileName) {
  if (!seasonFolder.empty()) {
    if (auto path = LocateGameFile(std::string(kMapImagesFolder) + "/" + seasonFolder + fileName)) return path;
  }
  return LocateGameFile(std::string(kMapImagesFolder) + "/" + fileName);
}

std::shared_ptr<XCSheet> ReadSheet(const std::string& path, bool keyed) {
  return SheetFile::Decode({path, keyed});
}

}  // namespace

// The folder fallback runs for each extension on its own, and a PNG is listed ahead of a BMP. The
// colour key goes to the BMP alone; with neither file found the list stays empty.
SheetFile MapDraw::FindImageIn(const std::string& seasonFolder, const std::string& name, bool colourKey) {
  std::vector<SheetFile::Source> sources;
  if (auto png = FindMapFile(seasonFolder, name + ".png")) sources.push_back({*png, false});
  if (auto bmp = FindMapFile(seasonFolder, name + ".bmp")) sources.push_back({*bmp, colourKey});
  return SheetFile(std::move(sources));
}

std::shared_ptr<XCSheet> MapDraw::LoadImageIn(const std::string& seasonFolder, const std::string& name,
                                              bool colourKey) {
  return FindImageIn(seasonFolder, name, colourKey).Shared();
}

SheetFile MapDraw::LoadImage(const std::string& name, bool colourKey) const {
  return FindImageIn(seasonFolder.c_str(), name, colourKey);
}

void MapDraw::LoadMapImages() {
  for (int set = 0; set < kImageSetCount; ++set) {
    for (int i = 0; i < SizeCount(ImageSet(set)); ++i) {
      // The slot and the number in the file name come from the same i, so kSheetSizes must keep
      // the order in which the drawing code adds 0, 1 or 2 to the first slot.
      const int slot = FirstSlot(ImageSet(set)) + i;
      const std::string name = kImageSets[set].name + std::to_string(kSheetSizes[static_cast<size_t>(i)]);
      images[static_cast<size_t>(slot)] = LoadImage(name, true);
      ++sheetLoads;
    }
  }
}

// The cached terrain was painted from these sheets, so it is dropped along with them.
void MapDraw::FreeMapImages() {
  for (auto& image : images) image = SheetFile();
  InvalidateTerrain();
}

void MapDraw::ReloadSeasonImages() {
  const int season = GetSeason();
  if (season == loadedSeason) return;
  FreeMapImages();
  // Seasons outside 1 to 4 use the common folder, and the bound keeps the index inside the table.
  seasonFolder = season > 0 && season < 5 ? kSeasonFolders[season] : "";
  LoadMapImages();
  loadedSeason = season;
  Redraw();
}

void MapDraw::LoadMapBackground() {
  InvalidateTerrain();
  // Both copies go before the early returns below, so a map without a picture does not keep the
  // last map's background.
  mapBackground.reset();
  mapBackgroundHalf.reset();
  const std::string name = mapName.c_str();
  // "Maps/Brackwater.map" and "Brackwater.map" both name "Maps/Brackwater.bmp".
  const size_t slash = name.find_last_of('/');
  const std::string plain = slash == std::string::npos ? name : name.substr(slash + 1);
  // The last four characters are cut off as the extension; with a shorter name the unsigned
  // subtraction would wrap.
  if (plain.size() < 4) return;
  const std::string file = plain.substr(0, plain.size() - 4) + ".bmp";
  const std::optional<std::string> path = LocateGameFile(std::string(kMapsFolder) + "/" + file);
  if (!path) return;
  mapBackground = ReadSheet(*path, false);
}

// x and y are the cell's centre in zoomed map pixels, while the other numbers are in 100 % pixels.
// At 50 % a 36 by 30 cell at cellX 72 is read as 18 by 15 at 36 and lands 9 left of the centre and
// 7 above it. A missing sheet draws nothing.
void MapDraw::DrawCell(XCSurface& surface, ImageSet set, int x, int y, int width, int height, int cellX,
                       int cellY) {
  const int first = FirstSlot(set);
  switch (zoomType) {
    case kZoom2D50:
    case kZoom3D50: {
      const XCSheet* sheet = Image(first + 1);
      if (!sheet) return;
      const int w = width / 2, h = height / 2;
      surface.CopyCell(*sheet, cellX / 2, cellY / 2, w, h, x - w / 2, y - h / 2);
      return;
    }
    case kZoom2D200: {
      if (const XCSheet* large = kImageSets[set].is2D ? Image(first + 2) : nullptr) {
        const int w = width * 2, h = height * 2;
        surface.CopyCell(*large, cellX * 2, cellY * 2, w, h, x - w / 2, y - h / 2);
        return;
      }
      // No "200" sheet: the "100" cell at twice its size.
      if (const XCSheet* sheet = Image(first)) {
        surface.CopyCellDoubled(*sheet, cellX, cellY, width, height, x - width, y - height);
      }
      return;
    }
    default: {
      const XCSheet* sheet = Image(first);
      if (!sheet) return;
      surface.CopyCell(*sheet, cellX, cellY, width, height, x - width / 2, y - height / 2);
      return;
    }
  }
}

// Follows the sheet choice of DrawCell, so a null here tells the caller that DrawCell would draw
// nothing.
const XCSheet* MapDraw::ZoomImage(ImageSet set) const {
  const int first = FirstSlot(set);
  switch (zoomType) {
    case kZoom2D50:
    case kZoom3D50: return Image(first + 1);
    case kZoom2D200:
      if (const XCSheet* large = kImageSets[set].is2D ? Image(first + 2) : nullptr) return large;
      return Image(first);
    default: return Image(first);
  }
}

const XCSheet* MapDraw::BridgeImage() const {
  switch (zoomType) {
    case kZoom2D50: return Image(FirstSlot(Set2DBridge) + 1);
    case kZoom2D200:
      if (const XCSheet* large = Image(FirstSlot(Set2DBridge) + 2)) return large;
      return Image(FirstSlot(Set2DBridge));
    case kZoom3D50: return Image(FirstSlot(Set3DBridge) + 1);
    case kZoom3D100: return Image(FirstSlot(Set3DBridge));
    default: return Image(FirstSlot(Set2DBridge));
  }
}

int MapDraw::BridgeCellWidth() const {
  switch (zoomType) {
    case kZoom2D50: return 16;
    // Must agree with BridgeImage, which falls back to the 100 % sheet and its 32-pixel cells when
    // there is no large one.
    case kZoom2D200: return Image(FirstSlot(Set2DBridge) + 2) ? 64 : 32;
    case kZoom3D50: return 68;
    case kZoom3D100: return 136;
    default: return 32;
  }
}

int MapDraw::BridgeCellHeight() const {
  switch (zoomType) {
    case kZoom2D50: return 16;
    case kZoom2D200: return Image(FirstSlot(Set2DBridge) + 2) ? 64 : 32;
    case kZoom3D50: return 39;
    case kZoom3D100: return 78;
    default: return 32;
  }
}

int MapDraw::SymbolCellSize() const {
  static constexpr int kSizes[kZoomTypeCount] = {32, 32, 64, 96, 192};
  return kSizes[std::clamp(zoomType, 0, kZoomTypeCount - 1)];
}

// Twelve symbols to a row: n = 14 at size 32 gives x = 64, y = 32.
XCPoint MapDraw::SymbolCell(int n) const {
  const int size = SymbolCellSize();
  return {(n % 12) * size, (n / 12) * size};
}

// Needs mapBackground to be loaded; PaintTerrainLayers tests that before the call.
void MapDraw::DrawMapBackground(XCSurface& surface, const XCRect& mapRect) {
  const XCSheet* picture = mapBackground.get();
  int width = picture->Width(), height = picture->Height();
  if (zoomType == kZoom3D50) {
    if (!mapBackgroundHalf) {
      // Shrunk once, colour on colour, each pixel the nearest of the picture.
      width = static_cast<int>(std::lround(picture->Width() / kBackgroundShrinkX));
      height = picture->Height() / kBackgroundShrinkY;
      wxImage shrunk(std::max(width, 1), std::max(height, 1));
      for (int y = 0; y < height; ++y) {
        const int sy = std::min(static_cast<int>(std::lround(y * double(kBackgroundShrinkY))), picture->Height() - 1);
        const uint32_t* source = picture->Row(sy);
        for (int x = 0; x < width; ++x) {
          const int sx = std::min(static_cast<int>(std::lround(x * kBackgroundShrinkX)), picture->Width() - 1);
          const uint32_t pixel = source[sx];
          shrunk.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        }
      }
      mapBackgroundHalf = std::make_shared<XCSheet>(shrunk, SheetKind::Opaque);
    }
    picture = mapBackgroundHalf.get();
    width = picture->Width();
    height = picture->Height();
  }
  const XCRect& r = mapRect;
  // Picture pixels are map pixels here, so the overlap serves as source and target alike. With a
  // picture 500 wide and a rectangle from 450 to 600, the part up to 500 is copied and the rest is
  // filled black below.
  const int left = std::max(r.left, 0), top = std::max(r.top, 0);
  const int right = std::min(r.right, width), bottom = std::min(r.bottom, height);
  if (left < right && top < bottom) surface.CopyCell(*picture, left, top, right - left, bottom - top, left, top);
  constexpr XCColour kBlack = XCRgb(0, 0, 0);
  if (r.left < 0) surface.FillRect({r.left, r.top, std::min(0, r.right), r.bottom}, kBlack);
  if (r.top < 0) surface.FillRect({r.left, r.top, r.right, std::min(0, r.bottom)}, kBlack);
  if (r.right > width) surface.FillRect({std::max(width, r.left), r.top, r.right, r.bottom}, kBlack);
  if (r.bottom > height) surface.FillRect({r.left, std::max(height, r.top), r.right, r.bottom}, kBlack);
}
