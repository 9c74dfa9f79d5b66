// The frame on the bundled battle: where the map view and the panel go for
// each docking, the full-screen map, the menu the title and battle offer,
// and the first paint.
#include "FrameFixture.h"
#include "Base/HexGeometry.h"
#include "cvb/Appl/FrameLayout.h"
#include "cvb/Appl/MenuPruning.h"
#include "xmfc/CommandIds.h"
#include "xmfc/XCDrawnToolBar.h"

// Checks the frame's geometry and menus at two levels. The rule cases hand made-up numbers and
// facts straight to LayOutFrame and PlanMenuPruning, so they need no frame and no display. The
// other cases drive the live frame the fixture builds: they change a setting or the game, let the
// frame relay out or update its menu, then read back window rectangles, menu items and button
// rectangles. The pruning plan holds raw command ids, while lookups in a live menu go through
// WxCommandId.
TEST_F(FrameTest, ViewAndPanelFollowTheDocking) {
  // The cursor on the nearest stack of two or more units, one of them selected.
  const HexCoor centre = View().cursorHex;
  // Stays at the cursor's hex if no hex holds two units.
  HexCoor stack = centre;
  // best starts above any distance on the map. The strict comparison keeps the first of equally
  // near stacks, in column order and then row order.
  for (int c = 0, best = 1 << 30; c < Game().columns; ++c)
    for (int r = 0; r < Game().rows; ++r)
      if (Game().UnitsAt(c, r).Count() >= 2 && HexDistance(c, r, centre.column, centre.row) < best) {
        best = HexDistance(c, r, centre.column, centre.row);
        stack = {c, r};
      }
  const int first[1] = {1};
  frame->SelectUnits(stack.column, stack.row, first, 1);
  struct Case {
    const char* name;
    int dock;
    bool fullScreen;
  };
  const Case cases[] = {{"left", HexInfoLeft, false},     {"right", HexInfoRight, false}, {"top", HexInfoTop, false},
                        {"bottom", HexInfoBottom, false}, {"full", HexInfoLeft, true}};
  for (const Case& c : cases) {
    Panel().SetPosition(c.dock);
    // The call flips the mode instead of setting it, so it is made just when the current mode
    // differs from the case's.
    if (frame->IsFullScreenMap() != c.fullScreen) frame->ToggleFullScreenMap();
    frame->Relayout();
    // Lets pending size and show events run before the rectangles are measured.
    PumpFor(30);
    const wxSize client = frame->GetClientSize();
    // Measured, not assumed: the bar's height depends on its type. The view and the panel share
    // the h pixels below it.
    const int top = frame->ToolBarWindow()->GetSize().y;
    const int h = client.y - top;
    const wxRect view = View().GetRect(), panel = Panel().GetRect();
    SCOPED_TRACE(c.name);
    EXPECT_EQ(view.y, c.dock == HexInfoTop && !c.fullScreen ? top + 133 : top);
    EXPECT_EQ(Panel().IsShown(), !c.fullScreen);
    // Full screen outranks the docking, so it gets a value of its own; the last case is docked
    // left and must still give the view the full width. Otherwise the panel takes 196 pixels at a
    // side or 133 at the top or bottom and the view gets the rest, without gap or overlap: a
    // client 1100 wide docked left leaves the view 904, starting at x 196.
    switch (c.fullScreen ? -1 : c.dock) {
      case -1: EXPECT_EQ(view, wxRect(0, top, client.x, h)); break;
      case HexInfoLeft:
        EXPECT_EQ(view, wxRect(196, top, client.x - 196, h));
        EXPECT_EQ(panel, wxRect(0, top, 196, h));
        break;
      case HexInfoRight:
        EXPECT_EQ(view, wxRect(0, top, client.x - 196, h));
        EXPECT_EQ(panel, wxRect(client.x - 196, top, 196, h));
        break;
      case HexInfoTop:
        EXPECT_EQ(view, wxRect(0, top + 133, client.x, h - 133));
        EXPECT_EQ(panel, wxRect(0, top, client.x, 133));
        break;
      case HexInfoBottom:
        EXPECT_EQ(view, wxRect(0, top, client.x, h - 133));
        EXPECT_EQ(panel, wxRect(0, top + h - 133, client.x, 133));
        break;
    }
    Screenshot(c.name);
  }
}

// With a tool bar of 47 and a status bar of 20, a height of 600 leaves 533; a left panel of 196
// leaves 604 of the 800 across. In full screen the bottom panel is hidden but still gets its
// rectangle, at y 47 + 533 - 133 = 447.
TEST(FrameLayoutRule, UndockedLiesAsLeftAndFullScreenKeepsThePanelsPlace) {
  const FrameLayout undocked = LayOutFrame(800, 600, 47, 20, HexInfoUndocked, false);
  EXPECT_EQ(undocked.view, wxRect(196, 47, 604, 533));
  const FrameLayout full = LayOutFrame(800, 600, 47, 20, HexInfoBottom, true);
  EXPECT_EQ(full.view, wxRect(0, 47, 800, 533));
  EXPECT_EQ(full.panel, wxRect(0, 447, 800, 133));
  EXPECT_FALSE(full.panelShown);
}

// The bars alone take 67 of the 60 pixels, which would give a height of -7, and a side panel would
// leave the view a width of 100 - 196 = -96. Both must come out as zero or more.
TEST(FrameLayoutRule, AFrameSmallerThanItsBarsGivesEmptyRectanglesNeverNegativeOnes) {
  for (int dock : {HexInfoLeft, HexInfoRight, HexInfoTop, HexInfoBottom}) {
    const FrameLayout tiny = LayOutFrame(100, 60, 47, 20, dock, false);
    for (const wxRect& rect : {tiny.view, tiny.panel}) {
      EXPECT_GE(rect.width, 0) << dock;
      EXPECT_GE(rect.height, 0) << dock;
    }
  }
}

TEST(MenuPruningRule, TitleAndBattleDecideTheItems) {
  struct Case {
    const char* name;
    MenuFacts facts;
    // The two lists are samples, not the whole plan: an id in neither of them is not checked.
    std::vector<int> gone;
    std::vector<int> kept;
    bool musicOff;
    bool silhouettes;
  };
  // Starts from the default facts with the siege title switched on and applies one change, so each
  // row differs from the plain one by a single fact.
  auto facts = [](auto change) {
    MenuFacts f;
    f.siegeTitle = true;
    change(f);
    return f;
  };
  const Case cases[] = {
      {"plain", facts([](MenuFacts&) {}), {318, 1305}, {104, 728, 729, 1205, 1206, 1109, 608, 1110, 316, 317, 818, 319, 1403},
       false, true},
      {"no 3D sheets", facts([](MenuFacts& f) { f.has3DImages = false; }), {728, 729, 1205, 1206}, {727}, false, true},
      {"campaign", facts([](MenuFacts& f) { f.campaignBattle = true; }), {104}, {103}, false, true},
      {"no music", facts([](MenuFacts& f) { f.hasMusicFolder = false; }), {1109, 608}, {1110}, true, true},
      {"no background", facts([](MenuFacts& f) { f.hasBackgroundFolder = false; }), {1110}, {1109}, false, true},
      {"no siege", facts([](MenuFacts& f) { f.siegeTitle = false; }), {316, 317, 818}, {1118}, false, false},
      {"no stakes", facts([](MenuFacts& f) { f.archerStakes = false; }), {319}, {}, false, true},
      {"title 22", facts([](MenuFacts& f) { f.titleNumber = 22; }), {1403}, {1404}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MenuPruning plan = PlanMenuPruning(c.facts);
    auto removed = [&plan](int id) { return std::find(plan.removed.begin(), plan.removed.end(), id) != plan.removed.end(); };
    for (int id : c.gone) EXPECT_TRUE(removed(id)) << id;
    for (int id : c.kept) EXPECT_FALSE(removed(id)) << id;
    // These two go whatever the facts are. Just the plain row lists them, so they are checked here
    // for the others too.
    EXPECT_TRUE(removed(318) && removed(1305));
    EXPECT_EQ(plan.musicOff, c.musicOff);
    // The emptiness test comes first because a plan may rename nothing. Without the siege title
    // item 1118 stays in the menu but loses this new name.
    EXPECT_EQ(!plan.renamed.empty() && plan.renamed[0] == std::make_pair(1118, std::string("Silhouettes")),
              c.silhouettes);
  }
}

TEST_F(FrameTest, MenuBarIsPrunedForTheBundledTitle) {
  wxMenuBar* menu = frame->MainMenu();
  ASSERT_NE(menu, nullptr);
  // The second menu; it reads "Turn" as long as the battle is not played in phases.
  EXPECT_EQ(menu->GetMenuLabelText(1), "Turn");
  EXPECT_EQ(menu->FindItem(WxCommandId(318)), nullptr);
  EXPECT_EQ(menu->FindItem(WxCommandId(1305)), nullptr);
  // The home folder has a march and a background loop: the Music and
  // Background rows stay.
  EXPECT_NE(menu->FindItem(WxCommandId(1109)), nullptr);
  EXPECT_NE(menu->FindItem(WxCommandId(1110)), nullptr);
  ASSERT_NE(menu->FindItem(WxCommandId(900)), nullptr);
  EXPECT_EQ(menu->FindItem(WxCommandId(900))->GetItemLabelText(),
            wxString::FromUTF8(InstalledTitle()->sideA) + " (Manual)");
  // Item 104 is removed for a campaign battle, and this fixture's campaign flag is false.
  EXPECT_NE(menu->FindItem(WxCommandId(104)), nullptr);
}

// The fixture has already shown the frame and run its events. The three forced paints that follow
// must not add to the count.
TEST_F(FrameTest, StartUpActionRunsAtTheFirstPaintOnly) {
  for (int i = 0; i < 3; ++i) {
    frame->Refresh();
    frame->Update();
    PumpFor(20);
  }
  EXPECT_EQ(frame->firstShows, 1);
}

TEST_F(FrameTest, NoToolbarIsAThreePixelBar) {
  frame->SetToolBarType(0);
  PumpFor(20);
  // Even type 0 keeps a bar window, so the layout still has a height to start from; it is the
  // drawn bar inside that is null.
  EXPECT_EQ(frame->ToolBarWindow()->GetSize().y, 3);
  EXPECT_EQ(frame->DrawnToolBar(), nullptr);
  EXPECT_EQ(View().GetRect().y, 3);
  // No Relayout call follows either change of type, so the view's new top shows that the frame
  // relays out by itself.
  frame->SetToolBarType(4);
  frame->SetToolBarCategory(-1);
  ASSERT_NE(frame->DrawnToolBar(), nullptr);
  EXPECT_EQ(frame->DrawnToolBar()->ButtonRect(201).width, 41);
  EXPECT_EQ(View().GetRect().y, frame->ToolBarWindow()->GetSize().y);
}

TEST_F(FrameTest, PhasesRenameTheTurnMenuAndItsButton) {
  // This bit of the optional rules turns phases on. The menu and the button follow at
  // UpdateTurnMenu, not when the bit changes.
  Game().optionalRules |= 0x10;
  frame->UpdateTurnMenu();
  // Fetched once and used across both updates, so the frame has to alter this menu bar in place.
  wxMenuBar* menu = frame->MainMenu();
  EXPECT_EQ(menu->GetMenuLabelText(1), "Phase");
  EXPECT_NE(menu->FindItem(WxCommandId(201)), nullptr);
  EXPECT_EQ(menu->FindItem(WxCommandId(202)), nullptr);
  ASSERT_NE(frame->DrawnToolBar(), nullptr);
  EXPECT_FALSE(frame->DrawnToolBar()->ButtonRect(201).IsEmpty());
  // A button that is not on the bar has an empty rectangle.
  EXPECT_TRUE(frame->DrawnToolBar()->ButtonRect(202).IsEmpty());
  Game().optionalRules &= ~0x10u;
  frame->UpdateTurnMenu();
  EXPECT_EQ(menu->GetMenuLabelText(1), "Turn");
  EXPECT_NE(menu->FindItem(WxCommandId(202)), nullptr);
  EXPECT_FALSE(frame->DrawnToolBar()->ButtonRect(202).IsEmpty());
}

// GTK fixes an item's kind when the item is appended: an item that shows a
// state must be a check item from the start or its mark never shows, and a
// plain command must not be one or GTK draws an empty box beside it.
TEST_F(FrameTest, ItemsThatShowAStateCarryTheirCheckMarkAndPlainCommandsNone) {
  wxMenuBar* menu = frame->MainMenu();
  ASSERT_NE(menu, nullptr);
  // Looks the item up afresh at each use instead of keeping a pointer across commands.
  auto item = [menu](int id) { return menu->FindItem(WxCommandId(id)); };
  auto command = [this](int id) {
    wxCommandEvent event(wxEVT_MENU, WxCommandId(id));
    frame->ProcessWindowEvent(event);
  };
  // What opening each menu does: the update handlers set the marks.
  auto openMenus = [this, menu] {
    for (size_t i = 0; i < menu->GetMenuCount(); ++i) menu->GetMenu(i)->UpdateUI(frame);
  };
  GameOptions::GameOptionSet& options = GameOptions::TheGameOptions();
  struct Toggle {
    int id;  // View, Settings, its Sound submenu, a highlight, Command, Modes
    // Reads the state itself, to be compared with the mark. For 1615 the sense is reversed: the
    // item is marked while move mode is off.
    std::function<bool()> on;
  };
  const Toggle toggles[] = {
      {715, [&options] { return options.outlines.Get(); }},
      {702, [&options] { return options.bases.Get(); }},
      {1106, [&options] { return options.autoScroll.Get(); }},
      {1103, [&options] { return options.beep.Get(); }},
      {802, [this] { return View().highlightMode == 1; }},
      {1615, [this] { return !frame->IsMoveMode(); }},
      {1014, [this] { return frame->IsModesCommandChecked(1014); }},
  };
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.id);
    ASSERT_NE(item(t.id), nullptr);
    EXPECT_TRUE(item(t.id)->IsCheckable());
    // Two rounds show the mark both set and cleared, and leave a simple on/off setting as it was
    // found.
    for (int flip = 0; flip < 2; ++flip) {
      command(t.id);
      openMenus();
      EXPECT_EQ(item(t.id)->IsChecked(), t.on());
    }
  }
  // Zoom types, toolbar sizes and who plays a side are choices, one marked.
  openMenus();
  EXPECT_TRUE(item(900)->IsChecked());  // the bundled battle starts with both sides manual
  EXPECT_FALSE(item(901)->IsChecked());
  EXPECT_TRUE(item(1159)->IsCheckable() && item(725)->IsCheckable() && item(1505)->IsCheckable());
  // Commands and dialogs: no box.
  for (int id : {101, 104, 305, 314, 720, 721, 722, 1007, 1207, 40001}) {
    ASSERT_NE(item(id), nullptr) << id;
    EXPECT_FALSE(item(id)->IsCheckable()) << id;
  }
}
