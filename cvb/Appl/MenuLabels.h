#pragma once
// Menu texts carry their key after a tab as the player reads it ("Numpad /",
// "Backspace"); wx reads the key part itself and knows some keys by other
// names. This turns a menu text into the label wx takes.

#include <string>

std::string MenuLabelForWx(const std::string& text);
