// The hex information panel: the selection it owns and tells the window
// about, paging through a stack in every layout, detail mode, and what the
// boxes and the terrain box say, read from the texts the panel drew.

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "Units/Parameters/ParameterData.h"
#include "ViewGameTest.h"
#include "addons/Paths.h"
#include "view/Draw.h"
#include "view/HexInfo.h"

namespace {

using D = DirectionSet;
namespace C = PanelColour;

// The enemy's distance from a hex is what the test says.
class PanelGame : public TestGameObject {
 public:
  // The arguments are ignored: FortStrengthBarsDependOnTheEnemysDistanceAndTheScale sets
  // spottedDistance and gets that number back for whatever hex the panel asks about.
  int NearestSpottedDistance(int, int, int, int) override { return spottedDistance; }
  int spottedDistance = 0;
};

// Fixture with a 24 x 20 game and a docked panel. A test puts units on the map, calls SetHex or
// SelectHex to make the panel draw, and then reads the recorded texts, the stack list or the count
// of callback calls.
class HexInfoTest : public ViewGameTest<Draw> {
 protected:
  // If the view could not be opened, panel stays null, which is why the tests of this fixture
  // begin by returning when there is no panel.
  void SetUp() override {
    OpenGame(24, 20);
    if (!view) return;
    panel = new HexInfo(game.get(), view);
    panel->Create(frame);
    panel->SetClientSize(HexInfo::kDockedWidth, 600);
    // Recording has to be on before a test's first SetHex, since Find and Texts read nothing but
    // this record.
    panel->recordTexts = true;
    // The callback stands in for the window: CountCall counts how often the panel reports a
    // selection. Tests set calls back to 0 just before the step they measure.
    panel->SetSelectionCallback(std::make_unique<ClassCallbackk<HexInfoTest>>(this, &HexInfoTest::CountCall));
    // A fixed maximum keeps the fatigue colours in UnitBoxTexts predictable, where 300 and 600 of
    // 1000 are the points at which the colour changes.
    game->parameters->SetValue(IntParameter::MaxFatigue, 1000);
  }
  std::unique_ptr<TestGameObject> MakeGame() override { return std::make_unique<PanelGame>(); }
  // The cast holds because MakeGame above always creates a PanelGame.
  PanelGame& Game() { return static_cast<PanelGame&>(*game); }

  void CountCall() { ++calls; }

  // The first drawn text that equals the words, or null.
  const PanelText* Find(const std::string& words) const {
    // The result points into the panel's record, so it should be used before the panel draws
    // again. Tests look the text up anew after each SetHex. The match is exact, including spaces,
    // as in " ROUTED ".
    for (const PanelText& text : panel->RecordedTexts()) {
      if (text.text == words) return &text;
    }
    return nullptr;
  }
  // Copies the drawn words, mainly so that a failed lookup can print what the panel showed
  // instead.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const PanelText& text : panel->RecordedTexts()) texts.push_back(text.text);
    return texts;
  }

  // Presses and releases the left button at the centre of a rectangle.
  void Click(const XCRect& rect) {
    // Integer halves are exact enough here, as the arrows are far larger than a pixel. Both press
    // and release land on the same point, which is what makes it a full click.
    const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    panel->LeftDown(x, y, false);
    panel->LeftUp(x, y);
  }

  HexInfo* panel = nullptr;
  int calls = 0;
};

// Reads the selected row numbers in list order. The vector starts at the largest size the list may
// fill and is then cut to the number of rows actually written, so no selection gives an empty
// vector.
std::vector<int> Selected(const HexInfoSelection& list) {
  std::vector<int> rows(HexInfo::kMaxSelectedRows);
  rows.resize(static_cast<size_t>(list.GetSelections(rows.data(), HexInfo::kMaxSelectedRows)));
  return rows;
}

// SelectHex replaces the selection with the given rows and reports it with one call, even if no
// row ends up selected. If the units may not be shown, the list stays empty and there is no call.
TEST_F(HexInfoTest, SelectingAHexTellsTheWindowOnceWhenItsUnitsMayBeShown) {
  if (!panel) return;
  Put(5, 5, "Reyes's Musketeers");
  Put(5, 5, "Reyes's Pikemen", D::Up, 0, UnitFlags2::ColumnOfMarch | UnitFlags2::MarchFollowingHalf);
  Put(5, 5, "Velt Arquebusiers");
  struct Case {
    const char* what;
    bool hidden;
    bool showAll;
    std::vector<int> rows;
    int calls;
    std::vector<int> selected;
  };
  // Row 1 is the marching follower: it is refused unless showAll is set. Row 7 lies past the three
  // units and is dropped, yet both cases still count one call.
  const Case cases[] = {
      {"two rows", false, false, {0, 2}, 1, {0, 2}},
      {"no rows", false, false, {}, 1, {}},
      {"a column follower", false, false, {1}, 1, {}},
      {"a follower with everything shown", false, true, {1}, 1, {1}},
      {"a row past the stack", false, false, {7}, 1, {}},
      {"units that may not be shown", true, false, {0}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one hex, so what the previous case hid must be shown again first.
    game->hiddenHexes.clear();
    if (c.hidden) game->hiddenHexes.insert({5, 5});
    view->showAll = c.showAll;
    calls = 0;
    // For the case without rows the count is 0, so the pointer from the empty vector is not to be
    // read.
    panel->SelectHex(5, 5, c.rows.data(), static_cast<int>(c.rows.size()));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Selected(panel->StackList()), c.selected);
    EXPECT_EQ(panel->StackList().Count(), c.hidden ? 0 : 3);
  }
  view->showAll = false;
}

// A click flips just the row under it and leaves the others alone. calls is compared along the way
// to prove that refused clicks do not report a selection.
TEST_F(HexInfoTest, ClicksOnBoxesFlipTheirRowButAFollowerNeedsShift) {
  if (!panel) return;
  Put(5, 5, "Reyes's Musketeers");
  Put(5, 5, "Reyes's Pikemen", D::Up, 0, UnitFlags2::ColumnOfMarch | UnitFlags2::MarchFollowingHalf);
  panel->SetHex(5, 5);
  // The boxes start right under the terrain picture, one kBoxHeight each, so row n has its middle
  // at top + n * kBoxHeight + middle.
  const int top = panel->Image(HexInfo::TerrainV)->Height();
  const int middle = HexInfo::kBoxHeight / 2;
  // Reset after SetHex so that only the clicks below are counted.
  calls = 0;
  panel->LeftDown(50, top + middle, false);
  EXPECT_EQ(Selected(panel->StackList()), std::vector<int>{0});
  panel->LeftDown(50, top + HexInfo::kBoxHeight + middle, false);  // the follower
  EXPECT_EQ(Selected(panel->StackList()), std::vector<int>{0});
  // Shift is held here so that the miss can only come from the position: two boxes end at top + 2
  // * kBoxHeight.
  panel->LeftDown(50, top + 2 * HexInfo::kBoxHeight + middle, true);  // below the last box
  // Only the first click counted; the plain click on the follower and the one below the boxes
  // changed nothing.
  EXPECT_EQ(calls, 1);
  panel->LeftDown(50, top + HexInfo::kBoxHeight + middle, true);
  EXPECT_EQ(Selected(panel->StackList()), (std::vector<int>{0, 1}));
  // Row 0 was selected, so this click takes it out, while the follower chosen with Shift stays.
  panel->LeftDown(50, top + middle, false);
  EXPECT_EQ(Selected(panel->StackList()), std::vector<int>{1});
  // Three changes in all: row 0 on, the follower on, row 0 off.
  EXPECT_EQ(calls, 3);

  // Double click on the map: all but the follower, then none.
  panel->DeselectAll();
  // Starting from an empty selection, the first toggle selects what may be selected without Shift,
  // and the second finds that already done and clears it.
  panel->ToggleSelectAll();
  EXPECT_EQ(Selected(panel->StackList()), std::vector<int>{0});
  panel->ToggleSelectAll();
  EXPECT_TRUE(Selected(panel->StackList()).empty());

  // Units the side may not see cannot be picked from the panel either.
  game->hiddenHexes.insert({5, 5});
  // SetHex is called again because the hex was hidden after the list had been filled; this refills
  // it, now with no rows.
  panel->SetHex(5, 5);
  calls = 0;
  panel->LeftDown(50, top + middle, false);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(panel->StackList().Count(), 0);
}

// Six units are too many for any of these client sizes, while the single unit on (7, 7) fits them.
// So each layout is seen both with and without arrows.
TEST_F(HexInfoTest, EveryLayoutFitsTheStackOrPagesThroughItWithTheArrows) {
  if (!panel) return;
  const char* names[] = {"Reyes's Musketeers", "Reyes's Pikemen",  "Velt Arquebusiers",
                         "Keep Guard Musketeers", "Colonel Amund Reyes", "Velt Town Muskets"};
  for (const char* name : names) Put(5, 5, name);
  Put(7, 7, "Reyes's Musketeers");
  struct Layout {
    int position;
    wxSize client;
  };
  const Layout layouts[] = {{HexInfoLeft, {196, 600}},
                            {HexInfoRight, {196, 600}},
                            {HexInfoTop, {800, 133}},
                            {HexInfoBottom, {800, 133}},
                            {HexInfoUndocked, {196, 600}}};
  // SetPosition comes before the client size, and SetHex after both, so that the boxes are laid
  // out for the layout under test.
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.position);
    panel->SetPosition(layout.position);
    panel->SetClientSize(layout.client);
    // One unit fits: no arrows.
    panel->SetHex(7, 7);
    EXPECT_FALSE(panel->ArrowsShown());
    EXPECT_FALSE(panel->MoreBoxes());

    panel->SetHex(5, 5);
    ASSERT_TRUE(panel->ArrowsShown());
    EXPECT_TRUE(panel->MoreBoxes());
    // The back arrow is not available on the first page.
    Click(panel->BackArrowRect());
    // A click on the back arrow at the start must not take the first box below 0.
    EXPECT_EQ(panel->FirstBox(), 0);
    std::set<std::string> seen;
    // Ten pages are more than six units can need; the limit ends the loop should MoreBoxes never
    // turn false.
    for (int page = 0; page < 10; ++page) {
      for (const char* name : names) {
        if (Find(name)) seen.insert(name);
      }
      // The names are collected before this check, so the last page is counted too.
      if (!panel->MoreBoxes()) break;
      Click(panel->ForwardArrowRect());
    }
    // Paging must not skip a unit: the set holds each name once, however many pages repeat it.
    EXPECT_EQ(seen.size(), std::size(names));
    EXPECT_GT(panel->FirstBox(), 0);
    // Releasing the button away from the arrow only repaints.
    const XCRect back = panel->BackArrowRect();
    const int first = panel->FirstBox();
    // The press is inside the arrow but the release is 200 pixels below it, so the page must not
    // turn.
    panel->LeftDown(back.left + 1, back.top + 1, false);
    panel->LeftUp(back.left + 1, back.bottom + 200);
    EXPECT_EQ(panel->FirstBox(), first);
    while (panel->FirstBox() > 0) Click(panel->BackArrowRect());
    // Paging back has to end on the page that begins with the first unit of the stack.
    EXPECT_TRUE(Find(names[0]));
  }
  panel->SetPosition(HexInfoLeft);
}

// Mode 1 lasts while the right button is held. With Shift the press switches to mode 2, which
// outlives the release, and a second press with Shift returns to 0.
TEST_F(HexInfoTest, DetailModeFollowsTheRightButtonOrShift) {
  if (!panel) return;
  Put(5, 5, "Reyes's Musketeers");
  panel->SetHex(5, 5);
  EXPECT_TRUE(Find("Elevation"));
  panel->RightDown(false);
  EXPECT_EQ(panel->DetailMode(), 1);
  EXPECT_TRUE(Find("Infantry"));       // the class line of the detail box
  EXPECT_FALSE(Find("Elevation"));     // the diagram replaces the terrain text
  panel->RightUp();
  EXPECT_EQ(panel->DetailMode(), 0);
  EXPECT_TRUE(Find("Elevation"));
  panel->RightDown(true);
  panel->RightUp();
  EXPECT_EQ(panel->DetailMode(), 2);
  EXPECT_TRUE(Find("Infantry"));
  panel->RightDown(true);
  EXPECT_EQ(panel->DetailMode(), 0);
}

// Each case changes one value of a unit and checks the words, colour and place of the line that
// shows it.
TEST_F(HexInfoTest, UnitBoxTexts) {
  if (!panel) return;
  auto* pikes = dynamic_cast<UnitItem*>(Named("Reyes's Pikemen"));
  ASSERT_NE(pikes, nullptr);
  // Quality belongs to the order of battle item and not to the unit on the map, so a change
  // reaches other units of that item. It is put back at the end of each case.
  const int quality = pikes->quality;
  struct Case {
    const char* what;
    int column, row;
    std::function<void(MapUnit&)> setUp;
    std::string text;
    XCColour colour;
  };
  // Quality is held to the lettered range at the bottom (0 is G) and gains plus signs above A (8
  // is A++). Fatigue pairs such as 299 and 300 sit on either side of a colour change.
  const Case cases[] = {
      {"quality above A", 2, 2, [&](MapUnit&) { pikes->quality = 8; }, "Quality A++", C::White},
      {"quality 0", 2, 3, [&](MapUnit&) { pikes->quality = 0; }, "Quality G", C::White},
      {"fresh", 3, 2, [](MapUnit& u) { u.fatigue = 0; }, "Fatigue 0", C::White},
      {"little fatigue", 3, 3, [](MapUnit& u) { u.fatigue = 299; }, "Fatigue 299", C::Green},
      {"tired", 3, 4, [](MapUnit& u) { u.fatigue = 300; }, "Fatigue 300", C::Yellow},
      {"worn out", 3, 5, [](MapUnit& u) { u.fatigue = 600; }, "Fatigue 600", C::Amber},
      {"losses", 4, 2, [](MapUnit& u) { u.strength = 270; }, "270 Men", C::Gold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapUnit& unit = Put(c.column, c.row, "Reyes's Pikemen");
    // The change must come before SetHex, which draws the box from the values it finds.
    c.setUp(unit);
    panel->SetHex(c.column, c.row);
    const PanelText* text = Find(c.text);
    ASSERT_NE(text, nullptr) << testing::PrintToString(Texts());
    EXPECT_EQ(text->colour, c.colour);
    EXPECT_EQ(text->font, PanelFont::Statistics);
    EXPECT_EQ(text->rect.left, panel->UnitBoxWidth() > 0 ? 102 : text->rect.left);
    EXPECT_EQ(text->rect.right, panel->UnitBoxWidth());
    pikes->quality = quality;
  }
}

// A name wider than its plate shrinks to fit: the white letters keep clear
// of the plate's two ends, where a cut name would run into them.
TEST_F(HexInfoTest, ALongNameFitsItsPlateUncut) {
  if (!panel) return;
  Item* pikes = Named("Reyes's Pikemen");
  ASSERT_NE(pikes, nullptr);
  // Kept as a copy, since the item's name is overwritten below and restored at the end.
  const CharString name = pikes->name;
  Put(2, 2, "Reyes's Pikemen");
  for (const char* longName : {"Reyes's Pikemen", "Guard of the Keep Musketeers of the Crown"}) {
    pikes->name = longName;
    // Going to an empty hex and back makes the panel draw (2, 2) afresh with the new name.
    panel->SetHex(2, 3);
    panel->SetHex(2, 2);
    const PanelText* text = Find(longName);
    ASSERT_NE(text, nullptr) << testing::PrintToString(Texts());
    const XCSurface& buffer = *panel->BackBuffer();
    int lettersAtTheEnds = 0;
    for (int y = text->rect.top; y < text->rect.bottom; ++y) {
      for (int x : {text->rect.left, text->rect.left + 1, text->rect.left + 2, text->rect.right - 3,
                    text->rect.right - 2, text->rect.right - 1}) {
        const XCColour c = buffer.Pixel(x, y);
        // Adds 1 for a nearly white pixel, one with all three colour bytes above 200. Letters are
        // the white part of the plate, so any such pixel in the three outermost columns at either
        // end means the name reaches the edge.
        lettersAtTheEnds += (c & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && ((c >> 16) & 0xFF) > 200;
      }
    }
    EXPECT_EQ(lettersAtTheEnds, 0) << longName;
  }
  pikes->name = name;
}

// The words come from the objective and its map marker alone, so no panel is needed.
TEST(HexInfoObjective, TheLabelTellsHiddenAndTurnByTurnObjectivesAndPointsFollowANumber) {
  struct Case {
    int type;
    bool byTurns;
    std::string marker, label, value;
  };
  // "Pts" follows only a marker that is a bare number: "250" becomes "250Pts", while "10/20", "?"
  // and "[5]" stay as they are. The star comes from byTurns and is added to either label.
  const Case cases[] = {
      {kSideValuesObjective, false, "10/20", "Obj.", "10/20"},
      {kPlainObjective, false, "250", "Obj.", "250Pts"},
      {kHiddenObjective, false, "?", "Hidden", "?"},
      {kHiddenObjective, false, "40", "Hidden", "40Pts"},
      {kSideValuesObjective, true, "5/?", "Obj.*", "5/?"},
      {kHiddenObjective, true, "15", "Hidden*", "15Pts"},
      {kBracketObjective, false, "[5]", "Obj.", "[5]"},
  };
  for (const Case& c : cases) {
    Objective objective;
    objective.owner = 0;
    objective.type = c.type;
    objective.byTurns = c.byTurns;
    const ObjectiveWords words = ObjectiveWordsOf(objective, c.marker);
    EXPECT_EQ(words.label, c.label) << c.marker;
    EXPECT_EQ(words.value, c.value) << c.marker;
  }
}

// The phase line names what the unit has done in the current phase, or its remaining movement; the
// formation word depends on the unit's kind as well as its flags.
TEST_F(HexInfoTest, PhaseLineAndFormationWord) {
  if (!panel) return;
  struct Case {
    const char* what;
    const char* name;
    int phase;
    uint32_t flags, flags2;
    int movementSpent;
    std::string line;  // empty: the movement left, counted here
    XCColour colour;
    const char* formation;
  };
  // The same flag reads differently by kind: TravelFormation is "Limbered" for guns and "Mounted"
  // for horse. A column's leading unit reads "MARCH", its follower "March", and a line both
  // extended and in open order gets the shortened "Extend.+OO".
  const Case cases[] = {
      {"fired", "Reyes's Musketeers", OffensiveFirePhase, UnitFlags::HasFired | UnitFlags::ExtendedLine, 0, 0,
       "Has Fired", C::Gold, "Extended"},
      {"meleed", "Reyes's Musketeers", MeleePhase, UnitFlags::HasMeleed | UnitFlags::ExtendedLine,
       UnitFlags2::OpenOrder, 0, "Has Meleed", C::Gold, "Extend.+OO"},
      {"attacking", "Reyes's Pikemen", MeleePhase, UnitFlags::CommittedToMelee, UnitFlags2::OpenOrder, 0, "Attacking",
       C::Gold, "Open Order"},
      {"moved", "Reyes's Musketeers", MovementPhase, 0, UnitFlags2::ColumnOfMarch, 3, "", C::Gold, "MARCH"},
      {"not moved", "Reyes's Musketeers", MovementPhase, UnitFlags::InBlock, 0, 0, "", C::White, "Block"},
      {"following", "Reyes's Musketeers", MovementPhase, 0,
       UnitFlags2::ColumnOfMarch | UnitFlags2::MarchFollowingHalf, 0, "", C::White, "March"},
      {"limbered guns", "Field Battery", MovementPhase, UnitFlags::TravelFormation, 0, 0, "", C::White, "Limbered"},
      {"deployed guns", "Field Battery", MovementPhase, 0, 0, 0, "", C::White, "Unlimbered"},
      {"horse on foot", "Bray's Lancers", MovementPhase, 0, 0, 0, "", C::White, "  DISMOUNTED  "},
      {"horse mounted", "Bray's Lancers", MovementPhase, UnitFlags::TravelFormation, 0, 0, "", C::White, "Mounted"},
  };
  // Each case has its own column, so that no unit from an earlier case shares the stack and its
  // texts cannot be mistaken for this one's.
  int column = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->phase = c.phase;
    MapUnit& unit = Put(column, 3, c.name, D::Up, c.flags, c.flags2);
    unit.movementSpent = c.movementSpent;
    panel->SetHex(column, 3);
    std::string line = c.line;
    if (line.empty()) {
      // The allowance is taken from the game's parameters, so the test holds for other data. With
      // an allowance of 8, say, and 3 spent, the line is "Movement 5"; overspending gives 0.
      const int allowance = game->parameters->MovementAllowance(unit, false);
      line = "Movement " + std::to_string(std::max(allowance - c.movementSpent, 0));
    }
    const PanelText* text = Find(line);
    ASSERT_NE(text, nullptr) << line << testing::PrintToString(Texts());
    EXPECT_EQ(text->colour, c.colour);
    const PanelText* formation = Find(c.formation);
    ASSERT_NE(formation, nullptr) << testing::PrintToString(Texts());
    const int top = panel->Image(HexInfo::TerrainV)->Height();
    EXPECT_EQ(formation->rect, (XCRect{120, top + 106, panel->UnitBoxWidth(), top + 124}));
    column += 1;
  }
  game->phase = MovementPhase;
}

// Under fog of war a strength keeps its number of digits but only the first is readable: 1234
// gives "1XXX". A single digit would give the whole number away, so 7 becomes "X", and unseen
// cover hides the first digit too.
TEST_F(HexInfoTest, StrengthUnderFogOfWarShowsItsLeadingDigitOutsideCover) {
  if (!panel) return;
  game->SetFogOfWar(1, true);
  struct Case {
    const char* what;
    int terrain;
    int strength;
    const char* text;
  };
  const Case cases[] = {{"open ground", TerrainClear, 1234, "1XXX Men"},
                        {"cover no enemy sees", TerrainForest, 1234, "XXXX Men"},
                        {"a handful", TerrainClear, 7, "X Men"}};
  int column = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->Hex(column, 2).terrain = c.terrain;
    MapUnit& unit = Put(column, 2, "March Musketeers");
    unit.strength = c.strength;
    game->spotting[0].At(column, 2) = 1;  // spotted, so its box is shown
    panel->SetHex(column, 2);
    EXPECT_TRUE(Find(c.text)) << testing::PrintToString(Texts());
    EXPECT_TRUE(Find("Strength ?"));
    EXPECT_TRUE(Find("Quality ?"));
    EXPECT_TRUE(Find("Fatigue ?"));
    column += 2;
  }
}

// Two units are in the hex, but "Unknown" is drawn just twice, which is the count for one box; a
// box per unit would give four. Neither the list nor the callback may reveal the stack.
TEST_F(HexInfoTest, AStackKnownOnlyAsUnknownUnitsGetsOneUnknownBox) {
  if (!panel) return;
  game->SetFogOfWar(1, true);
  Put(5, 5, "March Musketeers");
  Put(5, 5, "March Pikes");
  game->spotting[0].At(5, 5) = 2;  // seen as unknown units
  calls = 0;
  panel->SetHex(5, 5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(panel->StackList().Count(), 0);
  int unknown = 0;
  for (const PanelText& text : panel->RecordedTexts()) unknown += text.text == "Unknown";
  EXPECT_EQ(unknown, 2);  // on the name plate and beside the picture
  EXPECT_FALSE(Find("March Musketeers"));
  EXPECT_FALSE(Find("Ammo"));
}

TEST_F(HexInfoTest, StatusWordsTakeTheFirstFourRowsInOrder) {
  if (!panel) return;
  // Six conditions are set at once, more than the four rows can hold, so the last two have to drop
  // out.
  MapUnit& unit = Put(5, 5, "Reyes's Musketeers", D::Up,
                      UnitFlags::Routed | UnitFlags::Charging | UnitFlags::Uncrewed | UnitFlags::LowOnAmmunition |
                          UnitFlags::Isolated,
                      UnitFlags2::InSiegeTower);
  (void)unit;
  panel->SetHex(5, 5);
  struct Word {
    const char* text;
    XCColour colour;
    int top;
  };
  const int y = panel->Image(HexInfo::TerrainV)->Height();
  // The rows are 16 pixels apart, from y + 9 to y + 57. The first three words fill the second to
  // fourth rows and the fourth word goes into the top one.
  const Word words[] = {{" ROUTED ", C::Red, y + 25},
                        {" IN TOWER ", C::Black, y + 41},
                        {" CHARGING ", C::Orange, y + 57},
                        {" UNCREWED ", C::Orange, y + 9}};
  for (const Word& word : words) {
    const PanelText* text = Find(word.text);
    ASSERT_NE(text, nullptr) << word.text;
    EXPECT_EQ(text->colour, word.colour) << word.text;
    EXPECT_EQ(text->rect.top, word.top) << word.text;
    EXPECT_EQ(text->style, PanelTextStyle::OutlineOnWhite);
  }
  EXPECT_FALSE(Find(" LOW AMMO "));
  EXPECT_FALSE(Find(" ISOLATED "));
  view->alternativeLabels = true;
  // The view's flag is read while drawing, so the panel needs a repaint before the new style can
  // be seen.
  panel->Repaint();
  EXPECT_EQ(Find(" ROUTED ")->style, PanelTextStyle::Outline);
  view->alternativeLabels = false;
}

TEST_F(HexInfoTest, LeaderBoxesShowTheCommandLetterByScaleAndAnyRatingAsALetter) {
  if (!panel) return;
  Put(5, 5, "Colonel Amund Reyes");
  Put(6, 6, "Baron Osric Tull");
  struct Case {
    int column;
    int scale;
    const char* letter;
  };
  // Scale 1 uses two-letter forms where scale 0 has one letter. The leaders stand on (5, 5) and
  // (6, 6), so the column serves as the row as well.
  const Case cases[] = {{5, 0, "B"}, {5, 1, "Bt"}, {6, 0, "D"}, {6, 1, "Br"}};
  for (const Case& c : cases) {
    game->scale = c.scale;
    panel->SetHex(c.column, c.column);
    EXPECT_TRUE(Find(c.letter)) << c.letter << testing::PrintToString(Texts());
  }
  game->scale = 0;

  // The rating is the strength field: whatever it holds, a letter from A to G.
  MapUnit& leader = game->UnitsAt(5, 5).first->value;
  const int base = leader.item->Strength();
  // Strengths 0 to 6 run from G up to A, and values outside are held to the ends: 4 gives 'G' - 4
  // = 'C'.
  const std::string baseLetter(1, static_cast<char>('G' - std::clamp(base, 0, 6)));
  // With Shift the detail mode stays on, so the SetHex calls in the loop draw the detail box with
  // its rating line.
  panel->RightDown(true);
  // A changed rating shows the item's own letter in brackets: with a base of 4, strength 9 reads
  // "Rating A [C]". The last entry, with letter 0, restores the base and expects a single letter.
  for (const auto& [strength, letter] : std::vector<std::pair<int, char>>{{9, 'A'}, {-3, 'G'}, {base, 0}}) {
    leader.strength = strength;
    panel->SetHex(5, 5);
    const std::string expected =
        letter ? std::string("Rating ") + letter + " [" + baseLetter + "]" : "Rating " + baseLetter;
    EXPECT_TRUE(Find(expected)) << expected << testing::PrintToString(Texts());
  }
}

TEST_F(HexInfoTest, FortStrengthBarsDependOnTheEnemysDistanceAndTheScale) {
  if (!panel) return;
  game->SetFogOfWar(1, true);  // the bar stands for a strength not known exactly
  struct Case {
    int strength;
    int distance;
    int scale;
    const char* bar;
    XCColour colour;
  };
  const Case cases[] = {
      {0, 30, 0, "----", XCRgb(255, 0, 0)}, {0, 60, 0, "??", C::White},      {100, 10, 0, "---|", C::Gold},
      {100, 11, 0, "??", C::White},         {300, 2, 0, "-|||", C::Yellow},  {400, 5, 1, "||||", C::Green},
      {400, 5, 0, "??", C::White},          {400, 0, 0, "??", C::White},
  };
  // A reference into the game's layer, so the strength set in each case is what the next SetHex
  // draws.
  FortRecord& tower = game->fortTowers.At(6, 6);
  tower.sides = D(D::Up | D::Down);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.strength << " at " << c.distance << " scale " << c.scale);
    tower.strength = c.strength;
    Game().spottedDistance = c.distance;
    game->scale = c.scale;
    panel->SetHex(6, 6);
    const PanelText* label = Find("Fort Tower");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->colour, c.strength == 0 ? C::Gold : C::White);
    const PanelText* bar = Find(c.bar);
    ASSERT_NE(bar, nullptr) << testing::PrintToString(Texts());
    EXPECT_EQ(bar->colour, c.colour);
    // The bar belongs to the label's line: same top, but set against the right edge.
    EXPECT_EQ(bar->rect.top, label->rect.top);
    EXPECT_EQ(bar->align, Align::Right);
  }
  game->scale = 0;
}

TEST_F(HexInfoTest, TerrainTextOfFrozenWaterAndOfASupplySource) {
  if (!panel) return;
  // In season 2 water is named "Ice" and shows the combat modifier of clear ground, read from the
  // parameters here so that the test does not depend on the table's numbers.
  game->Hex(4, 4).terrain = TerrainWater;
  game->season = 2;
  panel->SetHex(4, 4);
  ASSERT_TRUE(Find("Ice"));
  const int clear = game->parameters->TerrainValue(TerrainTable::CombatModifiers, TerrainClear);
  EXPECT_TRUE(Find(std::to_string(clear) + "%"));
  game->season = 0;

  // Copied into a string of its own, because SideName(0) is overwritten in the loop. It is not a
  // member of the game, so the old name is put back at the end.
  const std::string before = SideName(0).c_str();
  for (const std::string name : {"Free Cities", "Velt"}) {
    SideName(0) = name.c_str();
    game->supplySources.At(8, 8) = 0;
    panel->SetHex(8, 8);
    const PanelText* source = Find("Source");
    const PanelText* side = Find(name);
    ASSERT_TRUE(source && side) << testing::PrintToString(Texts());
    // A name of 11 or more characters does not share the line with "Source": "Free Cities" has 11
    // and goes one line down at the left, while "Velt" stays on the same line at the right.
    if (name.size() >= 11) {
      EXPECT_EQ(side->rect.top, source->rect.top + side->rect.Height());
      EXPECT_EQ(side->align, Align::Left);
    } else {
      EXPECT_EQ(side->rect.top, source->rect.top);
      EXPECT_EQ(side->align, Align::Right);
    }
  }
  SideName(0) = before.c_str();
}

// Whatever blocks or shelters a move is named: breastworks and a keep's wall.
TEST_F(HexInfoTest, TerrainTextNamesBreastworksAndFortWalls) {
  if (!panel) return;
  game->breastworks.At(5, 5) = D(D::Up | D::UpRight);
  panel->SetHex(5, 5);
  EXPECT_TRUE(Find("Breastworks")) << testing::PrintToString(Texts());
  // Cleared so that only the fort wall on (7, 7) is left for the second half.
  game->breastworks.At(5, 5) = D();
  game->fortWalls.At(7, 7) = FortRecord{D(D::Down), D(D::Down), 300};
  panel->SetHex(7, 7);
  EXPECT_TRUE(Find("Fort Wall")) << testing::PrintToString(Texts());
  game->fortWalls.At(7, 7) = FortRecord{};
}

TEST_F(HexInfoTest, DiagramPutsARoadOutsideAndAFenceInside) {
  if (!panel) return;
  game->Hex(4, 4).SetHexsideFeature(D(D::Up), FeatureRoad);
  game->Hex(4, 4).SetHexsideFeature(D(D::Up), FeatureFence);
  game->Hex(4, 4).SetHexsideFeature(D(D::Down), FeatureFence);
  // The diagram is drawn only in detail mode, so this has to come before SetHex.
  panel->RightDown(true);
  panel->SetHex(4, 4);
  // The figures' rectangle serves as the origin, which makes the expected places independent of
  // where the diagram stands in the panel.
  const PanelText* figures = Find("0 / 0");
  ASSERT_NE(figures, nullptr) << testing::PrintToString(Texts());
  const XCRect& area = figures->rect;
  std::vector<int> fenceTops;
  for (const PanelText& text : panel->RecordedTexts()) {
    if (text.text == "Fence") fenceTops.push_back(text.rect.top - area.top);
  }
  const PanelText* road = Find("Road");
  ASSERT_NE(road, nullptr);
  // In the tall layout the top places come 2 px (outside) or 1 px (inside) down.
  EXPECT_EQ(road->rect.top - area.top, -48 + 2);
  // At Up the road has the outer place, so the fence moves in to -36 + 1 = -35. At Down the fence
  // is alone and takes the outer place, 48 - 2 = 46. The order is that of drawing, Up before Down.
  EXPECT_EQ(fenceTops, (std::vector<int>{-36 + 1, 48 - 2}));
}

TEST_F(HexInfoTest, BackBufferGrowsWithTheClientAndAnEmptyClientDrawsNothing) {
  if (!panel) return;
  Put(5, 5, "Reyes's Musketeers");
  const wxSize screen = wxGetDisplaySize();
  // Wider than the whole display, so a back buffer sized to the screen alone would be too small.
  panel->SetClientSize(screen.x + 64, 400);
  panel->SetHex(5, 5);
  // Makes sure the window system really granted this width; otherwise the buffer check below would
  // prove nothing.
  ASSERT_EQ(panel->GetClientSize().x, screen.x + 64);
  EXPECT_GE(panel->BackBuffer()->Width(), screen.x + 64);

  // Squeezed to no width or no height, the panel keeps what it drew last.
  for (const wxSize empty : {wxSize(0, 600), wxSize(HexInfo::kDockedWidth, 0)}) {
    panel->SetClientSize(empty);
    ASSERT_EQ(panel->GetClientSize(), empty);
    // The panel is sent to an empty hex, yet the text of (5, 5) must still be in the record, which
    // shows that nothing was drawn at this size.
    panel->SetHex(6, 6);
    EXPECT_TRUE(Find("Reyes's Musketeers"));
  }
}

// The panel beside the bundled battle's map, on its largest stack: the box
// frames stand where they must, in the nation's colours, the selected one
// with its rim.
class HexInfoBattleTest : public BundledBattleTest<Draw> {
 protected:
  void SetUp() override {
    // The base class opens the battle, the frame and the view, so it has to run before the panel
    // is made.
    BundledBattleTest<Draw>::SetUp();
    if (!view) return;
    panel = new HexInfo(battle.get(), view);
    panel->Create(frame);
    // The height of 900 is also the limit of the box loop in BoxFramesOfAStack; change both
    // together.
    panel->SetClientSize(HexInfo::kDockedWidth, 900);
  }
  HexInfo* panel = nullptr;
};

TEST_F(HexInfoBattleTest, BoxFramesOfAStack) {
  if (!panel) return;
  HexCoor largest{-1, -1};
  int size = 0;
  for (int column = 0; column < battle->columns; ++column) {
    for (int row = 0; row < battle->rows; ++row) {
      const int count = battle->UnitsAt(column, row).Count();
      // Only a strictly larger count replaces the choice, so among equal stacks the first in
      // column order is taken.
      if (battle->HasUnits(column, row) && count > size) largest = {column, row}, size = count;
    }
  }
  ASSERT_GE(size, 3);
  // Row 1 is selected so that the stack has plain frames as well as one with the rim.
  const int selected[] = {1};
  panel->SelectHex(largest.column, largest.row, selected, 1);
  const XCSurface& buffer = *panel->BackBuffer();
  const XCSheet& units = *panel->Image(HexInfo::Unitbox);
  const XCSheet& leaders = *panel->Image(HexInfo::Leaderbox);
  const int w = panel->UnitBoxWidth(), lw = panel->LeaderBoxWidth(), h = HexInfo::kBoxHeight;
  // Masks off the top byte, which is not part of the colour, so the value can be compared with a
  // pixel of the buffer.
  const auto sheetPixel = [](const XCSheet& sheet, int x, int y) { return sheet.Row(y)[x] & 0xFFFFFF; };
  int y = panel->Image(HexInfo::TerrainV)->Height();
  int row = 0;
  for (const auto* node = battle->UnitsAt(largest.column, largest.row).first; node && y + h <= 900;
       node = node->next, ++row, y += h) {
    SCOPED_TRACE(node->value.Name().c_str());
    // The sheets hold one band of height h per nation, with the plain frame at the left and the
    // selected one at the right. A selected unit of nation 2 is thus looked up from x = w and y =
    // 2 * h.
    const int nationTop = h * node->value.item->nation;
    const int half = row == 1 ? 1 : 0;
    const bool leader = node->value.item->Kind() == kLeaderKind;
    const XCSheet& frameSheet = leader ? leaders : units;
    const int width = leader ? lw : w;
    // Left, top and bottom edges of the frame; a leader's unit frame lies beneath.
    for (const XCPoint p : {XCPoint{0, 64}, XCPoint{width / 2, 0}, XCPoint{width - 8, h - 1}}) {
      EXPECT_EQ(buffer.Pixel(p.x, y + p.y), sheetPixel(frameSheet, half * width + p.x, nationTop + p.y))
          << p.x << ", " << p.y;
    }
    // The unit frame's right edge shows even in a leader's row, since the leader's frame is drawn
    // over it.
    EXPECT_EQ(buffer.Pixel(w - 1, y + h - 3), sheetPixel(units, half * w + w - 1, nationTop + h - 3));
  }
  // The loop also stops at the bottom of the client, so this proves that no box of the stack went
  // unchecked.
  EXPECT_EQ(row, size);
}

}  // namespace
