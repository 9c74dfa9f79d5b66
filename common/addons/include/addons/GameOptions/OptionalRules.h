#pragma once
// The optional rules behind the option "rules": bit 1 << k belongs to check
// box 101 + k of the "Optional Rules Dialog"; bit 1 << 0 is not used.

#include <cstdint>
#include <map>
#include <span>

namespace GameOptions {

struct OptionalRule {
  uint32_t bit;
  int checkBox;      // control id in the dialog
  const char* name;  // the check box's text
  int helpStringId;  // tooltip text resource
  bool onByDefault;
};

// The 27 rules in check-box order.
std::span<const OptionalRule> OptionalRules();

// Bit -> help string id, ordered by bit.
const std::map<uint32_t, int>& RuleHelpTable();

// The rule word with every rule that is on by default.
uint32_t DefaultRuleWord();

}  // namespace GameOptions
