// The editor's settings: the Settings menu with its check marks and what
// each setting does to the view, the pane and the toolbar; stored values
// the editor cannot show; values that survive a restart, also when the game
// wrote the shared file meanwhile. Also the toolbar and menu by title.

#include <cstdlib>
#include <vector>

#include "EditorFixture.h"
#include "EditorResources.h"
#include "OptionsMenu.h"
#include "ToolBarRules.h"
#include "addons/FileSettingsStore.h"
#include "xmfc/XCDrawnToolBar.h"

namespace {

using cvedit::ChooseEditorToolBar;

TEST(EditorToolBarTest, TheBarFollowsTitleTypeScreenWidthAndTheCompleteOption) {
  struct Case {
    int titleType, width;
    bool complete;
    int bitmap;
    std::size_t buttons;
    bool large;
  };
  const Case cases[] = {
      {0, 1024, false, 3, 41, false}, {0, 1023, false, 2, 32, false}, {0, 800, false, 2, 32, false},
      {0, 799, false, 1, 25, false},  {0, 799, true, 3, 41, false},   {1, 1280, false, 4, 41, true},
      {1, 900, false, 2, 32, true},   {1, 640, true, 4, 41, true},
  };
  for (const Case& c : cases) {
    const cvedit::EditorToolBar bar = ChooseEditorToolBar(c.titleType, c.width, c.complete);
    EXPECT_EQ(bar.bitmap, c.bitmap) << c.titleType << " " << c.width;
    EXPECT_EQ(bar.buttons.size(), c.buttons) << c.titleType << " " << c.width;
    EXPECT_EQ(bar.large, c.large);
    EXPECT_EQ(bar.buttons.front(), 1701);
  }
  // The large set orders some buttons differently, never others.
  EXPECT_NE(ChooseEditorToolBar(0, 1280, false).buttons, ChooseEditorToolBar(1, 1280, false).buttons);
  EXPECT_EQ(ChooseEditorToolBar(0, 700, false).buttons, ChooseEditorToolBar(1, 700, false).buttons);
}

TEST(EditorMenuTest, ItemsATitleOrAnInstallationDoesNotOfferArePruned) {
  cvedit::MenuConditions full;
  full.titleType = 1;
  EXPECT_TRUE(cvedit::PrunedMenuItems(full).empty());
  cvedit::MenuConditions plain;  // this game: type 0, archer stakes
  EXPECT_EQ(cvedit::PrunedMenuItems(plain), (std::set<int>{425, 429, 506, 507, 508, 509, 510}));
  cvedit::MenuConditions bare;
  bare.has3DSymbols = false;
  bare.seasonFolders[2] = false;
  bare.archerStakes = false;
  EXPECT_EQ(cvedit::PrunedMenuItems(bare),
            (std::set<int>{303, 425, 426, 429, 506, 507, 508, 509, 510, 512, 924, 925, 1205, 1206}));
}

class EditorSettingsTest : public EditorFixture {
 protected:
  bool MenuHas(int id) { return window->MainMenu()->FindItem(WxCommandId(id)) != nullptr; }
  bool Enabled(int id) {
    wxUpdateUIEvent event(WxCommandId(id));
    window->ProcessWindowEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
  }
};

TEST_F(EditorSettingsTest, TheMenuIsPrunedForThisGameAndEveryItemLeftIsWired) {
  Start();
  EXPECT_FALSE(MenuHas(425));
  EXPECT_FALSE(MenuHas(506));
  EXPECT_TRUE(MenuHas(426));
  EXPECT_TRUE(MenuHas(925));
  EXPECT_TRUE(Enabled(205));
  EXPECT_TRUE(Enabled(1107));
  EXPECT_TRUE(Enabled(40005));
  // Only items greyed by their own rule stay grey: column of march and its
  // search kind without the column-of-march rule. An item without a handler
  // would be grey too.
  std::vector<int> greyed;
  for (int id = 100; id < 2000; ++id) {
    if (MenuHas(id) && !Enabled(id)) greyed.push_back(id);
  }
  EXPECT_EQ(greyed, (std::vector<int>{426, 1350}));
}

TEST_F(EditorSettingsTest, SettingsCommandsSetTheOptionTheCheckMarkAndTheView) {
  auto& frame = Start();
  Draw& view = View();
  cvedit::EditorOptionSet& o = frame.Options();
  struct Case {
    int command;
    std::function<bool()> optionSet;
    std::function<bool()> viewFollows;
    bool checked = true;
  };
  const Case cases[] = {
      {1102, [&] { return !o.beep.Get(); }, [&] { return !view.beepOnError; }, false},
      {1104, [&] { return o.smooth.Get(); }, [&] { return view.smoothScroll; }},
      {1105, [&] { return !o.autoScroll.Get(); }, [&] { return !view.IsEdgeScroll(); }, false},
      {1107, [&] { return !o.outlines.Get(); }, [&] { return !view.hexOutlines; }, false},
      {1110, [&] { return !o.labels.Get(); }, [&] { return !view.alternativeLabels; }, false},
      {1114, [&] { return o.nightShading.Get(); }, [&] { return view.nightShading; }},
      {1112, [&] { return static_cast<int>(o.units.Get()) == 1; }, [&] { return view.unitSymbols == 1; }},
      {1113, [&] { return static_cast<int>(o.units.Get()) == 2; }, [&] { return view.unitSymbols == 2; }},
      {1358, [&] { return true; }, [&] { return view.searchValues[1] == 9; }},
      {1359, [&] { return true; }, [&] { return view.searchValues[0] == 0; }},
      {1303, [&] { return static_cast<int>(o.info.Get()) == 2; }, [&] { return frame.Panel()->Position() == 2; }},
  };
  for (const Case& c : cases) {
    Command(c.command);
    EXPECT_TRUE(c.optionSet()) << c.command;
    EXPECT_TRUE(c.viewFollows()) << c.command;
    EXPECT_EQ(frame.IsSettingChecked(c.command), c.checked) << c.command;
  }
  EXPECT_FALSE(frame.IsSettingChecked(1111));
  EXPECT_FALSE(frame.IsSettingChecked(1357));
  // Choosing a view after "Last View" turns "Last View" off.
  Command(1201);
  EXPECT_TRUE(frame.IsSettingChecked(1201));
  Command(1204);
  EXPECT_FALSE(o.last.Get());
  EXPECT_EQ(static_cast<int>(o.initial.Get()), 2);
  EXPECT_TRUE(frame.IsSettingChecked(1204));
  // The complete toolbar shows every button whatever the width.
  frame.screenWidth = 700;
  Command(1109);
  EXPECT_EQ(frame.ToolBar()->ButtonRect(1401).IsEmpty(), false);
  Command(1109);
  EXPECT_TRUE(frame.ToolBar()->ButtonRect(1401).IsEmpty());
}

// Zoom-Out greys at the farthest zoom, in the menu and on the toolbar alike.
TEST_F(EditorSettingsTest, ToolbarButtonsGreyWithTheirMenuRows) {
  auto& frame = Start();
  for (int zoom : {921, 923, 921}) {
    Command(zoom);
    frame.ToolBar()->UpdateButtons();
    const bool farthest = zoom == 921;
    EXPECT_EQ(Enabled(1502), !farthest);
    EXPECT_EQ(frame.ToolBar()->IsButtonEnabled(1502), !farthest);
    EXPECT_TRUE(frame.ToolBar()->IsButtonEnabled(1501));
  }
}

TEST_F(EditorSettingsTest, StoredValuesTheEditorCannotShowAreReadSafely) {
  settings.SetInt("Options", "units", 7);
  settings.SetInt("Options", "info", 4);     // the game's floating pane
  settings.SetInt("Options", "initial", 9);
  auto& frame = Start();
  EXPECT_EQ(static_cast<int>(frame.Options().units.Get()), 7);
  EXPECT_EQ(View().unitSymbols, 2);
  for (int command : {1111, 1112, 1113}) EXPECT_FALSE(frame.IsSettingChecked(command)) << command;
  EXPECT_EQ(frame.Panel()->Position(), 0);
  EXPECT_EQ(View().zoomType, 3);
  Close();
  // What the editor did not change goes back as it was stored.
  EXPECT_EQ(settings.GetInt("Options", "units"), 7u);
  EXPECT_EQ(settings.GetInt("Options", "info"), 4u);
}

TEST_F(EditorSettingsTest, ClearSettingsPutsThePaneBackAtTheLeftAtOnce) {
  auto& frame = Start();
  Command(1302);
  EXPECT_EQ(frame.Panel()->GetPosition().x, frame.GetClientSize().x - HexInfo::kDockedWidth);
  ui.answers.push_back(IDYES);
  Command(40005);
  EXPECT_EQ(Captions(), std::vector<std::string>{"Clear Settings"});
  EXPECT_EQ(frame.Panel()->Position(), 0);
  EXPECT_EQ(frame.Panel()->GetPosition().x, 0);
}

TEST_F(EditorSettingsTest, ValuesSurviveARestartAndTheGamesChangesSurviveTheEditorsExit) {
  const std::filesystem::path file = home / "config" / "ZEL LLC" / "vmk";
  std::filesystem::create_directories(file.parent_path());
  FileSettingsStore shared(file);
  shared.SetInt("Options", "prompt", 0);
  ScopedSettings onFile(shared);
  {
    auto& frame = Start();
    Command(1104);  // smooth scroll on
    Command(1201);  // last view
    frame.SelectZoom(1);
    // The game, running beside the editor, changes a value of its own and
    // one the editor shares.
    FileSettingsStore game(file);
    game.SetInt("Options", "volume_mx", 55);
    game.SetInt("Options", "units", 1);
    Close();
  }
  FileSettingsStore after(file);
  EXPECT_EQ(after.GetInt("Options", "smooth"), 1u);
  EXPECT_EQ(after.GetInt("Options", "volume_mx"), 55u);
  EXPECT_EQ(after.GetInt("Options", "units"), 1u);
  EXPECT_EQ(after.GetInt("Options", "initial"), 1u);

  FileSettingsStore reopened(file);
  ScopedSettings again(reopened);
  auto& frame = Start();
  EXPECT_TRUE(frame.Options().smooth.Get());
  EXPECT_EQ(View().zoomType, 1);
  EXPECT_EQ(View().unitSymbols, 1);
}

}  // namespace
