/*
 * Checks the way of a map from its text file into a Map and back, for full maps, scrambled maps,
 * older versions and submaps cut from a master. Most tests compare maps through MapText, so a map
 * counts as unchanged when it writes the same text as before. Submaps look for their master below
 * the global _GameHomeDirectory, which ScopedHome redirects and puts back. The MapFileErrors tests
 * work in a scratch home of their own, so files they write never land among the bundled maps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "Base/Map/MapFile.h"
#include "addons/Startup.h"

namespace {

namespace fs = std::filesystem;
using D = DirectionSet;

const std::string kMapsFolder = std::string(VMK_HOME_DIR) + "/Maps/";

// Binary mode keeps the line ends as they are, which a byte for byte comparison needs. A file that
// cannot be opened gives an empty text.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The name matters for scrambled maps, whose text is keyed by it; plain maps write the same text
// under different names. A failed write is reported but does not stop the test.
std::string MapText(const Map& map, const std::string& name = "test.map") {
  std::ostringstream out;
  EXPECT_TRUE(WriteMapFile(map, out, name));
  return out.str();
}

// Points the home folder at a folder for the lifetime of a test.
class ScopedHome {
 public:
  // The old folder is saved before it is overwritten. As the destructor restores it, an ASSERT
  // that leaves a test early cannot pass the changed folder on to the next one.
  explicit ScopedHome(const std::string& folder) : saved(_GameHomeDirectory) {
    _GameHomeDirectory = folder;
  }
  ~ScopedHome() { _GameHomeDirectory = saved; }

 private:
  std::string saved;
};

TEST(MapFile, BundledMapReadsBackByteForByte) {
  const std::string path = kMapsFolder + "Brackwater.map";
  Map map;
  std::string error;
  ASSERT_TRUE(LoadMapFile(map, path, &error)) << error;
  EXPECT_EQ(MapText(map, path), FileText(path));

  EXPECT_EQ(map.columns, 40);
  EXPECT_EQ(map.rows, 30);
  EXPECT_EQ(map.highestLevel, 4);
  EXPECT_EQ(map.labels.Count(), 7);
  std::set<int32_t> terrains, levels;
  std::set<int> features;
  for (int32_t c = 0; c < map.columns; ++c) {
    for (int32_t r = 0; r < map.rows; ++r) {
      terrains.insert(map.Terrain(c, r));
      levels.insert(map.ElevationLevel(c, r));
      for (int k = 0; k < kHexsideFeatureCount; ++k) {
        if (!map.Feature(c, r, k).IsEmpty()) features.insert(k);
      }
    }
  }
  // The bundled map serves as a sample for other checks, so it has to contain as many different
  // terrains as there are types, each level from 0 to 4 and the features listed below. FeatureRail
  // is not among those listed.
  EXPECT_EQ(terrains.size(), static_cast<std::size_t>(kTerrainTypeCount));
  EXPECT_EQ(levels, (std::set<int32_t>{0, 1, 2, 3, 4}));
  for (int k : {FeaturePath, FeatureRoad, FeaturePike, FeatureStream, FeatureHedge, FeatureWall,
                FeatureGate, FeatureFort, FeatureFence, FeatureCreek, FeatureEmbank, FeatureHigh}) {
    EXPECT_TRUE(features.count(k)) << HexsideFeatureName(k);
  }
  // Every shared feature is already on both hexes of its hexside.
  Map mirrored = map;
  mirrored.MirrorAllHexsides();
  EXPECT_EQ(MapText(mirrored), MapText(map));
  // The ford and the bridge.
  bool ford = false, bridge = false;
  for (int32_t c = 0; c < map.columns; ++c) {
    for (int32_t r = 0; r < map.rows; ++r) {
      ford = ford || map.IsFord(c, r);
      // A bridge is a hex whose road and stream share a hexside; one common bit is enough for Has.
      bridge = bridge || map.Feature(c, r, FeatureRoad).Has(map.Feature(c, r, FeatureStream).value);
    }
  }
  EXPECT_TRUE(ford);
  EXPECT_TRUE(bridge);
}

// Orientation 0 is expressed by leaving the line out, so maps that are not turned keep their text.
// Values out of range are refused by the reader and by the writer alike.
TEST(MapFile, OrientationIsAnOptionalLastLine) {
  Map map;
  ASSERT_TRUE(LoadMapFile(map, kMapsFolder + "Brackwater.map"));
  EXPECT_EQ(map.orientation, 0);
  const std::string facingUp = MapText(map);
  EXPECT_EQ(facingUp.find("Orientation"), std::string::npos);

  map.orientation = 3;
  const std::string turned = MapText(map);
  EXPECT_EQ(turned, facingUp + "Orientation 3\n");
  Map read;
  std::istringstream in(turned);
  ASSERT_TRUE(ReadMapFile(read, in, "Turned.map"));
  EXPECT_EQ(read.orientation, 3);
  EXPECT_EQ(MapText(read), turned);

  for (const char* bad : {"Orientation 8\n", "Orientation -1\n", "Orientation x\n"}) {
    Map untouched;
    std::istringstream badIn(facingUp + bad);
    EXPECT_FALSE(ReadMapFile(untouched, badIn, "Bad.map")) << bad;
    // A default Map has one column, so 1 shows that the 40 columns already read before the bad
    // last line were not stored.
    EXPECT_EQ(untouched.columns, 1) << bad;
  }
  map.orientation = 9;
  std::ostringstream out;
  EXPECT_FALSE(WriteMapFile(map, out, "Bad.map"));
}

TEST(MapFile, ScrambledMapReadsBackEqual) {
  Map map;
  ASSERT_TRUE(LoadMapFile(map, kMapsFolder + "Brackwater.map"));
  const std::string plain = MapText(map);
  map.version = kScrambledMapVersion;
  const std::string scrambled = MapText(map, "Scrambled.map");
  EXPECT_NE(scrambled.substr(0, 400), plain.substr(0, 400));

  Map read;
  std::istringstream in(scrambled);
  ASSERT_TRUE(ReadMapFile(read, in, "Maps/Scrambled.map")) << "the folder does not key the scrambler";
  EXPECT_EQ(read.version, kScrambledMapVersion);
  // The version is part of the text and also selects the scrambling, so it must be set back before
  // the text can be compared with the plain one.
  read.version = kPlainMapVersion;
  EXPECT_EQ(MapText(read), plain);

  Map wrongKey;
  std::istringstream again(scrambled);
  testing::internal::CaptureStdout();  // the garbage gives diagnostics
  bool readWithWrongKey = ReadMapFile(wrongKey, again, "Other.map");
  testing::internal::GetCapturedStdout();
  // Either outcome is accepted for a wrong name: the reader may refuse the garbage or make some
  // map of it, as long as that is not the original.
  if (readWithWrongKey) {
    wrongKey.version = kPlainMapVersion;
    EXPECT_NE(MapText(wrongKey), plain);
  }
}

TEST(MapFile, SubmapLoadsTheMastersHexesShiftedWithItsLabelChanges) {
  // The submap's file gives only the name of its master, which is then looked up in the Maps
  // folder of the home.
  ScopedHome home(VMK_HOME_DIR);
  Map master, sub;
  ASSERT_TRUE(LoadMapFile(master, kMapsFolder + "Brackwater.map"));
  std::string error;
  ASSERT_TRUE(LoadMapFile(sub, kMapsFolder + "Ottersby.map", &error)) << error;
  EXPECT_EQ(sub.columns, 20);
  EXPECT_EQ(sub.rows, 14);
  EXPECT_EQ(sub.originColumn, 10);
  EXPECT_EQ(sub.originRow, 8);
  EXPECT_EQ(sub.source, MapFromSubmap);
  EXPECT_STREQ(sub.sourceName.c_str(), "Brackwater.map");
  for (int32_t c = 0; c < sub.columns; ++c) {
    for (int32_t r = 0; r < sub.rows; ++r) {
      // Hex (0, 0) of the submap is (10, 8) of the master, and the last one, (19, 13), is (29,
      // 21). The shift of ten columns is even, so each hex keeps its column parity and its side
      // bits still point to the same neighbours.
      const MapHex& from = master.Hex(c + 10, r + 8);
      const MapHex& to = sub.Hex(c, r);
      ASSERT_EQ(to.terrain, from.terrain) << c << "," << r;
      ASSERT_EQ(to.elevationLevel, from.elevationLevel);
      ASSERT_EQ(to.tileVariant, from.tileVariant);
      for (int k = 0; k < kHexsideFeatureCount; ++k) {
        // Only sides on the cut edges (all four: the grid was shifted) may
        // lose their barriers.
        uint32_t lost = from.features[k].value & ~to.features[k].value;
        bool edge = c == 0 || r == 0 || c == sub.columns - 1 || r == sub.rows - 1;
        EXPECT_TRUE(lost == 0 || edge) << c << "," << r << " " << HexsideFeatureName(k);
        // The opposite difference has to be empty on the edges too: cutting may take sides away
        // but adds none.
        EXPECT_EQ(to.features[k].value & ~from.features[k].value, 0u);
      }
    }
  }
  std::vector<std::string> texts;
  for (auto* node = sub.labels.first; node; node = node->next) texts.push_back(node->value.text.c_str());
  EXPECT_EQ(texts, (std::vector<std::string>{"Brack Water", "Ottersby Green"}));
  EXPECT_DOUBLE_EQ(sub.labels.Get(0)->value.x, 10.5);
}

// Gives each test a temporary home with a copy of the master map, and keeps the bundled map and
// its text as the reference. The process id in the folder name keeps test programs running at the
// same time apart.
class MapFileErrors : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("vmk-maps-" + std::to_string(::getpid()));
    fs::create_directories(folder / "Maps");
    fs::copy_file(kMapsFolder + "Brackwater.map", folder / "Maps" / "Brackwater.map",
                  fs::copy_options::overwrite_existing);
    // Held by pointer because the redirection can start only once the folder exists, and has to
    // end at a chosen moment in TearDown.
    home = std::make_unique<ScopedHome>(folder.string());
    ASSERT_TRUE(LoadMapFile(bundled, kMapsFolder + "Brackwater.map"));
    bundledText = MapText(bundled);
  }
  void TearDown() override {
    // The home goes back first, so the global never names a folder that has been deleted.
    home.reset();
    fs::remove_all(folder);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // when the test loads it.
    std::ofstream(folder / "Maps" / name, std::ios::binary) << text;
  }
  // A small map that must stay as it is whatever the reader meets.
  Map Untouched() {
    Map map(2, 2);
    // One marsh hex sets this map apart from a newly built one, so a reader that merely reset it
    // would be caught.
    map.Hex(1, 1).terrain = TerrainMarsh;
    return map;
  }

  fs::path folder;
  std::unique_ptr<ScopedHome> home;
  Map bundled;
  std::string bundledText;
};

TEST_F(MapFileErrors, BadFullMapsLeaveTheMapAsItWas) {
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = bundledText;
    // Replaces the first match only, which is why the version and size cases search for the start
    // of the file. A pattern that is not found makes replace throw, so a case cannot quietly test
    // the unchanged map.
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"truncated in a layer", bundledText.substr(0, bundledText.find("Hedge") + 50)},
      {"truncated in the labels", bundledText.substr(0, bundledText.size() - 30)},
      {"version 7", replaced("6\n40 30", "7\n40 30")},
      {"negative version", replaced("6\n40 30", "-6\n40 30")},
      {"words after the version", replaced("6\n40 30", "6 x\n40 30")},
      {"no columns", replaced("40 30", "0 30")},
      {"too many columns", replaced("40 30", "1001 30")},
      {"too many rows", replaced("40 30", "40 99999999")},
      {"wrong layer header", replaced("Terrain\n", "Terrian\n")},
      {"too many labels", replaced("Labels 7", "Labels 10001")},
      {"more labels than lines", replaced("Labels 7", "Labels 8")},
      {"negative label count", replaced("Labels 7", "Labels -1")},
  };
  for (const auto& [what, text] : cases) {
    Map map = Untouched();
    const std::string before = MapText(map);
    std::istringstream in(text);
    EXPECT_FALSE(ReadMapFile(map, in, "Bad.map")) << what;
    EXPECT_EQ(MapText(map), before) << what;
  }
  Map map = Untouched();
  std::string error;
  EXPECT_FALSE(LoadMapFile(map, (folder / "Maps" / "Missing.map").string(), &error));
  EXPECT_EQ(error, std::string(kMapOpenFileError) + "\n" + (folder / "Maps" / "Missing.map").string() + " not found");
  // This file exists and opens but ends after its size line, so the error is the one for
  // unreadable content, not the one for opening, which names the path.
  Write("Broken.map", "6\n40 30\n");
  EXPECT_FALSE(LoadMapFile(map, (folder / "Maps" / "Broken.map").string(), &error));
  EXPECT_EQ(error, kMapReadError);
}

TEST_F(MapFileErrors, BadSubmapsAreRefused) {
  // Nested.map is itself a proper submap of Brackwater.map; it is refused below because a master
  // has to be a full map.
  Write("Nested.map", "0\nBrackwater.map\n10 8 20 14\n");
  // The rectangle is given as column, row, width and height. On the 40 x 30 master 30 + 11 = 41 is
  // one column too many and 20 + 11 = 31 one row too many. In the huge one 2 + 2147483647 does not
  // fit 32 bits, so a wrapped sum must not let it through.
  const std::pair<const char*, std::string> cases[] = {
      {"missing master", "0\nNowhere.map\n0 0 4 4\n"},
      {"master outside the maps folder", "0\n../Maps/Brackwater.map\n0 0 4 4\n"},
      {"absolute master", "0\n" + (folder / "Maps" / "Brackwater.map").string() + "\n0 0 4 4\n"},
      {"master is a submap", "0\nNested.map\n0 0 4 4\n"},
      {"submap of itself", "0\nSelf.map\n0 0 4 4\n"},
      {"rectangle past the right edge", "0\nBrackwater.map\n30 0 11 4\n"},
      {"rectangle past the bottom", "0\nBrackwater.map\n0 20 4 11\n"},
      {"negative origin", "0\nBrackwater.map\n-2 0 4 4\n"},
      {"empty rectangle", "0\nBrackwater.map\n2 2 0 4\n"},
      {"huge rectangle", "0\nBrackwater.map\n2 2 2147483647 2147483647\n"},
      {"no rectangle", "0\nBrackwater.map\n"},
  };
  // Self.map has to be on disk before the loop, otherwise its case would fail just because the
  // master is missing.
  Write("Self.map", "0\nSelf.map\n0 0 4 4\n");
  for (const auto& [what, text] : cases) {
    Map map = Untouched();
    const std::string before = MapText(map);
    std::istringstream in(text);
    EXPECT_FALSE(ReadMapFile(map, in, "Sub.map")) << what;
    EXPECT_EQ(MapText(map), before) << what;
  }
  Map map = Untouched();
  std::istringstream good("0\nMaps/Brackwater.map\n0 0 40 30\n");
  ASSERT_TRUE(map.LoadSubmap(good)) << "the whole master, named with its folder";
  Map whole = bundled;
  EXPECT_EQ(MapText(map), MapText(whole));
}

TEST_F(MapFileErrors, OlderVersionsReadWithTheirNumbering) {
  // A version 2 file: plain layers in the older numbering, no labels.
  std::string text = "2\n1 1\n0 10 2\nElevation\n#\nTiles\n5\nTerrain\nv\n";
  // One character for the single hex of each layer, counted from the blank: '!' is 1 (Up), '"' is
  // 2 (Up-Right) and '$' is 4 (Down-Right), as the checks below expect.
  const char layers[kHexsideFeatureCount] = {' ', ' ', ' ', '!', ' ', ' ', '"', ' ', ' ', '$', ' ', ' ', ' '};
  for (int k = 0; k < kHexsideFeatureCount; ++k) {
    text += std::string(HexsideFeatureName(k)) + "\n" + layers[k] + "\n";
  }
  text += "Labels 0\n";
  Map map;
  std::istringstream in(text);
  ASSERT_TRUE(ReadMapFile(map, in, "Old.map"));
  EXPECT_EQ(map.ElevationLevel(0, 0), 2);
  EXPECT_EQ(map.TileVariant(0, 0), 5);
  EXPECT_EQ(map.Terrain(0, 0), TerrainVillage);
  EXPECT_EQ(map.Feature(0, 0, FeatureRail).value, D::Up);
  EXPECT_EQ(map.Feature(0, 0, FeatureFence).value, D::UpRight);
  EXPECT_EQ(map.Feature(0, 0, FeatureEmbank).value, D::DownRight);
  std::ostringstream out;
  EXPECT_FALSE(WriteMapFile(map, out, "Old.map")) << "only the current forms are written";
}

TEST_F(MapFileErrors, SavesReplaceTheFileWholeOrNotAtAll) {
  const fs::path target = folder / "Maps" / "Saved.map";
  // This first save provides the content that the refused save further down must leave in place.
  ASSERT_TRUE(SaveMapFile(bundled, target.string()));
  EXPECT_EQ(FileText(target), bundledText);
  Map unwritable(2, 2);
  // A tile variant of 40 cannot be written, so the save fails because of the map itself while the
  // target could be replaced. Neither a changed target nor a .tmp file may remain.
  unwritable.Hex(0, 0).tileVariant = 40;
  EXPECT_FALSE(SaveMapFile(unwritable, target.string()));
  EXPECT_EQ(FileText(target), bundledText);
  EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
  // Saving does not create the folder it is pointed at; it reports failure.
  EXPECT_FALSE(SaveMapFile(bundled, (folder / "NoFolder" / "x.map").string()));
}

}  // namespace
