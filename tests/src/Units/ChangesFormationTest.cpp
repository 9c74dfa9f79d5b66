// Formation changes, the rule of which formations may share a hex, facing,
// and the disorder, rout and rally of single units.

#include <gtest/gtest.h>

#include <memory>

#include "ChangesTestSupport.h"

namespace {

using ChangesFormationTest = ChangesTest;

constexpr uint32_t kTravel = UnitFlags::TravelFormation;
// A column of march may stand as two map units of the same item in two hexes, each with
// ColumnOfMarch and the flag of its own half. Tests that act on one half look for its partner by
// these flags.
constexpr uint32_t kLeading = UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf;
constexpr uint32_t kFollowing = UnitFlags2::ColumnOfMarch | UnitFlags2::MarchFollowingHalf;

struct PlacedUnit {
  const char* path;
  uint32_t flags;
  uint32_t flags2;
};

// Collects the hexes the game object reports changed.
class HexLog : public Forces::HexChangedCallback {
 public:
  // The game owns the log once it is handed over, so the log writes to a vector of the test's own.
  // That vector must outlive any call the game makes.
  explicit HexLog(std::vector<HexCoor>& hexes) : hexes(hexes) {}
  void Call(HexCoor hex) override { hexes.push_back(hex); }
  std::vector<HexCoor>& hexes;
};

}  // namespace

// Foot in line clashes with foot in column and with mounted horse, provided both stand on the same
// wall level. Blocks, guns, dismounted horse and foot skirmishers cause no conflict here; horse
// skirmishers still count as mounted.
TEST_F(ChangesFormationTest, MixedFormationsConflictOnOneWallLevel) {
  const struct {
    const char* name;
    std::vector<PlacedUnit> units;
    bool conflict;
  } cases[] = {
      {"column beside line", {{"1.2.2", kTravel, 0}, {"1.2.3", 0, 0}}, true},
      {"column of march beside line", {{"1.2.2", 0, UnitFlags2::ColumnOfMarch}, {"1.2.3", 0, 0}},
       true},
      {"different wall levels", {{"1.2.2", kTravel, UnitFlags2::OnWall}, {"1.2.3", 0, 0}}, false},
      {"mounted beside foot", {{"1.2.4", kTravel, 0}, {"1.2.3", 0, 0}}, true},
      {"dismounted beside foot", {{"1.2.4", 0, 0}, {"1.2.3", 0, 0}}, false},
      {"block beside line", {{"1.2.2", UnitFlags::InBlock, 0}, {"1.2.3", 0, 0}}, false},
      {"limbered guns beside line", {{"1.2.7", kTravel, 0}, {"1.2.3", 0, 0}}, false},
      {"foot skirmishers beside horse",
       {{"1.2.5", UnitFlags::SkirmisherPart | kTravel, 0}, {"1.2.4", kTravel, 0}}, false},
      {"horse skirmishers beside foot",
       {{"1.2.4", kTravel | UnitFlags::SkirmisherPart, 0}, {"1.2.3", 0, 0}}, true},
  };
  for (const auto& c : cases) {
    // A fresh map for each case keeps the units of the previous one out of the hex.
    UseMap(3, 3);
    for (const PlacedUnit& placed : c.units) {
      MapUnit unit = Unit(placed.path, D::Up, 0, placed.flags2);
      // Replaces the whole flag word, so a row with 0 really tests a unit without any flag.
      unit.flags = placed.flags;
      Put(1, 1, unit);
    }
    EXPECT_EQ(game->HexHasFormationConflict(1, 1), c.conflict) << c.name;
  }
}

TEST_F(ChangesFormationTest, SkirmishersCountAsFootOverAnEighthOfTheLimit) {
  // Mounted horse is what the skirmishers conflict with once they count as foot.
  PutUnit(1, 1, "1.2.4", 300, 0, kTravel);
  const struct {
    int32_t strength;
    int limit;
    bool conflict;
  } cases[] = {{100, 800, false}, {101, 800, true}, {500, 0, false}};
  // An eighth of 800 is 100: a strength of 100 is not over it, 101 is. A limit of 0 switches the
  // strength rule off, so even 500 skirmishers cause no conflict.
  for (const auto& c : cases) {
    MapUnit skirmishers = Unit("1.2.5", D::Up, UnitFlags::SkirmisherPart);
    skirmishers.strength = c.strength;
    EXPECT_EQ(game->UnitConflictsWithHex(skirmishers, 1, 1, c.limit), c.conflict)
        << c.strength << " limit " << c.limit;
  }
  // A line joining a column conflicts; a block joining either does not.
  UseMap(3, 3);
  PutUnit(1, 1, "1.2.2", 600, 0, kTravel);
  PutUnit(1, 2, "1.2.3", 500);
  PutUnit(1, 2, "1.2.6", 400, 0, UnitFlags::InBlock);
  // Select takes positions counted from 1, so this moves only the line and leaves the block
  // behind, though both share the hex.
  EXPECT_TRUE(game->StackConflictsWithHex(Select(1, 2, {1}), 1, 1, 0));
  EXPECT_FALSE(game->StackConflictsWithHex(Select(1, 2, {2}), 1, 1, 0));
}

// The column and the line clash, and both pay for it. The routed foot, the skirmishers and the
// guns in the same hex are passed over.
TEST_F(ChangesFormationTest, MixedFormationsDisorderTheFormedUnits) {
  PutUnit(1, 1, "1.2.2", 600, 0, kTravel);
  PutUnit(1, 1, "1.2.3", 500);
  PutUnit(1, 1, "1.2.6", 400, 0, UnitFlags::Routed);
  PutUnit(1, 1, "1.2.5", 200, 0, UnitFlags::SkirmisherPart | kTravel);
  PutUnit(1, 1, "1.2.7", 4);
  // Set beforehand so that the last expectation shows the mark being removed, not merely never
  // added.
  At(1, 1, 1).flags2 |= UnitFlags2::NewlyDisordered;
  game->DisorderMixedFormations(1, 1);
  const bool disordered[] = {true, true, false, false, false};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(At(1, 1, i + 1).Has(UnitFlags::Disordered), disordered[i]) << "unit " << i + 1;
  }
  EXPECT_FALSE(At(1, 1, 1).Has2(UnitFlags2::NewlyDisordered)) << "a mixing disorder is no fresh one";
}

TEST_F(ChangesFormationTest, FormationChangesToggleAndAlignWithTheLine) {
  // Leaders and formed units toggle; a routed unit does not. The line
  // formed takes the facing of the line already standing there.
  PutUnit(1, 1, "1.2.3", 500, 0, 0, 0, D::DownLeft);
  PutUnit(1, 1, "1.2.2", 600, 0, kTravel);
  PutUnit(1, 1, "1.2.1", 1, 0, kTravel);
  PutUnit(1, 1, "1.2.6", 400, 0, kTravel | UnitFlags::Routed);
  // The line at position 1 is left out of the selection: it is there only to lend its facing to
  // the unit that forms line beside it.
  game->ChangeFormation(Select(1, 1, {2, 3, 4}));
  EXPECT_FALSE(At(1, 1, 2).Has(kTravel));
  EXPECT_EQ(At(1, 1, 2).facing, D(D::DownLeft));
  EXPECT_FALSE(At(1, 1, 3).Has(kTravel)) << "leader";
  EXPECT_TRUE(At(1, 1, 4).Has(kTravel)) << "routed";

  // Block: only infantry that may form it, or already stands in it.
  UseMap(3, 3);
  // The trait belongs to the item, which the first and fourth units share. Both may therefore form
  // block, and only its disorder holds the fourth back.
  UnitItemAt("1.2.2")->traitWord |= kCanBlock;
  PutUnit(1, 1, "1.2.2", 600);
  PutUnit(1, 1, "1.2.3", 500);
  PutUnit(1, 1, "1.2.6", 400, 0, UnitFlags::InBlock);
  PutUnit(1, 1, "1.2.2", 600, 0, UnitFlags::Disordered);
  game->ToggleBlock(Select(1, 1, {1, 2, 3, 4}));
  EXPECT_TRUE(At(1, 1, 1).Has(UnitFlags::InBlock));
  EXPECT_FALSE(At(1, 1, 2).Has(UnitFlags::InBlock));
  EXPECT_FALSE(At(1, 1, 3).Has(UnitFlags::InBlock));
  // Leaving the block puts the unit in column, not in line.
  EXPECT_TRUE(At(1, 1, 3).Has(kTravel));
  EXPECT_FALSE(At(1, 1, 4).Has(UnitFlags::InBlock)) << "disordered";
}

// Turning a unit split over two hexes reverses its order of march: the half that followed is now
// in front. Both halves must turn and swap flags together, or the unit would have two heads or
// none.
TEST_F(ChangesFormationTest, AboutFaceHandsTheLeadToTheOtherHalf) {
  PutUnit(1, 1, "1.2.2", 4, 0, 0, kLeading);
  PutUnit(1, 2, "1.2.2", 3, 0, 0, kFollowing);
  // Only the leading half is selected; its partner in (1, 2) is found and turned along with it.
  game->AboutFaceSelected(Select(1, 1, {1}));
  EXPECT_EQ(At(1, 1, 1).facing, D(D::Down));
  EXPECT_EQ(At(1, 1, 1).flags2, kFollowing);
  EXPECT_EQ(At(1, 2, 1).facing, D(D::Down));
  EXPECT_EQ(At(1, 2, 1).flags2, kLeading);

  // Both halves in one hex, both selected: each turns once.
  UseMap(3, 3);
  PutUnit(1, 1, "1.2.2", 3, 0, 0, kFollowing);
  PutUnit(1, 1, "1.2.2", 4, 0, 0, kLeading);
  // If each selected half also turned its partner, both would turn twice and end facing Up again.
  game->AboutFaceSelected(Select(1, 1, {1, 2}));
  EXPECT_EQ(At(1, 1, 1).facing, D(D::Down));
  EXPECT_EQ(At(1, 1, 2).facing, D(D::Down));
  EXPECT_NE(At(1, 1, 1).flags2, At(1, 1, 2).flags2) << "one leads, one follows";
}

// Each row gives a unit's flag words, one change, and the exact words expected afterwards. Fresh
// disorder makes the unit drop its breastworks and stakes; a rally ends the rout but leaves foot
// disordered, while guns come back with no mark at all.
TEST_F(ChangesFormationTest, UnitStatesFollowDisorderRoutAndRally) {
  const uint32_t work = UnitFlags::BuildingBreastworks;
  const uint32_t stakes = UnitFlags2::UsingStakes;
  const struct {
    const char* name;
    const char* path;
    uint32_t flags, flags2;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(Changes&, MapUnit&);
    uint32_t expectedFlags, expectedFlags2;
    uint32_t facing;
  } cases[] = {
      {"fresh disorder", "1.2.2", work, stakes,
       [](Changes& g, MapUnit& u) { g.DisorderUnit(u, true); }, UnitFlags::Disordered,
       UnitFlags2::NewlyDisordered, D::Up},
      {"leader not disordered", "1.2.1", kTravel, 0,
       [](Changes& g, MapUnit& u) { g.DisorderUnit(u, true); }, kTravel, 0, D::Up},
      {"guns not disordered", "1.2.7", 0, 0,
       [](Changes& g, MapUnit& u) { g.DisorderUnit(u, false); }, 0, 0, D::Up},
      {"rallied foot stays disordered", "1.2.2", UnitFlags::Routed | kTravel,
       UnitFlags2::NewlyDisordered, [](Changes& g, MapUnit& u) { g.RallyUnit(u); },
       UnitFlags::Disordered | kTravel, 0, D::Up},
      {"rallied guns", "1.2.7", UnitFlags::Routed, 0,
       [](Changes& g, MapUnit& u) { g.RallyUnit(u); }, 0, 0, D::Up},
      {"rallied extended line forms", "1.2.2", UnitFlags::Routed | kTravel | UnitFlags::ExtendedLine,
       0, [](Changes& g, MapUnit& u) { g.RallyUnit(u); },
       UnitFlags::ExtendedLine | UnitFlags::Disordered, 0, D::Up},
      {"recovered", "1.2.2", UnitFlags::Disordered, UnitFlags2::NewlyDisordered,
       [](Changes& g, MapUnit& u) { g.ClearDisorder(u); }, 0, 0, D::Up},
  };
  for (const auto& c : cases) {
    MapUnit unit = Unit(c.path, D::Up, 0, c.flags2);
    unit.flags = c.flags;
    c.change(*game, unit);
    // Comparing whole words also catches a flag that was wrongly kept or dropped, not just the one
    // the change is about.
    EXPECT_EQ(unit.flags, c.expectedFlags) << c.name;
    EXPECT_EQ(unit.flags2, c.expectedFlags2) << c.name;
    // None of these changes turns the unit; only a rout does.
    EXPECT_EQ(unit.facing, D(c.facing)) << c.name;
  }
}

// The routed half absorbs its partner: strength is 4 + 3 = 7, and fatigue is averaged by strength,
// (4 * 10 + 3 * 3) / 7 = 7. The partner's hex ends up empty.
TEST_F(ChangesFormationTest, ARoutTurnsTheUnitAndJoinsItsHalves) {
  std::vector<HexCoor> reported;
  game->SetHexChangedCallback(std::make_unique<HexLog>(reported));
  PutUnit(1, 1, "1.2.2", 4, 10, UnitFlags::InBlock | UnitFlags::Fixed | UnitFlags::Disordered,
          kLeading | UnitFlags2::OpenOrder);
  PutUnit(1, 2, "1.2.2", 3, 3, 0, kFollowing);
  PutUnit(1, 1, "1.2.1", 1, 0, kTravel);
  game->RoutUnit(1, 1, game->UnitsAt(1, 1).first);
  const MapUnit& routed = At(1, 1, 1);
  // Block, fixed and disorder marks all give way to the rout, and the unit falls into column.
  EXPECT_EQ(routed.flags, uint32_t{UnitFlags::Routed | kTravel});
  // Joined again, the unit is no longer half of anything, and its open order is lost too.
  EXPECT_EQ(routed.flags2, 0u);
  EXPECT_EQ(routed.facing, D(D::Down));
  EXPECT_EQ(routed.strength, 7);
  EXPECT_EQ(routed.fatigue, 7);
  EXPECT_TRUE(game->UnitsAt(1, 2).IsEmpty());
  // Only the hex that lost the other half is reported. RoutUnit does not report the hex it was
  // called for.
  EXPECT_EQ(reported, std::vector<HexCoor>{HexCoor(1, 2)});

  // Routing again does not turn it back; leaders do not rout.
  game->RoutUnit(1, 1, game->UnitsAt(1, 1).first);
  // The turn belongs to the change into rout; a second turn would point the unit back Up.
  EXPECT_EQ(At(1, 1, 1).facing, D(D::Down));
  game->RoutUnit(1, 1, game->UnitsAt(1, 1).Get(2));
  EXPECT_FALSE(At(1, 1, 2).Has(UnitFlags::Routed));
}

TEST_F(ChangesFormationTest, OpenOrderSappersAndLadders) {
  // Open order: foot that may form it; never horse, nor routed foot.
  UnitItemAt("1.2.2")->traitBytes |= kOpenOrder;
  // The horse gets the trait as well, so its refusal comes from being horse and not from lacking
  // the trait.
  UnitItemAt("1.2.4")->traitBytes |= kOpenOrder;
  PutUnit(1, 1, "1.2.2", 600);
  PutUnit(1, 1, "1.2.3", 500);
  PutUnit(1, 1, "1.2.4", 300);
  PutUnit(1, 1, "1.2.2", 600, 0, UnitFlags::Routed);
  game->ChangeOpenOrder(Select(1, 1, {1, 2, 3, 4}));
  // The second unit was not given the trait. The fourth shares its item with the first and so has
  // it, but is routed.
  const bool open[] = {true, false, false, false};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(At(1, 1, i + 1).Has2(UnitFlags2::OpenOrder), open[i]) << "unit " << i + 1;
  }

  // A sapper mining towards a hex stops when that hex changes hands.
  UseMap(4, 4);
  UnitItemAt("1.2.3")->traitBytes |= kSapper;
  PutUnit(1, 2, "1.2.3", 500);
  PutUnit(2, 2, "1.2.3", 500);
  // The direction is worked out from the two hexes, so this sapper mines from (1, 2) towards (1,
  // 1). The one at (2, 2) mines Down, away from that hex.
  game->ChangeSapper(Select(1, 2, {1}), DirectionSet::FromAdjacent(1, 2, 1, 1));
  game->ChangeSapper(Select(2, 2, {1}), D(D::Down));
  EXPECT_TRUE(At(1, 2, 1).Has2(UnitFlags2::MinorOperations));
  game->StopMiningAgainst(1, 1);
  EXPECT_FALSE(At(1, 2, 1).Has2(UnitFlags2::MinorOperations));
  // The direction must be cleared along with the operation mark.
  EXPECT_FALSE(At(1, 2, 1).miningDirection.IsValid());
  EXPECT_TRUE(At(2, 2, 1).Has2(UnitFlags2::MinorOperations)) << "mines elsewhere";

  // Foot with a ladder ready sets it up; the hex keeps the ladder's sides.
  UseMap(4, 4);
  PutUnit(1, 1, "1.2.2", 600, 0, 0, UnitFlags2::LadderReady);
  PutUnit(1, 1, "1.2.3", 500, 0, UnitFlags::Disordered, UnitFlags2::LadderReady);
  game->DeployLadders(Select(1, 1, {1, 2}), D(D::Up));
  // The ready ladder is used up: LadderReady is replaced by OnLadder. The disordered unit keeps
  // its ladder and does not deploy it.
  EXPECT_EQ(At(1, 1, 1).flags2, uint32_t{UnitFlags2::OnLadder});
  EXPECT_EQ(At(1, 1, 2).flags2, uint32_t{UnitFlags2::LadderReady});
  EXPECT_EQ(game->GetLadderSides(1, 1), D(D::Up));
}

TEST_F(ChangesFormationTest, FormingUpBesideSiegeWorksMansTheTowerOrClimbsTheLadder) {
  // The item will hold a raw pointer to this local object, so the pointer has to be reset before
  // the test returns. An ASSERT that leaves early would skip that reset.
  Weapon tower;
  tower.id = 30;
  tower.typeLetter = 'P';
  UnitItemAt("1.2.7")->weapon = &tower;
  UseTitle("ctr");  // a siege title
  game->parameters->SetValue(IntParameter::SiegeWorkLimit, 1000);

  // A tower at (1, 1) faces the wall at (1, 0): one unit mans it, leaders
  // always go in, the next unit only forms column.
  game->fortWalls.At(1, 0) = FortRecord{D(D::Down), D(D::Up), 100};
  PutUnit(1, 1, "1.2.7", 1, 0, 0, 0, D::Up);
  PutUnit(1, 1, "1.2.2", 600, 0, 0, 0, D::DownLeft);
  PutUnit(1, 1, "1.2.3", 500, 0, 0, 0, D::DownLeft);
  PutUnit(1, 1, "1.2.1", 1, 0, UnitFlags::TravelFormation, 0, D::DownLeft);
  // The tower itself is not selected. The others are handled in order, so the foot at position 2
  // takes the tower before the foot at position 3 asks for it.
  game->ChangeFormation(Select(1, 1, {2, 3, 4}));
  // The tower carries the occupied mark and the unit inside carries InSiegeTower, so the two must
  // be kept in step.
  EXPECT_TRUE(At(1, 1, 1).Has2(UnitFlags2::SiegeTowerOccupied));
  EXPECT_TRUE(At(1, 1, 2).Has2(UnitFlags2::InSiegeTower));
  // The occupant takes the tower's facing in place of its own.
  EXPECT_EQ(At(1, 1, 2).facing, D(D::Up));
  EXPECT_FALSE(At(1, 1, 3).Has2(UnitFlags2::InSiegeTower));
  EXPECT_TRUE(At(1, 1, 3).Has(UnitFlags::TravelFormation));
  // The leader goes in although the tower is already occupied.
  EXPECT_TRUE(At(1, 1, 4).Has2(UnitFlags2::InSiegeTower)) << "leader";

  // At a deployed ladder the first unit climbs, and the leader too.
  UseMap(4, 4);
  // The ladder is set on the hex directly, so no unit has to deploy one first.
  game->SetLadderSides(2, 2, D(D::Up));
  PutUnit(2, 2, "1.2.2", 600);
  PutUnit(2, 2, "1.2.3", 500);
  PutUnit(2, 2, "1.2.1", 1, 0, UnitFlags::TravelFormation);
  game->ChangeFormation(Select(2, 2, {1, 2, 3}));
  EXPECT_TRUE(At(2, 2, 1).Has2(UnitFlags2::OnLadder));
  // As with the tower, the first unit takes the place and the second is refused, while the leader
  // needs none of his own.
  EXPECT_FALSE(At(2, 2, 2).Has2(UnitFlags2::OnLadder));
  EXPECT_TRUE(At(2, 2, 3).Has2(UnitFlags2::OnLadder));
  // The order of battle must not keep pointing at the local weapon once it goes out of scope.
  UnitItemAt("1.2.7")->weapon = nullptr;
}
