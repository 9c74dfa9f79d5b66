#pragma once
// Menu texts carry their key after a tab as the player reads it ("Numpad /",
// "Backspace"); wx reads the key part itself and knows some keys by other
// names. This turns a menu text into the label wx takes.

#include <optional>
#include <string>

struct AccelRow;

std::string MenuLabelForWx(const std::string& text);

// GTK passes a menu key with Ctrl or Alt to its item, but not a bare key
// ("U", "Shift+F", "Numpad /"): the frame's own key table carries those.
// The row for a menu text's bare key; nothing for a text without a key or
// with Ctrl or Alt. Tab never stands in a wx label (GTK keeps it for itself:
// the View layer takes it from the keyboard). Backspace is a bare key like
// the others: its item's own key would run the command a second time.
std::optional<AccelRow> BareMenuKey(int command, const std::string& text);
