// The highlight modes over a game of the bundled order of battle, the
// organisation assignment, and the division colours; no window needed.

#include "view/UnitHighlight.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Base/Title.h"
#include "addons/Startup.h"
#include "src/Units/TestGameObject.h"

namespace {

namespace F = UnitFlags;
namespace F2 = UnitFlags2;

// Puts units of the bundled order of battle on a 12 by 12 map and checks the number
// EvaluateHighlight gives for them: 0 for no mark, 1 for the first colour, 2 for the second. The
// fixture builds a new game for each test. A test then writes unit fields, fog, spotting or phase
// straight into that game, fills a HighlightState and asks for one unit on one hex. The phase
// table and the division colours at the end are checked without a game.
class UnitHighlight : public testing::Test {
 protected:
  // The home directory is a global that outlives the test, so its old value is kept before it is
  // replaced. If the order of battle can't be read, ASSERT_TRUE leaves SetUp before the grids are
  // allocated; the test body is then skipped, but TearDown still puts the directory back.
  void SetUp() override {
    homeBefore = _GameHomeDirectory;
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    game = TestGameObject::Create();
    std::ifstream file(std::string(VMK_HOME_DIR) + "/OOBs/MorrowKeep.oob");
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_TRUE(game->orderOfBattle.Read(text));
    game->Init(12, 12);
    game->AllocateGrids();
  }
  void TearDown() override { _GameHomeDirectory = homeBefore; }

  // A name that isn't found fails the test with that name in the message, without stopping it, and
  // gives nullptr. When several items share a name, the first one found is used.
  Item* Named(const char* name) const {
    List<Item*> found;
    game->orderOfBattle.FindItemsByName(name, found);
    EXPECT_FALSE(found.IsEmpty()) << name;
    return found.IsEmpty() ? nullptr : found.first->value;
  }
  // Returns the unit as it is stored in the hex's list, so flags or losses set through the
  // reference are what the game sees. Units already on the hex stay there; callers that need a
  // lone unit clear the hex first.
  MapUnit& Put(int column, int row, const char* name) {
    return game->UnitsAt(column, row).Append(MapUnit(Named(name)))->value;
  }
  int Evaluate(const HighlightState& state, const MapUnit& unit, int column, int row) {
    return EvaluateHighlight(*game, state, unit, column, row);
  }

  std::unique_ptr<TestGameObject> game;
  std::string homeBefore;
};

// One row of the table below. Rows are filled by position, so a field added or moved here shifts
// the values of the rows after it.
struct ModeCase {
  const char* what;
  // -1 stands for no mode chosen; even then a unit committed to melee is marked.
  int mode;
  const char* unit;
  uint32_t flags = 0;
  uint32_t flags2 = 0;
  int phase = MovementPhase;
  bool fog = false;  // on the unit's side
  int movementSpent = 0;
  int fatigue = 0;
  // Taken off the unit's starting strength, so a row needn't know what full strength is.
  int strengthLost = 0;
  int expected = 0;
};

constexpr const char* kMusketeers = "Reyes's Musketeers";  // side 0
constexpr const char* kEnemy = "Vasse's Musketeers";       // side 1
constexpr const char* kWagons = "Train Wagons";
constexpr const char* kLeader = "Colonel Amund Reyes";

// The same flag can give different answers by mode and unit: Disordered musketeers give 2 in mode
// 3 and 1 in mode 4, while a disordered leader gives 0 and 2. Fatigue of 650 is marked and 400 is
// not; the rows don't fix where between them the limit lies. Modes 10, 15 and 16 give 0 here
// because the state carries nothing but the mode; they have tests of their own.
TEST_F(UnitHighlight, EachModeMarksItsUnitsWithFogAndPhase) {
  const ModeCase cases[] = {
      {"none: attacking", -1, kMusketeers, F::CommittedToMelee, 0, 0, false, 0, 0, 0, 1},
      {"none: plain", -1, kMusketeers, 0, 0, 0, false, 0, 0, 0, 0},
      {"fired", 1, kMusketeers, F::HasFired, 0, OffensiveFirePhase, false, 0, 0, 0, 1},
      {"fired, melee phase", 1, kMusketeers, F::HasFired, 0, MeleePhase, false, 0, 0, 0, 0},
      {"meleed, melee phase", 1, kMusketeers, F::HasMeleed, 0, MeleePhase, false, 0, 0, 0, 1},
      {"meleed, fire phase", 1, kMusketeers, F::HasMeleed, 0, OffensiveFirePhase, false, 0, 0, 0, 0},
      {"no ammunition", 1, kMusketeers, F::OutOfAmmunition, 0, 0, false, 0, 0, 0, 2},
      {"no ammunition, fog", 1, kEnemy, F::OutOfAmmunition, 0, 0, true, 0, 0, 0, 0},
      {"moved", 2, kMusketeers, 0, 0, 0, false, 3, 0, 0, 1},
      {"fixed, own side", 2, kMusketeers, F::Fixed, 0, 0, false, 0, 0, 0, 2},
      {"fixed, enemy", 2, kEnemy, F::Fixed, 0, 0, false, 0, 0, 0, 0},
      {"routed", 3, kMusketeers, F::Routed, 0, 0, false, 0, 0, 0, 1},
      {"routed: disordered", 3, kMusketeers, F::Disordered, 0, 0, false, 0, 0, 0, 2},
      {"routed: disordered leader", 3, kLeader, F::Disordered, 0, 0, false, 0, 0, 0, 0},
      {"disordered", 4, kMusketeers, F::Disordered, 0, 0, false, 0, 0, 0, 1},
      {"disordered leader", 4, kLeader, F::Disordered, 0, 0, false, 0, 0, 0, 2},
      {"disordered leader, fog", 4, kLeader, F::Disordered, 0, 0, true, 0, 0, 0, 0},
      {"wagon", 5, kWagons, 0, 0, 0, false, 0, 0, 0, 1},
      {"not a wagon", 5, kMusketeers, 0, 0, 0, false, 0, 0, 0, 0},
      {"losses", 6, kMusketeers, 0, 0, 0, false, 0, 0, 100, 1},
      {"full strength", 6, kMusketeers, 0, 0, 0, false, 0, 0, 0, 0},
      {"losses, skirmishers", 6, kMusketeers, F::SkirmisherPart, 0, 0, false, 0, 0, 100, 0},
      {"losses, fog", 6, kEnemy, 0, 0, 0, true, 0, 0, 100, 0},
      {"fixed", 7, kMusketeers, F::Fixed, 0, 0, false, 0, 0, 0, 1},
      {"fixed enemy under fog", 7, kEnemy, F::Fixed, 0, 0, true, 0, 0, 0, 0},
      {"isolated", 8, kMusketeers, F::Isolated, 0, 0, false, 0, 0, 0, 1},
      {"uncrewed", 11, kMusketeers, F::Uncrewed, 0, 0, false, 0, 0, 0, 1},
      {"low on ammunition", 11, kMusketeers, F::LowOnAmmunition, 0, 0, false, 0, 0, 0, 2},
      {"low on ammunition, fog", 11, kEnemy, F::LowOnAmmunition, 0, 0, true, 0, 0, 0, 0},
      {"fatigued", 12, kMusketeers, 0, 0, 0, false, 0, 650, 0, 1},
      {"tired", 12, kMusketeers, 0, 0, 0, false, 0, 400, 0, 0},
      {"detached", 13, kMusketeers, F::Detached, 0, 0, false, 0, 0, 0, 1},
      {"detached wagon", 13, kWagons, F::Detached, 0, 0, false, 0, 0, 0, 2},
      {"detached, fog", 13, kEnemy, F::Detached, 0, 0, true, 0, 0, 0, 0},
      {"extended line", 14, kMusketeers, F::ExtendedLine, 0, 0, false, 0, 0, 0, 1},
      {"ladder", 17, kMusketeers, 0, F2::LadderReady, 0, false, 0, 0, 0, 1},
      {"ladder, fog", 17, kEnemy, 0, F2::LadderReady, 0, true, 0, 0, 0, 0},
      {"organisation mode, none set", 10, kMusketeers, 0, 0, 0, false, 0, 0, 0, 0},
      {"fire range, no origin", 15, kEnemy, 0, 0, 0, false, 0, 0, 0, 0},
      {"commanded, no lists", 16, kMusketeers, 0, 0, 0, false, 0, 0, 0, 0},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one game, and Put only appends, so the last row's unit must go first.
    game->units.At(2, 2).Clear();
    MapUnit& unit = Put(2, 2, c.unit);
    unit.flags = c.flags;
    unit.flags2 = c.flags2;
    unit.movementSpent = c.movementSpent;
    unit.fatigue = c.fatigue;
    unit.strength -= c.strengthLost;
    game->phase = c.phase;
    const int side = NationSide(unit.item->nation);
    game->SetFogOfWar(side, c.fog);
    // Both sides are set in each row, or fog would leak into later ones: "no ammunition, fog"
    // turns it on for side 1, and "moved" must turn it off again.
    game->SetFogOfWar(1 - side, false);
    HighlightState state;
    state.mode = c.mode;
    EXPECT_EQ(Evaluate(state, unit, 2, 2), c.expected);
  }
}

TEST_F(UnitHighlight, SpottedUnitsAreTheSideToMovesUnitsTheEnemySees) {
  MapUnit& own = Put(2, 2, kMusketeers);
  MapUnit& enemy = Put(4, 4, kEnemy);
  // The first index of spotting is the side that sees: side 1 sees the musketeers' hex, side 0 the
  // enemy's.
  game->spotting[1].At(2, 2) = 1;
  game->spotting[0].At(4, 4) = 1;
  HighlightState state;
  state.mode = kHighlightSpotted;
  EXPECT_EQ(Evaluate(state, own, 2, 2), 1);
  EXPECT_EQ(Evaluate(state, enemy, 4, 4), 0);
  // Only the side to move changes, with the spotting left alone, and both answers swap.
  game->side = 1;
  EXPECT_EQ(Evaluate(state, own, 2, 2), 0);
  EXPECT_EQ(Evaluate(state, enemy, 4, 4), 1);
}

TEST_F(UnitHighlight, MixedStacksMarkUnitsOfAnotherOrganisation) {
  MapUnit& first = Put(2, 2, kMusketeers);
  HighlightState state;
  state.mode = kHighlightMixedStacks;
  EXPECT_EQ(Evaluate(state, first, 2, 2), 0);
  Put(2, 2, "Bray's Lancers");
  // Asks about the same musketeers as before, so the lancers' arrival alone turns 0 into 1.
  EXPECT_EQ(Evaluate(state, game->UnitsAt(2, 2).first->value, 2, 2), 1);
}

TEST_F(UnitHighlight, OrganisationMarksItsUnitsAndItsChainOfCommand) {
  HighlightState state;
  state.mode = kHighlightOrganisation;
  state.organisation = Named("Van Division");
  const struct {
    const char* unit;
    int expected;
  } cases[] = {
      {kMusketeers, 1},                    // a unit of a brigade of the division
      {"Velt Town Muskets", 1},
      {"Baron Osric Tull", 1},             // the division's own commander
      {"Marshal Edric Vane", 2},           // the army commander above it
      {"Quartermaster Ilse Brandt", 0},    // on the army's staff, commanding nothing
      {"Bray's Lancers", 0},               // another division
      {"Colonel Sten Ahlgren", 0},
      {kEnemy, 0},
  };
  // Each unit stands alone on the hex, so its answer comes from its place in the organisation and
  // not from its neighbours.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    game->units.At(3, 3).Clear();
    EXPECT_EQ(Evaluate(state, Put(3, 3, c.unit), 3, 3), c.expected);
  }
  // The highlighted unit itself shows the second colour; not the chain with a
  // script marker selected.
  state.item = Named("Velt Town Muskets");
  game->units.At(3, 3).Clear();
  EXPECT_EQ(Evaluate(state, Put(3, 3, "Velt Town Muskets"), 3, 3), 2);
  // The marshal gave 2 in the table above; with a marker selected he gives 0.
  state.selectedMarker = 1;
  game->units.At(3, 3).Clear();
  EXPECT_EQ(Evaluate(state, Put(3, 3, "Marshal Edric Vane"), 3, 3), 0);
}

// From (5, 5) facing up with range 3, row 3 is two hexes off and in range, while row 1 is four off
// and too far. Row 7 is also two hexes off, so only the facing rules it out. Spotting value 2
// means seen as unknown, which isn't enough.
TEST_F(UnitHighlight, FireRangeMarksSpottedEnemyHexesInRangeArcAndSight) {
  Put(5, 5, kMusketeers);
  HighlightState state;
  state.mode = kHighlightFireRange;
  state.fireRange = 3;
  state.fireOrigin = {5, 5};
  state.fireFacing = DirectionSet(DirectionSet::Up);
  const struct {
    const char* what;
    int column, row, spot;
    int expected;
  } cases[] = {
      {"ahead, spotted", 5, 3, 1, 1},
      {"ahead, unknown", 5, 3, 2, 0},
      {"ahead, out of range", 5, 1, 1, 0},
      {"behind", 5, 7, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->units.At(c.column, c.row).Clear();
    MapUnit& enemy = Put(c.column, c.row, kEnemy);
    game->spotting[0].At(c.column, c.row) = c.spot;
    EXPECT_EQ(Evaluate(state, enemy, c.column, c.row), c.expected);
    // Leaves the map with just the musketeers, so no earlier target stands there when the next row
    // is checked.
    game->units.At(c.column, c.row).Clear();
  }
  // An own unit's hex is never in range.
  game->spotting[1].At(5, 4) = 1;
  // The hex is next to the origin, straight ahead and spotted by the other side, so the unit's own
  // side is what keeps it unmarked.
  EXPECT_EQ(Evaluate(state, Put(5, 4, "Keep Guard Musketeers"), 5, 4), 0);
}

TEST_F(UnitHighlight, CommandedUnitsFollowTheInnermostAssignment) {
  List<Item*> own, others;
  own.Append(Named("Aldermark"));  // the army
  HighlightState state;
  state.mode = kHighlightCommanded;
  // The state holds pointers to the lists, so organisations appended later count without setting
  // it again.
  state.ownOrganisations = &own;
  state.otherOrganisations = &others;
  MapUnit& musketeers = Put(2, 2, kMusketeers);
  MapUnit& lancers = Put(3, 3, "Bray's Lancers");
  EXPECT_EQ(Evaluate(state, musketeers, 2, 2), 1);
  EXPECT_EQ(Evaluate(state, lancers, 3, 3), 1);
  // Another player of the side holds the horse: the army's assignment is not
  // the innermost there.
  others.Append(Named("Horse Division"));
  // The musketeers aren't in the horse division, so the army is still their nearest assignment.
  // The lancers reach the other player's division before the army and lose their mark.
  EXPECT_EQ(Evaluate(state, musketeers, 2, 2), 1);
  EXPECT_EQ(Evaluate(state, lancers, 3, 3), 0);
  // The local player holds the brigade inside the other player's division.
  own.Append(Named("Bray's Horse"));
  EXPECT_EQ(Evaluate(state, lancers, 3, 3), 1);
  // The search starts with the item itself and climbs: the brigade finds itself, Van Division
  // finds the army, and with only the horse division listed it finds nothing. A null item gives
  // null.
  EXPECT_EQ(FindAssignedOrg(own, Named("Bray's Horse")), Named("Bray's Horse"));
  EXPECT_EQ(FindAssignedOrg(own, Named("Van Division")), Named("Aldermark"));
  EXPECT_EQ(FindAssignedOrg(others, Named("Van Division")), nullptr);
  EXPECT_EQ(FindAssignedOrg(own, nullptr), nullptr);
}

TEST(HighlightPhase, OnlyModesThatChangeWithThePhaseRedraw) {
  // Indexed by mode number. The modes that stay the same are 5, 6, 10, 14, 15 and 16, among them
  // wagons, losses and the extended line. A new mode needs its entry here, since a missing one
  // counts as false.
  const bool changes[kHighlightModeCount] = {true, true, true, true, true, false, false, true, true,
                                             true, false, true, true, true, false, false, false, true};
  for (int mode = 0; mode < kHighlightModeCount; ++mode) EXPECT_EQ(HighlightChangesWithPhase(mode), changes[mode]) << mode;
  EXPECT_FALSE(HighlightChangesWithPhase(-1));
}

// The three numbers in the notes are base-six digits, each worth 51 in its channel: 65 is 1 * 36 +
// 4 * 6 + 5, giving 51, 204, 255. For 2507 only the remainder by 216 shows, 131, which is 3 * 36 +
// 3 * 6 + 5. Lightening adds 51 to each channel, so 0, 0, -1 becomes 51, 51, 0.
TEST(DivisionColour, NamesGiveTheirColours) {
  const struct {
    const char* name;
    DivisionRgb expected;
  } cases[] = {
      {"", {51, 51, 51}},          // a hash of 0, lightened one step
      {"A", {51, 204, 255}},       // 65: 1, 4, 5
      {"AB", {153, 153, 255}},     // (65 + 36 * 66) ^ 66 = 2507: 3, 3, 5
      {"\xff", {51, 51, 0}},       // a signed byte: -1 gives 0, 0, -1, lightened
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DivisionColourOfName(c.name), c.expected);
  }
  // The copy holds the same text at another address, so the colour must come from the characters
  // and not from the pointer.
  EXPECT_EQ(DivisionColourOfName("Van Division"), DivisionColourOfName(std::string("Van Division").c_str()));
}

}  // namespace
