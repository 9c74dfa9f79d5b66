/*
 * Checks the plain conversions behind the file dialogs, none of which opens a window: folder, file
 * name and extension become an initial path, and bar-separated filters and flag numbers become
 * their wx forms.
 */
#include "xmfc/XCFileDialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "xmfc/XCData.h"

namespace {

TEST(FileDialogs, InitialPathStartsBelowTheCurrentFolder) {
  std::string cwd = std::filesystem::current_path().string();
  struct Case { const char* folder; const char* file; std::string expected; };
  const Case cases[] = {
      {"Saves", "Saves/battle.btl", cwd + "/Saves/battle.btl"},
      {"Saves", "C:\\games\\old\\battle.btl", cwd + "/Saves/battle.btl"},  // only the name part
      {"Saves", "", cwd + "/*.btl"},
      {"", "battle.btl", cwd + "/battle.btl"},
      {"", "", cwd + "/*.btl"},
  };
  for (const Case& c : cases) EXPECT_EQ(InitialFilePath(c.folder, c.file, "btl"), c.expected) << c.folder << c.file;
  // This form takes no folder and joins the name straight to the current one.
  EXPECT_EQ(BuildInitialPath("x.scn", "scn"), cwd + "/x.scn");
}

TEST(FileDialogs, FiltersAndFlagsInWxTerms) {
  // The closing bar goes, while the bars between description and pattern stay.
  EXPECT_EQ(WxWildcard("Encrypted Battle Files (*.btx)|*.btx|"), "Encrypted Battle Files (*.btx)|*.btx");
  EXPECT_EQ(WxWildcard("A (*.a)|*.a|B (*.b)|*.b|"), "A (*.a)|*.a|B (*.b)|*.b");
  EXPECT_EQ(WxFileDialogStyle(4108, false), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  EXPECT_EQ(WxFileDialogStyle(14, true), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // Nothing ever asks wx to change the current folder.
  EXPECT_EQ(WxFileDialogStyle(0xFFFFFFFF, true) & wxFD_CHANGE_DIR, 0);
  // Setting all 32 bits would reveal a mapping from any flag to wxFD_CHANGE_DIR.
  EXPECT_EQ(WxFileDialogStyle(0xFFFFFFFF, false) & wxFD_CHANGE_DIR, 0);
}

}  // namespace
