#pragma once
// The program's message box: shown through the UI seam (GetUi()), with trace
// lines in the engine log when the log level asks for them.

#include <string>

// Set while the application is inactive; the scrolled views pause their edge
// scrolling then. Defined here, below the window library, so that the message
// box can report it.
extern bool _pause_auto_scrollX;

// Shows a box (MB_ styles of UiServices.h) and returns the button pressed.
int MessageBoxX(const std::string& text, const std::string& caption, unsigned style);
