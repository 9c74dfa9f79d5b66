// Operations of the Forces layer that the dialogs, the editor and the fire
// checks call, on the bundled battle: the side of a selection, the
// organisation strengths tallied from the map, and objective labels as the
// side to move may see them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/Nations.h"
#include "src/Units/ScenarioTestSupport.h"

namespace {

using ForcesBundledTest = ScenarioTest;

const OrgStrength* EntryNamed(const Forces& game, const char* name) {
  for (auto* node = game.organisations.first; node; node = node->next) {
    if (node->value.organisation && node->value.organisation->name == name) return &node->value;
  }
  return nullptr;
}

}  // namespace

// (20, 16) holds Colonel Reyes and his musketeers of Aldermark (side 0);
// (19, 16) a Corvenne leader and a regiment (side 1).
TEST_F(ForcesBundledTest, SelectionSideIsOneSideOrNone) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  ASSERT_EQ(game->GetHexSide(20, 16, false), 0);
  ASSERT_EQ(game->GetHexSide(19, 16, false), 1);
  // A Corvenne regiment joins the bottom of the Aldermark stack (position 3).
  const std::vector<int32_t> moving = {2};
  UnitSelection enemy(19, 16, moving);
  game->TransferUnits(enemy, 20, 16);
  ASSERT_EQ(game->UnitsAt(20, 16).Count(), 3);

  const struct {
    const char* name;
    HexCoor hex;
    std::vector<int32_t> positions;
    int32_t side;
  } cases[] = {
      {"Aldermark leader and foot", {20, 16}, {1, 2}, 0},
      {"Corvenne leader", {19, 16}, {1}, 1},
      {"the enemy among them alone", {20, 16}, {3}, 1},
      {"both sides", {20, 16}, {1, 3}, -1},
      {"nothing selected", {20, 16}, {}, -1},
      {"a position that selects nothing", {20, 16}, {7}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(game->GetSelectionSide(c.hex.column, c.hex.row, c.positions.data(),
                                     static_cast<int>(c.positions.size())),
              c.side);
  }

  // Without its crew the enemy regiment is a captured gun: it counts for the
  // side holding the hex.
  game->UnitsAt(20, 16).first->prev->value.flags |= UnitFlags::Uncrewed;
  const int32_t captured[] = {1, 3};
  EXPECT_EQ(game->GetSelectionSide(20, 16, captured, 2), 0);
}

// Tull's Foot has its musketeers (620), pikemen (540) and the Velt
// arquebusiers (280) on the map, its forlorn hope not; Guard of the Keep its
// musketeers (480) and pikemen (420). Leaders add nothing.
TEST_F(ForcesBundledTest, OrganisationStrengthsAreTalliedFromTheMap) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  List<Item*> organisations;
  game->orderOfBattle.CollectOrganisations(organisations);

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first" : "again, after a unit was disordered");
    game->UpdateOrganisationStrengths();
    EXPECT_EQ(game->organisations.Count(), organisations.Count());
    const OrgStrength* foot = EntryNamed(*game, "Tull's Foot");
    const OrgStrength* guard = EntryNamed(*game, "Guard of the Keep");
    const OrgStrength* van = EntryNamed(*game, "Van Division");
    ASSERT_TRUE(foot && guard && van);
    EXPECT_EQ(foot->strength, 620 + 540 + 280);
    EXPECT_EQ(guard->strength, 480 + 420);
    EXPECT_GE(van->strength, foot->strength + guard->strength);
    EXPECT_EQ(foot->routedOrDisordered, pass == 0 ? 0 : 540);
    EXPECT_EQ(guard->routedOrDisordered, 0);
    // The pikemen stand alone at (20, 17).
    game->UnitsAt(20, 17).first->value.flags |= UnitFlags::Disordered;
  }
}

// The labels of the bundled objectives: "10/20" at (20, 10), "1-6[10/5]
// 7-12[20/10]" at (24, 8), the keep's 250 at (22, 12), "1-4[3] 5-12[8]" capture
// at (30, 22); the keep made a hidden claim of its owner for the last two cases.
TEST_F(ForcesBundledTest, ObjectiveLabelsShowWhatTheSideToMoveMaySee) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  const int32_t hiddenSide = NationSide(game->objectives.At(22, 12).owner);
  const struct {
    const char* name;
    HexCoor hex;
    int32_t sideToMove;
    int32_t turn;
    bool fog[2];
    int32_t aiMode[2];
    bool replay;
    bool hiddenClaim;
    const char* label;
  } cases[] = {
      {"no fog of war", {20, 10}, 0, 1, {false, false}, {0, 0}, false, false, "10/20"},
      {"the enemy's value under its fog", {20, 10}, 0, 1, {false, true}, {0, 0}, false, false,
       "10/?"},
      {"side 1 moving, side 0 in fog", {20, 10}, 1, 1, {true, false}, {0, 0}, false, false,
       "?/20"},
      {"the computer plays the side to move", {20, 10}, 0, 1, {true, false}, {1, 0}, false, false,
       "?/20"},
      {"a replay", {20, 10}, 1, 1, {false, true}, {0, 0}, true, false, "10/?"},
      {"values of the turn", {24, 8}, 0, 7, {false, false}, {0, 0}, false, false, "20/10"},
      {"one value for both sides", {22, 12}, 0, 1, {false, true}, {0, 0}, false, false, "250"},
      {"capture worth its turn's value", {30, 22}, 0, 5, {false, false}, {0, 0}, false, false,
       "[8]"},
      {"hidden value in the clear", {22, 12}, 0, 1, {false, false}, {0, 0}, false, true, "250"},
      {"hidden value under fog", {22, 12}, 0, 1, {hiddenSide == 0, hiddenSide == 1}, {0, 0},
       false, true, "?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Objective& keep = game->objectives.At(22, 12);
    keep.type = c.hiddenClaim ? kHiddenObjective : kSideValuesObjective;
    game->side = c.sideToMove;
    game->turn = c.turn;
    game->replay = c.replay ? 1 : 0;
    for (int s : {0, 1}) {
      game->SetFogOfWar(s, c.fog[s]);
      game->sides[s].aiMode = c.aiMode[s];
    }
    EXPECT_EQ(game->GetObjectiveLabel(game->objectives.At(c.hex.column, c.hex.row)), c.label);
  }
}
