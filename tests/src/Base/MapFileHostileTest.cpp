#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Base/Map/MapFile.h"
#include "addons/Startup.h"
#include "common/addons/HostileFiles.h"
#include "common/addons/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::string MapText(const Map& map) {
  std::ostringstream out;
  EXPECT_TRUE(WriteMapFile(map, out, "test.map"));
  return out.str();
}

// Every bundled map and submap, damaged every way a user might: each form is
// read as meant or refused with the map's text, within a second, and the map
// loaded before stays as it was.
TEST(MapFileHostile, DamagedFilesReadAsMeantOrAreRefusedAndKeepTheMap) {
  ScratchFolder home;
  fs::create_directories(home / "Maps");
  for (const char* name : {"Brackwater.map", "Ottersby.map"}) {
    fs::copy_file(fs::path(VMK_HOME_DIR) / "Maps" / name, home / "Maps" / name);
  }
  const std::string saved = _GameHomeDirectory;
  _GameHomeDirectory = home.path.string();

  Map open;
  ASSERT_TRUE(LoadMapFile(open, (home / "Maps" / "Brackwater.map").string()));
  const std::string before = MapText(open);
  const fs::path target = home / "Maps" / "Damaged.map";
  for (const char* name : {"Brackwater.map", "Ottersby.map"}) {
    const std::string good = ReadWholeFile(home / "Maps" / name);
    Map whole;
    ASSERT_TRUE(LoadMapFile(whole, (home / "Maps" / name).string()));
    const std::string meant = MapText(whole);

    std::vector<HostileText> forms = DamagedForms(good);
    for (HostileText& form : ExtremeNumberForms(good, 3)) forms.push_back(std::move(form));
    for (const HostileText& form : forms) {
      SCOPED_TRACE(std::string(name) + ", " + form.what);
      WriteWholeFile(target, form.text);
      Map map;
      ASSERT_TRUE(LoadMapFile(map, (home / "Maps" / name).string()));
      std::string error;
      WithinASecond timer(form.what);
      if (LoadMapFile(map, target.string(), &error)) {
        // Accepted: it must write back what it read.
        std::istringstream back(MapText(map));
        Map again;
        ASSERT_TRUE(ReadMapFile(again, back, "test.map"));
        EXPECT_EQ(MapText(again), MapText(map));
      } else {
        EXPECT_EQ(error, kMapReadError);
        EXPECT_EQ(MapText(map), meant);
      }
    }
    for (const HostileText& form : LineEndForms(good)) {
      SCOPED_TRACE(std::string(name) + ", " + form.what);
      WriteWholeFile(target, form.text);
      Map map;
      std::string error;
      ASSERT_TRUE(LoadMapFile(map, target.string(), &error)) << error;
      EXPECT_EQ(MapText(map), meant);
    }
  }

  // A folder or FIFO in the map's place, and elevations whose heights would
  // not fit: refused with the text, the map as it was.
  MakeSpecialFiles(home / "Maps" / "Folder.map", home / "Maps" / "Fifo.map");
  for (const char* name : {"Folder.map", "Fifo.map"}) {
    std::string error;
    WithinASecond timer(name);
    EXPECT_FALSE(LoadMapFile(open, (home / "Maps" / name).string(), &error));
    EXPECT_EQ(error, std::string(kMapOpenFileError) + "\n" + (home / "Maps" / name).string() +
                         " is not a regular file");
  }
  const std::string good = ReadWholeFile(home / "Maps" / "Brackwater.map");
  const std::string elevation = "20 5 0\n";
  ASSERT_NE(good.find(elevation), std::string::npos);
  // The highest level a layer holds is 94: 94 x 11422785 still lies within
  // half the integer's range, 94 x 11422786 does not.
  for (const char* line : {"2147483647 5 0\n", "20 2147483647 0\n", "-2147483648 5 0\n", "20 -2147483648 0\n",
                           "0 11422786 0\n", "0 -11422786 0\n", "1073741824 0 0\n"}) {
    std::string changed = good;
    changed.replace(changed.find(elevation), elevation.size(), line);
    WriteWholeFile(target, changed);
    EXPECT_FALSE(LoadMapFile(open, target.string())) << line;
  }
  for (const char* line : {"0 11422785 0\n", "-1 -1 2\n", "1073741823 0 0\n", "20 -5 -1\n"}) {
    std::string changed = good;
    changed.replace(changed.find(elevation), elevation.size(), line);
    WriteWholeFile(target, changed);
    Map map;
    ASSERT_TRUE(LoadMapFile(map, target.string())) << line;
    for (int32_t c = 0; c < map.columns; ++c) {
      for (int32_t r = 0; r < map.rows; ++r) EXPECT_LE(std::abs(int64_t{map.Height(c, r)}), kMaxHeight);
    }
  }
  EXPECT_EQ(MapText(open), before);
  std::string error;
  EXPECT_FALSE(SaveMapFile(open, (home / "no" / "Saved.map").string(), &error));
  EXPECT_EQ(error, (home / "no" / "Saved.map").string() + " could not be created");
  // A link planted at the old temporary name redirects nothing.
  WriteWholeFile(home / "victim", "precious");
  fs::create_symlink(home / "victim", home / "Maps" / "Saved.map.tmp");
  ASSERT_TRUE(SaveMapFile(open, (home / "Maps" / "Saved.map").string(), &error)) << error;
  EXPECT_EQ(ReadWholeFile(home / "victim"), "precious");
  EXPECT_EQ(ReadWholeFile(home / "Maps" / "Saved.map"), before);
  _GameHomeDirectory = saved;
}

}  // namespace
