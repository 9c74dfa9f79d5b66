// The editor's View menu: each command's switch and check mark, the zoom
// types and the wheel, the Highlight submenu with the organisation key, the
// search of the order of battle and the organisation dialog.

#include <wx/treectrl.h>

#include <functional>
#include <utility>

#include "DisplayMenu.h"
#include "EditorFixture.h"
#include "OrgDialog.h"
#include "cvb/DisplayMenu/FindDialog.h"
#include "view/UnitHighlight.h"

namespace {

// Feeds the frame a modifier state that the test controls, so no real key press is needed. Control
// and right Alt read as up, while Alt reads whatever was last written to `alt`, even after the
// object has been handed to the frame.
struct HeldKeys : cvedit::ModifierKeys {
  bool IsControlDown() const override { return false; }
  bool IsRightAltDown() const override { return false; }
  bool IsAltDown() const override { return alt; }
  bool alt = false;
};

class EditorViewMenuTest : public EditorFixture {
 protected:
  // Opens the battle and reads the captions once, so that a message raised by the loading is not
  // counted among those a test provokes later. Then it swaps in the held keys.
  cvedit::MainWindow& StartOnBattle() {
    auto& frame = Start();
    OpenFile("Scenarios/MorrowKeep.scn");
    Captions();
    auto held = std::make_unique<HeldKeys>();
    // The raw pointer has to be taken before the move, which leaves `held` empty. The frame owns
    // the object from then on, so `keys` must not be used once the frame has let go of it.
    keys = held.get();
    frame.SetKeys(std::move(held));
    return frame;
  }

  // The check mark the menu item gets when its menu opens.
  bool Checked(int id) {
    // Sends the same update event wxWidgets uses to refresh a menu item and reads back what the
    // handler put in it. An event that nobody handled would also read as unchecked, hence the
    // expectation that a handler did set the mark.
    wxUpdateUIEvent event(WxCommandId(id));
    window->ProcessWindowEvent(event);
    EXPECT_TRUE(event.GetSetChecked()) << id;
    return event.GetChecked();
  }

  // Whether the item is a checkable one at all.
  bool CarriesCheckMark(int id) {
    wxUpdateUIEvent event(WxCommandId(id));
    window->ProcessWindowEvent(event);
    // True as soon as a handler set the mark to either value, so an item that is merely unchecked
    // still counts as carrying one.
    return event.GetSetChecked();
  }

  // Takes the first match when several items share the name, and gives null when there is none.
  // The search test uses it to make sure a name leads to the intended item before typing it.
  Item* FindItem(const char* name) {
    List<Item*> found;
    Game().orderOfBattle.FindItemsByName(name, found);
    return found.first ? found.first->value : nullptr;
  }

  // A unit of the side on the map, with its hex and 1-based stack position.
  const Item* UnitOnMap(int side, HexCoor& hex, int& position) {
    // Walks the map column by column and takes the first unit of the side that FindItemHex also
    // places in a stack. That call fills `hex`, and its position counts from 1, so callers
    // subtract 1 to get the row in the panel.
    for (int column = 0; column < Game().columns; ++column)
      for (int row = 0; row < Game().rows; ++row)
        for (auto* node = Game().UnitsAt(column, row).first; node; node = node->next) {
          const Item* item = node->value.item;
          if (!item || item->Kind() != kUnitKind || NationSide(item->nation) != side) continue;
          position = Game().FindItemHex(item, hex, false);
          if (position > 0) return item;
        }
    return nullptr;
  }

  // Collects the selected rows, counted from 0. Comparing the whole list also catches a row that
  // stayed selected by mistake.
  std::vector<int> PanelRows() {
    std::vector<int> rows;
    const HexInfoSelection& list = window->Panel()->StackList();
    for (int row = 0; row < list.Count(); ++row)
      if (list.IsSelected(row)) rows.push_back(row);
    return rows;
  }

  // Types the text into the search dialog, then OK.
  static DialogScript::Step Search(std::string text) {
    // The text is captured by value because the step runs later, when a command opens the dialog
    // and the argument of this function is gone. A dialog of another type is answered with Cancel
    // instead of being dereferenced; ASSERT cannot be used here, as it returns no value.
    return [text](wxDialog* dialog) {
      auto* find = dynamic_cast<FindDialog*>(dialog);
      EXPECT_NE(find, nullptr);
      if (!find) return wxID_CANCEL;
      find->Edit()->ChangeValue(wxString::FromUTF8(text));
      return wxID_OK;
    };
  }

  // Selects the organisation in the dialog's tree (none: no selection), then
  // answers with the code.
  static DialogScript::Step PickOrganisation(const Item* organisation, int code) {
    // The return type is spelled out because one path returns a wxWidgets enumerator and the other
    // an int, which a lambda cannot deduce as one type.
    return [organisation, code](wxDialog* dialog) -> int {
      auto* org = dynamic_cast<cvedit::OrgDialog*>(dialog);
      EXPECT_NE(org, nullptr);
      if (!org) return wxID_CANCEL;
      OrgTree& tree = org->Tree();
      // Drops any selection the dialog opened with, so that a null organisation really means OK or
      // Cancel with nothing selected.
      tree.UnselectAll();
      if (organisation) {
        const wxTreeItemId at = tree.FindItem(organisation);
        EXPECT_TRUE(at.IsOk());
        if (at.IsOk()) tree.SelectItem(at);
      }
      return code;
    };
  }

  // Not owned; null until StartOnBattle has run.
  HeldKeys* keys = nullptr;
};

TEST_F(EditorViewMenuTest, EachCommandFlipsItsSwitchAndItsCheckMarkFollows) {
  auto& frame = StartOnBattle();
  // A skip raised inside a helper ends only that helper, so the test body has to leave by itself.
  if (IsSkipped()) return;
  Draw& view = View();
  // References to the live view and options: the lambdas below read the state anew at each call,
  // before and after a command.
  cvedit::EditorOptionSet& o = frame.Options();
  // What each item's check mark shows.
  const std::vector<std::pair<int, std::function<bool()>>> cases = {
      {901, [&] { return !view.unitsShown; }},
      {902, [&] { return o.bases.Get(); }},
      {903, [&] { return o.flags.Get(); }},
      {904, [&] { return o.leaders.Get(); }},
      {905, [&] { return view.objectivesShown; }},
      {906, [&] { return view.supplySourcesShown; }},
      {907, [&] { return view.OverlayMode() == Draw::kOverlayReachableHexes; }},
      {908, [&] { return view.OverlayMode() == Draw::kOverlayVisibleHexes; }},
      {909, [&] { return view.OverlayMode() == Draw::kOverlayCommandRange; }},
      {911, [&] { return view.labelsShown; }},
      {912, [&] { return view.contours; }},
      {916, [&] { return o.colors.Get(); }},
      {917, [&] { return view.showElevations; }},
      {918, [&] { return view.showCoordinates; }},
      {919, [&] { return view.showCombatModifiers; }},
      {920, [&] { return view.showUnitStrength; }},
      {1008, [&] { return view.highlightMode == 7; }},
      {1012, [&] { return view.highlightMode == 11; }},
      {1005, [&] { return view.highlightMode == 4; }},
      {1004, [&] { return view.highlightMode == 3; }},
      {1013, [&] { return view.highlightMode == 12; }},
      {1015, [&] { return view.highlightMode == 14; }},
      {1007, [&] { return view.highlightMode == 6; }},
      {1006, [&] { return view.highlightMode == 5; }},
      {1018, [&] { return view.highlightMode == 17; }},
  };
  // Runs each command twice and compares with the state found at the start, so no default is
  // assumed. The second run also puts the state back, which matters because overlays and
  // highlights displace one another and would disturb the following cases. Item 901 is the
  // inverted one: its mark is set while the units are hidden.
  for (const auto& [id, shown] : cases) {
    const bool before = shown();
    EXPECT_EQ(Checked(id), before) << id;
    Command(id);
    EXPECT_NE(shown(), before) << id;
    EXPECT_EQ(Checked(id), shown()) << id;
    Command(id);
    EXPECT_EQ(shown(), before) << id;
    EXPECT_EQ(Checked(id), before) << id;
  }
  // The dialogs carry no mark: their items are plain, without a box.
  for (int id : {913, 914, 915}) {
    EXPECT_FALSE(CarriesCheckMark(id)) << id;
    EXPECT_FALSE(window->MainMenu()->FindItem(WxCommandId(id))->IsCheckable()) << id;
  }
  // The counterpart to the loop above: an item with a mark does report itself as checkable, so the
  // negative results there mean something.
  EXPECT_TRUE(window->MainMenu()->FindItem(WxCommandId(911))->IsCheckable());
}

TEST_F(EditorViewMenuTest, OneOverlayOneNumberDisplayAndOneHighlightAtATime) {
  StartOnBattle();
  if (IsSkipped()) return;
  Draw& view = View();
  // The second overlay replaces the first, whose mark must go off although its own command was not
  // run again.
  Command(907);
  Command(908);
  EXPECT_EQ(view.OverlayMode(), Draw::kOverlayVisibleHexes);
  EXPECT_FALSE(Checked(907));
  // Runs the other three number displays first, so that 917 has something to displace. A count of
  // 1 together with showElevations shows that none of them stayed on beside it.
  for (int id : {918, 919, 920}) Command(id);
  Command(917);
  EXPECT_TRUE(view.showElevations);
  EXPECT_EQ(view.OverlayCount(), 1);
  // Again: all four off.
  Command(917);
  EXPECT_EQ(view.OverlayCount(), 0);
  // The highlight is a single mode number, so 1005 overwrites the 7 set by 1008 with 4.
  Command(1008);
  Command(1005);
  EXPECT_EQ(view.highlightMode, 4);
  EXPECT_FALSE(Checked(1008));
  EXPECT_TRUE(Checked(1005));
}

TEST_F(EditorViewMenuTest, ReachableHexesAndCommandRangeFillAsTheyAreSwitchedOn) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  HexCoor hex;
  int position = 0;
  ASSERT_NE(UnitOnMap(0, hex, position), nullptr);
  // The order matters: moving the cursor fills the panel with the stack of that hex, and only then
  // can a row be selected for the command to work on. The position counts from 1 and the rows from
  // 0.
  frame.MoveCursorTo(hex.column, hex.row);
  frame.Panel()->SelectUnit(position - 1);
  Command(907);
  EXPECT_GT(frame.reachableHexes.Count(), 0);
  // Takes one hex from the computed list and looks it up in the overlay, which ties what was
  // calculated to what is drawn.
  const ReachableHex& reached = frame.reachableHexes.first->value;
  EXPECT_TRUE(View().IsInOverlay(reached.column, reached.row));
  // A leader's range: his hex inside, the far corner of the map outside.
  HexCoor leaderHex;
  // Finds the first stack entry with a command radius above 0. The break leaves only the innermost
  // loop; the two outer ones stop because leaderHex has become valid. Here `at` counts from 0, so
  // the position goes to the panel below without subtracting 1.
  for (int column = 0; column < Game().columns && !leaderHex.IsValid(); ++column)
    for (int row = 0; row < Game().rows && !leaderHex.IsValid(); ++row) {
      int at = 0;
      for (auto* node = Game().UnitsAt(column, row).first; node; node = node->next, ++at)
        if (Game().CommandRadius(node->value, false) > 0) {
          leaderHex = {column, row};
          position = at;
          break;
        }
    }
  ASSERT_TRUE(leaderHex.IsValid());
  frame.MoveCursorTo(leaderHex.column, leaderHex.row);
  frame.Panel()->SelectUnit(position);
  Command(909);
  EXPECT_EQ(View().OverlayMode(), Draw::kOverlayCommandRange);
  EXPECT_TRUE(View().IsInOverlay(leaderHex.column, leaderHex.row));
  // Picks the map edge in the opposite half on each axis. With 40 columns, a leader in column 5
  // gives column 39 and one in column 25 gives column 0, so the corner is at least 20 columns
  // away.
  const HexCoor far(leaderHex.column < Game().columns / 2 ? Game().columns - 1 : 0,
                    leaderHex.row < Game().rows / 2 ? Game().rows - 1 : 0);
  EXPECT_FALSE(View().IsInOverlay(far.column, far.row));
}

TEST_F(EditorViewMenuTest, ZoomTypesKeysAndTheWheelStopAtTheirLimits) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  Draw& view = View();
  // Commands 921 to 925 stand for zoom types 0 to 4, so 924 gives type 3. After each one exactly
  // one of the five marks may be set.
  for (int type = 0; type <= 4; ++type) {
    Command(921 + type);
    EXPECT_EQ(view.zoomType, type);
    for (int other = 0; other <= 4; ++other) EXPECT_EQ(Checked(921 + other), other == type) << type << other;
  }
  struct Case {
    int from;
    int command;  // 1501, 1502, or a wheel delta
    int to;
  };
  // Each row is start type, input and expected type. {3, 1501, 4} is a plain step in, while {4,
  // 1501, 4} and {0, -120, 0} show that a step past either end changes nothing.
  const Case cases[] = {
      {0, 1501, 1}, {3, 1501, 4}, {4, 1501, 4}, {4, 1502, 3}, {1, 1502, 0}, {0, 1502, 0},
      {2, 120, 3},  {2, -120, 1}, {4, 120, 4},  {0, -120, 0},
  };
  for (const Case& c : cases) {
    frame.SelectZoom(c.from);
    // Command ids lie above 1000 and the wheel deltas are 120 or -120, so one comparison tells
    // them apart.
    if (c.command > 1000)
      Command(c.command);
    else
      frame.OnWheel(c.command);
    EXPECT_EQ(view.zoomType, c.to) << c.from << " " << c.command;
  }
  // With "Wheel Zoom" off the wheel leaves the zoom alone.
  frame.Options().wheel.Set(false);
  frame.SelectZoom(2);
  frame.OnWheel(120);
  EXPECT_EQ(view.zoomType, 2);
}

TEST_F(EditorViewMenuTest, WithoutThe3DSymbolsTheEditorOpensIn2DAndZoomsNoFurther) {
  // A map folder like the bundled one but without the 3D symbols.
  std::filesystem::remove(home / "Map");
  std::filesystem::create_directory(home / "Map");
  // Links each entry of the bundled folder except those whose name starts with 3DSymbols; rfind
  // with start 0 matches only at the beginning of the name.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VMK_HOME_DIR) / "Map"))
    if (entry.path().filename().string().rfind("3DSymbols", 0) != 0)
      std::filesystem::create_symlink(entry.path(), home / "Map" / entry.path().filename());
  // Has to be stored before the start, since it asks for the 3D type 4 as the initial zoom.
  // Without the symbols the editor falls back to type 2.
  settings.SetInt("Options", "initial", 4);
  auto& frame = Start();
  if (IsSkipped()) return;
  ASSERT_FALSE(frame.Has3DSymbols());
  EXPECT_EQ(View().zoomType, 2);
  // Tries the three ways in: the zoom step, the wheel and the direct command for type 4. None may
  // leave type 2.
  Command(1501);
  frame.OnWheel(120);
  Command(925);
  EXPECT_EQ(View().zoomType, 2);
}

TEST_F(EditorViewMenuTest, TheOrganisationKeyLightsTheSelectedUnitsOrganisationAndAltClimbs) {
  StartOnBattle();
  if (IsSkipped()) return;
  HexCoor hex;
  int position = 0;
  const Item* unit = UnitOnMap(0, hex, position);
  ASSERT_NE(unit, nullptr);
  // The climb needs two levels above the unit, so both parents are checked before anything is lit.
  const Item* organisation = unit->parent;
  ASSERT_NE(organisation, nullptr);
  ASSERT_NE(organisation->parent, nullptr);
  window->MoveCursorTo(hex.column, hex.row);
  window->Panel()->SelectUnit(position - 1);
  Draw& view = View();
  // Alt with nothing lit: the unit's own organisation, not its parent.
  keys->alt = true;
  Command(1011);
  EXPECT_EQ(view.highlightMode, kHighlightOrganisation);
  EXPECT_EQ(view.highlightOrganisation, organisation);
  EXPECT_TRUE(Checked(1011));
  // With Alt still held and an organisation lit, the same command moves up to its parent. Without
  // Alt, the next run switches the highlight off instead of climbing.
  Command(1011);
  EXPECT_EQ(view.highlightOrganisation, organisation->parent);
  keys->alt = false;
  Command(1011);
  EXPECT_EQ(view.highlightOrganisation, nullptr);
  EXPECT_FALSE(Checked(1011));
  // A side under fog of war keeps its organisations dark.
  Game().SetFogOfWar(0, true);
  // Nothing is lit at this point, so without the fog this command would light the unit's
  // organisation again.
  Command(1011);
  EXPECT_EQ(view.highlightOrganisation, nullptr);
}

TEST_F(EditorViewMenuTest, EveryOutcomeOfFind) {
  StartOnBattle();
  if (IsSkipped()) return;
  Draw& view = View();
  HexCoor visibleHex, hiddenHex, leaderHex;
  int visiblePosition = 0, hiddenPosition = 0;
  const Item* visible = UnitOnMap(0, visibleHex, visiblePosition);
  const Item* hidden = UnitOnMap(1, hiddenHex, hiddenPosition);
  ASSERT_NE(visible, nullptr);
  ASSERT_NE(hidden, nullptr);
  // A leader taken off the map is found in the order of battle only.
  const Item* leader = nullptr;
  // Prefers a leader from the visible unit's own stack and searches the whole map only if there is
  // none. This loop has no break, so the last leader in the stack is the one kept.
  for (auto* node = Game().UnitsAt(visibleHex.column, visibleHex.row).first; node; node = node->next)
    if (node->value.item && node->value.item->Kind() == kLeaderKind) leader = node->value.item;
  if (!leader) {
    for (int column = 0; column < Game().columns && !leader; ++column)
      for (int row = 0; row < Game().rows && !leader; ++row)
        for (auto* node = Game().UnitsAt(column, row).first; node; node = node->next)
          if (node->value.item && node->value.item->Kind() == kLeaderKind && node->value.item != visible) {
            leader = node->value.item;
            leaderHex = HexCoor(column, row);
            break;
          }
  } else {
    leaderHex = visibleHex;
  }
  ASSERT_NE(leader, nullptr);
  // A reference to the stack in the game itself, so the removal takes effect on the map. The loop
  // must end right after Remove, because the node may not be followed any further.
  auto& stack = Game().UnitsAt(leaderHex.column, leaderHex.row);
  for (auto* node = stack.first; node; node = node->next)
    if (node->value.item == leader) {
      stack.Remove(node);
      break;
    }
  // Fog on side 1 hides the unit picked earlier. It is switched on only now because UnitOnMap had
  // to find that unit first, and the assertion confirms that the hex now reads as empty.
  Game().SetFogOfWar(1, true);
  ASSERT_FALSE(Game().HasUnits(hiddenHex.column, hiddenHex.row));
  // The visible unit's position may have moved with the leader gone.
  visiblePosition = Game().FindItemHex(visible, visibleHex, false);
  const Item* organisation = visible->parent;

  // One search and its expected outcome; a null message means that the search succeeds without a
  // box.
  struct Case {
    const Item* item;     // the item the text names first; null for none
    const char* message;  // null: no box
    const char* caption;
    std::string text;
  };
  const Case cases[] = {
      {nullptr, "Unable to find string in order-of-battle", "Find Error", ""},
      {nullptr, "Unable to find string in order-of-battle", "Find Error", "no such name anywhere"},
      {leader, "Unable to find selected unit on map", "Find Error", leader->name.c_str()},
      {hidden, "Unit is not visible at this time", "Find FOW", hidden->name.c_str()},
      {organisation, nullptr, nullptr, organisation->name.c_str()},
      {visible, nullptr, nullptr, visible->name.c_str()},
  };
  // The cases that expect the cursor to stay put compare with this hex. The visible unit therefore
  // comes last in the table, since finding it moves the cursor.
  const HexCoor start = view.cursorHex;
  for (const Case& c : cases) {
    if (c.item) {
      // Names need not be unique. If another item came first under this name, the outcome below
      // would be about the wrong one.
      ASSERT_EQ(FindItem(c.text.c_str()), c.item) << c.text;
    }
    // A highlight that was on goes off whatever the outcome.
    view.ToggleHighlight(3);
    ui.shown.clear();
    dialogs.Then(Search(c.text));
    Command(914);
    ASSERT_TRUE(dialogs.Done()) << c.text;
    if (c.message) {
      ASSERT_EQ(ui.shown.size(), 1u) << c.text;
      EXPECT_EQ(ui.shown[0].text, c.message);
      EXPECT_EQ(ui.shown[0].caption, c.caption);
      EXPECT_NE(view.highlightMode, 3) << c.text;
      EXPECT_EQ(view.highlightOrganisation, nullptr) << c.text;
      // Nothing moved.
      EXPECT_EQ(view.cursorHex, start) << c.text;
      continue;
    }
    EXPECT_TRUE(ui.shown.empty()) << c.text;
    // An organisation has no hex of its own, so it is lit and the cursor stays. A unit is not lit
    // but gets the cursor and its single row in the panel.
    if (c.item == organisation) {
      EXPECT_EQ(view.highlightMode, kHighlightOrganisation);
      EXPECT_EQ(view.highlightOrganisation, organisation);
      EXPECT_EQ(view.cursorHex, start);
    } else {
      EXPECT_EQ(view.highlightMode, kNoHighlight);
      EXPECT_EQ(view.cursorHex, visibleHex);
      EXPECT_EQ(PanelRows(), std::vector<int>{visiblePosition - 1});
    }
  }
  // Cancel does nothing more than switch the highlight off.
  dialogs.Then(Cancel());
  view.ToggleHighlight(3);
  // The step only cancels, so the highlight must have been cleared without any help from a search
  // result.
  Command(914);
  EXPECT_EQ(view.highlightMode, kNoHighlight);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(EditorViewMenuTest, TheOrganisationDialogLightsWhatOkChoosesAndCancelClears) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  Draw& view = View();
  HexCoor hex;
  int position = 0;
  const Item* unit = UnitOnMap(0, hex, position);
  ASSERT_NE(unit, nullptr);
  const Item* organisation = unit->parent;

  dialogs.Then(PickOrganisation(organisation, wxID_OK));
  Command(913);
  EXPECT_EQ(frame.Organisations()->ChosenItem(), organisation);
  EXPECT_EQ(view.highlightMode, kHighlightOrganisation);
  EXPECT_EQ(view.highlightOrganisation, organisation);
  // Cancel ends the highlight that was on, even with an organisation picked.
  dialogs.Then(PickOrganisation(organisation, wxID_CANCEL));
  Command(913);
  EXPECT_EQ(view.highlightOrganisation, nullptr);
  // OK with nothing selected clears it too.
  view.HighlightOrganization(organisation, nullptr);
  // The highlight was set directly on the view, so there is something for this empty choice to
  // clear.
  dialogs.Then(PickOrganisation(nullptr, wxID_OK));
  Command(913);
  EXPECT_EQ(frame.Organisations()->ChosenItem(), nullptr);
  EXPECT_EQ(view.highlightOrganisation, nullptr);
  // Each run rebuilds the tree for the fog of war in force.
  Game().SetFogOfWar(0, true);
  // Starts as true so that the test fails if the step below never runs. The step may capture it by
  // reference because it runs during Command, while this variable is still alive.
  bool listed = true;
  dialogs.Then([&](wxDialog* dialog) {
    listed = dynamic_cast<cvedit::OrgDialog*>(dialog)->Tree().FindItem(organisation).IsOk();
    return wxID_CANCEL;
  });
  Command(913);
  EXPECT_TRUE(dialogs.Done());
  EXPECT_FALSE(listed);
}

}  // namespace
