// Pixel probes of the 2D unit stacks: each stack is compared, pixel for
// pixel, with the terrain of its hex and the sheet cells the stack must show,
// copied by the test at the places the stack must show them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/Nations.h"
#include "Units/Forces/BattleFile.h"
#include "ViewGameTest.h"
#include "view/ForcesDraw.h"

namespace {

using D = DirectionSet;

constexpr int kKindSymbols = ForcesDraw::kKindSymbols;
constexpr int kKindUnits = ForcesDraw::kKindUnits;
constexpr int kCellsPerRow = ForcesDraw::kCellsPerRow;

// A cell of a sheet, copied at the unit cell size with its top left this far
// from the hex's counter square.
struct ExpectedCell {
  int kind;
  int cell;
  int dx, dy;
  int cellsPerRow = kCellsPerRow;
};

int CounterCell(int nation, int variant = 0) { return 12 + 4 * nation + variant; }

// The part of the window a stack of a hex may cover, and comparisons there.
class StackProbe {
 public:
  StackProbe(ForcesDraw& view, HexCoor hex) : view(view), hex(hex) {
    const int reach = view.UnitCellSize() / 2 + 16;
    const int x = view.HexCenterX(hex.column) - view.ScrollPixelX();
    const int y = view.HexCenterY(hex.column, hex.row) - view.ScrollPixelY();
    rect = {x - reach, y - reach, x + reach, y + reach};
    square = {x - view.UnitCellSize() / 2 - rect.left, y - view.UnitCellSize() / 2 - rect.top};
  }

  // The window as it is drawn now.
  std::unique_ptr<XCSurface> Capture() const {
    view.Redraw();
    auto picture = std::make_unique<XCSurface>(rect.Width(), rect.Height());
    picture->CopyFrom(*view.BackBuffer(), rect, 0, 0);
    return picture;
  }

  // The ground as captured, with the cells copied over it.
  void AddCells(XCSurface& ground, const std::vector<ExpectedCell>& cells) const {
    const int size = view.UnitCellSize();
    for (const ExpectedCell& c : cells) {
      const XCSheet* sheet = view.SelectImage(c.kind);
      ASSERT_NE(sheet, nullptr) << c.kind;
      // Symbols and counters lie at the map cell pitch, pictures at the unit cell size.
      const int pitch = c.kind == kKindSymbols ? view.MapCellPitch() : size;
      ground.CopyCell(*sheet, pitch * (c.cell % c.cellsPerRow), pitch * (c.cell / c.cellsPerRow), size, size,
                      square.x + c.dx, square.y + c.dy);
    }
  }

  static int Differences(const XCSurface& a, const XCSurface& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
      for (int x = 0; x < a.Width(); ++x) count += a.Pixel(x, y) != b.Pixel(x, y);
    }
    return count;
  }

 private:
  ForcesDraw& view;
  HexCoor hex;
  XCRect rect;
  XCPoint square;
};

class UnitStacks : public ViewGameTest<ForcesDraw> {
 protected:
  void SetUp() override {
    OpenGame(24, 16);
    if (!view) return;
    if (view->IsBlinking()) view->ToggleBlink();  // the cursor stays at (0, 0), away from the stacks
    view->unitSymbols = SymbolsNato;
  }

  // Draws the hex empty, lets `place` put its units, draws it again and
  // compares it with the empty hex and the expected cells.
  template <class Place>
  void ExpectStack(HexCoor hex, Place place, const std::vector<ExpectedCell>& cells, const char* what) {
    game->UnitsAt(hex.column, hex.row).Clear();
    StackProbe probe(*view, hex);
    std::unique_ptr<XCSurface> expected = probe.Capture();
    place();
    probe.AddCells(*expected, cells);
    const std::unique_ptr<XCSurface> drawn = probe.Capture();
    EXPECT_EQ(StackProbe::Differences(*drawn, *expected), 0) << what;
  }

  int NationOf(const char* name) const { return Named(name)->nation; }
  int PictureOf(const char* name) const { return Named(name)->picture; }
};

constexpr const char* kSixFoot[] = {"Reyes's Musketeers", "Reyes's Pikemen", "Reyes's Forlorn Hope",
                                    "Keep Guard Musketeers", "Keep Guard Pikemen", "Velt Arquebusiers"};

TEST_F(UnitStacks, SixNonLeadersDrawFourOffsetCountersAndTheTopSymbolOnTheFourth) {
  const int velt = NationOf("Velt Arquebusiers");
  const int alder = NationOf("Reyes's Musketeers");
  ASSERT_NE(velt, alder);
  // From the bottom up: Velt, Keep Guard Pikemen, Keep Guard Musketeers, Forlorn Hope; 2 px steps at 2D 100 %.
  ExpectStack({8, 6}, [&] { for (const char* name : kSixFoot) Put(8, 6, name); },
              {{kKindSymbols, CounterCell(velt), -3, 3},
               {kKindSymbols, CounterCell(alder), -1, 1},
               {kKindSymbols, CounterCell(alder), 1, -1},
               {kKindSymbols, CounterCell(alder), 3, -3},
               {kKindSymbols, 96, 3, -3}},
              "six foot at 2D 100 %");
}

TEST_F(UnitStacks, LeadersOnTopShowTheCommanderOverTheFoot) {
  const int alder = NationOf("Reyes's Musketeers");
  auto place = [&] {
    Put(6, 6, "Reyes's Musketeers", D::DownRight);
    Put(6, 6, "Colonel Amund Reyes");
  };
  ExpectStack({6, 6}, place, {{kKindSymbols, CounterCell(alder), 0, 0}, {kKindSymbols, 98, 0, 0}},
              "leaders under the foot");
  view->SetLeadersOnTop(true);
  // The colonel's counter lies over the foot's, drawn twice (as the lowest
  // leader, then as the top unit); he commands a brigade: 312 + 4.
  ExpectStack({6, 6}, place,
              {{kKindSymbols, CounterCell(alder), 0, 0},
               {kKindSymbols, CounterCell(alder), 2, -2},
               {kKindSymbols, CounterCell(alder), 2, -2},
               {kKindSymbols, 316, 2, -2}},
              "leaders on top");
}

TEST_F(UnitStacks, ARoutedUnitShowsItsPictureUnderTheRoutedMarkAtBothGraphicalZooms) {
  view->unitSymbols = SymbolsGraphical;
  const int alder = NationOf("Reyes's Musketeers");
  const int picture = PictureOf("Reyes's Musketeers");
  for (int zoom : {kZoom2D100, kZoom2D200}) {
    view->SetZoom(zoom, false);
    ExpectStack({7, 5}, [&] { Put(7, 5, "Reyes's Musketeers", D::Down, UnitFlags::Routed); },
                {{kKindSymbols, CounterCell(alder), 0, 0},
                 {kKindUnits, picture, 0, 0, ForcesDraw::kUnitPicturesPerRow},
                 {kKindSymbols, 92, 0, 0}},
                zoom == kZoom2D100 ? "routed at 2D 100 %" : "routed at 2D 200 %");
  }
}

// Corvenne plays under fog of war; Aldermark has spotted its hexes from four
// hexes away: the class shows, not the type, and leaders show no rank.
TEST_F(UnitStacks, AnEnemyStackUnderFogSeenFromFourHexesShowsPlainClassSymbols) {
  game->SetFogOfWar(1, true);
  const int corvenne = NationOf("Vasse's Musketeers");
  // Each watched from four columns away; stacks three rows apart do not overlap.
  const struct {
    const char* name;
    HexCoor hex;
    int symbol;
  } cases[] = {
      {"Sorel's Cuirassiers", {8, 2}, 108},
      {"Vasse's Musketeers", {8, 5}, 96},
      {"Corvenne Great Battery", {8, 8}, 120},
  };
  for (const auto& c : cases) {
    Put(4, c.hex.row, "Reyes's Musketeers");
    ExpectStack(c.hex, [&] {
      Put(c.hex.column, c.hex.row, c.name);
      game->spotting[0].At(c.hex.column, c.hex.row) = 1;
    }, {{kKindSymbols, CounterCell(corvenne), 0, 0}, {kKindSymbols, c.symbol, 0, 0}}, c.name);
  }
  // A hex of leaders alone: no depth, the generic leader (312 + 5).
  ExpectStack({12, 2}, [&] {
    Put(12, 2, "Colonel Remy Vasse");
    game->spotting[0].At(12, 2) = 1;
  }, {{kKindSymbols, CounterCell(corvenne), 1, -1}, {kKindSymbols, CounterCell(corvenne), 1, -1},
      {kKindSymbols, 317, 1, -1}}, "a colonel under fog");
  // Spotted as unknown: the nation's unknown-units counter alone.
  ExpectStack({12, 5}, [&] {
    Put(12, 5, "Vasse's Pikemen");
    game->spotting[0].At(12, 5) = 2;
  }, {{kKindSymbols, CounterCell(corvenne, 3), 0, 0}}, "unknown units");
  // Not spotted: nothing.
  ExpectStack({12, 8}, [&] { Put(12, 8, "Vasse's Pikemen"); }, {}, "hidden units");
  // Within three hexes of an able enemy the type shows: heavy horse.
  Put(14, 11, "Reyes's Musketeers");
  ExpectStack({16, 11}, [&] {
    Put(16, 11, "Sorel's Cuirassiers");
    game->spotting[0].At(16, 11) = 1;
  }, {{kKindSymbols, CounterCell(corvenne), 0, 0}, {kKindSymbols, 240, 0, 0}}, "cuirassiers seen from two hexes");
}

TEST_F(UnitStacks, AHighlightChosenTwiceIsOffAndTheAlternativeColourSwaps) {
  const int alder = NationOf("Reyes's Musketeers");
  auto place = [&] { Put(6, 6, "Reyes's Musketeers", D::Up, UnitFlags::Routed); };
  view->ToggleHighlight(kHighlightRouted);
  ExpectStack({6, 6}, place, {{kKindSymbols, CounterCell(alder, 1), 0, 0}, {kKindSymbols, 92, 0, 0}}, "routed marked");
  view->SetAltHighlight(true);
  ExpectStack({6, 6}, place, {{kKindSymbols, CounterCell(alder, 2), 0, 0}, {kKindSymbols, 92, 0, 0}},
              "alternative colour");
  view->SetAltHighlight(false);
  view->ToggleHighlight(kHighlightRouted);
  EXPECT_EQ(view->highlightMode, kNoHighlight);
  ExpectStack({6, 6}, place, {{kKindSymbols, CounterCell(alder), 0, 0}, {kKindSymbols, 92, 0, 0}}, "chosen twice");
}

TEST_F(UnitStacks, TheDivisionBarShowsTheDivisionsColourUnlessUnderFog) {
  view->SetDivisionColors(true);
  Put(6, 6, "Reyes's Musketeers");
  view->Redraw();
  const int x = view->HexCenterX(6) - view->ScrollPixelX() - view->UnitCellSize() / 2;
  const int y = view->HexCenterY(6, 6) - view->ScrollPixelY() - view->UnitCellSize() / 2;
  // 2D 100 %: 3 x 21 at (5, 5) of the counter.
  const XCColour van = ForcesDraw::DivisionColour(Named("Van Division"));
  EXPECT_EQ(view->BackBuffer()->Pixel(x + 6, y + 15), van);
  EXPECT_EQ(view->BackBuffer()->Pixel(x + 7, y + 25), van);
  game->SetFogOfWar(0, true);
  view->Redraw();
  EXPECT_NE(view->BackBuffer()->Pixel(x + 6, y + 15), van);
}

constexpr int kKindStyleC = ForcesDraw::kKindStyleC;

TEST_F(UnitStacks, BreastworksDrawOneCellPerHexsideAndAbatisVaryWithTheHex) {
  ExpectStack({6, 6}, [&] { game->breastworks.At(6, 6) = D(D::Up | D::DownRight | D::DownLeft); },
              {{kKindStyleC, 324, 0, 0}, {kKindStyleC, 326, 0, 0}, {kKindStyleC, 328, 0, 0}}, "three breastworks");
  // Neighbouring abatis hexes take neighbouring pictures: (column + row) mod 6.
  ExpectStack({8, 6}, [&] { game->hexFlags.At(8, 6) = 1; }, {{kKindSymbols, 168 + 2, 0, 0}}, "abatis at 8, 6");
  ExpectStack({9, 6}, [&] { game->hexFlags.At(9, 6) = 1; }, {{kKindSymbols, 168 + 3, 0, 0}}, "abatis at 9, 6");
  ExpectStack({10, 8}, [&] { game->hexFlags.At(10, 8) = 2; }, {{kKindSymbols, 180 + 0, 0, 0}}, "trench at 10, 8");
  // Markers over the hex: supply source and fired-on mark.
  ExpectStack({4, 4}, [&] { game->supplySources.At(4, 4) = 0; }, {{kKindSymbols, 94, 0, 0}}, "supply source");
  view->SetShowSupplySources(false);
  ExpectStack({4, 4}, [&] { game->supplySources.At(4, 4) = 0; }, {}, "supply sources hidden");
}

TEST_F(UnitStacks, ADestroyedWallShowsTheSecondRowOfItsPicture) {
  const CharString sides[2] = {SideName(0), SideName(1)};
  // The plain title's keep as well as the siege title's walls.
  for (const char* title : {kGameProgramCode, "sab"}) {
    for (int strength : {5, 0}) {
      ASSERT_TRUE(InstallTitle(TitleIndexOf(title)));
      view->LoadUnitImages();
      game->fortWalls.At(6, 6) = FortRecord{};
      StackProbe probe(*view, {6, 6});
      std::unique_ptr<XCSurface> expected = probe.Capture();
      game->fortWalls.At(6, 6) = FortRecord{D(D::Down), D(D::Down), strength};
      const std::unique_ptr<XCSurface> drawn = probe.Capture();
      // Down is column 3; 32 x 32 at 2D 100 %, centred on the hex.
      const XCSheet* wall = view->FortImage(0);
      ASSERT_NE(wall, nullptr);
      const int reach = view->UnitCellSize() / 2 + 16;
      expected->CopyCell(*wall, 3 * 32, strength != 0 ? 0 : 32, 32, 32, reach - 16, reach - 16);
      EXPECT_EQ(StackProbe::Differences(*drawn, *expected), 0) << title << ", strength " << strength;
    }
  }
  InstallTitle(TitleIndexOf(kGameProgramCode));
  SideName(0) = sides[0];
  SideName(1) = sides[1];
}

TEST_F(UnitStacks, AnObjectiveShowsItsMarkerAndItsLabelBoxUnlessObjectivesAreOff) {
  const int alder = NationOf("Reyes's Musketeers");
  Objective& objective = game->objectives.At(6, 6);
  objective.owner = alder;
  objective.type = kSideValuesObjective;
  objective.sideValues[0] = 10;
  objective.sideValues[1] = 20;
  objective.shared = kValuesPerSide;
  view->Redraw();
  const XCRect box = view->LabelBoxOf(6, 6);
  auto count = [&](XCColour colour) {
    int n = 0;
    for (int y = box.top - 2; y < box.bottom + 3; ++y) {
      for (int x = box.left - 2; x < box.right + 3; ++x) {
        n += view->BackBuffer()->Pixel(x - view->ScrollPixelX(), y - view->ScrollPixelY()) == colour;
      }
    }
    return n;
  };
  EXPECT_GT(count(XCRgb(215, 169, 95)), 10);
  EXPECT_GT(count(XCRgb(235, 185, 103)), 10);
  EXPECT_GT(count(XCRgb(0, 0, 0)), 10);  // outline and label text
  view->ToggleObjectives();
  EXPECT_EQ(count(XCRgb(215, 169, 95)), 0);
  EXPECT_EQ(count(XCRgb(235, 185, 103)), 0);
}

TEST_F(UnitStacks, CombatModifierLabelsSkipTerrainOfNoModifier) {
  game->Hex(6, 6).terrain = TerrainClear;
  game->Hex(8, 6).terrain = TerrainForest;
  ASSERT_EQ(game->parameters->TerrainValue(TerrainTable::CombatModifiers, TerrainClear), 0);
  ASSERT_NE(game->parameters->TerrainValue(TerrainTable::CombatModifiers, TerrainForest), 0);
  StackProbe clear(*view, {6, 6}), forest(*view, {8, 6});
  const auto clearBefore = clear.Capture(), forestBefore = forest.Capture();
  view->showCombatModifiers = true;
  EXPECT_EQ(StackProbe::Differences(*clear.Capture(), *clearBefore), 0);
  EXPECT_GT(StackProbe::Differences(*forest.Capture(), *forestBefore), 10);
}

// Counts the line-of-sight questions of the fire range highlight.
class SightCountingGame : public TestGameObject {
 public:
  bool IsInLineOfSight(int fromColumn, int fromRow, int toColumn, int toRow) override {
    ++asked[{toColumn, toRow}];
    return TestGameObject::IsInLineOfSight(fromColumn, fromRow, toColumn, toRow);
  }
  std::map<std::pair<int, int>, int> asked;
};

class FireRangeStacks : public UnitStacks {
 protected:
  std::unique_ptr<TestGameObject> MakeGame() override { return std::make_unique<SightCountingGame>(); }
  SightCountingGame& Counting() { return static_cast<SightCountingGame&>(*game); }
};

TEST_F(FireRangeStacks, TheFireRangeAsksLineOfSightOncePerHexPerRedraw) {
  const int corvenne = NationOf("Vasse's Musketeers");
  Put(6, 8, "Reyes's Musketeers");
  for (const char* name : {"Vasse's Musketeers", "Vasse's Pikemen", "Corvenne Chasseurs"}) Put(6, 6, name);
  game->spotting[0].At(6, 6) = 1;
  view->ShowFireRange(3, 6, 8, D(D::Up));
  EXPECT_EQ((Counting().asked[{6, 6}]), 1);
  Counting().asked.clear();
  // Every counter of the enemy stack takes the first highlight colour.
  ExpectStack({6, 6}, [&] { for (const char* name : {"Vasse's Musketeers", "Vasse's Pikemen", "Corvenne Chasseurs"}) Put(6, 6, name); },
              {{kKindSymbols, CounterCell(corvenne, 1), -2, 2},
               {kKindSymbols, CounterCell(corvenne, 1), 0, 0},
               {kKindSymbols, CounterCell(corvenne, 1), 2, -2},
               {kKindSymbols, 96, 2, -2}},
              "three enemies in range");
  EXPECT_EQ((Counting().asked[{6, 6}]), 1);  // one redraw of the stack: once for its four counters
}

TEST_F(UnitStacks, UnitsOffShowsCellZeroOnOccupiedHexes) {
  view->ToggleUnitsShown();
  ExpectStack({8, 6}, [&] { for (const char* name : kSixFoot) Put(8, 6, name); }, {{kKindSymbols, 0, 0, 0}},
              "units off");
  view->ToggleUnitsShown();
  EXPECT_TRUE(view->unitsShown);
}

// The bundled battle: its fullest hex, drawn as the rules of the stack say.
class BundledStacks : public BundledBattleTest<ForcesDraw> {
 protected:
  void SetUp() override {
    BundledBattleTest<ForcesDraw>::SetUp();
    if (view && view->IsBlinking()) view->ToggleBlink();
  }
};

TEST_F(BundledStacks, TheViewTakesTheBattlesMapNameAndSeason) {
  EXPECT_EQ(std::string(view->mapName.c_str()), battle->mapPath.c_str());
  EXPECT_EQ(view->GetSeason(), battle->season);
  battle->season = SeasonSnow;
  EXPECT_EQ(view->GetSeason(), SeasonSnow);
  battle->season = 9;
  EXPECT_EQ(view->GetSeason(), SeasonNone);
}

// Aldermark's horse: Count Bray (commanding the horse division), Colonel
// Ahlgren (its brigade) and the Border Riders, light horse mounted and facing
// down-left.
TEST_F(BundledStacks, TheHorseDivisionsHexWithLeadersUnderAndOnTop) {
  HexCoor hex{-1, -1};
  for (int column = 0; column < battle->columns; ++column) {
    for (int row = 0; row < battle->rows; ++row) {
      for (const auto* node = battle->UnitsAt(column, row).first; node; node = node->next) {
        if (std::string(node->value.item->name.c_str()) == "Border Riders") hex = {column, row};
      }
    }
  }
  ASSERT_EQ(battle->UnitsAt(hex.column, hex.row).Count(), 3);
  view->unitSymbols = SymbolsNato;
  view->ScrollToHex(hex.column, hex.row, true);
  const int alder = battle->UnitsAt(hex.column, hex.row).first->value.item->nation;
  const struct {
    bool leadersOnTop;
    std::vector<ExpectedCell> cells;
  } cases[] = {
      // Light horse 108, facing down-left + 4, mounted + 6.
      {false, {{kKindSymbols, CounterCell(alder), 0, 0}, {kKindSymbols, 118, 0, 0}}},
      // The division's commander: 312 + 3, over the colonel's counter.
      {true,
       {{kKindSymbols, CounterCell(alder), 0, 0},
        {kKindSymbols, CounterCell(alder), 2, -2},
        {kKindSymbols, CounterCell(alder), 2, -2},
        {kKindSymbols, 315, 2, -2}}},
  };
  // Counters of the hexes around reach into this one's square: they go.
  for (uint32_t d = DirectionSet::Up; d <= DirectionSet::UpLeft; d <<= 1) {
    HexCoor next;
    if (battle->Neighbour(DirectionSet(d), hex.column, hex.row, next)) battle->UnitsAt(next.column, next.row).Clear();
  }
  List<MapUnit> units;
  units.AppendAll(battle->UnitsAt(hex.column, hex.row));
  for (const auto& c : cases) {
    view->leadersOnTop = c.leadersOnTop;
    battle->UnitsAt(hex.column, hex.row).Clear();
    StackProbe probe(*view, hex);
    std::unique_ptr<XCSurface> expected = probe.Capture();
    battle->UnitsAt(hex.column, hex.row).AppendAll(units);
    probe.AddCells(*expected, c.cells);
    EXPECT_EQ(StackProbe::Differences(*probe.Capture(), *expected), 0) << "leaders on top " << c.leadersOnTop;
  }
}

}  // namespace
