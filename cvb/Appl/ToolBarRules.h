#pragma once
// The toolbar's shapes and row breaks, apart from any window: the sizes of
// each toolbar type, the button list of a type and category, and where the
// rows break for a frame width. The frame builds its bar from these.

#include <string>
#include <vector>

// Toolbar types (option "toolbartype") and categories ("toolbarcategory").
inline constexpr int kToolBarNone = 0;
inline constexpr int kToolBarSmall = 3;
inline constexpr int kToolBarMedium = 4;
inline constexpr int kToolBarLarge = 5;
inline constexpr int kStaticAllCategory = -1;

struct ToolBarSize {
  int buttonWidth, buttonHeight;
  int imageSize;
  int barHeight;
};

// The sizes of a type; type 0 (and any unknown type) is the 3-pixel bar.
ToolBarSize ToolBarSizeOf(int type);
// The category a stored value shows: category 3 (never a list) as 0 "All".
int ShownCategory(int category);
// The buttons (0 a separator): a single separator for type 0, the standard
// list for category -1, else the category's.
const std::vector<int>& ToolBarButtons(int type, int category);
// The picture strip's file under the home folder, without extension; "" for type 0.
std::string ToolBarStripName(int type, int category);

struct ToolBarWrapInput {
  int type;
  int category;
  int frameWidth;
  int screenWidth;
  bool maximised;
};

struct ToolBarWrap {
  std::vector<bool> marks;  // the row ends after this entry
  int separatorWidth;
};

// The row breaks of a button list. Button rectangles are laid out left to
// right with the breaks made so far, each button `buttonWidth` wide. The
// standard bar takes as few rows as its buttons need, breaking between
// groups where that costs no row; a category bar ends a row after its head.
ToolBarWrap WrapToolBarButtons(const std::vector<int>& buttons, int buttonWidth, const ToolBarWrapInput& input);
