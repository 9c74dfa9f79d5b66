// The generated unit pictures against their layout: sizes, painted cells,
// counters whose frame tells the sides apart, symbols whose shape tells the
// unit classes apart, and a picture for every number the bundled orders of
// battle use.

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Title.h"
#include "view/ArtLayoutUnits.h"

namespace {

wxImage LoadPictureSheet(const PictureSheetLayout& sheet) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image;
  image.LoadFile(wxString::FromUTF8(std::string(VMK_HOME_DIR) + "/" + sheet.name + ".png"), wxBITMAP_TYPE_PNG);
  return image;
}

const PictureSheetLayout& SheetNamed(const std::string& name) {
  for (const PictureSheetLayout& sheet : PictureSheets()) {
    if (sheet.name == name) return sheet;
  }
  throw std::runtime_error("no sheet " + name);
}

// The square of a cell that its picture fills: top left and size.
struct PictureSquare {
  int left, top, size;
};
PictureSquare SquareOf(const PictureSheetLayout& sheet, int cell) {
  const int margin = PictureMargin(sheet);
  return {cell % sheet.columns * sheet.cellWidth + margin, cell / sheet.columns * sheet.cellHeight + margin,
          sheet.cellWidth - 2 * margin};
}

// Which pixels of a cell's picture are covered (alpha over half), row by row.
std::vector<bool> CoverOf(const wxImage& image, const PictureSheetLayout& sheet, int cell) {
  const PictureSquare square = SquareOf(sheet, cell);
  std::vector<bool> cover;
  for (int y = square.top; y < square.top + square.size; ++y) {
    for (int x = square.left; x < square.left + square.size; ++x) cover.push_back(image.GetAlpha(x, y) > 128);
  }
  return cover;
}

// The share of pixels covered by one shape and not the other, over those covered by either.
double ShapeDistance(const std::vector<bool>& a, const std::vector<bool>& b) {
  int either = 0, one = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    either += a[i] || b[i];
    one += a[i] != b[i];
  }
  return either == 0 ? 0.0 : double(one) / either;
}

// Mean brightness of a counter's frame: the band a twelfth of the picture wide inside its edge.
double FrameBrightness(const wxImage& image, const PictureSheetLayout& sheet, int cell) {
  const PictureSquare square = SquareOf(sheet, cell);
  const int left = square.left, top = square.top;
  const int s = square.size, band = std::max(s / 12, 1);
  double sum = 0;
  int count = 0;
  for (int i = s / 4; i < s * 3 / 4; ++i) {
    for (int d = band / 2; d < band + band / 2 + 1; ++d) {
      for (const auto& [x, y] : {std::pair{left + i, top + d}, std::pair{left + d, top + i}}) {
        sum += (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3.0;
        ++count;
      }
    }
  }
  return sum / count;
}

// The share of pixels that differ clearly between the pictures of two cells.
double PixelDistance(const wxImage& image, const PictureSheetLayout& sheet, int a, int b) {
  const PictureSquare squareA = SquareOf(sheet, a), squareB = SquareOf(sheet, b);
  const int w = squareA.size, h = squareA.size;
  const int ax = squareA.left, ay = squareA.top;
  const int bx = squareB.left, by = squareB.top;
  int differing = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int d = std::abs(image.GetRed(ax + x, ay + y) - image.GetRed(bx + x, by + y)) +
                    std::abs(image.GetGreen(ax + x, ay + y) - image.GetGreen(bx + x, by + y)) +
                    std::abs(image.GetBlue(ax + x, ay + y) - image.GetBlue(bx + x, by + y)) +
                    std::abs(image.GetAlpha(ax + x, ay + y) - image.GetAlpha(bx + x, by + y));
      differing += d > 60;
    }
  }
  return double(differing) / (w * h);
}

bool HasOpaquePixel(const wxImage& image, const PictureSheetLayout& sheet, int cell) {
  if (!image.HasAlpha()) return true;
  const int left = cell % sheet.columns * sheet.cellWidth, top = cell / sheet.columns * sheet.cellHeight;
  for (int y = top; y < top + sheet.cellHeight; ++y) {
    for (int x = left; x < left + sheet.cellWidth; ++x) {
      if (image.GetAlpha(x, y) >= 250) return true;
    }
  }
  return false;
}

TEST(PictureSheets, EverySheetHasItsLayoutSizeAndEveryCellIsPainted) {
  ASSERT_FALSE(PictureSheets().empty());
  for (const PictureSheetLayout& sheet : PictureSheets()) {
    const wxImage image = LoadPictureSheet(sheet);
    ASSERT_TRUE(image.IsOk()) << sheet.name;
    EXPECT_EQ(image.GetWidth(), SheetWidth(sheet)) << sheet.name;
    EXPECT_EQ(image.GetHeight(), SheetHeight(sheet)) << sheet.name;
    // What the map draws goes over the terrain; screens, panel grounds and the tree's images are whole pictures.
    ASSERT_TRUE(sheet.name.rfind("Map/", 0) != 0 || image.HasAlpha()) << sheet.name;
    for (int cell = 0; cell < sheet.columns * sheet.rows; ++cell) {
      ASSERT_TRUE(HasOpaquePixel(image, sheet, cell)) << sheet.name << " cell " << cell;
    }
  }
}

TEST(PictureSheets, TheSidesCountersDifferByFrameAndShape) {
  // Nations 0 and 1 of the game serve the first side, 2 and 3 the second.
  for (const char* name : {"Map/2DSymbols25a", "Map/2DSymbols50b", "Map/2DSymbols100c"}) {
    const PictureSheetLayout& sheet = SheetNamed(name);
    const wxImage image = LoadPictureSheet(sheet);
    for (int first : {0, 1}) {
      for (int second : {2, 3}) {
        const int a = 12 + 4 * first, b = 12 + 4 * second;
        EXPECT_GT(std::abs(FrameBrightness(image, sheet, a) - FrameBrightness(image, sheet, b)), 80)
            << name << " nations " << first << " and " << second;
        EXPECT_GT(ShapeDistance(CoverOf(image, sheet, a), CoverOf(image, sheet, b)), 0.02) << name;
      }
    }
    // A highlighted counter and the unknown-units counter differ from the plain one.
    for (int variant = 1; variant < 4; ++variant) {
      EXPECT_GT(PixelDistance(image, sheet, 12, 12 + variant), 0.05) << name << variant;
    }
  }
}

TEST(PictureSheets, UnitClassesDifferByShapeInEveryStyleAndZoom) {
  EXPECT_EQ(SymbolCellOf(96).what, SymbolClass::Infantry);
  EXPECT_EQ(SymbolCellOf(108).what, SymbolClass::Cavalry);
  EXPECT_EQ(SymbolCellOf(120).what, SymbolClass::Artillery);
  EXPECT_EQ(SymbolCellOf(133).what, SymbolClass::Wagon);
  EXPECT_EQ(SymbolCellOf(317).what, SymbolClass::Leader);
  EXPECT_EQ(SymbolCellOf(612 + 14).nation, 14);
  EXPECT_EQ(SymbolCellOf(12 + 4 * 14 + 3).nation, 14);
  EXPECT_EQ(SymbolCellOf(92).marker, MarkerKind::Routed);
  EXPECT_EQ(SymbolCellOf(134).marker, MarkerKind::Routed);
  EXPECT_EQ(SymbolCellOf(72 + 14).nation, 14);
  EXPECT_EQ(SymbolCellOf(SheetNamed("Map/2DSymbols50a"), 228, {0, false}).what, SymbolClass::Sapper);
  // The classes and kinds (sappers, wagons, ships), and the states a player
  // must tell from them: block, skirmishers, routed.
  const int kClassCells[] = {96, 108, 120, 317, 133, 228, 186, 90, 91, 92};
  for (const PictureSheetLayout& sheet : PictureSheets()) {
    if (sheet.kind != PictureSheetKind::Symbols2D) continue;
    const wxImage image = LoadPictureSheet(sheet);
    for (int a : kClassCells) {
      for (int b : kClassCells) {
        if (a >= b) continue;
        // "NATO" signs share their box, so a tenth of the inked pixels is a clear difference there.
        EXPECT_GT(ShapeDistance(CoverOf(image, sheet, a), CoverOf(image, sheet, b)), sheet.style == 1 ? 0.1 : 0.2)
            << sheet.name << " cells " << a << " and " << b;
      }
    }
    // Horse guns (the fourth class) are guns, not foot.
    EXPECT_GT(ShapeDistance(CoverOf(image, sheet, 288), CoverOf(image, sheet, 96)), sheet.style == 1 ? 0.1 : 0.2)
        << sheet.name;
  }
}

// The field works have pictures of their own wherever the map asks for them:
// abatis and trenches at every 2D zoom, breastworks and archer stakes on the
// "Block" sheets (which the map takes them from whatever the style), a fort's
// outer sides at 2D 200 %. Each kind looks unlike the others.
TEST(PictureSheets, FieldWorksHaveTheirOwnPicturesAtEveryZoom) {
  for (const PictureSheetLayout& sheet : PictureSheets()) {
    if (sheet.kind != PictureSheetKind::Symbols2D) continue;
    const int abatis = sheet.zoomPercent == 25 ? 144 : 168;
    std::vector<std::pair<int, MarkerKind>> works = {{abatis, MarkerKind::Abatis}, {abatis + 12, MarkerKind::Trench}};
    if (sheet.style == 2 && sheet.zoomPercent != 25) {
      works.push_back({324, MarkerKind::Breastwork});
      works.push_back({330, MarkerKind::Stakes});
    }
    if (sheet.zoomPercent == 100) works.push_back({624, MarkerKind::OuterSide});
    const wxImage image = LoadPictureSheet(sheet);
    for (const auto& [first, kind] : works) {
      for (int side = 0; side < 6; ++side) {
        const SymbolCellMeaning m = SymbolCellOf(sheet, first + side, {0, false});
        EXPECT_EQ(m.marker, kind) << sheet.name << " cell " << first + side;
        EXPECT_EQ(m.variant, side) << sheet.name << " cell " << first + side;
      }
      for (const auto& [other, otherKind] : works) {
        if (other <= first) continue;
        EXPECT_GT(ShapeDistance(CoverOf(image, sheet, first), CoverOf(image, sheet, other)), 0.2)
            << sheet.name << " cells " << first << " and " << other;
      }
    }
  }
}

TEST(PictureSheets, GraphicalSheetsHoldFormationPicturesWhereTheOtherStylesHoldGuns) {
  struct Case {
    const char* sheet;
    int cell, titleType;
    SymbolClass what;
    FormationKind formation;
    int facing;
  };
  const Case cases[] = {
      // 2D 100 %: facing, then travel mode; titles of type 1 from 528, their lists' guns on 336.
      {"Map/2DSymbols50a", 336, 0, SymbolClass::Formation, FormationKind::Formed, 0},
      {"Map/2DSymbols50a", 341, 0, SymbolClass::Formation, FormationKind::Formed, 5},
      {"Map/2DSymbols50a", 342, 0, SymbolClass::Formation, FormationKind::Travel, 0},
      {"Map/2DSymbols50a", 347, 3, SymbolClass::Formation, FormationKind::Travel, 5},
      {"Map/2DSymbols50a", 528, 1, SymbolClass::Formation, FormationKind::Formed, 0},
      {"Map/2DSymbols50a", 539, 1, SymbolClass::Formation, FormationKind::Travel, 5},
      {"Map/2DSymbols50a", 528, 0, SymbolClass::Formation, FormationKind::Formed, 0},
      {"Map/2DSymbols50a", 336, 1, SymbolClass::Artillery, FormationKind::Formed, 0},
      {"Map/2DSymbols50a", 120, 0, SymbolClass::Artillery, FormationKind::Formed, 0},
      // 2D 200 %: one run per formation.
      {"Map/2DSymbols100a", 144, 0, SymbolClass::Formation, FormationKind::Extended, 0},
      {"Map/2DSymbols100a", 155, 1, SymbolClass::Formation, FormationKind::Shortened, 5},
      {"Map/2DSymbols100a", 158, 0, SymbolClass::Formation, FormationKind::Line, 2},
      {"Map/2DSymbols100a", 162, 0, SymbolClass::Formation, FormationKind::Travel, 0},
      {"Map/2DSymbols100a", 179, 0, SymbolClass::Formation, FormationKind::Block, 5},
      {"Map/2DSymbols100a", 336, 0, SymbolClass::Artillery, FormationKind::Formed, 0},
      // The other styles and 2D 50 % keep their symbols.
      {"Map/2DSymbols50b", 336, 0, SymbolClass::Artillery, FormationKind::Formed, 0},
      {"Map/2DSymbols50c", 347, 0, SymbolClass::Artillery, FormationKind::Formed, 11},
      {"Map/2DSymbols25a", 336, 0, SymbolClass::Artillery, FormationKind::Formed, 0},
      {"Map/2DSymbols100b", 156, 0, SymbolClass::Marker, FormationKind::Formed, 0},
  };
  for (const Case& c : cases) {
    const SymbolCellMeaning meaning = SymbolCellOf(SheetNamed(c.sheet), c.cell, {c.titleType, false});
    EXPECT_EQ(meaning.what, c.what) << c.sheet << " cell " << c.cell << " title type " << c.titleType;
    if (c.what == SymbolClass::Formation) {
      EXPECT_EQ(meaning.formation, c.formation) << c.sheet << " cell " << c.cell;
    }
    if (c.what != SymbolClass::Marker) {
      EXPECT_EQ(meaning.variant, c.facing) << c.sheet << " cell " << c.cell;
    }
  }
}

TEST(PictureSheets, SheetsShowThePlainOrTheSpecialSymbolsAsTheTitleShowsThem) {
  struct Case {
    const char* sheet;
    int cell, titleType;
    bool special;
    SymbolClass what;
  };
  const Case cases[] = {
      // Plain symbols by trait: guard and light foot, horse, dragoons, guns, the fourth class, ships.
      {"Map/2DSymbols25a", 192, 0, false, SymbolClass::Infantry},
      {"Map/2DSymbols50b", 204, 0, false, SymbolClass::Infantry},
      {"Map/2DSymbols100c", 240, 0, false, SymbolClass::Cavalry},
      {"Map/2DSymbols25b", 275, 0, false, SymbolClass::Cavalry},
      {"Map/2DSymbols50c", 276, 0, false, SymbolClass::Artillery},
      {"Map/2DSymbols25a", 288, 0, false, SymbolClass::FourthClass},
      {"Map/2DSymbols50a", 311, 1, false, SymbolClass::Artillery},
      {"Map/2DSymbols25c", 162, 0, false, SymbolClass::Ship},
      {"Map/2DSymbols50a", 167, 0, false, SymbolClass::Ship},
      {"Map/2DSymbols100b", 191, 0, false, SymbolClass::Ship},
      {"Map/2DSymbols100b", 192, 0, false, SymbolClass::Infantry},
      // Special symbols: in special titles, and in the "NATO" style of titles of type 1.
      {"Map/2DSymbols25a", 192, 1, true, SymbolClass::Cavalry},
      {"Map/2DSymbols50a", 240, 1, true, SymbolClass::Infantry},
      {"Map/2DSymbols50b", 240, 1, false, SymbolClass::Infantry},
      {"Map/2DSymbols50b", 240, 0, false, SymbolClass::Cavalry},
      // Dismounted foot of the "Block" style.
      {"Map/2DSymbols25c", 306, 0, false, SymbolClass::Infantry},
      {"Map/2DSymbols25a", 306, 0, false, SymbolClass::Artillery},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SymbolCellOf(SheetNamed(c.sheet), c.cell, {c.titleType, c.special}).what, c.what)
        << c.sheet << " cell " << c.cell << " title type " << c.titleType << (c.special ? " special" : "");
  }
  // The installed title shows plain symbols: a trait's cell draws as its class's first cell.
  ASSERT_FALSE(IsSpecialTitle());
  for (const PictureSheetLayout& sheet : PictureSheets()) {
    if (sheet.kind != PictureSheetKind::Symbols2D) continue;
    const wxImage image = LoadPictureSheet(sheet);
    for (const auto& [trait, plain] : {std::pair{192, 96}, std::pair{240, 108}, std::pair{264, 108},
                                       std::pair{276, 120}, std::pair{300, 120}}) {
      EXPECT_LT(PixelDistance(image, sheet, trait, plain), 0.01) << sheet.name << " cells " << trait << ", " << plain;
    }
  }
}

// Which pixels of a cell's picture are ink: covered and dark. Unlike the
// cover, this leaves out the light halo that fills the gaps between strokes.
std::vector<bool> InkOf(const wxImage& image, const PictureSheetLayout& sheet, int cell) {
  const PictureSquare square = SquareOf(sheet, cell);
  std::vector<bool> ink;
  for (int y = square.top; y < square.top + square.size; ++y) {
    for (int x = square.left; x < square.left + square.size; ++x) {
      const int brightness = (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
      ink.push_back(image.GetAlpha(x, y) > 128 && brightness < 100);
    }
  }
  return ink;
}

// The share of a cell's picture covered within `radius` units (of 32) of its middle.
double CoverNearMiddle(const wxImage& image, const PictureSheetLayout& sheet, int cell, double radius) {
  const PictureSquare square = SquareOf(sheet, cell);
  const double middle = square.size / 2.0, r = radius * square.size / 32;
  int inside = 0, covered = 0;
  for (int y = 0; y < square.size; ++y) {
    for (int x = 0; x < square.size; ++x) {
      if (std::hypot(x + 0.5 - middle, y + 0.5 - middle) > r) continue;
      ++inside;
      covered += image.GetAlpha(square.left + x, square.top + y) > 128;
    }
  }
  return double(covered) / inside;
}

TEST(PictureSheets, FormationPicturesLeaveTheUnitPictureClearAndTellFacingAndFormation) {
  struct Run {
    const char* sheet;
    int first;
  };
  const Run runs[] = {{"Map/2DSymbols50a", 336}, {"Map/2DSymbols50a", 342}, {"Map/2DSymbols50a", 528},
                      {"Map/2DSymbols50a", 534}, {"Map/2DSymbols100a", 144}, {"Map/2DSymbols100a", 150},
                      {"Map/2DSymbols100a", 156}, {"Map/2DSymbols100a", 162}, {"Map/2DSymbols100a", 174}};
  for (const Run& run : runs) {
    const PictureSheetLayout& sheet = SheetNamed(run.sheet);
    const wxImage image = LoadPictureSheet(sheet);
    for (int facing = 0; facing < 6; ++facing) {
      const int cell = run.first + facing;
      ASSERT_EQ(SymbolCellOf(sheet, cell, {TitleType(), IsSpecialTitle()}).what, SymbolClass::Formation) << run.sheet << " " << cell;
      // The unit picture's middle stays clear; the edge carries little.
      EXPECT_EQ(CoverNearMiddle(image, sheet, cell, 3), 0.0) << run.sheet << " cell " << cell;
      EXPECT_LT(CoverNearMiddle(image, sheet, cell, 16), 0.2) << run.sheet << " cell " << cell;
      for (int other = facing + 1; other < 6; ++other) {
        EXPECT_GT(ShapeDistance(InkOf(image, sheet, cell), InkOf(image, sheet, run.first + other)), 0.5)
            << run.sheet << " facings " << facing << " and " << other << " from " << run.first;
      }
    }
  }
  // The states a player must tell apart, facing the same way.
  const std::pair<const char*, std::vector<int>> apart[] = {{"Map/2DSymbols50a", {336, 342}},
                                                            {"Map/2DSymbols100a", {144, 150, 156, 162, 174}}};
  for (const auto& [name, cells] : apart) {
    const PictureSheetLayout& sheet = SheetNamed(name);
    const wxImage image = LoadPictureSheet(sheet);
    for (int a : cells) {
      for (int b : cells) {
        if (a < b) {
          EXPECT_GT(ShapeDistance(InkOf(image, sheet, a), InkOf(image, sheet, b)), 0.2)
              << name << " cells " << a << " and " << b;
        }
      }
    }
  }
  // Everywhere else cell 336 is a gun facing up, as cell 120 is.
  for (const PictureSheetLayout& sheet : PictureSheets()) {
    if (sheet.kind != PictureSheetKind::Symbols2D || sheet.name == "Map/2DSymbols50a") continue;
    EXPECT_LT(PixelDistance(LoadPictureSheet(sheet), sheet, 120, 336), 0.01) << sheet.name;
  }
}

// The mean colour of a unit picture laid on a counter, over the middle of the picture's square.
std::array<double, 3> MeanOnCounter(const wxImage& counters, const PictureSheetLayout& counterSheet, int counterCell,
                                    const wxImage& pictures, const PictureSheetLayout& pictureSheet,
                                    int pictureCell) {
  const PictureSquare counter = SquareOf(counterSheet, counterCell), picture = SquareOf(pictureSheet, pictureCell);
  const int inset = picture.size / 8;  // the picture leaves the counter's edge clear
  std::array<double, 3> mean{};
  int count = 0;
  for (int y = inset; y < picture.size - inset; ++y) {
    for (int x = inset; x < picture.size - inset; ++x) {
      const int px = picture.left + x, py = picture.top + y, cx = counter.left + x, cy = counter.top + y;
      const double a = pictures.GetAlpha(px, py) / 255.0;
      mean[0] += a * pictures.GetRed(px, py) + (1 - a) * counters.GetRed(cx, cy);
      mean[1] += a * pictures.GetGreen(px, py) + (1 - a) * counters.GetGreen(cx, cy);
      mean[2] += a * pictures.GetBlue(px, py) + (1 - a) * counters.GetBlue(cx, cy);
      ++count;
    }
  }
  for (double& channel : mean) channel /= count;
  return mean;
}

TEST(PictureSheets, TheNationsColourShowsThroughTheUnitPicturesOnTheMap) {
  // Nations 0 and 1 of the game serve the first side, 2 and 3 the second.
  for (const auto& [symbols, units] : {std::pair{"Map/2DSymbols50a", "Map/Units50"},
                                       std::pair{"Map/2DSymbols100a", "Map/Units100"}}) {
    const PictureSheetLayout& counterSheet = SheetNamed(symbols);
    const PictureSheetLayout& pictureSheet = SheetNamed(units);
    const wxImage counters = LoadPictureSheet(counterSheet), pictures = LoadPictureSheet(pictureSheet);
    for (int picture : {0, 1, 2}) {
      for (int first : {0, 1}) {
        for (int second : {2, 3}) {
          const auto a = MeanOnCounter(counters, counterSheet, 12 + 4 * first, pictures, pictureSheet, picture);
          const auto b = MeanOnCounter(counters, counterSheet, 12 + 4 * second, pictures, pictureSheet, picture);
          EXPECT_GT(std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]), 60)
              << units << " picture " << picture << " on nations " << first << " and " << second;
        }
      }
    }
  }
}

// The picture numbers and 3D icon indexes of the bundled orders of battle.
struct UsedPictures {
  int unitPicture = 0, leaderPicture = 0, icon = 0;
};

UsedPictures ScanOrdersOfBattle() {
  UsedPictures used;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VMK_HOME_DIR) + "/OOBs")) {
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
      for (size_t i = 0; i < w.size(); ++i) {
        if (w[i] == "U" && i + 6 < w.size()) {
          used.unitPicture = std::max(used.unitPicture, std::stoi(w[i + 5]));
          used.icon = std::max(used.icon, std::stoi(w[i + 6]));
          break;
        }
        if (w[i] == "L" && i + 3 < w.size()) {
          used.leaderPicture = std::max(used.leaderPicture, std::stoi(w[i + 3]));
          break;
        }
      }
    }
  }
  return used;
}

TEST(PictureSheets, EveryPictureAndIconOfTheBundledOrdersOfBattleHasACell) {
  const UsedPictures used = ScanOrdersOfBattle();
  EXPECT_GT(used.icon, 0);
  for (const char* zoom : {"50", "100"}) {
    const PictureSheetLayout& units = SheetNamed(std::string("Map/Units") + zoom);
    EXPECT_LT(used.unitPicture, units.columns * units.rows);
    const PictureSheetLayout& leaders = SheetNamed(std::string("Map/Leaders") + zoom);
    EXPECT_LT(used.leaderPicture, leaders.columns * leaders.rows);
    const PictureSheetLayout& anon = SheetNamed(std::string("Map/Anon") + zoom);
    EXPECT_GE(anon.columns * anon.rows, 12 * kPictureNations);
    // The largest figure cells an icon reaches: f + 18 icon + 17 (kind 2), f + 6 icon + 11 (the
    // others); leaders (kind 5) have a row per nation instead.
    for (char letter = 'a'; letter <= 'g'; ++letter) {
      const PictureSheetLayout& figures = SheetNamed(std::string("Map/3DUnits") + zoom + letter);
      const int last = letter == 'c'   ? 18 * used.icon + 17
                       : letter == 'f' ? 12 * (kPictureNations - 1) + 11
                                       : 6 * used.icon + 11;
      EXPECT_LT(last, figures.columns * figures.rows) << figures.name;
    }
  }
}

}  // namespace
