#include "cvb/Appl/ToolBarRules.h"

#include <algorithm>

#include "view/ArtLayoutUnits.h"

namespace {

// The separator after the category bars' common head.
constexpr size_t kCategoryHeadEnd = 33;

// Separators that end a row in a maximised frame, by screen width.
std::vector<size_t> MaximisedBreaks(int type, int screenWidth) {
  if (type == kToolBarSmall) {
    if (screenWidth < 1024) return {29};
    if (screenWidth < 1920) return {41};
    return {};
  }
  if (screenWidth < 1366) return {23, 47, 71};
  if (screenWidth < 1680) return {29};
  return {41};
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
  // A maximised frame breaks at fixed separators, except for medium and
  // large buttons on a screen narrower than 1024 pixels, which fill rows.
  const bool fillRows = !input.maximised || (input.type != kToolBarSmall && input.screenWidth < 1024);
  const std::vector<size_t> fixed = fillRows ? std::vector<size_t>{} : MaximisedBreaks(input.type, input.screenWidth);
  int x = 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const bool separator = buttons[i] == 0;
    const int left = x, right = x + (separator ? wrap.separatorWidth : buttonWidth);
    bool ends = false;
    if (categoryBar) {
      ends = i == kCategoryHeadEnd || (i > 0 && 2 * right - left + 2 >= w);
    } else if (separator && i > 0) {
      if (!input.maximised)
        ends = right + 5 * (buttonWidth + 2) >= w;
      else if (fillRows)
        ends = 2 * right - left + 10 >= w;
      else
        ends = std::find(fixed.begin(), fixed.end(), i) != fixed.end();
    }
    wrap.marks[i] = ends;
    x = ends ? 0 : right;
  }
  return wrap;
}
