/*
 * Tests how names from data files become paths, along with the small text, settings and message
 * box helpers. Path tests build a scratch home folder and restore the old one at the end. The
 * settings and message box tests put a recording object in place of the real service for their
 * scope. Several tests change globals such as the log level or a side's name and must put them
 * back, since later tests in the same process share them.
 */
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "addons/MessageBoxX.h"
#include "addons/Paths.h"
#include "addons/Registry.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"

namespace fs = std::filesystem;

// A home folder of the test's own, away from the current directory.
class ScratchHome {
 public:
  // The scratch folder is a member, so it already exists when the body makes it the home folder.
  // The destructor restores the old home before the folder member is destroyed.
  ScratchHome() : saved(_GameHomeDirectory) { _GameHomeDirectory = folder.path.string(); }
  ~ScratchHome() { _GameHomeDirectory = saved; }
  void AddFile(const std::string& relative) {
    // Creates the folders on the way first, since opening a file for writing doesn't create them.
    fs::create_directories((folder / relative).parent_path());
    WriteWholeFile(folder / relative, "x");
  }
  ScratchFolder folder;

 private:
  std::string saved;
};

TEST(GameFile, JoinsUnlessTheNameIsAlreadyQualified) {
  struct Case {
    const char* folder;
    const char* name;
    const char* expected;
  };
  // Only a leading "Maps/" or an absolute path counts as qualified. "Mapsx/a.map" merely starts
  // with the same letters, so it still gets the folder: "Maps/Mapsx/a.map". An empty name stays
  // empty instead of becoming the folder itself.
  const Case cases[] = {
      {"Maps", "Gettysburg.map", "Maps/Gettysburg.map"},
      {"Maps", "Mapsburg.map", "Maps/Mapsburg.map"},  // the folder name inside a name is no folder
      {"Maps", "Maps/Gettysburg.map", "Maps/Gettysburg.map"},
      {"Maps", "/srv/maps/a.map", "/srv/maps/a.map"},
      {"Maps", "Mapsx/a.map", "Maps/Mapsx/a.map"},
      {"", "a.map", "a.map"},  // never turned into an absolute path
      {"Maps", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GameFile(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
}

TEST(GameFile, AnEmptyNameIsLoggedAtEveryLevel) {
  ScratchFolder folder;
  CapturedEngineLog log(folder);
  int savedLevel = _loglevel;
  // Level 0 is the quietest used here, so a line that appears now doesn't depend on the level.
  _loglevel = 0;
  EXPECT_EQ(GameFile("Maps", ""), "");
  // Restored before the checks on the log, so a failing check can't leave the level changed.
  _loglevel = savedLevel;
  EXPECT_NE(log.Text().find("[DEBUG ID 0] (Paths.cpp, line"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("in GameFile(), file is empty string"), std::string::npos);
}

TEST(FileExists, FindsFilesAsGivenOrBelowTheHomeFolder) {
  ScratchHome home;
  home.AddFile("Maps/a.map");
  // If the two folders were the same, a search of the current directory would pass the checks
  // below as well.
  ASSERT_NE(fs::current_path(), home.folder.path);
  EXPECT_TRUE(FileExists("Maps/a.map"));  // below the home folder, not the current directory
  EXPECT_TRUE(FileExists((home.folder / "Maps/a.map").string()));
  // A folder counts as existing too; GameDataFile is the stricter test that wants a regular file.
  EXPECT_TRUE(FileExists("Maps"));
  EXPECT_FALSE(FileExists("Maps/b.map"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_EQ(LocateGameFile("Maps/a.map"), (home.folder / "Maps/a.map").string());
}

TEST(GameDataFile, AcceptsOnlyOnePlainRegularFileInTheFolder) {
  ScratchHome home;
  home.AddFile("Maps/a.map");
  home.AddFile("Maps/sub/b.map");
  home.AddFile("secret.txt");
  fs::create_directories(home.folder / "Maps" / "folder.map");
  fs::create_symlink(home.folder / "secret.txt", home.folder / "Maps" / "link.map");
  const std::string expected = (home.folder / "Maps/a.map").string();
  struct Case {
    const char* name;
    bool accepted;
  };
  // The name may carry the folder's own prefix once, but after that no further folder, "..",
  // backslash path or absolute path is accepted. "folder.map" has a good name and is still refused
  // because it is a directory.
  const Case cases[] = {
      {"a.map", true},          {"Maps/a.map", true},       {"missing.map", false},
      {"", false},              {".", false},               {"..", false},
      {"../secret.txt", false}, {"sub/b.map", false},       {"Maps/sub/b.map", false},
      {"/etc/passwd", false},   {"..\\secret.txt", false},  {"folder.map", false},
      {"Maps/", false},         {"Maps/../secret.txt", false},
  };
  for (const Case& c : cases) {
    std::optional<std::string> path = GameDataFile("Maps", c.name);
    EXPECT_EQ(path.has_value(), c.accepted) << c.name;
    if (c.accepted && path) {
      EXPECT_EQ(*path, expected) << c.name;
    }
  }
  // A link that someone placed in the folder leads to a regular file; the
  // folder belongs to the player, so it is followed.
  EXPECT_TRUE(GameDataFile("Maps", "link.map").has_value());
  EXPECT_FALSE(IsRegularFile((home.folder / "Maps").string()));
}

TEST(IsInteger, AcceptsWholeNumbersAsTheDataFilesWriteThem) {
  struct Case {
    const char* text;
    bool expected;
  };
  // Blanks may stand at both ends and between the sign and the digits, so " - 1 " passes. Blanks
  // between digits, a second or trailing minus, a plus sign and a decimal point all fail, as does
  // text without a digit.
  const Case cases[] = {
      {"0", true},     {"42", true},     {"-7", true},     {"  12  ", true},  {"\t-3\n", true},
      {"- 5", true},   {"", false},      {"   ", false},   {"-", false},      {"1 2", false},
      {"12-", false},  {"--1", false},   {"1.5", false},   {"+1", false},     {"x1", false},
      {"1-2", false},  {" - 1 ", true},  {"-1 -", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsInteger(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ExpandLineBreaks, TurnsBackslashesIntoLineBreaks) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Each backslash becomes CR LF and swallows at most one blank after it. Two in a row give two
  // line breaks, and one at the end still gives its break.
  const Case cases[] = {
      {"", ""},
      {"no breaks", "no breaks"},
      {"one\\two", "one\r\ntwo"},
      {"one\\ two", "one\r\ntwo"},
      {"one\\  two", "one\r\n two"},  // only one blank is dropped
      {"a\\\\b", "a\r\n\r\nb"},
      {"end\\", "end\r\n"},
      {"end\\ ", "end\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandLineBreaks(c.text), c.expected) << c.text;
  // Each result is the caller's own: an earlier one stays valid.
  std::string first = ExpandLineBreaks("a\\b");
  // A second call would overwrite the first result if both shared one static buffer.
  std::string second = ExpandLineBreaks("c\\d");
  EXPECT_EQ(first, "a\r\nb");
}

TEST(SideName, StartsWithTheDefaultsAndCanBeReplaced) {
  EXPECT_EQ(SideName(0), "Side A");
  EXPECT_EQ(SideName(1), "Side B");
  // SideName returns a reference to the stored name, so assigning to the call replaces it for the
  // whole process.
  SideName(1) = "Imperialists";
  EXPECT_EQ(SideName(1), "Imperialists");
  // Puts the default back for tests that run later.
  SideName(1) = kDefaultSideBName;
}

TEST(RegistryValues, ReadAndWriteTheStoreInForce) {
  MemorySettingsStore store;
  ScopedSettings scope(store);
  EXPECT_EQ(ReadRegistryInt("Options", "volume_mx", 40), 40);
  EXPECT_TRUE(WriteRegistryInt("Options", "volume_mx", 75));
  EXPECT_TRUE(WriteRegistryInt("Options", "toolbarcategory", -1));
  EXPECT_EQ(ReadRegistryInt("Options", "volume_mx", 40), 75);
  EXPECT_EQ(ReadRegistryInt("Options", "toolbarcategory", 0), -1);
  // The store holds unsigned values, so -1 is kept as 0xFFFFFFFF and becomes -1 again when read as
  // an int.
  EXPECT_EQ(store.GetInt("Options", "toolbarcategory"), 0xFFFFFFFFu);

  // A value of the other kind reads as missing.
  EXPECT_TRUE(WriteRegistryString("Install", "music", "Music"));
  // Reading text as a number, or a number as text, gives the caller's default and not a converted
  // value.
  EXPECT_EQ(ReadRegistryInt("Install", "music", 9), 9);
  EXPECT_EQ(ReadRegistryString("Options", "volume_mx", "none"), "none");
  EXPECT_EQ(ReadRegistryString("Install", "music", "none"), "Music");

  SectionKey dialogs = OpenSectionKey("DialogPreferences");
  EXPECT_TRUE(dialogs.WriteInt("ORGDIALOG_POS_X", 100));
  EXPECT_EQ(dialogs.ReadInt("ORGDIALOG_POS_X", 0), 100);
  // Clear empties the section, so the position just written reads as the default 0 again.
  EXPECT_TRUE(dialogs.Clear());
  EXPECT_EQ(dialogs.ReadInt("ORGDIALOG_POS_X", 0), 0);
  // Compares addresses: the program key must be the very store that the scope put in force, not a
  // copy.
  EXPECT_EQ(&OpenProgramKey(), static_cast<SettingsStore*>(&store));
}

TEST(MessageBoxX, ShowsThroughTheUiSeamAndTracesByLogLevel) {
  ScratchFolder folder;
  CapturedEngineLog log(folder);
  ScriptedUi ui;
  ScopedUi scope(ui);
  ui.answers = {IDNO};
  int savedLevel = _loglevel;

  struct Case {
    int level;
    bool traces;
    bool debug;
  };
  // The debug line shows at level 2 but not at 1, and the entry and exit traces show at 5 but not
  // at 2.
  const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, true}, {5, true, true}};
  for (const Case& c : cases) {
    // Removes the lines of the previous level, which would otherwise be found again in this one.
    fs::remove(log.file);
    _loglevel = c.level;
    MessageBoxX("Do you want to save the current file?", "File Has Changed", MB_YESNOCANCEL | MB_ICONQUESTION);
    std::string text = log.Text();
    EXPECT_EQ(text.find("[TRACE ID 2021]") != std::string::npos, c.traces) << c.level;
    EXPECT_EQ(text.find("exiting MessageBoxX()") != std::string::npos, c.traces) << c.level;
    EXPECT_EQ(text.find("in MessageBoxX(), _pause_auto_scrollX 0") != std::string::npos, c.debug) << c.level;
  }
  _loglevel = savedLevel;
  // One box for each of the four levels: the level changes what is logged, not whether the box is
  // shown.
  ASSERT_EQ(ui.shown.size(), 4u);
  EXPECT_EQ(ui.shown[0].caption, "File Has Changed");
  EXPECT_EQ(ui.shown[0].style, static_cast<unsigned>(MB_YESNOCANCEL | MB_ICONQUESTION));
}
