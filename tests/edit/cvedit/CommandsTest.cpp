// The Commands menu's state edits on the units of one hex, over unit kinds
// and flags; the questions of Toggle Fixed, column of march and removal.

#include <functional>

#include "EditorFixture.h"
#include "UnitDialog.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"
#include "view/KeyState.h"
#include "xmfc/DialogTemplate.h"

namespace {

using ItemTest = std::function<bool(const Item&)>;

// Plain foot with a strength of at least 400. The floor matters to the test that sends out
// skirmishers: with a fraction of 8 the smallest unit chosen gives 400 / 8 = 50, which just
// reaches the strength point of 50 set there.
bool IsLineInfantry(const Item& item) {
  return item.Kind() == kUnitKind && item.UnitClass() == kInfantry && !item.IsLight() && !item.IsGuard() &&
         !item.IsSapper() && !item.IsIrregular() && !item.IsSkirmisher() && item.Strength() >= 400;
}
bool IsCavalryItem(const Item& item) { return item.Kind() == kUnitKind && item.UnitClass() == kCavalry; }
bool IsGunItem(const Item& item) { return item.Kind() == kUnitKind && item.IsArtillery(); }
bool IsLeaderItem(const Item& item) { return item.Kind() == kLeaderKind; }

// Runs menu commands by number on the real window with a scenario loaded. A test calls
// StartOnBattle, takes its hexes from QuietHex, puts fresh units there with Put, marks them with
// Select, issues Command and reads the result back through At. Units on the map and the items they
// stand for are separate things: several units may share one item.
class EditorCommandsTest : public EditorFixture {
 protected:
  cvedit::MainWindow& StartOnBattle() {
    auto& frame = Start();
    OpenFile("Scenarios/MorrowKeep.scn");
    // Reading the captions also empties them, so boxes shown while the scenario opened do not
    // count in a test's own comparisons.
    Captions();
    auto state = std::make_unique<FixedKeyState>();
    // The raw pointer is taken before the state moves into the view, which owns it from then on;
    // keys is good only as long as the view keeps that state.
    keys = state.get();
    View().SetKeyState(std::move(state));
    frame.SetDirty(false);
    return frame;
  }

  // An empty hex whose neighbours are empty too, away from the map's edge.
  HexCoor QuietHex(int skip = 0) {
    // Steps of 3 from column and row 3 keep the 3 by 3 blocks around the candidates apart and on
    // the map, so hexes from different skip values share no neighbour. Skip counts the quiet hexes
    // passed over: 0 gives the first, 1 the second. The answer depends on the units standing at
    // the time of the call, so a test that needs several hexes takes them all before its first
    // Put.
    for (int column = 3; column < Game().columns - 3; column += 3) {
      for (int row = 3; row < Game().rows - 3; row += 3) {
        bool quiet = !Game().IsExitHex(column, row);
        for (int dc = -1; dc <= 1; ++dc)
          for (int dr = -1; dr <= 1; ++dr) quiet = quiet && Game().UnitsAt(column + dc, row + dr).IsEmpty();
        if (quiet && skip-- == 0) return {column, row};
      }
    }
    return {};
  }

  // Gives the first match in the order of the collected list, so the same test names the same item
  // each time, and nullptr when nothing fits.
  Item* FindItem(const ItemTest& test) {
    List<Item*> items;
    Game().orderOfBattle.CollectUnits(items);
    for (auto* node = items.first; node; node = node->next)
      if (test(*node->value)) return node->value;
    return nullptr;
  }

  // The leader at the head of an organisation of the level.
  Item* CommanderOf(int level) {
    // The parent is checked before its kind because an item may have none; a leader found here
    // therefore has the parent that MemberOf relies on.
    return FindItem([level](const Item& i) {
      return i.Kind() == kLeaderKind && i.parent && i.parent->Kind() == level && i.IsCommander();
    });
  }

  // The first item of the leader's organisation that passes the test.
  static Item* MemberOf(const Item* leader, const ItemTest& test) {
    List<Item*> members;
    leader->parent->CollectLeaves(members);
    for (auto* node = members.first; node; node = node->next)
      if (test(*node->value)) return node->value;
    return nullptr;
  }

  // A fresh unit of the item on the hex, at the bottom of its stack.
  MapUnit& Put(HexCoor hex, Item* item) {
    // ASSERT cannot be used in a function that returns a value, so a missing item is only recorded
    // here. The reference returned is to the unit on the stack itself, so setting its fields
    // changes the game's unit.
    EXPECT_NE(item, nullptr);
    return Game().PlaceUnitOnHex(MapUnit(item), hex.column, hex.row)->value;
  }

  // The hot spot on the hex with the stack positions (1-based) selected.
  void Select(HexCoor hex, std::vector<int> positions) {
    // An empty list of positions leaves nothing selected while the hex is still shown.
    window->MoveCursorTo(hex.column, hex.row);
    window->ShowHexAndSelect(hex.column, hex.row, positions.data(), static_cast<int>(positions.size()));
  }

  std::string StatusText() { return window->StatusBar()->GetStatusText(0).utf8_string(); }
  std::string ScenarioStatus() { return window->Game()->GetStatusText().c_str(); }

  // The position must exist, because the result of Get is used without a check; a test unsure of
  // the depth asserts the stack's count first.
  MapUnit& At(HexCoor hex, int position) { return Game().UnitsAt(hex.column, hex.row).Get(position)->value; }

  FixedKeyState* keys = nullptr;
};

// One unit, its state before, the command (with Alt or not) and the state after.
struct StateCase {
  const char* what;
  ItemTest kind;
  // A negative number counts down from full strength: -3 on a unit of 500 sets 497.
  int strength;  // 0: full
  int fatigue;
  // Both flag words replace whatever Put gave the unit and are compared whole afterwards, so a
  // case also fails on a flag it did not expect.
  uint32_t flags, flags2;
  int id;
  // In these cases Alt turns a step of one into a step of ten.
  bool alt;
  int strengthAfter;  // 0: full
  int fatigueAfter;
  uint32_t flagsAfter, flags2After;
  // Empty where the command is accepted, even if it leaves the unit as it was.
  const char* refusal;
};

TEST_F(EditorCommandsTest, EachCommandChangesTheStateOfTheSelectedUnit) {
  StartOnBattle();
  // A skip inside StartOnBattle leaves only that helper, so the test body has to return by itself.
  if (IsSkipped()) return;
  // Fatigue 5 plus 10 would be 15 and is cut to this 12. The stakes permission on the next line
  // lets command 426 through.
  Game().parameters->SetValue(IntParameter::MaxFatigue, 12);
  Game().parameters->SetValue(IntParameter::ArcherStakesAllowed, 1);
  constexpr uint32_t kTravel = UnitFlags::TravelFormation;
  constexpr uint32_t kLow = UnitFlags::LowOnAmmunition, kOut = UnitFlags::OutOfAmmunition;
  constexpr uint32_t kAbove = UnitFlags::CommandsOrganisationAbove, kReplacement = UnitFlags::PlaceholderLeader;
  constexpr uint32_t kLeadingHalf = UnitFlags2::MarchLeadingHalf;
  // Some numbers act differently by kind: 410 and 411 step a foot unit's strength up and down, but
  // move a leader between replacement, normal and commanding the level above. Command 415 on a
  // disordered unit sets Routed and the travel flag and takes the column of march away; on a
  // routed one it clears Routed and leaves the travel flag.
  const StateCase cases[] = {
      {"strength down by one", IsLineInfantry, 5, 0, 0, 0, 411, false, 4, 0, 0, 0, ""},
      {"strength down by ten stops at 1", IsLineInfantry, 5, 0, 0, 0, 411, true, 1, 0, 0, 0, ""},
      {"strength up by ten stops at full", IsLineInfantry, -3, 0, 0, 0, 410, true, 0, 0, 0, 0, ""},
      {"strength up by one", IsLineInfantry, 100, 0, 0, 0, 410, false, 101, 0, 0, 0, ""},
      {"fatigue up by ten stops at the table's most", IsLineInfantry, 0, 5, 0, 0, 412, true, 0, 12, 0, 0, ""},
      {"fatigue down by ten stops at 0", IsLineInfantry, 0, 3, 0, 0, 413, true, 0, 0, 0, 0, ""},
      {"fatigue down by one", IsLineInfantry, 0, 3, 0, 0, 413, false, 0, 2, 0, 0, ""},
      {"leader up: commands the level above", IsLeaderItem, 0, 0, kTravel, 0, 410, false, 0, 0, kTravel | kAbove, 0, ""},
      {"leader down: no longer above", IsLeaderItem, 0, 0, kTravel | kAbove, 0, 411, false, 0, 0, kTravel, 0, ""},
      {"leader down: a replacement", IsLeaderItem, 0, 0, kTravel, 0, 411, false, 0, 0, kTravel | kReplacement, 0, ""},
      {"leader up: no longer a replacement", IsLeaderItem, 0, 0, kTravel | kReplacement, 0, 410, false, 0, 0, kTravel, 0,
       ""},
      {"leaders tire not", IsLeaderItem, 0, 0, kTravel, 0, 412, false, 0, 0, kTravel, 0, ""},
      {"ammunition full to low", IsLineInfantry, 0, 0, 0, 0, 418, false, 0, 0, kLow, 0, ""},
      {"ammunition low to out", IsLineInfantry, 0, 0, kLow, 0, 418, false, 0, 0, kOut, 0, ""},
      {"ammunition out stays out", IsLineInfantry, 0, 0, kOut, 0, 418, false, 0, 0, kOut, 0, ""},
      {"ammunition out to low", IsLineInfantry, 0, 0, kOut, 0, 419, false, 0, 0, kLow, 0, ""},
      {"ammunition low to full", IsLineInfantry, 0, 0, kLow, 0, 419, false, 0, 0, 0, 0, ""},
      {"routed becomes disordered", IsLineInfantry, 0, 0, UnitFlags::Routed, 0, 414, false, 0, 0,
       UnitFlags::Disordered, 0, ""},
      {"disordered recovers", IsLineInfantry, 0, 0, UnitFlags::Disordered, 0, 414, false, 0, 0, 0, 0, ""},
      {"disordered routs in travel formation", IsLineInfantry, 0, 0, UnitFlags::Disordered, UnitFlags2::ColumnOfMarch,
       415, false, 0, 0, UnitFlags::Routed | kTravel, 0, ""},
      {"routed rallies", IsLineInfantry, 0, 0, UnitFlags::Routed | kTravel, 0, 415, false, 0, 0, kTravel, 0, ""},
      {"guns lose their crews", IsGunItem, 0, 0, 0, 0, 416, false, 0, 0, UnitFlags::Uncrewed, 0, ""},
      {"foot has no crews", IsLineInfantry, 0, 0, 0, 0, 416, false, 0, 0, 0, 0, ""},
      {"breastworks", IsLineInfantry, 0, 0, 0, 0, 417, false, 0, 0, UnitFlags::BuildingBreastworks, 0, ""},
      {"boats", IsLineInfantry, 0, 0, 0, 0, 421, false, 0, 0, UnitFlags::Afloat, 0, ""},
      {"boats taken away", IsLineInfantry, 0, 0, UnitFlags::Afloat, 0, 421, false, 0, 0, 0, 0, ""},
      {"ladders", IsLineInfantry, 0, 0, 0, 0, 429, false, 0, 0, 0, UnitFlags2::LadderReady, ""},
      {"archer stakes", IsLineInfantry, 0, 0, 0, 0, 426, false, 0, 0, 0, UnitFlags2::MayUseStakes, ""},
      {"fixed", IsLineInfantry, 0, 0, 0, 0, 420, false, 0, 0, UnitFlags::Fixed, 0, ""},
      {"split units do not rout", IsLineInfantry, 0, 0, 0, kLeadingHalf, 415, false, 0, 0, 0, kLeadingHalf,
       "Not allowed for split units"},
      {"split units get no boats", IsLineInfantry, 0, 0, 0, kLeadingHalf, 421, false, 0, 0, 0, kLeadingHalf,
       "Not allowed for split units"},
      {"split units change no formation", IsLineInfantry, 0, 0, 0, kLeadingHalf, 406, false, 0, 0, 0, kLeadingHalf,
       "Not allowed for split units"},
      {"split units make no breastworks", IsLineInfantry, 0, 0, 0, kLeadingHalf, 417, false, 0, 0, 0, kLeadingHalf,
       "Not allowed for split units"},
      {"split units may tire", IsLineInfantry, 0, 0, 0, kLeadingHalf, 412, false, 0, 1, 0, kLeadingHalf, ""},
  };
  const HexCoor hex = QuietHex();
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.what);
    // FindItem returns the same item for every case of a kind, so the hex is cleared and a new
    // unit made to keep one case's state out of the next.
    Game().UnitsAt(hex.column, hex.row).Clear();
    MapUnit& unit = Put(hex, FindItem(c.kind));
    const int full = unit.item->Strength();
    unit.strength = c.strength == 0 ? full : c.strength < 0 ? full + c.strength : c.strength;
    unit.fatigue = c.fatigue;
    unit.flags = c.flags;
    unit.flags2 = c.flags2;
    Select(hex, {1});
    keys->alt = c.alt;
    // Blanked so that the scenario's status found later must have been written by the command.
    window->StatusBar()->SetStatusText("", 0);
    window->SetDirty(false);
    Command(c.id);
    keys->alt = false;
    const MapUnit& after = At(hex, 1);
    EXPECT_EQ(after.strength, c.strengthAfter == 0 ? full : c.strengthAfter);
    EXPECT_EQ(after.fatigue, c.fatigueAfter);
    EXPECT_EQ(after.flags, c.flagsAfter);
    EXPECT_EQ(after.flags2, c.flags2After);
    // A refusal shows in the status bar; a change brings the scenario's status back.
    EXPECT_EQ(StatusText(), std::string(c.refusal).empty() ? ScenarioStatus() : std::string(c.refusal));
    // In these cases a command that is not refused marks the scenario changed even when it alters
    // nothing, such as taking ammunition from a unit that is already out.
    EXPECT_EQ(window->IsDirty(), std::string(c.refusal).empty());
  }
}

TEST_F(EditorCommandsTest, StackOrderFacingAndFormationAndHowUnitsArePlaced) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  const HexCoor hex = QuietHex();
  MapUnit& unit = Put(hex, FindItem(IsLineInfantry));
  // The turns run on from each other: 403 goes one step clockwise from Up to UpRight, 405 turns
  // about to DownLeft, and 404 goes one step back to Down. Each result is also kept in
  // placementFacing.
  unit.facing = DirectionSet(DirectionSet::Up);
  Select(hex, {1});
  Command(403);
  EXPECT_EQ(At(hex, 1).facing.value, DirectionSet::UpRight);
  EXPECT_EQ(frame.placementFacing.value, DirectionSet::UpRight);
  Command(405);
  EXPECT_EQ(At(hex, 1).facing.value, DirectionSet::DownLeft);
  EXPECT_EQ(frame.placementFacing.value, DirectionSet::DownLeft);
  Command(404);
  EXPECT_EQ(frame.placementFacing.value, DirectionSet::Down);
  Command(406);
  EXPECT_TRUE(At(hex, 1).Has(UnitFlags::TravelFormation));
  EXPECT_TRUE(frame.placeInTravelFormation);

  // To the bottom and back to the top; the panel then selects nothing.
  Item* first = At(hex, 1).item;
  Put(hex, FindItem(IsGunItem));
  Select(hex, {1});
  // 402 sends the unit from position 1 to position 2, below the gun, and 401 brings it back. The
  // panel's rows count from 0, so rows 0 and 1 are positions 1 and 2.
  Command(402);
  EXPECT_EQ(At(hex, 2).item, first);
  Select(hex, {2});
  Command(401);
  EXPECT_EQ(At(hex, 1).item, first);
  EXPECT_FALSE(frame.Panel()->StackList().IsSelected(0));
  EXPECT_FALSE(frame.Panel()->StackList().IsSelected(1));
}

TEST_F(EditorCommandsTest, ArcherStakesNeedTheTablesPermission) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  Game().parameters->SetValue(IntParameter::ArcherStakesAllowed, 0);
  const HexCoor hex = QuietHex();
  // The unit is split as well, which in other commands is a reason to refuse; its unchanged flags
  // below show that the command stopped without touching it.
  Put(hex, FindItem(IsLineInfantry)).flags2 = UnitFlags2::MarchLeadingHalf;
  Select(hex, {1});
  Command(426);
  // The table's refusal comes before the split one.
  EXPECT_EQ(StatusText(), "The PDT doesn't currently allow the use of archer stakes in this Scenario");
  EXPECT_EQ(At(hex, 1).flags2, UnitFlags2::MarchLeadingHalf);
  // Sends the query wxWidgets uses to update a menu item, to see that the item is greyed as well
  // as refused.
  wxUpdateUIEvent update(WxCommandId(426));
  frame.ProcessWindowEvent(update);
  EXPECT_FALSE(update.GetEnabled());
}

TEST_F(EditorCommandsTest, SkirmishersAndSquadronsAreRefusedWithTheFirstReason) {
  StartOnBattle();
  if (IsSkipped()) return;
  Game().parameters->SetValue(IntParameter::SkirmisherFraction, 8);
  Game().parameters->SetValue(IntParameter::SquadronFraction, 4);
  struct Case {
    const char* what;
    ItemTest kind;
    int strength;  // 0: full
    uint32_t flags;
    const char* refusal;
    int strengthPoint = 60;
  };
  // Foot weakened to 70 would send out 70 / 8 = 8, under the strength point of 60. The last case
  // leaves the unit whole and raises the point to 1000 instead.
  const Case cases[] = {
      {"disordered horse", IsCavalryItem, 0, UnitFlags::Disordered, "Disrupted or routed units cannot change skirmishers/squadron"},
      {"fixed horse", IsCavalryItem, 0, UnitFlags::Fixed, "Fixed units cannot change skirmishers/squadron"},
      {"weak horse", IsCavalryItem, 60, 0, "Unit strength is too low to deploy squadrons"},
      {"guns", IsGunItem, 0, 0, "Invalid unit selected for changing skirmishers/squadron"},
      {"pioneers", [](const Item& i) { return i.Kind() == kUnitKind && i.IsSapper(); }, 0, 0,
       "Pioneer units cannot form skirmishers"},
      {"line foot sending out more", IsLineInfantry, 0, UnitFlags::SkirmishersOut,
       "Only light and guard units can send out multiple skirmisher units"},
      {"routed foot", IsLineInfantry, 0, UnitFlags::Routed, "Disrupted or routed units cannot change skirmishers/squadron"},
      {"irregular foot", [](const Item& i) { return i.Kind() == kUnitKind && i.UnitClass() == kInfantry && i.IsIrregular(); },
       0, 0, "Restricted units cannot form skirmishers"},
      {"weakened line foot", IsLineInfantry, 70, 0, "Unit strength is too low to deploy skirmishers"},
      // An eighth of a line unit below the strength point.
      {"small line foot", IsLineInfantry, 0, 0, "Unit strength is too low to deploy skirmishers", 1000},
  };
  const HexCoor hex = QuietHex();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game().UnitsAt(hex.column, hex.row).Clear();
    Item* item = FindItem(c.kind);
    // A missing kind is reported and passed over, so the remaining cases still run.
    if (!item) {
      ADD_FAILURE() << "no such item in the bundled order of battle";
      continue;
    }
    Game().parameters->SetValue(IntParameter::StrengthPoint, c.strengthPoint);
    MapUnit& unit = Put(hex, item);
    if (c.strength) unit.strength = c.strength;
    unit.flags = c.flags;
    Select(hex, {1});
    window->StatusBar()->SetStatusText("", 0);
    Command(408);
    // A refusal shows in the status bar; a change brings the scenario's status back.
    EXPECT_EQ(StatusText(), std::string(c.refusal).empty() ? ScenarioStatus() : std::string(c.refusal));
    // One unit on the hex means that no part was split off.
    EXPECT_EQ(Game().UnitsAt(hex.column, hex.row).Count(), 1);
  }
  Game().UnitsAt(hex.column, hex.row).Clear();
  Select(hex, {});
  Command(408);
  EXPECT_EQ(StatusText(), "No units have been selected to change skirmishers/squadron");
}

TEST_F(EditorCommandsTest, ALineUnitSendsOutItsSkirmishersAndThePanelSelectsThem) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  Game().parameters->SetValue(IntParameter::SkirmisherFraction, 8);
  Game().parameters->SetValue(IntParameter::StrengthPoint, 50);
  const HexCoor hex = QuietHex();
  MapUnit& unit = Put(hex, FindItem(IsLineInfantry));
  // Copied before the command, which takes the skirmishers' strength out of this unit.
  const int full = unit.strength;
  Select(hex, {1});
  Command(408);
  // The refusals for foot in the test before this one all contain this word, so its absence means
  // the command was accepted.
  EXPECT_EQ(StatusText().find("skirmish"), std::string::npos) << StatusText();
  ASSERT_EQ(Game().UnitsAt(hex.column, hex.row).Count(), 2);
  // The skirmishers go on top of the stack, and the panel selects them.
  EXPECT_TRUE(At(hex, 1).Has(UnitFlags::SkirmisherPart));
  EXPECT_TRUE(frame.Panel()->StackList().IsSelected(0));
  EXPECT_FALSE(frame.Panel()->StackList().IsSelected(1));
  // Checks that strength is neither lost nor made; how it is divided is left open. For a unit of
  // 400, an eighth would be 50 out and 350 left.
  int total = 0;
  for (auto* node = Game().UnitsAt(hex.column, hex.row).first; node; node = node->next) total += node->value.strength;
  EXPECT_EQ(total, full);
}

TEST_F(EditorCommandsTest, ExtendedLineAsksForTheFlank) {
  StartOnBattle();
  if (IsSkipped()) return;
  const HexCoor hex = QuietHex();
  MapUnit& unit = Put(hex, FindItem(IsLineInfantry));
  unit.facing = DirectionSet(DirectionSet::Up);
  Select(hex, {1});
  dialogs.Then(Cancel());
  Command(409);
  EXPECT_FALSE(At(hex, 1).Has(UnitFlags::ExtendedLine));

  // Right of a line facing up is two steps clockwise: down right.
  dialogs.Then(PressButton(WxIdOf(102)));
  Command(409);
  EXPECT_TRUE(dialogs.Done());
  EXPECT_TRUE(At(hex, 1).Has(UnitFlags::ExtendedLine));
  // The extended line also stands on this neighbouring hex, which is why QuietHex asks for empty
  // neighbours: the count here goes from 0 to 1 and back to 0 after folding.
  HexCoor flank;
  ASSERT_TRUE(Game().Neighbour(DirectionSet(DirectionSet::DownRight), hex.column, hex.row, flank));
  EXPECT_EQ(Game().UnitsAt(flank.column, flank.row).Count(), 1);

  // Extended units fold back without a question; an extended unit is not removed.
  ui.answers.push_back(IDYES);
  Command(423);
  EXPECT_EQ(Captions(), std::vector<std::string>{"Remove Dialog"});
  EXPECT_EQ(Game().UnitsAt(hex.column, hex.row).Count(), 1);
  Select(hex, {1});
  Command(409);
  EXPECT_FALSE(At(hex, 1).Has(UnitFlags::ExtendedLine));
  EXPECT_TRUE(Game().UnitsAt(flank.column, flank.row).IsEmpty());
}

TEST_F(EditorCommandsTest, ToggleFixedAsksALeaderAboutHisWholeOrganisation) {
  StartOnBattle();
  if (IsSkipped()) return;
  Item* brigadeLeader = CommanderOf(kBrigade);
  ASSERT_NE(brigadeLeader, nullptr);
  // Both are taken before the first Put; afterwards hex would no longer be quiet and QuietHex(1)
  // would name another place.
  const HexCoor hex = QuietHex(), other = QuietHex(1);
  Put(hex, brigadeLeader);
  Item* member = MemberOf(brigadeLeader, [](const Item& i) { return i.Kind() == kUnitKind; });
  ASSERT_NE(member, nullptr);
  Put(other, member);
  Item* stranger = FindItem(IsGunItem);
  Put(other, stranger);

  struct Case {
    int answer;
    bool leaderFixed, memberFixed;
  };
  // The answers build on each other, so their order counts. Yes fixes the leader and his unit.
  // Cancel then toggles the leader alone, from fixed to free, and leaves the unit fixed. No
  // releases the unit too, and the leader stays free.
  for (const Case c : {Case{IDYES, true, true}, Case{IDCANCEL, false, true}, Case{IDNO, false, false}}) {
    Select(hex, {1});
    ui.answers.push_back(c.answer);
    Command(420);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Toggle fixed for " + std::string(brigadeLeader->parent->name.c_str())});
    EXPECT_EQ(At(hex, 1).Has(UnitFlags::Fixed), c.leaderFixed) << c.answer;
    EXPECT_EQ(At(other, 1).Has(UnitFlags::Fixed), c.memberFixed) << c.answer;
    EXPECT_FALSE(At(other, 2).Has(UnitFlags::Fixed)) << c.answer;
  }
  // Two units selected: each toggles, nobody is asked.
  Put(hex, member);
  Select(hex, {1, 2});
  Command(420);
  EXPECT_TRUE(Captions().empty());
  EXPECT_TRUE(At(hex, 1).Has(UnitFlags::Fixed));
  EXPECT_TRUE(At(hex, 2).Has(UnitFlags::Fixed));
}

TEST_F(EditorCommandsTest, SplitLeaderSplitsTheFirstLeaderWhoIsNoReplacement) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  const HexCoor hex = QuietHex();
  Item* leader = FindItem(IsLeaderItem);
  // The upper unit is already a replacement and must be passed over; the lower one, of the same
  // leader, is the one to split.
  Put(hex, leader).flags |= UnitFlags::PlaceholderLeader;
  Put(hex, leader);
  Select(hex, {1, 2});
  Command(422);
  ASSERT_EQ(Game().UnitsAt(hex.column, hex.row).Count(), 3);
  EXPECT_TRUE(At(hex, 1).Has(UnitFlags::PlaceholderLeader));
  // The split yields a replacement at position 2 and, below it, a unit that commands the
  // organisation above.
  EXPECT_TRUE(At(hex, 2).Has(UnitFlags::PlaceholderLeader));
  EXPECT_FALSE(At(hex, 2).Has(UnitFlags::CommandsOrganisationAbove));
  EXPECT_EQ(At(hex, 2).item, leader);
  EXPECT_TRUE(At(hex, 3).Has(UnitFlags::CommandsOrganisationAbove));
  EXPECT_FALSE(At(hex, 3).Has(UnitFlags::PlaceholderLeader));
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(frame.Panel()->StackList().IsSelected(row));
}

TEST_F(EditorCommandsTest, ColumnOfMarchReachesTheBrigadeButNotTheCorps) {
  StartOnBattle();
  if (IsSkipped()) return;
  if (!InstalledTitleTypeInfo().columnOfMarch) GTEST_SKIP() << "the title has no column of march";
  Item* brigadeLeader = CommanderOf(kBrigade);
  Item* corpsLeader = CommanderOf(kCorps);
  ASSERT_NE(brigadeLeader, nullptr);
  ASSERT_NE(corpsLeader, nullptr);
  Item* member = MemberOf(brigadeLeader, IsLineInfantry);
  Item* corpsMember = MemberOf(corpsLeader, IsLineInfantry);
  ASSERT_NE(member, nullptr);
  ASSERT_NE(corpsMember, nullptr);

  // All four are taken before the first Put, so they are counted over the same map and differ from
  // each other.
  const HexCoor leaderHex = QuietHex(), memberHex = QuietHex(1), corpsHex = QuietHex(2), corpsMemberHex = QuietHex(3);
  Put(leaderHex, brigadeLeader);
  Put(memberHex, member);
  Put(corpsHex, corpsLeader);
  Put(corpsMemberHex, corpsMember);
  const auto inColumn = [this](HexCoor hex) {
    for (auto* node = Game().UnitsAt(hex.column, hex.row).first; node; node = node->next)
      if (node->value.Has2(UnitFlags2::ColumnOfMarch)) return true;
    return false;
  };

  // Cancel changes nothing.
  Select(leaderHex, {1});
  ui.answers.push_back(IDCANCEL);
  Command(428);
  EXPECT_EQ(Captions(), std::vector<std::string>{"Column of March"});
  EXPECT_FALSE(inColumn(memberHex));
  EXPECT_STREQ(Game().refusalText.c_str(), "Column of MARCH cancelled");

  // The cancelled command left the selection standing, so it is used again; after the Yes the
  // leader is selected anew.
  ui.answers.push_back(IDYES);
  Command(428);
  EXPECT_TRUE(inColumn(memberHex));
  ui.answers.push_back(IDNO);
  Select(leaderHex, {1});
  Command(428);
  EXPECT_FALSE(inColumn(memberHex));

  // A corps leader's answer reaches only the selection.
  Select(corpsHex, {1});
  ui.answers.push_back(IDYES);
  Command(428);
  EXPECT_FALSE(inColumn(corpsMemberHex));
}

TEST_F(EditorCommandsTest, RemovalAsksWhileConfirmationIsOnAndOffersTheUnitAgain) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  const HexCoor hex = QuietHex();
  // Looks for an item the unit dialog does not offer, which is how one already on the map shows.
  // Addresses are compared, which works because FindItem hands over the items themselves and not
  // copies.
  Item* item = FindItem([&frame](const Item& i) {
    if (i.Kind() != kUnitKind) return false;
    for (Item* offered : frame.Units()->OfferedItems())
      if (offered == &i) return false;
    return true;
  });
  ASSERT_NE(item, nullptr);
  // The item stands somewhere already; take that unit off first, so the
  // one placed here is its only one.
  for (int column = 0; column < Game().columns; ++column)
    for (int row = 0; row < Game().rows; ++row) {
      auto& stack = Game().UnitsAt(column, row);
      for (auto* node = stack.first; node;) {
        // The next node is read first because Remove takes this one out of the list.
        auto* next = node->next;
        if (node->value.item == item) stack.Remove(node);
        node = next;
      }
    }
  Put(hex, item);
  const auto offered = [&frame, item] {
    for (Item* each : frame.Units()->OfferedItems())
      if (each == item) return true;
    return false;
  };

  struct Case {
    bool confirm;
    int answer;  // 0: no box
    bool removed;
  };
  // No leaves the unit standing for the second case. Yes takes it away, and the first line of the
  // loop puts it back for the third, where confirmation is off and no box may come.
  for (const Case c : {Case{true, IDNO, false}, Case{true, IDYES, true}, Case{false, 0, true}}) {
    if (Game().UnitsAt(hex.column, hex.row).IsEmpty()) Put(hex, item);
    frame.Options().confirm.Set(c.confirm);
    Select(hex, {1});
    frame.SetDirty(false);
    // An answer is queued only where a box is expected, or it would be left waiting for some later
    // box.
    if (c.answer) ui.answers.push_back(c.answer);
    Command(423);
    EXPECT_EQ(Captions(), c.answer ? std::vector<std::string>{"Remove Dialog"} : std::vector<std::string>{});
    EXPECT_EQ(Game().UnitsAt(hex.column, hex.row).IsEmpty(), c.removed);
    EXPECT_EQ(frame.IsDirty(), c.removed);
    EXPECT_EQ(offered(), c.removed);
  }
  frame.Options().confirm.Set(true);  // the options outlive the frame
}

TEST_F(EditorCommandsTest, SappersMineTheOnlyWallAround) {
  StartOnBattle();
  if (IsSkipped()) return;
  Item* sapper = FindItem([](const Item& i) { return i.Kind() == kUnitKind && i.IsSapper(); });
  ASSERT_NE(sapper, nullptr);
  const HexCoor quiet = QuietHex();
  Put(quiet, sapper);
  Select(quiet, {1});
  Command(425);
  EXPECT_EQ(StatusText(), "There are no fort walls are to conduct mining operations against");

  // A hex beside exactly one wall or tower: the dialog opens with that side chosen.
  HexCoor hex{-1, -1};
  uint32_t wall = 0;
  // The search ends at the first fit: column stays -1 until one is found, and both loops test it.
  for (int column = 0; column < Game().columns && hex.column < 0; ++column) {
    for (int row = 0; row < Game().rows && hex.column < 0; ++row) {
      if (Game().IsIntactWallOrTower(column, row)) continue;
      uint32_t sides = 0;
      int count = 0;
      // Walks the directions from Up to UpLeft. The end test relies on Next giving a larger value
      // after UpLeft instead of going round to Up.
      for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
        HexCoor next;
        if (Game().Neighbour(d, column, row, next) && Game().IsIntactWallOrTower(next.column, next.row)) {
          // Keeps the last side found, which is the one wanted only when count ends at 1.
          sides = d.value;
          ++count;
        }
      }
      if (count == 1) hex = {column, row}, wall = sides;
    }
  }
  if (hex.column < 0) GTEST_SKIP() << "the bundled map has no wall";
  // The scenario may have units here; with them gone the sapper is at position 1.
  Game().UnitsAt(hex.column, hex.row).Clear();
  Put(hex, sapper);
  Select(hex, {1});
  // The dialog is accepted without touching a choice, so the direction stored must be the one it
  // opened with.
  dialogs.Then([](wxDialog*) { return wxID_OK; });
  Command(425);
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(At(hex, 1).miningDirection.value, wall);
}

}  // namespace
