#pragma once
// The editor's resources as data: the menu bar "MainMenu", the accelerator
// table "ProgramAccel", the string table (status-bar prompt, then after a
// line feed the tool tip) and which menu items a title or an installation
// does not offer.

#include <set>
#include <string>
#include <vector>

#include "cvb/Resources/MainMenu.h"
#include "cvb/Resources/ProgramAccel.h"

namespace cvedit {

const std::vector<MenuRow>& EditorMenuRows();
const std::vector<AccelRow>& EditorAccelRows();
// The entry of a command; "" when the table has none.
const char* EditorString(int id);
std::string EditorPrompt(int id);
std::string EditorToolTip(int id);

// What the menu depends on besides the title type.
struct MenuConditions {
  bool has3DSymbols = true;
  bool seasonFolders[5] = {true, true, true, true, true};  // by season 0..4
  int titleType = 0;
  bool archerStakes = true;
};
// The items taken out of the menu bar at creation.
std::set<int> PrunedMenuItems(const MenuConditions& conditions);
// The conditions of the installed title and the home folder.
MenuConditions InstalledMenuConditions();

}  // namespace cvedit
