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

// The standard bar, maximised or not, takes as few rows as its buttons need
// (as many as filling each row to the edge takes) and no row runs past the
// frame (the bar sits a pixel in from each edge).
TEST(ToolBarRules, StandardBarTakesTheFewestRowsThatHoldItsButtons) {
  for (int type : {3, 4, 5}) {
    const ToolBarSize size = ToolBarSizeOf(type);
    const std::vector<int>& list = ToolBarButtons(type, -1);
    for (int screen : {1024, 1280, 1366, 1920}) {
      for (bool maximised : {true, false}) {
        const ToolBarWrap wrap = WrapToolBarButtons(list, size.buttonWidth, {type, -1, screen, screen, maximised});
        int x = 0, rows = 1, filled = 1, fill = 0;
        for (size_t i = 0; i < list.size(); ++i) {
          const int slot = list[i] == 0 ? wrap.separatorWidth : size.buttonWidth;
          if (fill + slot > screen - 2 && list[i] != 0) {
            ++filled;
            fill = 0;
          }
          fill += slot;
          x += slot;
          EXPECT_LE(x, screen - 2) << type << " on " << screen << ", entry " << i;
          if (wrap.marks[i] && i + 1 < list.size()) {
            x = 0;
            ++rows;
          }
        }
        EXPECT_EQ(rows, filled) << type << " on " << screen;
      }
    }
  }
}

TEST(ToolBarRules, RowsFillTheFrameOtherwise) {
  const std::vector<int>& standard = ToolBarButtons(4, -1);
  // A narrow frame: the rows break between groups of buttons.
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

// A category bar's head fills its rows and its own buttons start a new row;
// no row is left without a button and none runs past the frame.
TEST(ToolBarRules, CategoryBarsLeaveNoEmptyRow) {
  for (int type : {3, 4, 5}) {
    const ToolBarSize size = ToolBarSizeOf(type);
    for (int category : {0, 1, 2, 4, 5, 6}) {
      const std::vector<int>& list = ToolBarButtons(type, category);
      for (int screen : {1280, 1920}) {
        const ToolBarWrap wrap = WrapToolBarButtons(list, size.buttonWidth, {type, category, screen, screen, true});
        EXPECT_TRUE(wrap.marks[33]);
        int x = 0, buttonsOnRow = 0;
        for (size_t i = 0; i < list.size(); ++i) {
          x += list[i] == 0 ? wrap.separatorWidth : size.buttonWidth;
          buttonsOnRow += list[i] != 0;
          EXPECT_LE(x, screen - 2) << type << "/" << category << " on " << screen << ", entry " << i;
          if (wrap.marks[i] || i + 1 == list.size()) {
            EXPECT_GT(buttonsOnRow, 0) << type << "/" << category << " on " << screen << ", row ending " << i;
            x = buttonsOnRow = 0;
          }
        }
      }
    }
  }
}
