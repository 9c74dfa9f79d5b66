#pragma once
// The help texts of the optional rules (string ids 1701 to 1727), shown as
// the check boxes' tooltips in the optional-rules dialog.

// The text of a rule's help string; "" for an id that is none.
const char* RuleHelpText(int stringId);
