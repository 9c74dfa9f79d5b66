// The toolbar's button lists and row breaks, without windows.
#include <gtest/gtest.h>

#include "cvb/Appl/ToolBarRules.h"

namespace {

std::vector<size_t> Breaks(const ToolBarWrap& wrap) {
  std::vector<size_t> at;
  for (size_t i = 0; i < wrap.marks.size(); ++i)
    if (wrap.marks[i]) at.push_back(i);
  return at;
}

}  // namespace

TEST(ToolBarRules, EachTypeAndCategoryHoldsItsList) {
  struct Case {
    int type, category;
    size_t entries;
    int firstOwn;  // the first entry after the common head (or the list's first)
  };
  const Case cases[] = {
      {4, -1, 83, 201}, {4, 0, 97, 301}, {3, 1, 50, 301}, {5, 2, 41, 314},
      {4, 4, 46, 604},  {4, 5, 51, 1501}, {4, 6, 46, 802}, {4, 3, 97, 301},  // 3 shows as "All"
      {0, 2, 1, 0},  // type 0: one separator
  };
  for (const Case& c : cases) {
    const std::vector<int>& list = ToolBarButtons(c.type, c.category);
    EXPECT_EQ(list.size(), c.entries) << c.type << "/" << c.category;
    const size_t own = c.category == -1 || c.type == 0 ? 0 : 34;
    ASSERT_GT(list.size(), own);
    EXPECT_EQ(list[own], c.firstOwn) << c.type << "/" << c.category;
  }
  EXPECT_EQ(ToolBarButtons(4, -1).back(), 1615);
  EXPECT_EQ(ToolBarButtons(4, 0)[33], 0);
  EXPECT_EQ(ToolBarSizeOf(0).barHeight, 3);
  EXPECT_EQ(ToolBarSizeOf(4).barHeight, 47);
  EXPECT_EQ(ToolBarStripName(4, 3), "Resources/ToolbarAll30");
  EXPECT_EQ(ToolBarStripName(3, -1), "Resources/Toolbar20");
  EXPECT_EQ(ToolBarStripName(0, -1), "");
}

TEST(ToolBarRules, StandardBarBreaksAtTheFixedSeparatorsWhenMaximised) {
  struct Case {
    int type, screen;
    std::vector<size_t> breaks;
  };
  const Case cases[] = {
      {4, 1280, {23, 47, 71}}, {5, 1024, {23, 47, 71}}, {4, 1440, {29}}, {4, 1920, {41}},
      {3, 800, {29}},          {3, 1280, {41}},         {3, 1920, {}},
  };
  for (const Case& c : cases) {
    const ToolBarSize size = ToolBarSizeOf(c.type);
    const ToolBarWrap wrap =
        WrapToolBarButtons(ToolBarButtons(c.type, -1), size.buttonWidth, {c.type, -1, c.screen, c.screen, true});
    EXPECT_EQ(Breaks(wrap), c.breaks) << c.type << " on " << c.screen;
  }
}

TEST(ToolBarRules, RowsFillTheFrameOtherwise) {
  const std::vector<int>& standard = ToolBarButtons(4, -1);
  // Not maximised: a separator ends its row when five more buttons would not fit.
  const ToolBarWrap narrow = WrapToolBarButtons(standard, 41, {4, -1, 900, 1920, false});
  for (size_t i : Breaks(narrow)) EXPECT_EQ(standard[i], 0) << i;
  EXPECT_FALSE(Breaks(narrow).empty());
  EXPECT_TRUE(Breaks(WrapToolBarButtons(standard, 41, {4, -1, 5000, 1920, false})).empty());
  EXPECT_EQ(narrow.separatorWidth, 2);
  EXPECT_EQ(WrapToolBarButtons(ToolBarButtons(3, -1), 27, {3, -1, 900, 1920, false}).separatorWidth, 1);
  // Category bars: the head always ends a row, then rows fill the width.
  for (int width : {400, 1900, 5000}) {
    const ToolBarWrap category = WrapToolBarButtons(ToolBarButtons(4, 0), 41, {4, 0, width, 1920, true});
    EXPECT_TRUE(category.marks[33]) << width;
    EXPECT_EQ(category.separatorWidth, 2);
    int x = 0;
    for (size_t i = 0; i < category.marks.size(); ++i) {
      x += ToolBarButtons(4, 0)[i] == 0 ? 2 : 41;
      EXPECT_LE(x, width + 41) << "button " << i << " at " << width;
      if (category.marks[i]) x = 0;
    }
  }
  // Type 0 never breaks.
  EXPECT_TRUE(Breaks(WrapToolBarButtons(ToolBarButtons(0, 0), 8, {0, 0, 10, 800, true})).empty());
}
