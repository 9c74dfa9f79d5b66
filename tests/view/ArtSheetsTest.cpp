// The generated pictures against the layout table: sizes, opaque probe
// points, and cells that must be told apart at a glance.

#include <gtest/gtest.h>
#include <wx/image.h>

#include <array>
#include <cmath>
#include <string>

#include "view/ArtLayout.h"

namespace {

// Reads the generated picture sheets from disk and holds them against kImageSets, the table that
// gives cell size, rows and columns. LoadSheet turns a season folder, a set and a size into an
// image; IsUsedCell tells which grid cells must hold a picture. The first test checks sheet sizes
// and one probe pixel in those cells. The second reduces cells to a Look and demands a minimum
// distance between them, while the last works on the road cut tables alone and loads no image. The
// position in this list is the season number, so 2 is Frozen, which the second test relies on.
constexpr const char* kSeasonFolders[5] = {"", "Snow/", "Frozen/", "Autumn/", "Arid/"};

// The PNG handler is registered on the first call and belongs to wxWidgets from then on. A failed
// load is not reported here: the returned image answers false to IsOk.
wxImage LoadSheet(const std::string& folder, ImageSet set, int size) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const std::string path =
      std::string(VMK_HOME_DIR) + "/Map/" + folder + kImageSets[set].name + std::to_string(size) + ".png";
  wxImage image;
  image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
  return image;
}

// The cells a renderer asks for: road patterns 0-62, bridges 0-2, the
// columns and rows of each block.
bool IsUsedCell(ImageSet set, int column, int row) {
  switch (set) {
    case Set2DMain: case Set2DRoads: case Set2DRails: case Set2DPaths: case Set2DFords:
    case Set3DMain: case Set3DRoads: case Set3DRails: case Set3DPaths:
      // The cell number is the road pattern, six to a row. Row 10, column 2 is 62, the last
      // pattern; columns 3 to 5 of that row are unused.
      return row * 6 + column < 63;
    case Set2DHexSides:
      if (row == RowBridge) return column < 3;
      return IsPerDirectionRow(row) ? column < 6 : column < 7;
    case Set3DGround: return row == kRowMarks3D || column < 6;
    case Set3DBlocked: return row == Row3DEmbank || column < 3;
    case Set3DSlopes: return true;
    case Set2DHexEdges: case Set3DHexEdges: return false;  // loose pieces, no grid
    default: return true;
  }
}

// Mean colour and share of opaque pixels of a cell: a simple measure of how it looks.
struct Look {
  double red = 0, green = 0, blue = 0, cover = 0;
  // Sums the differences of the channels. Cover runs from 0 to 1, so it is scaled by 255 to weigh
  // as much as one colour channel: equal colours with covers of 0.5 and 0.4 are 25.5 apart, just
  // over the limit of 25 used below.
  double Distance(const Look& other) const {
    return std::abs(red - other.red) + std::abs(green - other.green) + std::abs(blue - other.blue) +
           255 * std::abs(cover - other.cover);
  }
};

Look LookOf(const wxImage& image, ImageSet set, int size, int column, int row) {
  const ImageSetLayout& layout = kImageSets[set];
  // Layout measures are for size 100, and the product is formed before the division. With a cell
  // width of 25 at size 50, column 3 starts at 37; three cells rounded down to 12 would give 36
  // and drift away from the grid.
  const int left = column * layout.cellWidth * size / 100, top = row * layout.cellHeight * size / 100;
  const int w = layout.cellWidth * size / 100, h = layout.cellHeight * size / 100;
  Look look;
  double weight = 0;
  for (int y = top; y < top + h; ++y) {
    for (int x = left; x < left + w; ++x) {
      // Colours are weighted by alpha so that the hidden colour of transparent pixels does not
      // count. The image must have an alpha channel.
      const double a = image.GetAlpha(x, y) / 255.0;
      look.red += a * image.GetRed(x, y);
      look.green += a * image.GetGreen(x, y);
      look.blue += a * image.GetBlue(x, y);
      weight += a;
    }
  }
  // A fully transparent cell has no weight; it keeps zero colour and zero cover instead of
  // dividing by zero.
  if (weight > 0) look.red /= weight, look.green /= weight, look.blue /= weight;
  look.cover = weight / (w * h);
  return look;
}

TEST(ArtSheets, EverySheetHasItsLayoutSizeAndEveryAskedCellIsOpaqueAtItsProbe) {
  for (int season = 0; season < 5; ++season) {
    for (int set = 0; set < kImageSetCount; ++set) {
      const ImageSetLayout& layout = kImageSets[set];
      // Sets that do not vary by season are looked for in the first folder alone.
      if (season > 0 && !layout.seasonal) continue;
      for (int i = 0; i < SizeCount(ImageSet(set)); ++i) {
        const int size = kSheetSizes[static_cast<size_t>(i)];
        const wxImage image = LoadSheet(kSeasonFolders[season], ImageSet(set), size);
        // Fatal, because the size and pixel reads below need a loaded image.
        ASSERT_TRUE(image.IsOk()) << kSeasonFolders[season] << layout.name << size;
        EXPECT_EQ(image.GetWidth(), SheetWidth(ImageSet(set), size)) << layout.name << size;
        EXPECT_EQ(image.GetHeight(), SheetHeight(ImageSet(set), size)) << layout.name << size;
        ASSERT_TRUE(image.HasAlpha()) << layout.name;
        for (int row = 0; row < layout.rows; ++row) {
          for (int column = 0; column < layout.columns; ++column) {
            if (!IsUsedCell(ImageSet(set), column, row)) continue;
            const MapPoint probe = CellProbe(ImageSet(set), column, row);
            // Cell origin and probe offset are scaled and rounded down separately, the origin just
            // as in LookOf. A probe x of 33 at size 50 adds 16 pixels.
            const int x = column * layout.cellWidth * size / 100 + probe.x * size / 100;
            const int y = row * layout.cellHeight * size / 100 + probe.y * size / 100;
            ASSERT_EQ(image.GetAlpha(x, y), 255)
                << kSeasonFolders[season] << layout.name << size << " cell " << column << "," << row;
          }
        }
      }
    }
  }
}

TEST(ArtSheets, TerrainFeaturesWaysAndSidesDifferAtAGlanceInEverySize) {
  const int kFeatureRows[] = {RowForest2D, RowOrchard2D, RowRough2D, RowMarsh2D, RowField2D,
                              RowVillage2D, RowWater2D, RowShallow2D};
  for (int season = 0; season < 5; ++season) {
    for (int size : kSheetSizes) {
      const wxImage features = LoadSheet(kSeasonFolders[season], Set2DFeatures, size);
      ASSERT_TRUE(features.IsOk());
      for (int a : kFeatureRows) {
        for (int b : kFeatureRows) {
          // Takes each pair once and skips a row against itself: eight distinct rows give 28
          // comparisons.
          if (a >= b) continue;
          // Frozen water and shallow water are both ice.
          if (season == 2 && a == RowWater2D && b == RowShallow2D) continue;
          EXPECT_GT(LookOf(features, Set2DFeatures, size, 0, a).Distance(LookOf(features, Set2DFeatures, size, 0, b)),
                    25)
              << kSeasonFolders[season] << " rows " << a << " and " << b << " at " << size;
        }
      }
    }
  }
  // Pike, road, path and rail on the same pattern.
  const ImageSet ways[] = {Set2DMain, Set2DRoads, Set2DPaths, Set2DRails};
  for (int size : kSheetSizes) {
    for (const ImageSet a : ways) {
      for (const ImageSet b : ways) {
        if (a >= b) continue;
        const Look lookA = LookOf(LoadSheet("", a, size), a, size, 0, 0);
        const Look lookB = LookOf(LoadSheet("", b, size), b, size, 0, 0);
        EXPECT_GT(lookA.Distance(lookB), 25) << kImageSets[a].name << " and " << kImageSets[b].name << size;
      }
    }
  }
}

TEST(ArtSheets, RoadCutTablesOfferOnlyPicturesThatLeaveTheRoadsOpen) {
  // Village pictures 6-11 lie on rows 13 (2D) and 4 (3D), clear of the plain village cells.
  EXPECT_EQ(RowVillageCut2D + (kFirstVillageCutTile + 5) / 6, 13);
  // Both ends of the six pictures must fall on one row. With the first at 6, 6 / 6 and 11 / 6 are
  // both 1.
  EXPECT_EQ(RowVillageCut2D + kFirstVillageCutTile / 6, 13);
  EXPECT_EQ(3 + kFirstVillageCutTile / 6, 4);
  // Every road pattern finds a picture of each kind.
  for (uint8_t pattern : kRoadPatterns) {
    bool forest = false, village = false, orchard = false;
    // A picture fits when its open sides include all sides of the pattern; further open sides do
    // no harm. Pattern 000101 fits 001101 but not 001100.
    for (uint8_t open : kForestCutSides) forest |= (open & pattern) == pattern;
    for (uint8_t open : kVillageCutSides) village |= (open & pattern) == pattern;
    for (uint8_t open : kOrchardCutSides) orchard |= (open & pattern) == pattern;
    // The cast prints the pattern as a number, since a uint8_t would be written as a character.
    EXPECT_TRUE(forest && village && orchard) << int(pattern);
  }
}

}  // namespace
