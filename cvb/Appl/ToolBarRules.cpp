#include "cvb/Appl/ToolBarRules.h"

#include <optional>
#include <utility>

#include "view/ArtLayoutUnits.h"

namespace {

// The separator after the category bars' common head.
constexpr size_t kCategoryHeadEnd = 33;

int SlotWidth(int command, int buttonWidth, int separatorWidth) { return command == 0 ? separatorWidth : buttonWidth; }

// Fills rows up to the width: a button that would cross the right edge
// starts a new row. With `atSeparators` the row ends at the last separator
// before that button where the row has one, so that groups stay whole.
// Answers the marks and the number of rows.
std::pair<std::vector<bool>, int> FillRows(const std::vector<int>& buttons, int buttonWidth, int separatorWidth,
                                           int width, bool atSeparators) {
  std::vector<bool> marks(buttons.size(), false);
  int rows = 1, x = 0;
  size_t rowStart = 0;
  std::optional<size_t> lastSeparator;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int slot = SlotWidth(buttons[i], buttonWidth, separatorWidth);
    if (buttons[i] != 0 && i > rowStart && x + slot > width) {
      ++rows;
      if (atSeparators && lastSeparator && *lastSeparator >= rowStart) {
        marks[*lastSeparator] = true;
        rowStart = *lastSeparator + 1;
      } else {
        marks[i - 1] = true;
        rowStart = i;
      }
      x = 0;
      for (size_t k = rowStart; k < i; ++k) x += SlotWidth(buttons[k], buttonWidth, separatorWidth);
    }
    if (buttons[i] == 0) lastSeparator = i;
    x += slot;
  }
  return {marks, rows};
}

// The standard bar in as few rows as its buttons allow: whole groups where
// that takes no more rows than filling every row to the edge.
std::vector<bool> FewestRows(const std::vector<int>& buttons, int buttonWidth, int separatorWidth, int width) {
  auto grouped = FillRows(buttons, buttonWidth, separatorWidth, width, true);
  auto filled = FillRows(buttons, buttonWidth, separatorWidth, width, false);
  return grouped.second <= filled.second ? grouped.first : filled.first;
}

}  // namespace

ToolBarSize ToolBarSizeOf(int type) {
  switch (type) {
    case kToolBarSmall: return {27, 26, 20, 36};
    case kToolBarMedium: return {41, 37, 30, 47};
    case kToolBarLarge: return {54, 48, 40, 58};
    default: return {8, 7, 1, 3};
  }
}

int ShownCategory(int category) { return category == 3 ? 0 : category; }

const std::vector<int>& ToolBarButtons(int type, int category) {
  static const std::vector<int> none = {0};
  if (ToolBarSizeOf(type).barHeight == 3) return none;
  if (category == kStaticAllCategory) return StandardToolbarCommands();
  return CategoryToolbarCommands(ShownCategory(category));
}

std::string ToolBarStripName(int type, int category) {
  const int image = ToolBarSizeOf(type).imageSize;
  if (image == 1) return "";
  const std::string size = std::to_string(image);
  if (category == kStaticAllCategory) return "Resources/Toolbar" + size;
  return std::string("Resources/Toolbar") + ToolbarCategoryName(ShownCategory(category)) + size;
}

ToolBarWrap WrapToolBarButtons(const std::vector<int>& buttons, int buttonWidth, const ToolBarWrapInput& input) {
  ToolBarWrap wrap{std::vector<bool>(buttons.size(), false), 1};
  const int w = input.frameWidth;
  const bool categoryBar = input.type != kToolBarNone && input.category != kStaticAllCategory;
  if (input.type == kToolBarNone) return wrap;
  wrap.separatorWidth = categoryBar || input.type != kToolBarSmall ? 2 : 1;
  // The bar sits a pixel in from the frame's edge.
  if (!categoryBar || buttons.size() <= kCategoryHeadEnd) {
    wrap.marks = FewestRows(buttons, buttonWidth, wrap.separatorWidth, w - 2);
    return wrap;
  }
  // A category bar: its common head, then its own buttons from a new row.
  const std::vector<int> head(buttons.begin(), buttons.begin() + kCategoryHeadEnd + 1);
  const std::vector<int> own(buttons.begin() + kCategoryHeadEnd + 1, buttons.end());
  wrap.marks = FewestRows(head, buttonWidth, wrap.separatorWidth, w - 2);
  wrap.marks.back() = true;
  const std::vector<bool> ownMarks = FewestRows(own, buttonWidth, wrap.separatorWidth, w - 2);
  wrap.marks.insert(wrap.marks.end(), ownMarks.begin(), ownMarks.end());
  return wrap;
}
