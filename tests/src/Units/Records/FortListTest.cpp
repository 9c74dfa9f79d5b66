#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "Base/Title.h"
#include "Units/Records/FortList.h"

namespace {

// A siege fixture on a 12 x 10 map: a fort of three walls, two towers and
// two gates in columns 4 to 6, and a lone gate at (10, 1) whose reach holds
// only three structures. The "movement layer" answers each gate with the
// hexes of its own block.
class FortListTest : public ::testing::Test {
 protected:
  FortListTest() {
    EXPECT_TRUE(InstallTitle(TitleIndexOf(kGameProgramCode)));  // nation 2 plays side 1
    for (FortStructureGrid* grid : {&walls, &walls2, &gates, &towers, &towers2}) {
      grid->Allocate(12, 10, FortRecord());
    }
    objectives.Allocate(12, 10);
    Put(walls, 4, 3, 40);
    Put(walls, 5, 3, 55);
    Put(walls2, 6, 3, 45);
    Put(towers, 4, 5, 70);
    Put(towers2, 6, 5, 65);
    Put(gates, 5, 6, 30);
    Put(gates, 6, 6, 35);
    Put(walls, 4, 6, 0);  // a wall beaten down to nothing still stands in the list
    Put(gates, 10, 1, 20);
    Put(walls, 11, 1, 20);
    Put(towers, 10, 2, 20);
    for (int c = 4; c <= 6; ++c) {
      for (int r = 3; r <= 6; ++r) fortBlock.Append(HexCoor(c, r));
    }
    for (int c = 9; c <= 11; ++c) {
      for (int r = 0; r <= 2; ++r) loneBlock.Append(HexCoor(c, r));
    }
  }

  static void Put(FortStructureGrid& grid, int c, int r, int32_t strength) {
    FortRecord& record = grid.At(c, r);
    record.sides = DirectionSet(DirectionSet::Up);
    record.strength = strength;
  }
  void Hold(int c, int r, int32_t nation, int32_t side0Value) {
    Objective& objective = objectives.At(c, r);
    objective.owner = nation;
    objective.type = kSideValuesObjective;
    objective.sideValues[0] = side0Value;
  }

  void Build() {
    asked.clear();
    BuildFortList(slots, FortGrids{walls, walls2, gates, towers, towers2, objectives},
                  [this](int column, int row, int costLimit, List<HexCoor>& hexes) {
                    asked.emplace_back(column, row);
                    EXPECT_EQ(costLimit, 200);
                    hexes.AppendAll(column >= 9 ? loneBlock : fortBlock);
                  });
  }

  FortStructureGrid walls, walls2, gates, towers, towers2;
  ObjectiveGrid objectives;
  List<HexCoor> fortBlock;
  List<HexCoor> loneBlock;
  std::vector<std::pair<int, int>> asked;
  std::array<FortSlot, kFortSlotCount> slots;
};

}  // namespace

TEST_F(FortListTest, OneSlotPerFortFromItsFirstGate) {
  Hold(5, 4, 2, 10);
  Build();
  // The second gate lies in the first one's reach; the lone gate is asked
  // too but holds too few structures to be a fort.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{5, 6}, {10, 1}}));
  const FortSlot& fort = slots[0];
  EXPECT_EQ(fort.hexes.Count(), 12);
  EXPECT_EQ(fort.centre, HexCoor(5, 4));  // (40 / 8, 37 / 8) over the eight structure hexes
  EXPECT_EQ(fort.radius, 3);              // (4, 6) and (6, 6) lie three steps out
  EXPECT_EQ(fort.wallStrength, 55);
  EXPECT_EQ(fort.towerStrength, 70);
  EXPECT_EQ(fort.gateStrength, 35);
  EXPECT_EQ(fort.ownerNation, 2);
  EXPECT_EQ(fort.ownerSide, 1);

  EXPECT_TRUE(slots[1].IsEmpty());
  EXPECT_TRUE(slots[1].hexes.IsEmpty());
  for (std::size_t i = 2; i < slots.size(); ++i) EXPECT_TRUE(slots[i].IsEmpty()) << i;
}

TEST_F(FortListTest, OwnershipFollowsTheObjectivesInside) {
  const struct {
    const char* name;
    std::vector<std::tuple<int, int, int32_t, int32_t>> objectives;  // c, r, nation, side-0 value
    int32_t side;
    int32_t nation;
  } cases[] = {
      {"no objective", {}, -1, -1},
      {"worthless to side 0", {{5, 4, 2, 0}}, -1, -1},
      {"two of one side", {{4, 4, 0, 5}, {5, 4, 1, 5}}, 0, 0},
      {"contested", {{4, 4, 0, 5}, {5, 4, 3, 5}}, -1, -1},
      {"outside the fort", {{8, 8, 2, 5}}, -1, -1},
  };
  for (const auto& c : cases) {
    objectives.Clear();
    for (const auto& [column, row, nation, value] : c.objectives) Hold(column, row, nation, value);
    Build();
    EXPECT_EQ(slots[0].ownerSide, c.side) << c.name;
    EXPECT_EQ(slots[0].ownerNation, c.nation) << c.name;
  }
}

TEST_F(FortListTest, BrokenGatesOpenNoFort) {
  gates.At(5, 6).strength = 0;
  gates.At(10, 1).strength = 0;
  Build();
  // The fort is found from its second gate; the lone one is not asked.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{6, 6}}));
  EXPECT_FALSE(slots[0].IsEmpty());
  EXPECT_EQ(slots[0].gateStrength, 35);
}
