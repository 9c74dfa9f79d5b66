#pragma once
// The game's accelerator table "ProgramAccel": the keys that carry commands
// without a menu item of their own (the numeric pad's steps, Space, the
// computer opponent's speeds, the log levels, the hidden toggles). The keys
// shown in menu texts come with the menu bar.

#include <vector>

struct AccelRow {
  int flags;    // wxACCEL_CTRL, wxACCEL_ALT, wxACCEL_SHIFT or wxACCEL_NORMAL
  int key;      // a character or a WXK_ code
  int command;  // the program's command number
};

inline constexpr char kProgramAccelName[] = "ProgramAccel";

const std::vector<AccelRow>& ProgramAccelRows();
