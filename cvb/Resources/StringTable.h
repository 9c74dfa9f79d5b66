#pragma once
// The game's string table: for a command number, the status-bar prompt and,
// after a line feed, the tool tip ("prompt\ntooltip").

#include <string>

// The entry of a command; "" when the table has none.
const char* LoadResourceString(int id);
// The two halves of an entry: the prompt, and the tool tip ("" when the
// entry has no line feed).
std::string ResourcePrompt(int id);
std::string ResourceToolTip(int id);
