#pragma once
// The enumerated values of the option set, each with the menu text that
// chooses it. A stored word that is not in its table is no value of the
// option.

#include <cstdint>
#include <span>

namespace GameOptions {

struct OptionValueName {
  int32_t value;
  const char* text;
};

enum class ZoomLevel : int32_t {
  Zoom2DExtremeOut = 0,
  Zoom2DOut = 1,
  Zoom2DNormal = 2,
  Zoom3DOut = 3,
  Zoom3DNormal = 4,
};

enum class HexInfoPosition : int32_t {
  Left = 0,
  Right = 1,
  Top = 2,
  Bottom = 3,
  Undocked = 4,  // offered by the window beside the four docked places
};

enum class Units2DValue : int32_t {
  Graphical = 0,
  Nato = 1,
  Block = 2,
};

enum class ToolBarTypeValue : int32_t {
  None = 0,  // "None" toggles between 0 and the last other value
  Small = 3,
  Medium = 4,
  Large = 5,
};

enum class ToolBarCategoryValue : int32_t {
  StaticAll = -1,
  All = 0,
  Unit = 1,
  Combat = 2,
  Report = 4,
  Map = 5,
  Highlight = 6,
};

enum class CursorSizeValue : int32_t {
  Small = 0,
  Standard = 1,
  Large = 2,
};

inline constexpr OptionValueName kZoomLevelNames[] = {
    {0, "2D Extreme Zoom-Out View"}, {1, "2D Zoom-Out View"}, {2, "2D Normal View"},
    {3, "3D Zoom-Out View"},         {4, "3D Normal View"},
};
inline constexpr OptionValueName kHexInfoPositionNames[] = {
    {0, "Left"}, {1, "Right"}, {2, "Top"}, {3, "Bottom"}, {4, "Undocked"},
};
inline constexpr OptionValueName kUnits2DValueNames[] = {{0, "Graphical"}, {1, "NATO"}, {2, "Block"}};
inline constexpr OptionValueName kToolBarTypeValueNames[] = {
    {0, "None"}, {3, "Small"}, {4, "Medium"}, {5, "Large"},
};
inline constexpr OptionValueName kToolBarCategoryValueNames[] = {
    {-1, "Static All"}, {0, "All"}, {1, "Unit"}, {2, "Combat"}, {4, "Report"}, {5, "Map"}, {6, "Highlight"},
};
inline constexpr OptionValueName kCursorSizeValueNames[] = {{0, "Small"}, {1, "Standard"}, {2, "Large"}};

// What the option set needs to know of each value type: its name in log lines
// and which stored words are values of it.
template <typename T>
struct OptionTraits;

template <>
struct OptionTraits<bool> {
  static constexpr const char* typeName = "bool";
  static constexpr OptionValueName values[] = {{0, "off"}, {1, "on"}};
};

// Whole numbers carry their range on each option instead.
template <>
struct OptionTraits<int> {
  static constexpr const char* typeName = "int";
};

#define VMK_OPTION_ENUM_TRAITS(Type, names)          \
  template <>                                        \
  struct OptionTraits<Type> {                        \
    static constexpr const char* typeName = #Type;   \
    static constexpr std::span<const OptionValueName> values = names; \
  }
VMK_OPTION_ENUM_TRAITS(ZoomLevel, kZoomLevelNames);
VMK_OPTION_ENUM_TRAITS(HexInfoPosition, kHexInfoPositionNames);
VMK_OPTION_ENUM_TRAITS(Units2DValue, kUnits2DValueNames);
VMK_OPTION_ENUM_TRAITS(ToolBarTypeValue, kToolBarTypeValueNames);
VMK_OPTION_ENUM_TRAITS(ToolBarCategoryValue, kToolBarCategoryValueNames);
VMK_OPTION_ENUM_TRAITS(CursorSizeValue, kCursorSizeValueNames);
#undef VMK_OPTION_ENUM_TRAITS

// True when the word is one of the table's values.
constexpr bool IsListedValue(std::span<const OptionValueName> table, int32_t word) {
  for (const OptionValueName& entry : table)
    if (entry.value == word) return true;
  return false;
}

// The menu text of a value; "" for a word that is not in the table.
constexpr const char* ValueText(std::span<const OptionValueName> table, int32_t word) {
  for (const OptionValueName& entry : table)
    if (entry.value == word) return entry.text;
  return "";
}

}  // namespace GameOptions
