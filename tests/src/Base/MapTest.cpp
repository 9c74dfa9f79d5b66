/*
 * Checks the hex map and its text layers: terrain and height queries, features on hexsides,
 * shifting and resizing, the ordered label list, and the characters that layers are read from and
 * written to. A typical test builds a small map, changes hexes through Hex(), runs an operation on
 * the whole map and reads the result back through the queries. Each hex keeps its own set of
 * sides, so several tests record a side on one hex and look for it on the other. Even columns sit
 * half a hex lower than odd ones, which decides which rows are neighbours.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Base/Map/Map.h"
#include "Base/Map/MapLayers.h"

namespace {

using D = DirectionSet;

// Walks the linked list and copies the texts, so that one comparison covers order, duplicates and
// length together.
std::vector<std::string> LabelTexts(const Map& map) {
  std::vector<std::string> texts;
  for (auto* node = map.labels.first; node; node = node->next) texts.push_back(node->value.text.c_str());
  return texts;
}

MapLabel Label(double x, double y, const char* text, int size = 0) {
  MapLabel label;
  label.x = x;
  label.y = y;
  label.size = size;
  label.text = text;
  return label;
}

TEST(Map, NewMapHoldsDefaultHexes) {
  Map map(3, 2);
  EXPECT_EQ(map.version, 6);
  EXPECT_EQ(map.elevationInterval, 10);
  for (int32_t c = 0; c < 3; ++c) {
    for (int32_t r = 0; r < 2; ++r) {
      EXPECT_EQ(map.Terrain(c, r), TerrainClear);
      // A variant of -1 leaves the choice of tile to the view; a tile layer gives it as 'X'.
      EXPECT_EQ(map.TileVariant(c, r), -1);
      EXPECT_EQ(map.ElevationLevel(c, r), 0);
      EXPECT_TRUE(map.Feature(c, r, FeatureRail).IsEmpty());
    }
  }
  EXPECT_FALSE(map.IsOnMap(3, 0));
  EXPECT_FALSE(map.IsOnMap(0, -1));
  map.Hex(1, 1).elevationLevel = 3;
  map.elevationBase = 5;
  // Height is the base plus level times interval: 5 + 3 * 10 = 35.
  EXPECT_EQ(map.Height(1, 1), 35);
}

// Path and road exclude each other on a side, and so do fence and hedge: setting one removes the
// other from the sides given. The two groups leave each other alone, and an embankment stands
// beside both, so Up ends with road, hedge and embankment together.
TEST(Map, ASideCarriesOneRoadAndOneBarrier) {
  MapHex hex;
  hex.SetHexsideFeature(D(D::Up), FeaturePath);
  hex.SetHexsideFeature(D(D::Up), FeatureFence);
  hex.SetHexsideFeature(D(D::Up | D::Down), FeatureRoad);
  EXPECT_EQ(hex.features[FeaturePath].value, 0u);
  EXPECT_EQ(hex.features[FeatureRoad].value, D::Up | D::Down);
  hex.SetHexsideFeature(D(D::Up), FeatureEmbank);
  hex.SetHexsideFeature(D(D::Up), FeatureHedge);
  EXPECT_EQ(hex.features[FeatureRoad].value, D::Up | D::Down);
  EXPECT_EQ(hex.features[FeatureFence].value, 0u);
  EXPECT_EQ(hex.features[FeatureHedge].value, D::Up);
  EXPECT_EQ(hex.features[FeatureEmbank].value, D::Up);
  hex.ClearHexsideFeature(D(D::Down), FeatureRoad);
  EXPECT_EQ(hex.features[FeatureRoad].value, D::Up);
}

// Walls and roads belong to the side itself and must show on both hexes; embankments and forts
// stay with the hex that has them. Column 0 is even, so down-right of (0,0) is one row lower, at
// (1,1), where the same side is UpLeft. Up-left of (2,1) keeps its row and reaches (1,1) too.
TEST(Map, MirroringCopiesSharedFeaturesOnly) {
  Map map(3, 3);
  map.Hex(0, 0).SetHexsideFeature(D(D::DownRight), FeatureWall);
  map.Hex(0, 0).SetHexsideFeature(D(D::DownRight), FeatureEmbank);
  map.Hex(2, 1).SetHexsideFeature(D(D::Up), FeatureFort);
  map.Hex(2, 1).SetHexsideFeature(D(D::UpLeft), FeatureRoad);
  map.MirrorAllHexsides();
  EXPECT_EQ(map.Feature(1, 1, FeatureWall).value, D::UpLeft);
  EXPECT_TRUE(map.Feature(1, 1, FeatureEmbank).IsEmpty());
  EXPECT_TRUE(map.Feature(2, 0, FeatureFort).IsEmpty());
  EXPECT_EQ(map.Feature(1, 1, FeatureRoad).value, D::DownRight);
}

// An odd column shift would swap the half-hex offset of the columns and so change which hexes are
// neighbours. Shift therefore rounds it away from zero to an even number: -3 takes (5,2) to (1,2),
// and 3 with one row takes that on to (5,3).
TEST(Map, ShiftKeepsColumnParity) {
  Map map(8, 4);
  map.Hex(5, 2).terrain = TerrainForest;
  map.Hex(4, 1).terrain = TerrainVillage;
  map.AddLabel(Label(5.5, 2, "kept"));
  // Labels move by the same rounded amount: x 2 becomes -2, off the map, and the label is dropped,
  // while 5.5 becomes 1.5.
  map.AddLabel(Label(2, 2, "gone"));
  map.Shift(-3, 0);
  EXPECT_EQ(map.Terrain(1, 2), TerrainForest) << "-3 becomes -4";
  EXPECT_EQ(map.Terrain(0, 1), TerrainVillage);
  // The source for this hex would be column 9, off the map, so it is filled with clear terrain.
  EXPECT_EQ(map.Terrain(5, 2), TerrainClear);
  ASSERT_EQ(LabelTexts(map), std::vector<std::string>{"kept"});
  EXPECT_DOUBLE_EQ(map.labels.first->value.x, 1.5);

  map.Shift(3, 1);
  EXPECT_EQ(map.Terrain(5, 3), TerrainForest) << "3 becomes 4";
  EXPECT_EQ(map.Terrain(4, 2), TerrainVillage);
}

TEST(Map, CutEdgesLoseBarriersButKeepRoads) {
  Map map(4, 4);
  for (int32_t r = 0; r < 4; ++r) {
    map.Hex(2, r).SetHexsideFeature(D(D::UpRight | D::DownRight), FeatureHedge);
    map.Hex(2, r).SetHexsideFeature(D(D::UpRight | D::DownRight), FeatureRoad);
  }
  // Column 2 becomes the last one, so its two right-hand sides no longer face a hex. Barriers
  // there go, but a road may still lead off the map.
  map.Resize(3, 4);
  EXPECT_TRUE(map.Feature(2, 1, FeatureHedge).IsEmpty());
  EXPECT_EQ(map.Feature(2, 1, FeatureRoad).value, D::UpRight | D::DownRight);

  // A cut down to one column takes the trailing edge too.
  map.Hex(0, 2).SetHexsideFeature(D(D::UpRight | D::UpLeft), FeatureWall);
  // UpRight faced the removed column 1 and is cleared. UpLeft lies on the left edge, which did not
  // move, so the wall stays there.
  map.Resize(1, 4);
  EXPECT_EQ(map.Feature(0, 2, FeatureWall).value, D::UpLeft);

  // Rows: the bottom edge of a shrunk map by column parity.
  Map rows(2, 3);
  for (int32_t c = 0; c < 2; ++c) rows.Hex(c, 1).SetHexsideFeature(D(D::AllSides), FeatureStream);
  // Row 1 becomes the bottom row. Column 0 is even and sits lower, so its three lower sides all
  // faced the cut row; column 1 loses only Down, because its DownLeft still meets (0,1).
  rows.Resize(2, 2);
  EXPECT_EQ(rows.Feature(0, 1, FeatureStream).value, D::Up | D::UpRight | D::UpLeft);
  EXPECT_EQ(rows.Feature(1, 1, FeatureStream).value, D::AllSides & ~D::Down);
  rows.ClearRowEdgeSides(0);
  EXPECT_FALSE(rows.Feature(1, 0, FeatureStream).Has(D::Up | D::UpRight | D::UpLeft));
}

TEST(Map, ResizeKeepsHexesAndDropsLabelsOffTheMap) {
  Map map(3, 3);
  map.Hex(1, 1).terrain = TerrainMarsh;
  map.AddLabel(Label(2.5, 0.5, "east"));
  map.AddLabel(Label(0.5, 0.5, "west"));
  map.Hex(1, 1).SetHexsideFeature(D(D::UpRight), FeatureRoad);  // recorded on one hex only
  map.Resize(5, 2);
  EXPECT_EQ(map.Terrain(1, 1), TerrainMarsh);
  EXPECT_EQ(map.Feature(2, 0, FeatureRoad).value, D::DownLeft) << "resizing mirrors shared features";
  EXPECT_EQ(map.Terrain(4, 1), TerrainClear);
  // At x 2.5 "east" lies beyond two columns and is dropped; "west" at 0.5 still fits.
  map.Resize(2, 2);
  EXPECT_EQ(LabelTexts(map), std::vector<std::string>{"west"});
  map.version = 5;
  // Reset shrinks the map to one column but does not make it a new map: the version set above and
  // the remaining label are kept.
  map.Reset();
  EXPECT_EQ(map.columns, 1);
  EXPECT_EQ(map.version, 5);
  EXPECT_EQ(LabelTexts(map), std::vector<std::string>{"west"});
}

TEST(Map, TerrainQueries) {
  Map map(3, 3);
  struct Case {
    int32_t terrain;
    bool rough, roughNoForest, roughWithOrchard, cover;
  };
  const Case cases[] = {
      {TerrainClear, false, false, false, false},  {TerrainBuilding, false, false, false, false},
      {TerrainField, false, false, false, false},  {TerrainWater, false, false, false, false},
      {TerrainOrchard, false, false, true, true},  {TerrainForest, true, false, true, true},
      {TerrainMarsh, true, true, true, false},     {TerrainVillage, true, true, true, true},
      {TerrainChateau, true, true, true, true},    {TerrainBlocked, true, true, true, false},
  };
  for (const auto& c : cases) {
    map.Hex(1, 1).terrain = c.terrain;
    EXPECT_EQ(map.IsRoughTerrain(1, 1, false, false), c.rough) << c.terrain;
    // The first flag leaves forest out, the second lets orchards in. With both set orchards are
    // left out as well, so the first flag wins over the second.
    EXPECT_EQ(map.IsRoughTerrain(1, 1, true, true), c.roughNoForest) << c.terrain;
    EXPECT_EQ(map.IsRoughTerrain(1, 1, false, true), c.roughWithOrchard) << c.terrain;
    EXPECT_EQ(map.IsCoverTerrain(1, 1), c.cover) << c.terrain;
  }
  map.Hex(1, 1).terrain = TerrainShallow;
  EXPECT_TRUE(map.IsWater(1, 1));
  EXPECT_STREQ(map.TerrainLabelAt(1, 1), "Shallow");
  // Any crossing by path turns the shallow hex into a ford, and its label changes with it.
  map.Hex(1, 1).SetHexsideFeature(D(D::Up), FeaturePath);
  EXPECT_TRUE(map.IsFord(1, 1));
  EXPECT_STREQ(map.TerrainLabelAt(1, 1), "Ford");
  EXPECT_STREQ(HexsideFeatureLabel(TerrainShallow, FeatureWall), "Chain");
  EXPECT_STREQ(HexsideFeatureLabel(TerrainClear, FeatureWall), "Wall");
  EXPECT_TRUE(map.HasRoadSideBetween(1, 1, 1, 0));
  EXPECT_FALSE(map.HasRoadSideBetween(1, 1, 1, 2));
  EXPECT_FALSE(map.HasRoadSideBetween(1, 1, 1, 1));

  for (int32_t c = 0; c < 3; ++c) {
    for (int32_t r = 0; r < 3; ++r) map.Hex(c, r).terrain = TerrainForest;
  }
  // Neighbours off the map do not count against a hex, so a corner can be inside. Clearing (1,0),
  // the up-right neighbour of (0,0), ends that, but it does not touch (0,2).
  EXPECT_TRUE(map.IsInsideForestOrVillage(0, 0));
  map.Hex(1, 0).terrain = TerrainClear;
  EXPECT_FALSE(map.IsInsideForestOrVillage(0, 0));
  EXPECT_TRUE(map.IsInsideForestOrVillage(0, 2));

  int32_t c0, c1, r0, r1;
  // Radius 1 around (0,2) gives columns -1 to 1 and rows 1 to 3, cut to 0 to 1 and 1 to 2 by the
  // map.
  map.ClampBox(0, 2, 1, c0, c1, r0, r1);
  EXPECT_EQ((std::vector<int32_t>{c0, c1, r0, r1}), (std::vector<int32_t>{0, 1, 1, 2}));
}

TEST(Map, BarrierSides) {
  Map map(3, 3);
  map.Hex(1, 1).SetHexsideFeature(D(D::Up), FeatureStream);
  EXPECT_TRUE(map.HasBarrierSide(1, 1, D(D::Up), 0));
  EXPECT_FALSE(map.HasBarrierSide(1, 1, D(D::Up), kFrozenSeason)) << "a frozen stream is crossed";
  // Embankments are not mirrored, so this one is recorded on (1,0) alone. The query has to look at
  // both hexes that share the side.
  map.Hex(1, 0).SetHexsideFeature(D(D::Down), FeatureEmbank);
  EXPECT_TRUE(map.HasBarrierSide(1, 1, D(D::Up), kFrozenSeason)) << "the neighbour's embankment";
  map.Hex(1, 1).SetHexsideFeature(D(D::Down), FeatureGate);
  EXPECT_TRUE(map.HasBarrierSide(1, 1, D(D::Down), 0));
  EXPECT_TRUE(map.HasHighOrGateSide(1, 1, D(D::Down)));
  EXPECT_FALSE(map.HasBarrierSide(1, 1, D(D::UpRight), 0));
  EXPECT_FALSE(map.HasBarrierSide(1, 0, D(D::Up), 0)) << "no neighbour off the map";
}

TEST(Map, LabelChangesKeepTextOrderAndDeleteOne) {
  Map map(10, 10);
  for (const char* text : {"Mill", "Abbey", "Mill", "Zeller Wood", "Brook"}) {
    map.ApplyLabelChange(Label(1, 1, text));
  }
  EXPECT_EQ(LabelTexts(map), (std::vector<std::string>{"Abbey", "Brook", "Mill", "Mill", "Zeller Wood"}));
  // An empty text means delete. It removes the first label in list order whose size is equal and
  // whose position is close enough, here 0.00005 away, so only "Abbey" goes although all five
  // share the spot.
  map.ApplyLabelChange(Label(1.00005, 0.99995, ""));
  EXPECT_EQ(LabelTexts(map), (std::vector<std::string>{"Brook", "Mill", "Mill", "Zeller Wood"}));
  map.ApplyLabelChange(Label(1, 1, "", 2));
  EXPECT_EQ(map.labels.Count(), 4) << "a different size matches nothing";
  map.InsertLabelBefore(map.labels.first, Label(1, 1, "Aa"));
  // Get(0) counts from the tail: the label unlinked is "Zeller Wood", not the "Aa" just put in
  // front.
  map.UnlinkLabel(map.labels.Get(0));
  EXPECT_EQ(LabelTexts(map), (std::vector<std::string>{"Aa", "Brook", "Mill", "Mill"}));
}

TEST(MapLayers, CharactersOfEachLayer) {
  EXPECT_EQ(ReadElevationChar('A', 0), 0) << "negative levels read as 0";
  EXPECT_EQ(ReadElevationChar('7', 0), 7);
  EXPECT_EQ(ReadElevationChar('a', 0), 10);
  EXPECT_EQ(ReadElevationChar('z', 0), 35);
  EXPECT_EQ(ReadElevationChar('!', 2), 0);
  // Encoding 2 counts levels from '!', so '5' is 53 - 33 = 20.
  EXPECT_EQ(ReadElevationChar('5', 2), 20);
  const std::pair<char, int32_t> letters[] = {
      {' ', TerrainClear}, {'w', TerrainWater}, {'f', TerrainForest}, {'o', TerrainOrchard},
      {'s', TerrainMarsh}, {'b', TerrainBuilding}, {'c', TerrainChateau}, {'t', TerrainVillage},
      {'v', TerrainVillage}, {'r', TerrainRough}, {'d', TerrainField}, {'e', TerrainField},
      {'u', TerrainShallow}, {'#', TerrainBlocked}, {'W', TerrainBlocked}, {'\0', TerrainBlocked}};
  for (const auto& [letter, terrain] : letters) {
    EXPECT_EQ(ReadTerrainChar(letter), terrain) << letter;
    // Several characters read as blocked, and 't' and 'v' both as village, so the check compares
    // terrains after a round trip rather than letters.
    if (terrain != TerrainBlocked) {
      EXPECT_EQ(ReadTerrainChar(TerrainLetter(terrain)), terrain);
    }
  }
  EXPECT_EQ(ReadTileChar('X'), -1);
  EXPECT_EQ(ReadTileChar('3'), 3);
  D sides;
  // A side set is stored as its bits plus 32: '!' is 33 and gives 1, Up; '_' is 95 and gives 63,
  // all six sides.
  ASSERT_TRUE(ReadHexsideChar('!', sides));
  EXPECT_EQ(sides.value, D::Up);
  ASSERT_TRUE(ReadHexsideChar('@', sides));
  EXPECT_EQ(sides.value, D::UpLeft);
  ASSERT_TRUE(ReadHexsideChar('_', sides));
  EXPECT_EQ(sides.value, D::AllSides);
  EXPECT_FALSE(ReadHexsideChar('`', sides)) << "not a set of six sides";
  EXPECT_FALSE(ReadHexsideChar('\x1f', sides));
  EXPECT_FALSE(ReadHexsideChar(static_cast<char>(0xC1), sides));

  // Every value a writer can put down reads back the same.
  for (int32_t encoding : {0, 2}) {
    for (int32_t level = 0; level < 100; ++level) {
      char c = 0;
      if (ElevationChar(level, encoding, c)) {
        EXPECT_EQ(ReadElevationChar(c, encoding), level);
      }
    }
  }
  for (int32_t variant = -20; variant < 90; ++variant) {
    char c = 0;
    if (TileChar(variant, c)) {
      EXPECT_EQ(ReadTileChar(c), variant);
    }
  }
  char c = 0;
  // Variants count from '0', so 40 would be 48 + 40 = 88, which is 'X'.
  EXPECT_FALSE(TileChar(40, c)) << "'X' is taken by 'the view chooses'";
  EXPECT_FALSE(ElevationChar(40, 0, c));
  EXPECT_FALSE(HexsideChar(D(D::None), c));
}

// A bad character leaves its own hex empty and prints a line, but the layer still succeeds. The
// printed value is the code minus 32: 1 gives -31 and '`', 96, gives 64.
TEST(MapLayers, StrayCharactersNeverLeaveTheSixSides) {
  Map map(3, 1);
  std::istringstream layer(std::string("!\x01`\n"));
  testing::internal::CaptureStdout();
  ASSERT_TRUE(map.ReadHexsideLayer(layer, FeatureHedge));
  std::string diagnostics = testing::internal::GetCapturedStdout();
  EXPECT_EQ(map.Feature(0, 0, FeatureHedge).value, D::Up);
  EXPECT_TRUE(map.Feature(1, 0, FeatureHedge).IsEmpty());
  EXPECT_TRUE(map.Feature(2, 0, FeatureHedge).IsEmpty());
  EXPECT_EQ(diagnostics,
            "Hex(1,0) Side: Hedge Invalid DirectionSet value: -31\n"
            "Hex(2,0) Side: Hedge Invalid DirectionSet value: 64\n");
}

TEST(MapLayers, LayersFailOnShortOrMissingLines) {
  Map map(3, 2);
  std::istringstream shortLine("ff\nfff\n");
  EXPECT_FALSE(map.ReadTerrainLayer(shortLine));
  std::istringstream missingRow("fff\n");
  EXPECT_FALSE(map.ReadTerrainLayer(missingRow));
  // Only the first three characters of a line belong to the map; what follows, a carriage return
  // included, is ignored.
  std::istringstream good("fwo   trailing words\r\nsbc\n");
  ASSERT_TRUE(map.ReadTerrainLayer(good));
  EXPECT_EQ(map.Terrain(2, 0), TerrainOrchard);
  EXPECT_EQ(map.Terrain(2, 1), TerrainChateau);
  std::istringstream elevation("012\n9za\n");
  ASSERT_TRUE(map.ReadElevationLayer(elevation));
  EXPECT_EQ(map.highestLevel, 35);
}

// In the older numbering the fence layer joins the rails, the hedge layer becomes fences and the
// high layer joins the embankments. The map is kept between cases, so their order matters: the
// last one adds DownRight to the Up that the embankment layer set before it.
TEST(MapLayers, OlderNumberingMovesAndMergesLayers) {
  Map map(1, 1);
  map.olderFeatureNumbering = true;
  struct Case {
    int layer;
    char c;
    int feature;
    uint32_t expected;
  };
  const Case cases[] = {
      {FeatureRail, '!', FeatureRail, D::Up},
      {FeatureFence, '#', FeatureRail, D::Up | D::UpRight},
      {FeatureHedge, '"', FeatureFence, D::UpRight},
      {FeatureEmbank, '!', FeatureEmbank, D::Up},
      {FeatureHigh, '$', FeatureEmbank, D::Up | D::DownRight},
  };
  for (const auto& c : cases) {
    std::istringstream layer(std::string(1, c.c) + "\n");
    ASSERT_TRUE(map.ReadHexsideLayer(layer, c.layer));
    EXPECT_EQ(map.Feature(0, 0, c.feature).value, c.expected) << "layer " << c.layer;
  }
  EXPECT_TRUE(map.Feature(0, 0, FeatureHedge).IsEmpty());
}

}  // namespace
