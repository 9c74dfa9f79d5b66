/*
 * Describes the optional rules in one constant table and derives everything else from it. Each
 * rule owns one bit of a 32-bit word; the help lookup and the default word are both built by
 * walking the table, so a new rule needs only a new row.
 */
#include "addons/GameOptions/OptionalRules.h"

namespace GameOptions {

namespace {
// Bits must be distinct, as the rules are combined into one word; bit 0x1 has no row. The fourth
// column cannot be computed from the bit: 0x800000 has 1724, but 0x2000000 has 1723.
constexpr OptionalRule kRules[] = {
    {0x2, 102, "Victory Points for Leader Casualties", 1701, true},
    {0x4, 103, "Rout Limiting", 1702, false},
    {0x8, 104, "Isolation Rules", 1703, true},
    {0x10, 105, "Manual Defensive Fire", 1704, false},
    {0x20, 106, "Partial Retreats", 1705, true},
    {0x40, 107, "Line Movement Restriction", 1706, false},
    {0x80, 108, "Flank Morale Modifier", 1707, true},
    {0x100, 109, "Melee Terrain Modifiers", 1708, true},
    {0x200, 110, "Optional Fire Results", 1709, true},
    {0x400, 111, "Optional Melee Results", 1710, true},
    {0x800, 112, "Target Density Modifier", 1711, true},
    {0x1000, 113, "Column Pass Through Fire", 1712, true},
    {0x2000, 114, "Weak Zone-Of-Control", 1713, true},
    {0x4000, 115, "Multiple Cavalry Melees", 1714, true},
    {0x8000, 116, "Multiple Infantry Melees", 1715, false},
    {0x10000, 117, "No Opportunity Fire Against Skirmishers", 1716, true},
    {0x20000, 118, "No Retreat Overruns", 1717, false},
    {0x40000, 119, "No Melee Eliminations", 1718, false},
    {0x80000, 120, "Movement Threat Disorder", 1719, true},
    {0x100000, 121, "No Detached Melee", 1720, true},
    {0x200000, 122, "Auto Defensive Fire", 1721, true},
    {0x400000, 123, "Mixed Organization Penalty", 1722, true},
    {0x800000, 124, "Optional Melee Resolution", 1724, true},
    {0x1000000, 125, "Column Movement Restriction", 1725, false},
    {0x2000000, 126, "Night Movement Fatigue", 1723, true},
    {0x4000000, 127, "Strict Line of Sight", 1726, true},
    {0x8000000, 128, "Push Skirmishers", 1727, true},
};
}  // namespace

std::span<const OptionalRule> OptionalRules() { return kRules; }

const std::map<uint32_t, int>& RuleHelpTable() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. If two rows shared a bit, the later one would win.
  static const std::map<uint32_t, int> table = [] {
    std::map<uint32_t, int> built;
    for (const OptionalRule& rule : kRules) built[rule.bit] = rule.helpStringId;
    return built;
  }();
  return table;
}

uint32_t DefaultRuleWord() {
  uint32_t word = 0;
  // The first three rows show the sum: 0x2 is on, 0x4 is off, 0x8 is on, which gives 0xA. The
  // whole table gives 0x0EF97FAA.
  for (const OptionalRule& rule : kRules)
    if (rule.onByDefault) word |= rule.bit;
  return word;
}

}  // namespace GameOptions
